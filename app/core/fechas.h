#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QString>

#include <optional>

// Dates and times from the service, read strictly: a value that is not a real date or time in a
// plausible span counts as missing, so the screen never shows it as garbage or as today.
namespace fechas {

// The span of years a date of this service can fall in; outside it a date is taken as broken.
constexpr int kPrimerAnio = 1900;
constexpr int kUltimoAnio = 2199;

// The calendar day a text begins with ("2025-03-05", also a date-time starting so); nothing when
// the first ten characters are not such a day within the span.
std::optional<QDate> dia(const QString &texto);
// An ISO 8601 date-time (or a date, taken as its local midnight) as a local moment; nothing when it
// is absent, does not parse or falls outside the span.
std::optional<QDateTime> momento(const QJsonValue &valor);
// A time of day written "9:00", "09:00" or "09:00:00", as received; nothing for anything else.
std::optional<QString> hora(const QJsonValue &valor);

} // namespace fechas
