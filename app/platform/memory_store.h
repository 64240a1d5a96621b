#pragma once

#include "secure_store.h"

#include <QMap>
#include <QStringList>

// In-memory store for tests: keeps values, logs every operation in order and can be told to fail.
class MemoryStore : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> leer(QString clave) override;
    QCoro::Task<> escribir(QString clave, QString valor) override;
    QCoro::Task<> borrar(QString clave) override;

    QMap<QString, QString> valores;
    // "leer clave", "escribir clave", "borrar clave", in the order they ran.
    QStringList registro;
    // When set, every operation throws StoreError; so does every operation on these keys.
    bool fallar = false;
    QStringList clavesRotas;
    // Each operation first waits this long on the event loop, as a real store's round trip does.
    int retrasoMs = 0;

private:
    QCoro::Task<> esperar() const;
    void revisar(const QString &clave) const;
};
