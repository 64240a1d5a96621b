#include "json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace json {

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
    case QJsonValue::Double: {
        const double d = valor.toDouble();
        // Ids and counters arrive as numbers; show them as the integers they are.
        if (std::trunc(d) == d && std::abs(d) < 1e18)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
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

} // namespace json
