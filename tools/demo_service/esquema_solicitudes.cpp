// The requests screens: the employer's answers, the vacation comment and each worker's current
// vacation period, with the kinds of leave as the app files them.
#include "esquema.h"

#include <QDate>

#include <cstdint>
#include <string>

namespace {

constexpr const char *kTablas = R"sql(
ALTER TABLE permisos ADD COLUMN respuesta TEXT;
ALTER TABLE correcciones ADD COLUMN respuesta TEXT;
ALTER TABLE vacaciones ADD COLUMN notas TEXT;
-- The current period of each worker: its first day, the day its days expire (the day after its
-- last), the days granted (0 in the first year of service) and those already taken.
CREATE TABLE periodos_vacaciones (
    trabajador_id INTEGER PRIMARY KEY REFERENCES trabajadores(id) ON DELETE CASCADE,
    periodo_inicio TEXT NOT NULL,
    vence TEXT NOT NULL,
    acumulados REAL NOT NULL,
    tomados REAL NOT NULL,
    anios_servicio INTEGER NOT NULL
);
)sql";

std::string iso(const QDate &dia)
{
    return dia.toString(Qt::ISODate).toStdString();
}

// The period lasts a year from `inicio`.
void periodo(BaseDatos &db, const char *correo, const QDate &inicio, const char *acumulados, const char *tomados,
    std::int64_t anios)
{
    db.cambiar("UPDATE periodos_vacaciones SET periodo_inicio = ?, vence = ?, acumulados = CAST(? AS REAL), "
               "tomados = CAST(? AS REAL), anios_servicio = ? "
               "WHERE trabajador_id IN (SELECT id FROM trabajadores WHERE correo = ? AND empresa_id = 'demo-bajio')",
        iso(inicio), iso(inicio.addYears(1)), acumulados, tomados, anios, correo);
}

} // namespace

void pasoSolicitudes(BaseDatos &db, const Semilla &semilla)
{
    const QDate hoy = semilla.ahora.date();
    db.ejecutar(kTablas);
    // The kinds of leave the app offers.
    db.cambiar("UPDATE permisos SET tipo = 'permiso_con_goce' WHERE tipo = 'personal' AND estado = 'solicitada'");
    db.cambiar("UPDATE permisos SET tipo = 'permiso_sin_goce' WHERE tipo = 'personal'");
    db.cambiar("UPDATE permisos SET tipo = 'incapacidad' WHERE tipo = 'medico'");
    db.cambiar("UPDATE permisos SET respuesta = 'Autorizado. ¡Que te vaya bien!' WHERE estado = 'aprobada'");
    db.cambiar("UPDATE correcciones SET respuesta = 'El checador registró tu entrada a las 09:12.' "
               "WHERE estado = 'rechazada'");
    db.cambiar("UPDATE vacaciones SET notas = 'Fin de año con la familia' WHERE estado = 'solicitada'");

    // Periods are dated from the database's creation, so they stay current in a fresh demo:
    // everyone has twelve days of a period half gone, unless said otherwise below.
    db.cambiar("INSERT INTO periodos_vacaciones (trabajador_id, periodo_inicio, vence, acumulados, tomados, "
               "anios_servicio) SELECT id, ?, ?, 12, 0, 1 FROM trabajadores",
        iso(hoy.addDays(-180)), iso(hoy.addDays(-180).addYears(1)));
    // Ana: five years, a period with over three months left.
    periodo(db, "ana.lopez@demo.mx", hoy.addDays(-270), "20", "5", 5);
    // Diego: his period ends in 45 days (the days-left line in amber).
    periodo(db, "diego.torres@demo.mx", hoy.addDays(-320), "14", "6", 3);
    // Carlos at Bajío: half days taken, a fractional balance.
    periodo(db, "carlos.ramirez@demo.mx", hoy.addDays(-120), "16", "3.5", 7);
    // Beatriz joined 100 days ago: her first year, no days yet.
    db.cambiar(
        "UPDATE trabajadores SET fecha_ingreso = ? WHERE correo = 'beatriz.mendoza@demo.mx'", iso(hoy.addDays(-100)));
    periodo(db, "beatriz.mendoza@demo.mx", hoy.addDays(-100), "0", "0", 0);
}
