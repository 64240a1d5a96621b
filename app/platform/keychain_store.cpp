#include "keychain_store.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QPromise>
#include <QThread>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

using Resultado = KeychainStore::Resultado;

// The store's one thread, started at its first job and ended with the application object.
class Hilo
{
public:
    static Hilo &uno()
    {
        static Hilo hilo;
        return hilo;
    }

    // Where the jobs are made and run; nothing once the thread has ended.
    QObject *contexto() const { return contexto_; }

    ~Hilo() { parar(); }

private:
    Hilo()
    {
        hilo_.setObjectName(QStringLiteral("almacen"));
        contexto_->moveToThread(&hilo_);
        hilo_.start();
        qAddPostRoutine([] { uno().parar(); });
    }

    void parar()
    {
        if (!contexto_)
            return;
        // Deleted on its thread as that ends; jobs still queued are dropped, their callers told.
        contexto_->deleteLater();
        contexto_ = nullptr;
        hilo_.quit();
        hilo_.wait();
    }

    QThread hilo_;
    QObject *contexto_ = new QObject;
};

// Makes the job with `crear` on the store's thread and runs it there; the future gets what it
// left, or is cancelled if the thread ended first.
template<typename Crear>
QFuture<Resultado> enHilo(Crear crear)
{
    auto promesa = std::make_shared<QPromise<Resultado>>();
    promesa->start();
    QFuture<Resultado> futuro = promesa->future();
    if (QObject *contexto = Hilo::uno().contexto()) {
        QMetaObject::invokeMethod(contexto, [promesa, crear] {
            QKeychain::Job *job = crear();
            // The job deletes itself once finished.
            QObject::connect(job, &QKeychain::Job::finished, job, [promesa](QKeychain::Job *hecho) {
                const auto *lectura = qobject_cast<QKeychain::ReadPasswordJob *>(hecho);
                promesa->addResult(Resultado{hecho->error(), hecho->errorString(),
                                             lectura ? lectura->textData() : QString()});
                promesa->finish();
            });
            job->start();
        }, Qt::QueuedConnection);
    }
    return futuro;
}

QCoro::Task<Resultado> terminado(QFuture<Resultado> futuro)
{
    // Awaited as a QFuture<void>, which reads no result: a cancelled one has none.
    QFuture<void> fin(futuro);
    co_await fin;
    if (futuro.resultCount() == 0)
        throw StoreError(QStringLiteral("El almacén protegido se cerró antes de responder."));
    co_return futuro.result();
}

template<typename J>
J *nuevo(const QString &servicio, const QString &clave)
{
    auto *job = new J(servicio);
    job->setKey(clave);
    return job;
}

} // namespace

KeychainStore::KeychainStore(QString servicio)
    : servicio_(std::move(servicio))
{
}

QFuture<Resultado> KeychainStore::lectura(const QString &clave) const
{
    return enHilo([servicio = servicio_, clave] { return nuevo<QKeychain::ReadPasswordJob>(servicio, clave); });
}

void KeychainStore::precargar(const QStringList &claves)
{
    for (const QString &clave : claves)
        if (!precargadas_.contains(clave))
            precargadas_.insert(clave, lectura(clave));
}

QCoro::Task<std::optional<QString>> KeychainStore::leer(QString clave)
{
    const QFuture<Resultado> futuro = precargadas_.contains(clave) ? precargadas_.take(clave) : lectura(clave);
    const Resultado hecho = co_await terminado(futuro);
    if (hecho.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (hecho.error != QKeychain::NoError)
        throw StoreError(hecho.mensaje);
    co_return hecho.texto;
}

QCoro::Task<> KeychainStore::escribir(QString clave, QString valor)
{
    precargadas_.remove(clave);
    // Named first: GCC 12 destroys a lambda's captures twice when it is made inside co_await.
    const QFuture<Resultado> futuro = enHilo([servicio = servicio_, clave, valor] {
        auto *job = nuevo<QKeychain::WritePasswordJob>(servicio, clave);
        job->setTextData(valor);
        return job;
    });
    const Resultado hecho = co_await terminado(futuro);
    if (hecho.error != QKeychain::NoError)
        throw StoreError(hecho.mensaje);
}

QCoro::Task<> KeychainStore::borrar(QString clave)
{
    precargadas_.remove(clave);
    const QFuture<Resultado> futuro
        = enHilo([servicio = servicio_, clave] { return nuevo<QKeychain::DeletePasswordJob>(servicio, clave); });
    const Resultado hecho = co_await terminado(futuro);
    if (hecho.error != QKeychain::NoError && hecho.error != QKeychain::EntryNotFound)
        throw StoreError(hecho.mensaje);
}
