#include "acceso.h"

#include "core/json.h"

#include <QJsonArray>

#include <cmath>

namespace acceso {

namespace {

// A client id: a string, or a whole number written with all its digits; it becomes part of a path.
std::optional<QString> identificador(const QJsonValue &valor)
{
    if (valor.isString())
        return valor.toString();
    if (const double d = valor.toDouble(); valor.isDouble() && std::isfinite(d) && std::trunc(d) == d)
        return json::texto(valor);
    return std::nullopt;
}

QString cadena(const QJsonValue &valor)
{
    return valor.isString() ? valor.toString() : QString();
}

} // namespace

std::optional<Sesion> sesionDe(const QJsonObject &respuesta)
{
    const QJsonValue token = respuesta.value(QStringLiteral("token"));
    const QJsonValue trabajador = respuesta.value(QStringLiteral("trabajador"));
    if (!token.isString() || token.toString().trimmed().isEmpty() || !trabajador.isObject())
        return std::nullopt;
    const QJsonObject quien = trabajador.toObject();
    return Sesion{token.toString(), cadena(quien.value(QStringLiteral("nombre"))),
                  cadena(quien.value(QStringLiteral("empresa"))),
                  identificador(respuesta.value(QStringLiteral("clienteId")))};
}

std::optional<QList<Opcion>> opcionesDe(const QJsonValue &opciones)
{
    if (!opciones.isArray() || opciones.toArray().isEmpty())
        return std::nullopt;
    QList<Opcion> lista;
    for (const QJsonValue &opcion : opciones.toArray()) {
        // Sent back as text whatever its JSON type; an option without one cannot be offered.
        const std::optional<QString> id = opcion.isObject() ? json::texto(opcion[QStringLiteral("empleadoId")])
                                                            : std::nullopt;
        if (!id)
            return std::nullopt;
        lista.append({json::textoOVacio(opcion[QStringLiteral("empresa")]), *id});
    }
    return lista;
}

} // namespace acceso
