/*
 * Turns failures into text for the worker and keeps the service's own wording where it has some.
 * An answer's body is parsed once, and both the message and the attached data come from it.
 */
#include "api_error.h"

#include "json.h"

#include <QJsonDocument>

// Encodes the member texto, since the parameter has been moved from by then; this relies on texto
// being declared before utf8_.
ApiError::ApiError(QString texto_, std::optional<QJsonObject> datos_)
    : texto(std::move(texto_))
    , datos(std::move(datos_))
    , utf8_(texto.toUtf8())
{ }

QString ApiError::textoDe(const std::exception_ptr &error)
{
    // Rethrowing is the only way to learn the type held in an exception_ptr, which must not be
    // null here.
    try {
        std::rethrow_exception(error);
    } catch (const ApiError &e) {
        return e.texto;
    } catch (...) {
        return kInesperado;
    }
}

const char *ApiError::what() const noexcept
{
    return utf8_.constData();
}

ApiError ApiError::deRespuesta(int estado, const QByteArray &cuerpo, bool sesionTerminada)
{
    std::optional<QJsonObject> datos;
    if (const QJsonDocument doc = QJsonDocument::fromJson(cuerpo); doc.isObject())
        datos = doc.object();
    std::optional<QString> delServicio = datos ? json::leible(datos->value(QStringLiteral("error"))) : std::nullopt;
    // A blank message says nothing: the status text stands in for it.
    if (delServicio && delServicio->trimmed().isEmpty())
        delServicio.reset();
    // A notice holds a sentence or two, never a page.
    if (delServicio)
        delServicio = json::acotado(*delServicio, json::kMaxCorto);

    // The ended session is tested first, so its fallback text wins over the generic one. A 503
    // with an empty body gives "No se pudo completar la acción (503)."
    ApiError error = [&] {
        if (sesionTerminada)
            return ApiError(
                delServicio.value_or(QStringLiteral("Tu sesión expiró. Inicia sesión de nuevo.")), std::move(datos));
        if (estado == 429 && !delServicio)
            return ApiError(QStringLiteral("Demasiados intentos. Espera unos minutos."));
        return ApiError(
            delServicio.value_or(QStringLiteral("No se pudo completar la acción (%1).").arg(estado)), std::move(datos));
    }();
    error.estado = estado;
    return error;
}
