#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <initializer_list>
#include <optional>

namespace json {

// The JSON types a field of an answer may have, combined with |. A field the screen cannot do
// without allows neither Nulo nor Ausente.
enum Tipo : unsigned {
    Texto = 1,
    Numero = 2,
    Logico = 4,
    Objeto = 8,
    Lista = 16,
    Nulo = 32,
    Ausente = 64,
    Opcional = Nulo | Ausente,
};
struct Campo
{
    const char *clave;
    unsigned tipos;
};
// Whether each field has one of its types: an answer that fails this is broken, and the screen
// says so rather than show a value invented from the gap.
[[nodiscard]] bool cumple(const QJsonObject &objeto, std::initializer_list<Campo> campos);

// A text from the service cut to `maximo` characters for its place, saying so at its end: a
// label laying out a megabyte of text freezes the window. Never cuts a character in two.
[[nodiscard]] QString acotado(const QString &texto, qsizetype maximo);
// Caps for the places texts go to: a name or a title, and a body of several lines.
constexpr qsizetype kMaxCorto = 200;
constexpr qsizetype kMaxLargo = 20000;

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
