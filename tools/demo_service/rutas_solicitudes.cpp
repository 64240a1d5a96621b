// The requests screens: leave, corrections and vacations, each listed, filed and cancelled, with
// the service's own rules refused in Spanish.
#include "asistencia.h"
#include "http_json.h"
#include "rutas.h"
#include "sesiones.h"

#include <QDate>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

// Three groups of routes follow one pattern: resolve the worker, check the body field by field,
// throw at the first bad one, insert a row as 'solicitada' and answer 201 with its id. The helpers
// lista and cancelar serve all three tables, which therefore share the columns id, trabajador_id
// and estado. Vacations also keep a balance: periodoDe subtracts the days still waiting, so a
// filed request uses up balance before anyone answers it.
const QStringList kTiposPermiso{"permiso_con_goce", "permiso_sin_goce", "incapacidad"};

QDate fechaDe(const QJsonObject &cuerpo, const char *clave)
{
    const QString texto = textoDe(cuerpo, QString::fromLatin1(clave));
    const QDate d = QDate::fromString(texto, Qt::ISODate);
    // The length check is needed because Qt's ISO parsing can accept a date followed by more text,
    // such as a time. Ten characters is exactly yyyy-MM-dd.
    if (!d.isValid() || texto.size() != 10)
        throw Rechazo{400, QStringLiteral("Indica fechas válidas.")};
    return d;
}

QString motivoDe(const QJsonObject &cuerpo)
{
    // Trimmed before both checks, so spaces alone count as empty and do not use up the limit.
    // Exactly 300 characters pass, 301 do not.
    const QString motivo = textoDe(cuerpo, QStringLiteral("motivo")).trimmed();
    if (motivo.isEmpty())
        throw Rechazo{400, QStringLiteral("Escribe el motivo de tu solicitud.")};
    if (motivo.size() > 300)
        throw Rechazo{400, QStringLiteral("El motivo admite hasta 300 caracteres.")};
    return motivo;
}

// Equal dates pass and make a request of one day.
void rangoValido(const QDate &inicio, const QDate &fin)
{
    if (fin < inicio)
        throw Rechazo{400, QStringLiteral("La fecha final no puede ser anterior a la inicial.")};
}

// The rows of one worker's requests, newest first; a NULL column is null and "dias" a number.
QJsonArray lista(Contexto &ctx, std::int64_t id, const std::string &sql, const QStringList &campos)
{
    QJsonArray r;
    auto t = ctx.db.consulta(sql, id);
    while (t.paso()) {
        // The query must select the id first and then the columns in the order of campos, because
        // campos[i] names column i + 1. A mismatch would not fail; it would put values under the
        // wrong keys.
        QJsonObject o{{"id", qint64(t.entero(0))}};
        for (int i = 0; i < campos.size(); ++i) {
            const QJsonValue v = valorJson(t.textoOpcional(i + 1));
            // Numbers arrive as text, so "2.5" keeps its fraction on the way to a JSON number. A
            // NULL here would become 0.
            o[campos[i]] = campos[i] == QStringLiteral("dias") ? QJsonValue(v.toString().toDouble()) : v;
        }
        r.append(o);
    }
    return r;
}

// Only a request still waiting can be cancelled, and only by its worker.
void cancelar(Contexto &ctx, const httplib::Request &req, httplib::Response &res, const char *tabla)
{
    const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
    const std::int64_t solicitud = std::stoll(req.matches[1].str());
    // A table name cannot be bound as a parameter, so it is joined into the SQL. The callers pass
    // fixed literals, and text from a request must never get here.
    auto t = ctx.db.consulta(
        "SELECT estado FROM " + std::string(tabla) + " WHERE id = ? AND trabajador_id = ?", solicitud, id);
    // Another worker's request gives the same 404 as one that does not exist.
    if (!t.paso())
        throw Rechazo{404, QStringLiteral("No encontramos esa solicitud.")};
    // Covers requests already cancelled as well, so a second cancellation gets the 409.
    if (t.texto(0) != "solicitada")
        throw Rechazo{409, QStringLiteral("Esta solicitud ya fue respondida y no se puede cancelar.")};
    // Filters by id alone, relying on the ownership check above.
    ctx.db.cambiar("UPDATE " + std::string(tabla) + " SET estado = 'cancelada' WHERE id = ?", solicitud);
    responderDatos(res, QJsonObject{{"ok", true}});
}

