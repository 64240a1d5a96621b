#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace json {

// The text form of a JSON value as the screens show it: strings as they are, integral
// numbers without a fraction, booleans as "true"/"false", arrays and objects as compact
// JSON; nothing for null or a missing field.
std::optional<QString> texto(const QJsonValue &valor);

// The text form, or "" when there is none.
QString textoOVacio(const QJsonValue &valor);

} // namespace json
