#pragma once

#include "base_datos.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

// The attendance rules a worker clocks under, with the schedule they follow.
struct ReglasEmpresa
{
    QString ubicacionModo;
    bool requiereQr = false;
    // The meal break must be registered before the exit.
    bool comidaObligatoria = false;
    // Shift start and end, local to the service, and the days of the week a shift starts on, as Qt
    // numbers them (1 Monday). An end before the start falls on the next calendar day.
    QString entrada;
    QString salida;
    QString dias;
    int toleranciaMin = 10;
    double latitud = 0;
    double longitud = 0;
    double radioM = 150;
    // The schedule's name and its meal break in minutes (none where the shift has none).
    QString nombre;
    std::optional<int> comidaMin;
};

ReglasEmpresa reglasDe(const QString &empresa);
// The company's rules, with the worker's own shift in place of the company's where they have one.
ReglasEmpresa reglasDelTrabajador(BaseDatos &db, std::int64_t trabajador);

[[nodiscard]] bool esNocturno(const ReglasEmpresa &r);
// The workday a moment belongs to: its calendar day, except on a night shift, whose day runs from
// midway between the shift's end and its next start (14:00 for 22:00–06:00) to that hour of the
// next day, so the exit after midnight stays on the day the shift began.
[[nodiscard]] QDate diaLaboral(const ReglasEmpresa &r, const QDateTime &momento);
// A clock time ("HH:mm") as minutes from the midnight that begins its workday's date: past 24 hours
// for the hours after midnight of a night shift.
[[nodiscard]] int minutoDelDia(const ReglasEmpresa &r, const QString &hora);
[[nodiscard]] int minutoDelDia(const ReglasEmpresa &r, const QDateTime &momento);