void permisos(Rutas &rutas)
{
    auto &ctx = rutas.ctx;
    rutas.get("/permisos", [&ctx](const auto &req, auto &res) {
        const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
        // Leave is counted in calendar days with both ends included: from the 3rd to the 5th is 5
        // - 3 + 1 = 3. Vacations count working days instead.
        responderDatos(res,
            lista(ctx, id,
                "SELECT id, tipo, fecha_inicio, fecha_fin, CAST(julianday(fecha_fin) - julianday(fecha_inicio) + 1 "
                "AS INTEGER), motivo, estado, respuesta FROM permisos WHERE trabajador_id = ? "
                "ORDER BY fecha_inicio DESC, id DESC",
                {"tipo", "fechaInicio", "fechaFin", "dias", "motivo", "estado", "respuesta"}));
    });
    rutas.post("/permisos", [&ctx](const auto &req, auto &res) {
        const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
        const QJsonObject cuerpo = cuerpoJson(req);
        const QString tipo = textoDe(cuerpo, QStringLiteral("tipo"));
        if (!kTiposPermiso.contains(tipo))
            throw Rechazo{400, QStringLiteral("Elige qué tipo de permiso necesitas.")};
        const QDate inicio = fechaDe(cuerpo, "fechaInicio");
        const QDate fin = fechaDe(cuerpo, "fechaFin");
        rangoValido(inicio, fin);
        const QString motivo = motivoDe(cuerpo);
        ctx.db.cambiar("INSERT INTO permisos (trabajador_id, tipo, fecha_inicio, fecha_fin, motivo, estado) "
                       "VALUES (?, ?, ?, ?, ?, 'solicitada')",
            id, tipo.toStdString(), inicio.toString(Qt::ISODate).toStdString(), fin.toString(Qt::ISODate).toStdString(),
            motivo.toStdString());
        // ultimoId() belongs to the insert just made, so no other insert may come between the two.
        responderJson(res, 201, QJsonObject{{"data", QJsonObject{{"id", qint64(ctx.db.ultimoId())}}}});
    });
    rutas.post(
        R"(/permisos/(\d+)/cancelar)", [&ctx](const auto &req, auto &res) { cancelar(ctx, req, res, "permisos"); });
}

void correcciones(Rutas &rutas)
{
    auto &ctx = rutas.ctx;
    rutas.get("/correcciones", [&ctx](const auto &req, auto &res) {
        const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
        responderDatos(res,
            lista(ctx, id,
                "SELECT id, fecha, tipo, hora, motivo, estado, respuesta FROM correcciones WHERE trabajador_id = ? "
                "ORDER BY fecha DESC, id DESC",
                {"fecha", "tipo", "hora", "motivo", "estado", "respuesta"}));
    });
    rutas.post("/correcciones", [&ctx](const auto &req, auto &res) {
        const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
        const QJsonObject cuerpo = cuerpoJson(req);
        const QString tipo = textoDe(cuerpo, QStringLiteral("tipo"));
        if (tipo != QStringLiteral("entrada") && tipo != QStringLiteral("salida"))
            throw Rechazo{400, QStringLiteral("Indica si olvidaste tu entrada o tu salida.")};
        const QDate fecha = fechaDe(cuerpo, "fecha");
        // Today and the thirty days before it are accepted: on 31 March the oldest valid date is 1
        // March. Both limits use the service's clock, not the client's.
        if (fecha > ctx.reloj.hoy())
            throw Rechazo{400, QStringLiteral("No puedes pedir una corrección para un día que aún no llega.")};
        if (fecha < ctx.reloj.hoy().addDays(-30))
            throw Rechazo{400, QStringLiteral("Solo puedes corregir registros de los últimos 30 días.")};
        static const QRegularExpression formato(QStringLiteral("^\\d\\d:\\d\\d$"));
        const QString hora = textoDe(cuerpo, QStringLiteral("hora"));
        // Both checks are needed: the pattern demands two digits on each side, refusing "9:05",
        // and QTime refuses impossible hours such as "24:00" or "12:60".
        if (!formato.match(hora).hasMatch() || !QTime::fromString(hora, QStringLiteral("HH:mm")).isValid())
            throw Rechazo{400, QStringLiteral("Indica la hora como HH:MM.")};
        const QString motivo = motivoDe(cuerpo);
        ctx.db.cambiar("INSERT INTO correcciones (trabajador_id, fecha, tipo, hora, motivo, estado) "
                       "VALUES (?, ?, ?, ?, ?, 'solicitada')",
            id, fecha.toString(Qt::ISODate).toStdString(), tipo.toStdString(), hora.toStdString(),
            motivo.toStdString());
        responderJson(res, 201, QJsonObject{{"data", QJsonObject{{"id", qint64(ctx.db.ultimoId())}}}});
    });
    rutas.post(R"(/correcciones/(\d+)/cancelar)",
        [&ctx](const auto &req, auto &res) { cancelar(ctx, req, res, "correcciones"); });
}

