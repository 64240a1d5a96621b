#include "confianza.h"

#include "core/ajustes.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace {

using Lista = QList<QSslCertificate>;

// Shared by every setting of the process (the service's and the updater's).
QFuture<Lista> listaDelSistema()
{
    static const QFuture<Lista> lista = QtConcurrent::run(&QSslConfiguration::systemCaCertificates);
    return lista;
}

// A build with an extra certificate authority will need the list: its reading starts as soon as
// the application exists.
void adelantarLista()
{
    if (ajustes::caExtra[0] != '\0')
        listaDelSistema();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(adelantarLista)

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
