#include "eliminar_cuenta_state.h"

#include "core/api.h"
#include "core/respuesta.h"

#include <QJsonObject>
#include <QPointer>

EliminarCuentaState::EliminarCuentaState(QObject *parent)
    : EliminarCuentaState(Api::i(), parent)
{ }

EliminarCuentaState::EliminarCuentaState(Api &api, QObject *parent)
    : QObject(parent)
    , api_(api)
{ }

void EliminarCuentaState::setPassword(const QString &v)
{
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
    emit mostrarChanged();
}

void EliminarCuentaState::fijarOcupado(bool ocupado)
{
    if (ocupado_ == ocupado)
        return;
    ocupado_ = ocupado;
    emit ocupadoChanged();
}

void EliminarCuentaState::fijarError(const QString &error)
{
    if (error_ == error)
        return;
    error_ = error;
    emit errorChanged();
}

void EliminarCuentaState::eliminar()
{
    if (ocupado_)
        return;
    fijarOcupado(true);
    fijarError(QString());
    sinEsperar(enviar());
}

QCoro::Task<> EliminarCuentaState::enviar()
{
    QPointer<EliminarCuentaState> yo(this);
    std::optional<QString> error;
    try {
        // Moved in: g++ 12 never destroys the copy of an argument of a co_await call.
        std::optional<QJsonObject> cuerpo
            = QJsonObject{{QStringLiteral("password"), password_}, {QStringLiteral("confirmar"), true}};
        QString ruta = QStringLiteral("/cuenta/eliminar");
        co_await api_.post(std::move(ruta), std::move(cuerpo));
    } catch (const ApiError &e) {
        error = e.texto;
    } catch (...) {
        // Not a refusal of the service: the dialog, which nothing else closes, must not stay busy.
        error = ApiError::kInesperado;
    }
    if (!yo)
        co_return;
    if (error) {
        fijarOcupado(false);
        fijarError(*error);
        co_return;
    }
    // Still busy: the dialog closes now.
    emit eliminada();
}