// The worker's company and whether a schedule is assigned to them.
struct Puesto
{
    QString empresa;
    bool conHorario;
};

// Expects the id of an existing worker, as trabajadorDeLaPeticion gives it, because the row is
// read without a missing case.
Puesto puestoDe(Contexto &ctx, std::int64_t id)
{
    auto t = ctx.db.consulta("SELECT empresa_id, turno FROM trabajadores WHERE id = ?", id);
    t.paso();
    return {QString::fromStdString(t.texto(0)), t.texto(1) != "sin_asignar"};
}

// Vacation days count on working days: the company's, or Monday to Saturday without a schedule.
QString diasLaborables(const Puesto &p)
{
    // Digits follow QDate::dayOfWeek, from 1 Monday to 7 Sunday, which is what diasEntre compares
    // with.
    return p.conHorario ? reglasDe(p.empresa).dias : QStringLiteral("123456");
}

QString textoDias(const QString &dias)
{
    return dias.contains(u'6') ? QStringLiteral("lunes a sábado") : QStringLiteral("lunes a viernes");
}

// Walks the range day by day, both ends included, adding 1 for each working day. Friday to the
// next Tuesday gives 3 with "12345" (Friday, Monday, Tuesday) and 4 with "123456".
double diasEntre(const QDate &inicio, const QDate &fin, const QString &laborables)
{
    double n = 0;
    for (QDate d = inicio; d <= fin; d = d.addDays(1))
        n += laborables.contains(QString::number(d.dayOfWeek()));
    return n;
}

struct Periodo
{
    QString inicio;
    QString vence;
    double acumulados = 0;
    double tomados = 0;
    std::int64_t anios = 0;
    // Days asked for and still waiting for an answer.
    double pendientes = 0;
    // With 12 accrued, 4 taken and 3 waiting, 5 are left. The result can be negative, which is why
    // the refusal message limits it to 0.
    [[nodiscard]] double saldo() const { return acumulados - tomados - pendientes; }
};

Periodo periodoDe(Contexto &ctx, std::int64_t id)
{
    Periodo p;
    auto t = ctx.db.consulta("SELECT periodo_inicio, vence, CAST(acumulados AS TEXT), CAST(tomados AS TEXT), "
                             "anios_servicio FROM periodos_vacaciones WHERE trabajador_id = ?",
        id);
    // Without a period everything stays at zero and the dates empty, so filing a request stops at
    // the check for accrued days.
    if (!t.paso())
        return p;
    p.inicio = QString::fromStdString(t.texto(0));
    p.vence = QString::fromStdString(t.texto(1));
    p.acumulados = QString::fromStdString(t.texto(2)).toDouble();
    p.tomados = QString::fromStdString(t.texto(3)).toDouble();
    p.anios = t.entero(4);
    // COALESCE turns the sum over no rows into 0, so there is one row to read even without waiting
    // requests.
    auto s = ctx.db.consulta("SELECT CAST(COALESCE(SUM(dias), 0) AS TEXT) FROM vacaciones "
                             "WHERE trabajador_id = ? AND estado = 'solicitada'",
        id);
    s.paso();
    p.pendientes = QString::fromStdString(s.texto(0)).toDouble();
    return p;
}

// Whole numbers lose their decimals and the rest show two: 3 gives "3" and 2.5 gives "2.50".
QString dosDecimales(double n)
{
    return n == std::floor(n) ? QString::number(n, 'f', 0) : QString::number(n, 'f', 2);
}

