#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace json {

// The text form of a JSON value: strings as they are, whole numbers with every digit (also past
// 2^53), other numbers in their shortest form, booleans as "true"/"false", arrays and objects as
// compact JSON; nothing for null or a missing field.
std::optional<QString> texto(const QJsonValue &valor);

// The text form, or "" when there is none.
QString textoOVacio(const QJsonValue &valor);
// The same for one field of an object.
QString textoOVacio(const QJsonObject &objeto, const QString &clave);

// A text meant to be read by the worker (a name, a message): a string, or a number's text form.
// Objects, arrays and booleans count as absent, so they never reach the screen as raw JSON.
std::optional<QString> leible(const QJsonValue &valor);

} // namespace json
