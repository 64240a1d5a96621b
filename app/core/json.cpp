/*
 * Checks the types of an answer's fields and turns JSON values into text for the screen. The check
 * maps each value's type to one bit and tests it against the mask its field allows; the text
 * functions build on texto(), which tells "no text" (null or missing) from an empty string until
 * textoOVacio merges the two.
 */
#include "json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include <cmath>

namespace json {

namespace {

QString textoNumero(const QJsonValue &valor)
{
    // The parser keeps whole numbers that fit 64 bits as integers: every digit survives.
    if (const QVariant v = valor.toVariant(); v.typeId() == QMetaType::LongLong)
        return QString::number(v.toLongLong());
    const double d = valor.toDouble();
    // Past 64 bits only the double remains; a whole one is still written without a fraction.
    if (std::isfinite(d) && std::trunc(d) == d && std::abs(d) < 1e21)
        return QString::number(d, 'f', 0);
    // Fractions and whole numbers from 1e21 up end here: 0.1 gives "0.1" and 1e21 gives "1e+21",
    // while 1e20 was already written out in full above.
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

unsigned tipoDe(const QJsonValue &valor)
{
    switch (valor.type()) {
    case QJsonValue::String:
        return Texto;
    case QJsonValue::Double:
        return Numero;
    case QJsonValue::Bool:
        return Logico;
    case QJsonValue::Object:
        return Objeto;
    case QJsonValue::Array:
        return Lista;
    case QJsonValue::Null:
        return Nulo;
    case QJsonValue::Undefined:
        break;
    }
    return Ausente;
}

} // namespace

bool cumple(const QJsonObject &objeto, std::initializer_list<Campo> campos)
{
    // A missing key reads as Undefined and so as Ausente. A field allowed only Texto (1) fails
    // when null (32) or missing (64); with Texto | Opcional the mask is 97 and both pass.
    for (const Campo &c : campos)
        if (!(tipoDe(objeto.value(QLatin1String(c.clave))) & c.tipos))
            return false;
    return true;
}

QString acotado(const QString &texto, qsizetype maximo)
{
    if (texto.size() <= maximo)
        return texto;
    qsizetype corte = maximo;
    // A cut after a high surrogate would part it from its other half: with maximo 200 and one at
    // index 199, only 199 units are kept. The notice is added after the cut, so a shortened text
    // ends up longer than maximo.
    if (corte > 0 && texto.at(corte - 1).isHighSurrogate())
        --corte;
    return texto.left(corte) + QStringLiteral("… (texto recortado)");
}

std::optional<QString> texto(const QJsonValue &valor)
{
    switch (valor.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return std::nullopt;
    case QJsonValue::String:
        return valor.toString();
    case QJsonValue::Bool:
        return valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return textoNumero(valor);
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(valor.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(valor.toObject()).toJson(QJsonDocument::Compact));
    }
    return std::nullopt;
}

QString textoOVacio(const QJsonValue &valor)
{
    return texto(valor).value_or(QString());
}

QString textoOVacio(const QJsonObject &objeto, const QString &clave)
{
    return textoOVacio(objeto.value(clave));
}

std::optional<QString> leible(const QJsonValue &valor)
{
    if (valor.isString() || valor.isDouble())
        return texto(valor);
    return std::nullopt;
}

} // namespace json
