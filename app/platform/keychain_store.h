#pragma once

#include "secure_store.h"

#include <QFuture>
#include <QHash>

// The platform's protected store through QtKeychain (Credential Manager on Windows,
// the Secret Service on Linux). Values are grouped under one service name.
//
// The jobs of every instance run, one at a time and in the order asked, on one thread of the
// store's own: QtKeychain queues its jobs on the thread that first used it and the Secret
// Service answers there, so reads started ahead go on while the UI thread is busy loading.
class KeychainStore : public SecureStore
{
public:
    explicit KeychainStore(QString servicio = QStringLiteral("Asistelo"));

    QCoro::Task<std::optional<QString>> leer(QString clave) override;
    QCoro::Task<> escribir(QString clave, QString valor) override;
    QCoro::Task<> borrar(QString clave) override;
    void precargar(const QStringList &claves) override;

    // What a job left: QtKeychain's error code, its message and, for a read, the text.
    struct Resultado
    {
        int error = 0;
        QString mensaje;
        QString texto;
    };

private:
    QFuture<Resultado> lectura(const QString &clave) const;

    QString servicio_;
    // Reads started ahead, each handed to the first leer() of its key. Writing or deleting the
    // key drops its read, which would be out of date.
    QHash<QString, QFuture<Resultado>> precargadas_;
};
