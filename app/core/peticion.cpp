/*
 * Turns the ways a request can end (a body, an ApiError or any other exception) into one
 * Respuesta, so that callers test a value instead of catching.
 */
#include "peticion.h"

#include <QPointer>

QJsonValue Respuesta::data() const
{
    return cuerpo ? cuerpo->value(QStringLiteral("data")) : QJsonValue(QJsonValue::Undefined);
}

QString Respuesta::error() const
{
    return fallo ? fallo->texto : QString();
}

namespace {

QCoro::Task<std::optional<Respuesta>> esperarPeticion(QPointer<QObject> estado, QCoro::Task<QJsonObject> peticion)
{
    Respuesta r;
    try {
        r.cuerpo = co_await std::move(peticion);
    } catch (const ApiError &e) {
        r.fallo = e;
    } catch (...) {
        // A broken answer or a failure of our own: nothing the service explained.
        r.fallo = ApiError(ApiError::kInesperado);
        r.ilegible = true;
    }
    // The QPointer turns null if the object was destroyed during the wait; the outcome is then
    // dropped, even a success.
    if (!estado)
        co_return std::nullopt;
    co_return r;
}

} // namespace

QCoro::Task<std::optional<Respuesta>> pedir(QObject *estado, QCoro::Task<QJsonObject> peticion)
{
    return esperarPeticion(QPointer<QObject>(estado), std::move(peticion));
}
