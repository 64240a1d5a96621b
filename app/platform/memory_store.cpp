/*
 * Runs each operation in the same order: log it, wait, check for failure, then touch the map. A
 * failed operation is therefore logged but leaves the values as they were.
 */
#include "memory_store.h"

#include <QCoroTimer>
#include <QTimer>

QCoro::Task<> MemoryStore::esperar() const
{
    // Without a delay the operation finishes inside the call, with no turn of the event loop.
    if (retrasoMs <= 0)
        co_return;
    QTimer reloj;
    reloj.setSingleShot(true);
    reloj.start(retrasoMs);
    co_await reloj;
}

void MemoryStore::revisar(const QString &clave) const
{
    if (fallar || clavesRotas.contains(clave))
        throw StoreError(QStringLiteral("almacén no disponible"));
}

QCoro::Task<std::optional<QString>> MemoryStore::leer(QString clave)
{
    registro << QStringLiteral("leer ") + clave;
    co_await esperar();
    revisar(clave);
    const auto it = valores.constFind(clave);
    // A key stored with an empty string still yields a value; only a missing key yields nothing.
    co_return it == valores.cend() ? std::nullopt : std::optional<QString>(*it);
}

QCoro::Task<> MemoryStore::escribir(QString clave, QString valor)
{
    registro << QStringLiteral("escribir ") + clave;
    co_await esperar();
    revisar(clave);
    valores.insert(clave, valor);
    co_return;
}

QCoro::Task<> MemoryStore::borrar(QString clave)
{
    registro << QStringLiteral("borrar ") + clave;
    co_await esperar();
    revisar(clave);
    valores.remove(clave);
    co_return;
}
