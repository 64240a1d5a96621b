/*
 * Turns texts from the service into a day, a moment or a time of day, each function giving nothing
 * in place of a doubtful value. The two that yield dates end in one shared year check, made after
 * the parse.
 */
#include "fechas.h"

#include <QRegularExpression>
#include <QTime>

namespace fechas {

namespace {

bool enElLapso(const QDate &d)
{
    return d.isValid() && d.year() >= kPrimerAnio && d.year() <= kUltimoAnio;
}

} // namespace

std::optional<QDate> dia(const QString &texto)
{
    // The shape is checked apart from the parse: "2025-3-5" stops at the pattern, while
    // "2025-02-30" passes it and is dropped later as an invalid QDate.
    static const QRegularExpression forma(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QString inicio = texto.left(10);
    if (!forma.match(inicio).hasMatch())
        return std::nullopt;
    const QDate d = QDate::fromString(inicio, Qt::ISODate);
    return enElLapso(d) ? std::optional(d) : std::nullopt;
}

std::optional<QDateTime> momento(const QJsonValue &valor)
{
    if (!valor.isString())
        return std::nullopt;
    const QString texto = valor.toString();
    QDateTime m = QDateTime::fromString(texto, Qt::ISODateWithMs);
    if (!m.isValid()) {
        const QDate d = QDate::fromString(texto, Qt::ISODate);
        if (!d.isValid())
            return std::nullopt;
        m = d.startOfDay();
    }
    // Converted before the span is checked, so the local year decides: "2199-12-31T23:30:00Z" read
    // one hour east of UTC falls in 2200 and is dropped.
    m = m.toLocalTime();
    return enElLapso(m.date()) ? std::optional(m) : std::nullopt;
}

std::optional<QString> hora(const QJsonValue &valor)
{
    static const QRegularExpression forma(QStringLiteral("^([01]?\\d|2[0-3]):[0-5]\\d(:[0-5]\\d)?$|^24:00(:00)?$"));
    if (!valor.isString() || !forma.match(valor.toString()).hasMatch())
        return std::nullopt;
    return valor.toString();
}

} // namespace fechas
