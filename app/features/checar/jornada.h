#pragma once

#include <QColor>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

// The attendance day's rules and texts, free of any screen so each is tested as a table.
class RelojServicio;

namespace jornada {

using Momento = std::chrono::system_clock::time_point;

// "07:05:09": hours, minutes and seconds of a local date-time.
QString hora(const QDateTime &local);

// The device time as the clock request sends it: UTC, milliseconds, the microseconds only when
// they are not zero, and "Z" ("2025-03-04T14:05:09.123456Z").
QString horaDispositivo(Momento momento);

// The service's "horaServidor": "T" or a blank between date and time, an optional fraction, "Z"
// or a numeric offset; without either it is the device's local time. Nothing when it is no such
// text, or a date outside the years 2000 to 2199 (no service clock stands there, and further out
// the device's clock type cannot hold it).
struct HoraServidor
{
    Momento momento;
    // Its UTC offset in seconds; nothing when the text has none (the device's local time).
    std::optional<int> segundosUtc;
};
std::optional<HoraServidor> leerHoraServidor(const QJsonValue &valor);

// Whether a day record can be shown: its fields of the types the screen reads, the next action
// named, an agreement with its text. A broken one is not shown as a day.
bool diaValido(const QJsonObject &dia);

// The day record of an answer's "data", when it can be shown; the service's time it carries sets
// the clock at once. The attendance tab and the reminders read the same record.
std::optional<QJsonObject> tomarDia(const QJsonValue &data, RelojServicio &reloj);

// A day's status code through the status table; unknown codes are their own label, in grey.
struct Estado
{
    QString etiqueta;
    QColor color;
};
Estado estado(const QString &codigo);

// "Sin horario asignado", "Hoy es tu día de descanso" or "Tu horario hoy: 09:00 a 18:00".
QString lineaHorario(const QJsonValue &horario);

// What the action area offers, by the first rule that applies.
enum class Accion {
    RegresoComida,
    JornadaCerrada,
    Entrada,
    // "Salida a comida" alone, with the reminder that the meal break comes before the exit.
    SalidaComidaPendiente,
    // "Salida a comida", and "Registrar salida" below it.
    SalidaComidaOSalida,
    Salida,
};
Accion accion(const QJsonObject &dia);

// One line of today's records: an entry and an exit, either of them possibly missing.
struct Par
{
    std::optional<QString> entrada;
    std::optional<QString> salida;
    bool operator==(const Par &) const = default;
};
// Today's records paired in order, with at most one pair open at a time.
QList<Par> parear(const QJsonValue &checadas);

// "Comida: 13:00 – 13:45", "Comida: 13:00 – …", or "" when no meal break started.
QString lineaComida(const QJsonValue &comida);

// "entrada 08:02 · salida 14:00".
QString resumenHoy(const QJsonValue &checadas);

// "Entrada 09:02 · Salida 18:00 · retardo 2 min", from a history item.
QString subtituloHistorial(const QJsonObject &item);

} // namespace jornada
