#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// The protected key-value store: string keys and values, per user, encrypted at rest.
// Every operation is asynchronous; a failure of the store is thrown as StoreError.
class SecureStore
{
public:
    virtual ~SecureStore() = default;

    // The stored value, or nothing when the key is absent.
    virtual QCoro::Task<std::optional<QString>> leer(QString clave) = 0;
    virtual QCoro::Task<> escribir(QString clave, QString valor) = 0;
    // Deleting an absent key is not a failure.
    virtual QCoro::Task<> borrar(QString clave) = 0;
    // Starts reading these keys now, so that the first leer() of each finds its value read or on
    // its way. A store that answers at once has nothing to gain from it.
    virtual void precargar(const QStringList &claves) { Q_UNUSED(claves) }
};

class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const QString &mensaje)
        : std::runtime_error(mensaje.toStdString())
    {
    }
};
