#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// What the sign-in answers carry, read strictly: a value of the wrong type counts as absent.
namespace acceso {

struct Sesion
{
    QString token;
    QString nombre;
    QString empresa;
    // Absent keeps the client id held before.
    std::optional<QString> clienteId;
};

struct Opcion
{
    QString empresa;     // the label shown
    QString empleadoId;  // sent back as a string, whatever JSON type it came as
};

// The session of a sign-in answer; nothing without a non-blank string "token" or without a
// "trabajador" object. Names that are not strings count as empty; a "clienteId" that is
// neither a string nor a whole number counts as absent.
std::optional<Sesion> sesionDe(const QJsonObject &respuesta);

// The employer options of "opciones"; nothing unless it is a non-empty list of objects that
// each carry a non-null "empleadoId".
std::optional<QList<Opcion>> opcionesDe(const QJsonValue &opciones);

} // namespace acceso
