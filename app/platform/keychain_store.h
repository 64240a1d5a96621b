#pragma once

#include "secure_store.h"

// The platform's protected store through QtKeychain (Credential Manager on Windows,
// the Secret Service on Linux). Values are grouped under one service name.
class KeychainStore : public SecureStore
{
public:
    explicit KeychainStore(QString servicio = QStringLiteral("Asistelo"));

    QCoro::Task<std::optional<QString>> leer(QString clave) override;
    QCoro::Task<> escribir(QString clave, QString valor) override;
    QCoro::Task<> borrar(QString clave) override;

private:
    QString servicio_;
};
