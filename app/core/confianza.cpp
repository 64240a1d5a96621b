#include "confianza.h"

#include <QCoroSignal>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

using Lista = QList<QSslCertificate>;

// The system's list, read once per process (for the service's settings and the updater's alike)
// on a thread that ends once it is read, and with it the TLS library's per-thread state: a pooled
// thread left waiting would still hold that state when the process ends.
struct LecturaDelSistema
{
    LecturaDelSistema()
    {
        hilos.setExpiryTimeout(0);
        lista = QtConcurrent::run(&hilos, &QSslConfiguration::systemCaCertificates);
    }

    QThreadPool hilos;
    QFuture<Lista> lista;
};

QFuture<Lista> listaDelSistema()
{
    static LecturaDelSistema lectura;
    return lectura.lista;
}

} // namespace

Confianza::Confianza(Lista casExtra)
    : casExtra_(std::move(casExtra))
{
    if (!casExtra_.isEmpty())
        listaDelSistema();
}

QCoro::Task<> Confianza::lista() const
{
    if (casExtra_.isEmpty())
        co_return;
    QFutureWatcher<Lista> vigia;
    vigia.setFuture(listaDelSistema());
    if (!vigia.isFinished())
        co_await qCoro(&vigia, &QFutureWatcherBase::finished);
}

const QSslConfiguration &Confianza::ssl()
{
    if (!ssl_) {
        ssl_ = QSslConfiguration::defaultConfiguration();
        if (!casExtra_.isEmpty())
            ssl_->setCaCertificates(listaDelSistema().result() + casExtra_);
    }
    return *ssl_;
}
