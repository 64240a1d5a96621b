/*
 * Keeps what is typed into the password-change dialog and, on guardar, compares the two copies of
 * the new password before the current and new ones are sent through EnvioDialogo. The base's
 * enviado signal is passed straight on as guardado, which is how success reaches the dialog.
 */
#include "cambio_password_state.h"

#include "core/api.h"

#include <QJsonObject>

CambioPasswordState::CambioPasswordState(QObject *parent)
    : CambioPasswordState(Api::i(), parent)
{ }

CambioPasswordState::CambioPasswordState(Api &api, QObject *parent)
    : EnvioDialogo(api, parent)
{
    connect(this, &EnvioDialogo::enviado, this, &CambioPasswordState::guardado);
}

void CambioPasswordState::fijarCampo(QString &campo, const QString &v)
{
    // Writing back the value a field already holds emits nothing, so a two-way binding settles
    // instead of looping.
    if (campo == v)
        return;
    campo = v;
    emit camposChanged();
}

void CambioPasswordState::setActual(const QString &v)
{
    fijarCampo(actual_, v);
}

void CambioPasswordState::setNueva(const QString &v)
{
    fijarCampo(nueva_, v);
}

void CambioPasswordState::setRepite(const QString &v)
{
    fijarCampo(repite_, v);
}

void CambioPasswordState::setMostrar(bool v)
{
    if (mostrar_ == v)
        return;
    mostrar_ = v;
    emit mostrarChanged();
}

void CambioPasswordState::guardar()
{
    if (ocupado())
        return;
    // Exact comparison: no trimming, the service gets what was typed.
    if (nueva_ != repite_) {
        // Nothing is sent, and the three fields keep what was typed.
        rechazar(QStringLiteral("Las dos contraseñas nuevas no coinciden."));
        return;
    }
    enviar(QStringLiteral("/password/cambiar"),
        QJsonObject{{QStringLiteral("passwordActual"), actual_}, {QStringLiteral("passwordNueva"), nueva_}});
}
