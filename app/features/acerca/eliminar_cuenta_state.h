#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Api;

// The account-deletion dialog: the password that confirms it, the show-password flag, the busy
// flag and the refusal shown in red. It lives as long as one opening of the dialog.
class EliminarCuentaState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool mostrar READ mostrar NOTIFY mostrarChanged)
    // The eye button's tooltip: what it does now.
    Q_PROPERTY(QString ayudaOjo READ ayudaOjo NOTIFY mostrarChanged)
    Q_PROPERTY(bool ocupado READ ocupado NOTIFY ocupadoChanged)
    // Empty when there is nothing to show.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit EliminarCuentaState(QObject *parent = nullptr);
    explicit EliminarCuentaState(Api &api, QObject *parent = nullptr);

    [[nodiscard]] QString password() const { return password_; }
    void setPassword(const QString &v);
    [[nodiscard]] bool mostrar() const { return mostrar_; }
    [[nodiscard]] QString ayudaOjo() const;
    [[nodiscard]] bool ocupado() const { return ocupado_; }
    [[nodiscard]] QString error() const { return error_; }

    Q_INVOKABLE void alternarMostrar();
    // Asks the service to delete the account, with the password as typed; ignored while busy.
    Q_INVOKABLE void eliminar();

signals:
    void passwordChanged();
    void mostrarChanged();
    void ocupadoChanged();
    void errorChanged();
    // The service deleted the account: the dialog closes with yes.
    void eliminada();

private:
    void fijarOcupado(bool ocupado);
    void fijarError(const QString &error);
    QCoro::Task<> enviar();

    Api &api_;
    QString password_;
    bool mostrar_ = false;
    bool ocupado_ = false;
    QString error_;
};
