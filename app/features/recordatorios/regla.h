#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QTime>

#include <optional>

// When the worker is reminded to clock, from the weekly schedule, today's record and the
// service's time; free of timers and the network, so it is tested as a table.
namespace recordatorio {

enum class Tipo { Entrada, Salida, Regreso };
inline size_t qHash(Tipo t, size_t semilla = 0)
{
    return ::qHash(static_cast<int>(t), semilla);
}

struct Turno
{
    QTime entrada;
    QTime salida;
    // The end falls on the next calendar day.
    bool nocturno = false;
    // Length of the meal break; nothing when the day has none.
    std::optional<int> comidaMin;
};

struct Horario
{
    int toleranciaMin = 0;
    // By day of the week, 0 Sunday … 6 Saturday; a day absent is a rest day.
    QHash<int, Turno> dias;
};

// The "horario" of GET "/mi-trabajo"; nothing when it is null or broken (no reminders then).
std::optional<Horario> leerHorario(const QJsonValue &horario);

struct Recordatorio
{
    Tipo tipo;
    // The workday it belongs to: each kind is given once per workday.
    QDate jornada;
    QString texto;
    bool operator==(const Recordatorio &) const = default;
};

// How long past the end of the schedule an open day is worth a reminder.
constexpr int kMargenSalidaMin = 15;

// The workday the service's wall time `ahora` belongs to, with its shift: a night shift owns the
// morning after it, up to halfway to its next start. Nothing on a rest day.
struct Jornada
{
    QDate fecha;
    Turno turno;
};
std::optional<Jornada> jornadaDe(const Horario &horario, const QDateTime &ahora);

// The reminder due at `ahora` (the service's wall time) for today's record `dia`, leaving out
// the kinds already given for that workday; nothing when none is due.
std::optional<Recordatorio> vencido(
    const Horario &horario, const QJsonObject &dia, const QDateTime &ahora, const QSet<Tipo> &dados = {});

// The day's state for the notification area: "Sin entrada", "En jornada desde las 09:02",
// "En comida", "Jornada cerrada".
QString estadoDelDia(const QJsonObject &dia);

} // namespace recordatorio
