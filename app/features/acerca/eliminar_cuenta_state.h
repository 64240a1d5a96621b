#pragma once

#include "core/envio_dialogo.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The account-deletion dialog: the password that confirms it and the show-password flag, beside
// the send's busy flag and refusal.
class EliminarCuentaState : public EnvioDialogo
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool mostrar READ mostrar NOTIFY mostrarChanged)
    // The eye button's tooltip: what it does now.
    Q_PROPERTY(QString ayudaOjo READ ayudaOjo NOTIFY mostrarChanged)

public:
    explicit EliminarCuentaState(QObject *parent = nullptr);
    explicit EliminarCuentaState(Api &api, QObject *parent = nullptr);

    [[nodiscard]] QString password() const { return password_; }
    void setPassword(const QString &v);
    [[nodiscard]] bool mostrar() const { return mostrar_; }
    [[nodiscard]] QString ayudaOjo() const;

    Q_INVOKABLE void alternarMostrar();
    // Asks the service to delete the account, with the password as typed; ignored while busy.
    Q_INVOKABLE void eliminar();

signals:
    void passwordChanged();
    void mostrarChanged();
    // The service deleted the account: the dialog closes with yes.
    void eliminada();

private:
    QString password_;
    bool mostrar_ = false;
};
