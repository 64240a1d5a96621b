// The employee information screens: the photo, the work centre and shift, the agreements, and the
// leave, correction and vacation requests that the dashboard counts.
#include "esquema.h"
#include "foto_demo.h"

namespace {

constexpr const char *kTablas = R"sql(
-- The confidentiality agreement, accepted from the documents screen.
CREATE TABLE convenios (
    trabajador_id INTEGER PRIMARY KEY REFERENCES trabajadores(id) ON DELETE CASCADE,
    aceptado_en TEXT NOT NULL
);
CREATE TABLE permisos (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    trabajador_id INTEGER NOT NULL REFERENCES trabajadores(id) ON DELETE CASCADE,
    tipo TEXT NOT NULL,
    fecha_inicio TEXT NOT NULL,
    fecha_fin TEXT NOT NULL,
    motivo TEXT,
    estado TEXT NOT NULL
);
CREATE TABLE correcciones (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    trabajador_id INTEGER NOT NULL REFERENCES trabajadores(id) ON DELETE CASCADE,
    fecha TEXT NOT NULL,
    tipo TEXT NOT NULL,
    hora TEXT NOT NULL,
    motivo TEXT,
    estado TEXT NOT NULL
);
CREATE TABLE vacaciones (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    trabajador_id INTEGER NOT NULL REFERENCES trabajadores(id) ON DELETE CASCADE,
    fecha_inicio TEXT NOT NULL,
    fecha_fin TEXT NOT NULL,
    dias INTEGER NOT NULL,
    estado TEXT NOT NULL
);
-- NULL follows the company's schedule; 'nocturno' a night shift; 'sin_asignar' no centre nor schedule.
ALTER TABLE trabajadores ADD COLUMN turno TEXT;
)sql";

constexpr const char *kAna = "ana.lopez@demo.mx";

void permiso(BaseDatos &db, const char *correo, const char *tipo, const char *inicio, const char *fin,
    const char *motivo, const char *estado)
{
    db.cambiar("INSERT INTO permisos (trabajador_id, tipo, fecha_inicio, fecha_fin, motivo, estado) "
               "SELECT id, ?, ?, ?, ?, ? FROM trabajadores WHERE correo = ? AND empresa_id = 'demo-bajio'",
        tipo, inicio, fin, motivo, estado, correo);
}

void correccion(
    BaseDatos &db, const char *correo, const char *fecha, const char *tipo, const char *hora, const char *estado)
{
    db.cambiar(
        "INSERT INTO correcciones (trabajador_id, fecha, tipo, hora, motivo, estado) "
        "SELECT id, ?, ?, ?, 'Olvidé registrar', ? FROM trabajadores WHERE correo = ? AND empresa_id = 'demo-bajio'",
        fecha, tipo, hora, estado, correo);
}

void vacacion(BaseDatos &db, const char *correo, const char *inicio, const char *fin, int dias, const char *estado)
{
    db.cambiar("INSERT INTO vacaciones (trabajador_id, fecha_inicio, fecha_fin, dias, estado) "
               "SELECT id, ?, ?, ?, ? FROM trabajadores WHERE correo = ? AND empresa_id = 'demo-bajio'",
        inicio, fin, dias, estado, correo);
}

} // namespace

void pasoInformacion(BaseDatos &db, const Semilla &)
{
    db.ejecutar(kTablas);
    // Ana has a photo; nobody else does.
    db.cambiar("UPDATE trabajadores SET foto = ? WHERE correo = ?", kFotoDemo, kAna);
    // Elena has no employee number (her card carries her RFC) and a social security number too
    // short to show.
    db.cambiar("UPDATE trabajadores SET num_empleado = NULL, rfc = 'VARE920417MN5', nss = '987', "
               "tipo_sangre = 'AB+' WHERE correo = 'elena.vargas@demo.mx'");
    db.cambiar("UPDATE trabajadores SET turno = 'nocturno' WHERE correo = 'diego.torres@demo.mx'");
    db.cambiar("UPDATE trabajadores SET turno = 'sin_asignar' WHERE correo = 'beatriz.mendoza@demo.mx'");
    // Contacts: Bajío's phone is written with blanks and signs, Norte's with the country code;
    // Sierra has none at all.
    db.cambiar("UPDATE empresas SET telefono = '+52 81 8765 4321' WHERE id = 'demo-norte'");
    db.cambiar("UPDATE empresas SET telefono = NULL, correo = NULL WHERE id = 'demo-sierra'");
    // The registration agreement counts as accepted with the first clock entry; only Gabriela
    // still has to accept it.
    db.cambiar("INSERT INTO acuerdos (trabajador_id, aceptado_en) SELECT id, COALESCE(fecha_ingreso, '2025-01-06') "
               "|| 'T15:02:00Z' FROM trabajadores WHERE id NOT IN (SELECT trabajador_id FROM acuerdos)");
    // Carlos has accepted the confidentiality agreement at both employers.
    db.cambiar("INSERT INTO convenios (trabajador_id, aceptado_en) SELECT id, '2025-02-10T17:45:00Z' "
               "FROM trabajadores WHERE correo = 'carlos.ramirez@demo.mx'");

    // Ana has two leave requests, one correction and one vacation request waiting; Diego's are
    // all answered.
    permiso(db, kAna, "personal", "2026-12-22", "2026-12-22", "Trámite en el SAT", "solicitada");
    permiso(db, kAna, "medico", "2026-12-29", "2026-12-29", "Cita en el IMSS", "solicitada");
    permiso(db, kAna, "personal", "2026-11-14", "2026-11-14", "Mudanza", "aprobada");
    correccion(db, kAna, "2026-12-09", "salida", "18:04", "solicitada");
    correccion(db, kAna, "2026-11-28", "entrada", "08:57", "rechazada");
    vacacion(db, kAna, "2027-01-04", "2027-01-08", 5, "solicitada");
    vacacion(db, kAna, "2026-07-20", "2026-07-24", 5, "aprobada");
    permiso(db, "diego.torres@demo.mx", "personal", "2026-10-03", "2026-10-03", "Boda familiar", "aprobada");
    correccion(db, "diego.torres@demo.mx", "2026-11-02", "entrada", "22:01", "cancelada");
    vacacion(db, "diego.torres@demo.mx", "2026-08-10", "2026-08-14", 5, "rechazada");
}
