#include "cambio_password_state.h"

#include "core/api.h"
#include "core/respuesta.h"

#include <QJsonObject>
#include <QPointer>

CambioPasswordState::CambioPasswordState(QObject *parent)
    : CambioPasswordState(Api::i(), parent)
{ }

CambioPasswordState::CambioPasswordState(Api &api, QObject *parent)
    : QObject(parent)
    , api_(api)
{ }

void CambioPasswordState::fijarCampo(QString &campo, const QString &v)
{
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

void CambioPasswordState::fijarOcupado(bool ocupado)
{
    if (ocupado_ == ocupado)
        return;
    ocupado_ = ocupado;
    emit ocupadoChanged();
}

void CambioPasswordState::fijarError(const QString &error)
{
    if (error_ == error)
        return;
    error_ = error;
    emit errorChanged();
}

void CambioPasswordState::guardar()
{
    if (ocupado_)
        return;
    // Exact comparison: no trimming, the service gets what was typed.
    if (nueva_ != repite_) {
        // Cleared first, so the same message is announced again.
        fijarError(QString());
        fijarError(QStringLiteral("Las dos contraseñas nuevas no coinciden."));
        return;
    }
    fijarOcupado(true);
    fijarError(QString());
    sinEsperar(enviar());
}

QCoro::Task<> CambioPasswordState::enviar()
{
    QPointer<CambioPasswordState> yo(this);
    std::optional<QString> error;
    try {
        // Moved in: g++ 12 never destroys the copy of an argument of a co_await call.
        std::optional<QJsonObject> cuerpo
            = QJsonObject{{QStringLiteral("passwordActual"), actual_}, {QStringLiteral("passwordNueva"), nueva_}};
        QString ruta = QStringLiteral("/password/cambiar");
        co_await api_.post(std::move(ruta), std::move(cuerpo));
    } catch (const ApiError &e) {
        error = e.texto;
    } catch (...) {
        // Not a refusal of the service: the dialog must not stay busy all the same.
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
    emit guardado();
}
