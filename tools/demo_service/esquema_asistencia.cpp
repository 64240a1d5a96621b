// The attendance day: clock records, meal breaks and the registration agreement, with two weeks
// of history for every demo worker.
#include "asistencia.h"
#include "cripto.h"
#include "esquema.h"

#include <QDateTime>

#include <vector>

namespace {

constexpr const char *kTablas = R"sql(
CREATE TABLE checadas (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    trabajador_id INTEGER NOT NULL REFERENCES trabajadores(id) ON DELETE CASCADE,
    fecha TEXT NOT NULL,
    hora TEXT NOT NULL,
    tipo TEXT NOT NULL,
    fuera_zona INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX checadas_dia ON checadas(trabajador_id, fecha);
CREATE TABLE pausas (
    trabajador_id INTEGER NOT NULL REFERENCES trabajadores(id) ON DELETE CASCADE,
    fecha TEXT NOT NULL,
    inicio TEXT NOT NULL,
    fin TEXT,
    PRIMARY KEY (trabajador_id, fecha)
);
-- A worker listed here must accept the agreement until aceptado_en is set.
CREATE TABLE acuerdos (
    trabajador_id INTEGER PRIMARY KEY REFERENCES trabajadores(id) ON DELETE CASCADE,
    aceptado_en TEXT
);
)sql";

void nuevoTrabajador(BaseDatos &db, const char *empresa, const char *correo, const char *nombre, const char *puesto,
    const char *centro, const char *num, const std::string &clave)
{
    db.cambiar("INSERT INTO trabajadores (empresa_id, correo, nombre, puesto, departamento, centro_trabajo, "
               "num_empleado, fecha_ingreso, clave_hash) VALUES (?, ?, ?, ?, 'Operaciones', ?, ?, '2025-01-06', ?)",
        empresa, correo, nombre, puesto, centro, num, clave);
}

// One worker's past workdays: on time mostly, late on some, absent on one, an exit forgotten on
// another. A night shift's exit is kept on the day its shift began.
void historial(BaseDatos &db, std::int64_t id, const ReglasEmpresa &r, const QDateTime &ahora)
{
    const QDate hoy = diaLaboral(r, ahora);
    const QTime entrada = QTime::fromString(r.entrada, QStringLiteral("HH:mm"));
    const QTime salida = QTime::fromString(r.salida, QStringLiteral("HH:mm"));
    for (int atras = 14; atras >= 1; --atras) {
        const QDate dia = hoy.addDays(-atras);
        if (!r.dias.contains(QString::number(dia.dayOfWeek())) || atras % 7 == 3)
            continue;
        const int tarde = atras % 5 == 2 ? 17 : -3 - (atras % 4);
        const std::string fecha = dia.toString(Qt::ISODate).toStdString();
        db.cambiar("INSERT INTO checadas (trabajador_id, fecha, hora, tipo) VALUES (?, ?, ?, 'entrada')", id, fecha,
            entrada.addSecs(tarde * 60).toString(QStringLiteral("HH:mm")).toStdString());
        if (atras % 6 != 4)
            db.cambiar("INSERT INTO checadas (trabajador_id, fecha, hora, tipo) VALUES (?, ?, ?, 'salida')", id, fecha,
                salida.addSecs((atras % 3) * 240).toString(QStringLiteral("HH:mm")).toStdString());
    }
}

std::vector<std::int64_t> ids(BaseDatos &db, const char *sql)
{
    std::vector<std::int64_t> r;
    auto c = db.consulta(sql);
    while (c.paso())
        r.push_back(c.entero(0));
    return r;
}

} // namespace

void pasoAsistencia(BaseDatos &db, const Semilla &semilla)
{
    db.ejecutar(kTablas);
    const auto clave = cripto::hashClave(semilla.claveDemo);
    db.cambiar("INSERT INTO empresas (id, nombre, rfc, correo) VALUES ('demo-norte', 'Logística del Norte', "
               "'LNO180220QR5', 'rh@norte.demo.mx')");
    nuevoTrabajador(db, "demo-norte", "fernando.ruiz@demo.mx", "Fernando Ruiz Campos", "Montacarguista",
        "CEDIS Apodaca", "LN-031", clave);
    nuevoTrabajador(db, "demo-bajio", "gabriela.nunez@demo.mx", "Gabriela Núñez Ortiz", "Cajera",
        "Sucursal León Centro", "B-0420", clave);
    db.cambiar(
        "INSERT INTO acuerdos (trabajador_id) SELECT id FROM trabajadores WHERE correo = 'gabriela.nunez@demo.mx'");
    auto trabajadores = db.consulta("SELECT id, empresa_id FROM trabajadores");
    while (trabajadores.paso())
        historial(db, trabajadores.entero(0), reglasDe(QString::fromStdString(trabajadores.texto(1))), semilla.ahora);
}

void pasoEnvioUnico(BaseDatos &db, const Semilla &)
{
    // The device time the app sent, exact to the microsecond: the same one again is the same
    // clock action (the app's network layer may resend it over a dropped connection).
    db.ejecutar("ALTER TABLE checadas ADD COLUMN envio TEXT;"
                "CREATE UNIQUE INDEX checadas_envio ON checadas(trabajador_id, envio);");
}

void pasoTurnoNocturno(BaseDatos &db, const Semilla &semilla)
{
    // A worker on the night shift clocks by it: the company's day shifts seeded for them give way
    // to night shifts. Only the seeded records go, which carry no device time.
    for (const std::int64_t id : ids(db, "SELECT id FROM trabajadores WHERE turno = 'nocturno'")) {
        db.cambiar("DELETE FROM checadas WHERE trabajador_id = ? AND envio IS NULL", id);
        historial(db, id, reglasDelTrabajador(db, id), semilla.ahora);
    }
}