void vacaciones(Rutas &rutas)
{
    auto &ctx = rutas.ctx;
    rutas.get("/vacaciones", [&ctx](const auto &req, auto &res) {
        const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
        const Periodo p = periodoDe(ctx, id);
        const Puesto puesto = puestoDe(ctx, id);
        auto ingreso = ctx.db.consulta("SELECT fecha_ingreso FROM trabajadores WHERE id = ?", id);
        ingreso.paso();
        const QJsonArray solicitudes = lista(ctx, id,
            "SELECT id, fecha_inicio, fecha_fin, CAST(dias AS TEXT), estado, notas FROM vacaciones "
            "WHERE trabajador_id = ? ORDER BY fecha_inicio DESC, id DESC",
            {"fechaInicio", "fechaFin", "dias", "estado", "notas"});
        // "saldo" already has the waiting days taken off, so it can be lower than "acumulados"
        // minus "tomados".
        responderDatos(res,
            QJsonObject{{"periodoInicio", p.inicio}, {"vence", p.vence}, {"acumulados", p.acumulados},
                {"tomados", p.tomados}, {"saldo", p.saldo()}, {"aniosServicio", qint64(p.anios)},
                {"fechaIngreso", valorJson(ingreso.textoOpcional(0))},
                {"diasLaborales", textoDias(diasLaborables(puesto))}, {"horarioAsignado", puesto.conHorario},
                {"solicitudes", solicitudes}});
    });
    rutas.post("/vacaciones/solicitudes", [&ctx](const auto &req, auto &res) {
        const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
        const QJsonObject cuerpo = cuerpoJson(req);
        const QDate inicio = fechaDe(cuerpo, "fechaInicio");
        const QDate fin = fechaDe(cuerpo, "fechaFin");
        rangoValido(inicio, fin);
        if (inicio < ctx.reloj.hoy())
            throw Rechazo{400, QStringLiteral("Tus vacaciones deben empezar hoy o después.")};
        const Periodo p = periodoDe(ctx, id);
        // Checked before the balance, so a worker with nothing accrued learns the date from vence
        // instead of reading that the balance is too low.
        if (p.acumulados <= 0)
            throw Rechazo{409,
                QStringLiteral("Aún no tienes días de vacaciones: cumples tu primer año el ")
                    + QDate::fromString(p.vence, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")) + u'.'};
        const double dias = diasEntre(inicio, fin, diasLaborables(puestoDe(ctx, id)));
        // For example a lone Sunday under a Monday to Saturday week. Without this check a request
        // for 0 days would pass the balance test.
        if (dias == 0)
            throw Rechazo{400, QStringLiteral("Esas fechas no incluyen días laborales.")};
        // Waiting requests count here: with 12 accrued, 4 taken and 5 waiting, 3 are left and a
        // request for 4 is refused, while one for exactly 3 passes.
        if (dias > p.saldo())
            throw Rechazo{409,
                QStringLiteral("No tienes saldo suficiente: pides ") + dosDecimales(dias)
                    + QStringLiteral(" días y te quedan ") + dosDecimales(std::max(0.0, p.saldo())) + u'.'};
        // Notes are optional and, unlike motivoDe, never refuse the request: text beyond 300
        // characters is cut and empty text is stored as NULL.
        const QString notas = textoDe(cuerpo, QStringLiteral("notas")).trimmed();
        // The day count is stored with the request, so later changes to the working days do not
        // alter it. It is a sum of ones, so the cast to an integer loses nothing.
        ctx.db.cambiar("INSERT INTO vacaciones (trabajador_id, fecha_inicio, fecha_fin, dias, estado, notas) "
                       "VALUES (?, ?, ?, ?, 'solicitada', ?)",
            id, inicio.toString(Qt::ISODate).toStdString(), fin.toString(Qt::ISODate).toStdString(), std::int64_t(dias),
            notas.isEmpty() ? std::optional<std::string>() : std::optional(notas.left(300).toStdString()));
        responderJson(res, 201, QJsonObject{{"data", QJsonObject{{"id", qint64(ctx.db.ultimoId())}}}});
    });
    // Nothing has to be given back on cancelling: periodoDe sums only rows in 'solicitada', so the
    // days return to the balance at the next read.
    rutas.post(R"(/vacaciones/solicitudes/(\d+)/cancelar)",
        [&ctx](const auto &req, auto &res) { cancelar(ctx, req, res, "vacaciones"); });
}

} // namespace

void registrarSolicitudes(Rutas &rutas)
{
    permisos(rutas);
    correcciones(rutas);
    vacaciones(rutas);
}
