#include "confianza.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QFutureWatcher>
#include <QPromise>

#include <thread>

namespace {

using Lista = QList<QSslCertificate>;

// The system's list, read once per process (for the service's settings and the updater's alike)
// on a thread of its own. The thread is joined when the application object goes (or, without
// one, when the process ends), so the TLS library's per-thread state is freed before the library
// cleans up at exit: a thread still running then, or merely signalled done, leaves it behind.
class LecturaDelSistema
{
public:
    static LecturaDelSistema &una()
    {
        static LecturaDelSistema lectura;
        return lectura;
    }

    QFuture<Lista> lista() const { return lista_; }

    ~LecturaDelSistema() { unir(); }

private:
    LecturaDelSistema()
    {
        QPromise<Lista> promesa;
        lista_ = promesa.future();
        promesa.start(); // here, so a result() asked for at once waits rather than finds nothing
        hilo_ = std::thread([promesa = std::move(promesa)]() mutable {
            promesa.addResult(QSslConfiguration::systemCaCertificates());
            promesa.finish();
        });
        qAddPostRoutine([] { una().unir(); });
    }

    void unir()
    {
        if (hilo_.joinable())
            hilo_.join();
    }

    std::thread hilo_;
    QFuture<Lista> lista_;
};

QFuture<Lista> listaDelSistema()
{
    return LecturaDelSistema::una().lista();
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
