// The company notices and who has read them, with demo data for every state of the notices screen.
#include "cripto.h"
#include "esquema.h"

#include <QDateTime>
#include <QString>

#include <iterator>
#include <optional>

namespace {

constexpr const char *kTablas = R"sql(
CREATE TABLE comunicados (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    empresa_id TEXT NOT NULL REFERENCES empresas(id),
    tipo TEXT NOT NULL,
    titulo TEXT NOT NULL,
    cuerpo TEXT NOT NULL,
    fecha_evento TEXT,
    lugar TEXT,
    creado_en TEXT NOT NULL
);
CREATE INDEX comunicados_empresa ON comunicados(empresa_id);
CREATE TABLE comunicados_leidos (
    comunicado_id INTEGER NOT NULL REFERENCES comunicados(id) ON DELETE CASCADE,
    trabajador_id INTEGER NOT NULL REFERENCES trabajadores(id) ON DELETE CASCADE,
    leido_en TEXT NOT NULL,
    PRIMARY KEY (comunicado_id, trabajador_id)
);
)sql";

struct ComunicadoDemo
{
    const char *tipo;
    const char *titulo;
    const char *cuerpo;
    // Published this many hours before the database was created.
    int horasAtras;
    // Events: this many days after it, at the given hour (local to the service); -1 for none.
    int diasEvento = -1;
    int horaEvento = 0;
    const char *lugar = nullptr;
};

// The Bajío company's twelve notices, newest first; events with and without a place, and an
// announcement that names a place but has no date.
constexpr ComunicadoDemo kComunicados[] = {
    {"evento", "Posada de fin de año", "Te esperamos con tu familia. Habrá cena, rifa y música en vivo.", 5, 9, 19,
        "Salón Los Arcos, León"},
    {"anuncio", "Horario de diciembre",
        "Del 22 al 31 de diciembre la sucursal abre de 10:00 a 18:00. Revisa tu horario con tu supervisor.", 20},
    {"evento", "Capacitación de seguridad", "Obligatoria para todo el personal de piso. Dura dos horas.", 30, 3, 9},
    {"anuncio", "Pago de aguinaldo", "El aguinaldo se deposita el 18 de diciembre junto con la quincena.", 52},
    {"anuncio", "Nuevo uniforme", "Pasa por tu uniforme de invierno a Recursos Humanos.", 75, -1, 0, "Almacén central"},
    {"evento", "Simulacro de sismo", "Sigue las indicaciones de los brigadistas y ubica tu punto de reunión.", 98, 6,
        11, "Estacionamiento"},
    {"anuncio", "Cambio en el comedor", "A partir del lunes el comedor abre de 13:00 a 16:00.", 140},
    {"anuncio", "Vacantes internas", "Hay dos vacantes de supervisor de turno. Pregunta a tu jefe inmediato.", 190},
    {"evento", "Torneo de futbol", "Inscribe a tu equipo antes del viernes.", 260, 12, 10,
        "Unidad deportiva La Martinica"},
    {"anuncio", "Actualiza tus datos", "Revisa que tu domicilio y teléfono estén al día en Recursos Humanos.", 330},
    {"anuncio", "Día de muertos", "Gracias a todos por participar en el altar de la sucursal.", 700},
    {"anuncio", "Bienvenida", "Bienvenidos al portal del trabajador de Comercializadora del Bajío.", 1500},
};

// How many of the newest notices each worker of the Bajío company has already read, from the
// oldest up: Ana some, Carlos all of them, Beatriz two; Diego none (12 unread).
struct Lectura
{
    const char *correo;
    int leidos;
};
constexpr Lectura kLecturas[] = {
    {"ana.lopez@demo.mx", 4},
    {"carlos.ramirez@demo.mx", 12},
    {"beatriz.mendoza@demo.mx", 2},
};

std::string iso(const QDateTime &momento)
{
    return momento.toUTC().toString(Qt::ISODate).toStdString();
}

void sembrar(BaseDatos &db, const std::string &claveDemo, const QDateTime &ahora)
{
    // Diego has twelve unread notices; Elena's employer has published none.
    const auto clave = cripto::hashClave(claveDemo);
    db.cambiar("INSERT INTO trabajadores (empresa_id, correo, nombre, puesto, departamento, centro_trabajo, "
               "num_empleado, rfc, nss, tipo_sangre, fecha_ingreso, clave_hash) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        "demo-bajio", "diego.torres@demo.mx", "Diego Torres Vega", "Almacenista", "Logística", "Sucursal León Centro",
        "B-0415", "TOVD970512PQ3", "32165498701", "O-", "2026-06-01", clave);
    db.cambiar("INSERT INTO trabajadores (empresa_id, correo, nombre, puesto, departamento, centro_trabajo, "
               "num_empleado, rfc, nss, tipo_sangre, fecha_ingreso, clave_hash) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        "demo-sierra", "elena.vargas@demo.mx", "Elena Vargas Ríos", "Operadora", "Operaciones", "Planta Silao",
        "SM-102", "VARE930221JK8", "65498732101", "AB+", "2024-02-12", clave);

    for (auto i = std::size(kComunicados); i-- > 0;) {
        const auto &c = kComunicados[i];
        std::optional<std::string> fecha;
        if (c.diasEvento >= 0) {
            QDateTime evento = ahora.toLocalTime().addDays(c.diasEvento);
            evento.setTime(QTime(c.horaEvento, 0));
            fecha = iso(evento);
        }
        db.cambiar("INSERT INTO comunicados (empresa_id, tipo, titulo, cuerpo, fecha_evento, lugar, creado_en) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)",
            "demo-bajio", c.tipo, c.titulo, c.cuerpo, fecha,
            c.lugar ? std::optional<std::string>(c.lugar) : std::nullopt, iso(ahora.addSecs(-3600LL * c.horasAtras)));
    }
    // Inserted oldest first, so the lowest ids are the oldest notices.
    for (const auto &l : kLecturas)
        db.cambiar("INSERT INTO comunicados_leidos (comunicado_id, trabajador_id, leido_en) "
                   "SELECT c.id, t.id, ? FROM comunicados c JOIN trabajadores t ON t.empresa_id = c.empresa_id "
                   "WHERE t.correo = ? AND c.empresa_id = 'demo-bajio' ORDER BY c.id LIMIT ?",
            iso(ahora), l.correo, static_cast<std::int64_t>(l.leidos));
}

} // namespace

void pasoComunicados(BaseDatos &db, const Semilla &semilla)
{
    db.ejecutar(kTablas);
    sembrar(db, semilla.claveDemo, semilla.ahora);
}
