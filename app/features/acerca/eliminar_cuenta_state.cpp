/*
 * Holds the password and its visibility for the dialog, and passes the deletion request to the
 * inherited enviar(), whose enviado signal is re-emitted as eliminada.
 */
#include "eliminar_cuenta_state.h"

#include "core/api.h"

#include <QJsonObject>

EliminarCuentaState::EliminarCuentaState(QObject *parent)
    : EliminarCuentaState(Api::i(), parent)
{ }

EliminarCuentaState::EliminarCuentaState(Api &api, QObject *parent)
    : EnvioDialogo(api, parent)
{
    connect(this, &EnvioDialogo::enviado, this, &EliminarCuentaState::eliminada);
}

void EliminarCuentaState::setPassword(const QString &v)
{
    // A bound field writing the same text back stops here instead of signalling again.
    if (password_ == v)
        return;
    password_ = v;
    emit passwordChanged();
}

QString EliminarCuentaState::ayudaOjo() const
{
    return mostrar_ ? QStringLiteral("Ocultar contraseña") : QStringLiteral("Mostrar contraseña");
}

void EliminarCuentaState::alternarMostrar()
{
    mostrar_ = !mostrar_;
    // This signal also refreshes ayudaOjo, whose text depends on the flag.
    emit mostrarChanged();
}

void EliminarCuentaState::eliminar()
{
    enviar(QStringLiteral("/cuenta/eliminar"),
        QJsonObject{{QStringLiteral("password"), password_}, {QStringLiteral("confirmar"), true}});
}
