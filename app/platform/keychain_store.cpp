#include "keychain_store.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

template<typename J>
using JobPropio = std::unique_ptr<J, decltype([](QObject *o) { o->deleteLater(); })>;

// Runs a job and waits for it; the caller owns the job and reads its outcome afterwards.
QCoro::Task<> ejecutar(QKeychain::Job *job)
{
    job->setAutoDelete(false);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

} // namespace

KeychainStore::KeychainStore(QString servicio)
    : servicio_(std::move(servicio))
{
}

QCoro::Task<std::optional<QString>> KeychainStore::leer(QString clave)
{
    JobPropio<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(servicio_));
    job->setKey(clave);
    co_await ejecutar(job.get());
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw StoreError(job->errorString());
    co_return job->textData();
}

QCoro::Task<> KeychainStore::escribir(QString clave, QString valor)
{
    JobPropio<QKeychain::WritePasswordJob> job(new QKeychain::WritePasswordJob(servicio_));
    job->setKey(clave);
    job->setTextData(valor);
    co_await ejecutar(job.get());
    if (job->error() != QKeychain::NoError)
        throw StoreError(job->errorString());
}

QCoro::Task<> KeychainStore::borrar(QString clave)
{
    JobPropio<QKeychain::DeletePasswordJob> job(new QKeychain::DeletePasswordJob(servicio_));
    job->setKey(clave);
    co_await ejecutar(job.get());
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw StoreError(job->errorString());
}
