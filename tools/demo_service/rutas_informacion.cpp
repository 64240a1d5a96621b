// The employee information screens: the photo, the work centre and shift, the agreements to
// accept.
#include "asistencia.h"
#include "http_json.h"
#include "rutas.h"
#include "sesiones.h"

#include <QDateTime>
#include <QJsonArray>

namespace {

// Serves the signed-in worker's photo, workplace with its schedule, and two agreements, one of
// which can be accepted here. Each handler resolves the worker from the request first and then
// reads or writes by that id alone. The workplace answer is built from datosDe, which joins worker
// and company, and from the attendance rules, which are read only when a shift is assigned.
// Missing values mostly travel as null, so the screens can tell them from real ones.
struct Datos
{
    std::int64_t id;
    QString empresaId;
    QString empresa;
    QString puesto;
    QString departamento;
    QJsonValue centro;
    QString turno;
};

Datos datosDe(Contexto &ctx, const httplib::Request &req)
{
    const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
    auto t = ctx.db.consulta("SELECT e.id, e.nombre, t.puesto, t.departamento, t.centro_trabajo, t.turno "
                             "FROM trabajadores t JOIN empresas e ON e.id = t.empresa_id WHERE t.id = ?",
        id);
    // The session named a worker but the join finds no row, so the answer is the 401 of an expired
    // session and the app signs in again.
    if (!t.paso())
        throw Rechazo{401, QStringLiteral("Tu sesión expiró. Inicia sesión de nuevo.")};
    // A NULL column becomes empty text here. The work centre skips this helper, so that it stays
    // null in the answer.
    const auto texto = [&t](int c) { return QString::fromStdString(t.textoOpcional(c).value_or("")); };
    // The values fill Datos by position, so a new field or column has to be placed in both at
    // once.
    return {id, texto(0), texto(1), texto(2), texto(3), valorJson(t.textoOpcional(4)), texto(5)};
}

// Two company ids have their own address; every other id gets the León one.
QString direccionDe(const QString &empresa)
{
    if (empresa == QStringLiteral("demo-sierra"))
        return QStringLiteral("Carretera Silao–León km 3.5, Silao, Gto.");
    if (empresa == QStringLiteral("demo-norte"))
        return QStringLiteral("Av. Industrial 455, Apodaca, N.L.");
    return QStringLiteral("Blvd. Adolfo López Mateos 1102, Centro, León, Gto.");
}

// The schedule the worker clocks by, as the screen shows it (days as 0 Sunday … 6 Saturday).
QJsonObject horarioDe(const ReglasEmpresa &r)
{
    // The rules write days as digits from 1 Monday to 7 Sunday, and the remainder by 7 turns only
    // Sunday around: '7' becomes 0 while '1' to '6' stay. Every day carries the same hours, and a
    // missing meal break is null, not 0.
    QJsonArray dias;
    for (const QChar c : r.dias)
        dias.append(QJsonObject{{"dia", c.digitValue() % 7}, {"entrada", r.entrada}, {"salida", r.salida},
            {"nocturno", esNocturno(r)},
            {"descansoMin", r.comidaMin ? QJsonValue(*r.comidaMin) : QJsonValue(QJsonValue::Null)}});
    return {{"nombre", r.nombre}, {"toleranciaMin", r.toleranciaMin}, {"dias", dias}};
}

void miTrabajo(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    const Datos d = datosDe(ctx, req);
    // Centre and schedule start as null and stay so for a worker without a shift, so both keys are
    // present in every answer.
    QJsonObject data{{"empresa", d.empresa}, {"puesto", d.puesto}, {"departamento", d.departamento},
        {"centro", QJsonValue::Null}, {"horario", QJsonValue::Null}};
    if (d.turno != QStringLiteral("sin_asignar")) {
        const ReglasEmpresa r = reglasDelTrabajador(ctx.db, d.id);
        QJsonObject centro{{"nombre", d.centro}, {"direccion", direccionDe(d.empresaId)}, {"radioM", r.radioM}};
        // Sierra asks for no location, and its centre has no position on the map.
        if (d.empresaId != QStringLiteral("demo-sierra")) {
            centro["latitud"] = r.latitud;
            centro["longitud"] = r.longitud;
        } else {
            // Replaces the radius set above, since a radius means nothing without a position. The
            // key stays with null, while latitude and longitude are left out altogether.
            centro["radioM"] = QJsonValue::Null;
        }
        data["centro"] = centro;
        data["horario"] = horarioDe(r);
    }
    responderDatos(res, data);
}

// A worker without a photo is no error: a NULL column and a missing row both answer null.
void foto(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
    auto t = ctx.db.consulta("SELECT foto FROM trabajadores WHERE id = ?", id);
    responderDatos(res, t.paso() ? valorJson(t.textoOpcional(0)) : QJsonValue(QJsonValue::Null));
}

const QString kTextoRegistro = QStringLiteral(
    "Acuerdo de registro electrónico de asistencia (versión 3)\n\n"
    "1. Acepto que mis entradas, salidas y comidas se registren por medios electrónicos desde esta app, con la "
    "hora del servidor de mi empresa. (versión 3)\n\n"
    "2. Cuando mi empresa lo pida, la app enviará mi ubicación al momento de checar, sólo para comprobar que estoy "
    "en mi centro de trabajo.\n\n"
    "3. Puedo consultar mis registros en cualquier momento y pedir la corrección de un registro olvidado.");
const QString kTextoConfidencialidad = QStringLiteral(
    "Convenio de confidencialidad (versión 2)\n\n"
    "1. Me comprometo a no divulgar la información de clientes, precios y procesos de la empresa que conozca por "
    "mi trabajo. (versión 2)\n\n"
    "2. Esta obligación sigue vigente durante dos años después de terminar la relación laboral. (versión 2)\n\n"
    "3. Entiendo que divulgar esa información puede ser causa de rescisión sin responsabilidad para la empresa.");

void documentos(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
    // Gives the acceptance date, or null when there is no row. That null is what later makes
    // "aceptado" false, so no separate flag is stored. The SQL passed in must have exactly one
    // placeholder, for the worker.
    const auto fecha = [&ctx, id](const char *sql) -> QJsonValue {
        auto t = ctx.db.consulta(sql, id);
        return t.paso() ? valorJson(t.textoOpcional(0)) : QJsonValue(QJsonValue::Null);
    };
    const QJsonValue registro = fecha("SELECT aceptado_en FROM acuerdos WHERE trabajador_id = ?");
    const QJsonValue convenio = fecha("SELECT aceptado_en FROM convenios WHERE trabajador_id = ?");
    const auto documento
        = [](const char *clave, const char *titulo, const QString &texto, const QJsonValue &en, bool puedeAceptar) {
              return QJsonObject{{"clave", clave}, {"titulo", titulo}, {"texto", texto}, {"aceptado", !en.isNull()},
                  {"aceptadoEn", en}, {"puedeAceptar", puedeAceptar}};
          };
    // Only the confidentiality agreement has an accepting route in this group, so the attendance
    // one goes out with "puedeAceptar" false. The flag is fixed per document and does not change
    // once the agreement is accepted.
    responderDatos(res,
        QJsonObject{{"documentos",
            QJsonArray{
                documento("registro", "Acuerdo de registro electrónico", kTextoRegistro, registro, false),
                documento("confidencialidad", "Convenio de confidencialidad", kTextoConfidencialidad, convenio, true),
            }}});
}

// Accepting twice keeps the first date.
void aceptarConvenio(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
    // Only the JSON boolean true counts as consent: the text "true", the number 1, false and a
    // missing key all end in the 400.
    const QJsonValue acepto = cuerpoJson(req).value("acepto");
    if (!acepto.isBool() || !acepto.toBool())
        throw Rechazo{400, QStringLiteral("Confirma que leíste el convenio para aceptarlo.")};
    ctx.db.cambiar("INSERT OR IGNORE INTO convenios (trabajador_id, aceptado_en) VALUES (?, ?)", id,
        ctx.reloj.ahora().toUTC().toString(Qt::ISODate).toStdString());
    responderDatos(res, QJsonObject{{"ok", true}});
}

} // namespace

// The handlers capture the context by reference, so it has to outlive the registered routes.
void registrarInformacion(Rutas &rutas)
{
    auto &ctx = rutas.ctx;
    rutas.get("/foto", [&ctx](const auto &req, auto &res) { foto(ctx, req, res); });
    rutas.get("/mi-trabajo", [&ctx](const auto &req, auto &res) { miTrabajo(ctx, req, res); });
    rutas.get("/mis-documentos", [&ctx](const auto &req, auto &res) { documentos(ctx, req, res); });
    rutas.post("/mis-documentos/confidencialidad/aceptar",
        [&ctx](const auto &req, auto &res) { aceptarConvenio(ctx, req, res); });
}
