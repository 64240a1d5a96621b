/*
 * Brings a database up to date by running, in order, the steps that its user_version shows as
 * still pending. prepararBase puts each step and its version change in one transaction, so a step
 * is either applied and recorded or leaves no trace. The first step creates the account tables and
 * fills in demo companies and workers. Later steps build on what earlier ones created, so the
 * order of the list matters to databases already on disk.
 */
#include "esquema.h"

#include "cripto.h"
#include "logo_demo.h"

#include <iterator>
#include <optional>

namespace {

// trabajadores.correo is indexed but not unique, because one address can belong to workers of
// several companies. A NULL clave_hash stands for a worker without a password. Codes are tied to
// an address, not to a worker row.
constexpr const char *kTablas = R"sql(
CREATE TABLE empresas (
    id TEXT PRIMARY KEY,
    nombre TEXT NOT NULL,
    logo TEXT,
    rfc TEXT,
    telefono TEXT,
    correo TEXT
);
CREATE TABLE trabajadores (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    empresa_id TEXT NOT NULL REFERENCES empresas(id),
    correo TEXT NOT NULL,
    nombre TEXT NOT NULL,
    puesto TEXT,
    departamento TEXT,
    centro_trabajo TEXT,
    num_empleado TEXT,
    rfc TEXT,
    nss TEXT,
    tipo_sangre TEXT,
    fecha_ingreso TEXT,
    foto TEXT,
    clave_hash TEXT
);
CREATE INDEX trabajadores_correo ON trabajadores(correo);
CREATE TABLE sesiones (
    token_hash TEXT PRIMARY KEY,
    trabajador_id INTEGER NOT NULL REFERENCES trabajadores(id) ON DELETE CASCADE,
    expira_ms INTEGER NOT NULL
);
CREATE TABLE codigos (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    correo TEXT NOT NULL,
    codigo_hash TEXT NOT NULL,
    expira_ms INTEGER NOT NULL,
    intentos INTEGER NOT NULL DEFAULT 0,
    usado INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX codigos_correo ON codigos(correo);
)sql";

struct TrabajadorDemo {
    const char *empresa;
    const char *correo;
    const char *nombre;
    const char *puesto;
    const char *departamento;
    const char *centro;
    const char *numEmpleado;
    const char *rfc;
    const char *nss;
    const char *sangre;
    const char *ingreso;
    bool conClave;
};

// Ana signs in with a password; Carlos works for two employers under one address; Beatriz has
// never set a password and enters by code.
constexpr TrabajadorDemo kTrabajadores[] = {
    {"demo-bajio", "ana.lopez@demo.mx", "Ana López Hernández", "Auxiliar administrativa", "Administración",
     "Sucursal León Centro", "A-0142", "LOHA900215QX1", "12345678901", "O+", "2021-03-15", true},
    {"demo-bajio", "carlos.ramirez@demo.mx", "Carlos Ramírez Soto", "Vendedor de piso", "Ventas",
     "Sucursal León Centro", "B-0310", "RASC880704LM2", "98765432109", "A+", "2019-08-01", true},
    {"demo-sierra", "carlos.ramirez@demo.mx", "Carlos Ramírez Soto", "Supervisor de turno", "Operaciones",
     "Planta Silao", "SM-077", "RASC880704LM2", "98765432109", "A+", "2023-01-09", true},
    {"demo-bajio", "beatriz.mendoza@demo.mx", "Beatriz Mendoza Ruiz", "Cajera", "Ventas",
     "Sucursal Irapuato", "B-0388", "MERB950930HT4", "45678912345", "B-", "2025-11-03", false},
};

void sembrar(BaseDatos &db, const std::string &claveDemo)
{
    // Companies go in before workers, whose empresa_id refers to them.
    db.cambiar("INSERT INTO empresas (id, nombre, logo, rfc, telefono, correo) VALUES (?, ?, ?, ?, ?, ?)",
               "demo-bajio", "Comercializadora del Bajío", kLogoDemo, "CBA190312AB1", "(477) 123-4567",
               "rh@bajio.demo.mx");
    // No logo, no phone: the client's paths for missing branding and contact.
    db.cambiar("INSERT INTO empresas (id, nombre, logo, rfc, telefono, correo) VALUES (?, ?, ?, ?, ?, ?)",
               "demo-sierra", "Servicios Sierra Madre", std::optional<std::string>(), "SSM200115K93",
               std::optional<std::string>(), "personal@sierra.demo.mx");

    for (const auto &t : kTrabajadores) {
        // Hashing separately for each worker gives the shared demo password a different salt and
        // hash in every row. Without a password, nullopt is bound as NULL.
        const auto clave = t.conClave ? std::optional(cripto::hashClave(claveDemo)) : std::nullopt;
        db.cambiar("INSERT INTO trabajadores (empresa_id, correo, nombre, puesto, departamento, centro_trabajo, "
                   "num_empleado, rfc, nss, tipo_sangre, fecha_ingreso, clave_hash) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   t.empresa, t.correo, t.nombre, t.puesto, t.departamento, t.centro, t.numEmpleado, t.rfc,
                   t.nss, t.sangre, t.ingreso, clave);
    }
}

// Sign-in and profile: companies, workers, sessions and codes.
void pasoCuentas(BaseDatos &db, const Semilla &semilla)
{
    db.ejecutar(kTablas);
    sembrar(db, semilla.claveDemo);
}

// A worker who deleted their account keeps their records but can no longer sign in.
void pasoCuentaEliminada(BaseDatos &db, const Semilla &)
{
    // SQLite adds a NOT NULL column to an existing table only with a non-null default; the rows
    // already there read as 0.
    db.ejecutar("ALTER TABLE trabajadores ADD COLUMN acceso_eliminado INTEGER NOT NULL DEFAULT 0");
}

// Step i brings the database to user_version i + 1; later screens append their own step.
using Paso = void (*)(BaseDatos &, const Semilla &);
// Positions are recorded in existing databases, so inserting, removing or moving an entry would
// make them skip or repeat a step. pasoTurnoNocturno, for one, needs the envio column from
// pasoEnvioUnico and the turno column from pasoInformacion.
constexpr Paso kPasos[] = {pasoCuentas, pasoComunicados, pasoAsistencia, pasoEnvioUnico,
                           pasoInformacion, pasoCuentaEliminada, pasoSolicitudes, pasoTurnoNocturno};

} // namespace

void prepararBase(BaseDatos &db, const Semilla &semilla)
{
    // A new SQLite database reports 0. The lambda's scope destroys the statement before any step
    // starts.
    const std::int64_t version = [&db] {
        auto consulta = db.consulta("PRAGMA user_version");
        consulta.paso();
        return consulta.entero(0);
    }();

    // Version 0 runs all eight steps, version 6 only kPasos[6] and kPasos[7], and version 8 or
    // higher none.
    for (auto v = version; v < static_cast<std::int64_t>(std::size(kPasos)); ++v) {
        // SQLite does not nest BEGIN, so a step must not open or end a transaction itself.
        db.ejecutar("BEGIN");
        try {
            kPasos[v](db, semilla);
            db.ejecutar(("PRAGMA user_version = " + std::to_string(v + 1) + "; COMMIT").c_str());
        } catch (...) {
            // Only the failed step is undone; earlier ones stay committed, and the next start
            // resumes at this one.
            db.ejecutar("ROLLBACK");
            throw;
        }
    }
}
