// The worker's attendance day: today's record with the company's rules, the history of the last
// two weeks, and clocking in and out, the meal break and the registration agreement.
#include "asistencia.h"
#include "http_json.h"
#include "rutas.h"
#include "sesiones.h"

#include <QDateTime>
#include <QJsonArray>

#include <cmath>
#include <numbers>

namespace {

// Clock times are stored to the minute, so two records can share the same hora and only their id
// tells which came first.
const QString kFormatoHora = QStringLiteral("HH:mm");
const QString kTextoAcuerdo = QStringLiteral(
    "Tu empresa registra tus entradas y salidas de forma electrónica con esta app, conforme a la Ley Federal del "
    "Trabajo. Cada registro guarda la hora del servidor y, cuando tu empresa lo pide, tu ubicación en ese momento. "
    "Puedes consultar tus registros en cualquier momento y pedir una corrección si falta alguno.");

// One clock record: checar writes tipo as "entrada" or "salida", and hora is a local time without
// its date.
struct Registro
{
    QString tipo;
    QString hora;
};

struct Trabajador
{
    std::int64_t id;
    ReglasEmpresa reglas;
};

// Each route here calls this before reading the body, so the worker is known before anything else
// is judged.
Trabajador trabajador(Contexto &ctx, const httplib::Request &req)
{
    const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
    return {id, reglasDelTrabajador(ctx.db, id)};
}

QList<Registro> registrosDe(Contexto &ctx, std::int64_t id, const QString &fecha)
{
    QList<Registro> r;
    // fecha is the workday, not always the calendar date. Ordering by id keeps a night shift
    // right: by hora, an exit at 06:00 would come before its entry at 22:00.
    auto c = ctx.db.consulta(
        "SELECT tipo, hora FROM checadas WHERE trabajador_id = ? AND fecha = ? ORDER BY id", id, fecha.toStdString());
    while (c.paso())
        r.append({QString::fromStdString(c.texto(0)), QString::fromStdString(c.texto(1))});
    return r;
}

// The meal break of one workday; fin stays empty while the break is still running.
struct Pausa
{
    QString inicio;
    std::optional<QString> fin;
};

// One row is enough, because pausar refuses a second break on the same workday.
std::optional<Pausa> pausaDe(Contexto &ctx, std::int64_t id, const QString &fecha)
{
    auto c = ctx.db.consulta(
        "SELECT inicio, fin FROM pausas WHERE trabajador_id = ? AND fecha = ?", id, fecha.toStdString());
    if (!c.paso())
        return std::nullopt;
    const auto fin = c.textoOpcional(1);
    return Pausa{QString::fromStdString(c.texto(0)), fin ? std::optional(QString::fromStdString(*fin)) : std::nullopt};
}

QString duracion(int mins)
{
    // Negative totals show as zero, and the minutes are padded to two digits: 65 gives "1 h 05
    // min".
    mins = std::max(0, mins);
    return QStringLiteral("%1 h %2 min").arg(mins / 60).arg(mins % 60, 2, 10, QLatin1Char('0'));
}

// Minutes worked: every entry–exit pair (an open one up to `ahora`), less the meal break. Times
// count from the workday's midnight, so a night shift's pair across midnight adds up.
int trabajados(const ReglasEmpresa &r, const QList<Registro> &registros, const std::optional<Pausa> &pausa, int ahora)
{
    const auto minutos = [&r](const QString &hora) { return minutoDelDia(r, hora); };
    int total = 0;
    // The entry still waiting for its exit. A second entry in a row replaces the first, and an
    // exit with no open entry adds nothing.
    std::optional<int> abierta;
    for (const Registro &x : registros) {
        if (x.tipo == QStringLiteral("entrada"))
            abierta = minutos(x.hora);
        else if (abierta) {
            total += minutos(x.hora) - *abierta;
            abierta.reset();
        }
    }
    if (abierta)
        total += ahora - *abierta;
    // An open break also runs up to ahora, so the total stands still while it lasts. With entry at
    // 09:00 and a break since 13:00, at 13:20 the sum is 260 - 20 = 240 minutes, and at 13:30 it
    // is 270 - 30, again 240.
    if (pausa)
        total -= (pausa->fin ? minutos(*pausa->fin) : ahora) - minutos(pausa->inicio);
    return total;
}

bool esLaborable(const ReglasEmpresa &r, const QDate &dia)
{
    // Qt numbers the days from 1 for Monday to 7 for Sunday, and dias is searched for that digit.
    // An empty entrada means there is no schedule, so no day counts as a workday.
    return !r.entrada.isEmpty() && r.dias.contains(QString::number(dia.dayOfWeek()));
}

int retardo(const ReglasEmpresa &r, const QList<Registro> &registros)
{
    // Only the first entry counts, so coming back after a later exit is not lateness. An early
    // arrival gives 0. The tolerance is not subtracted: 09:12 against 09:00 is 12.
    for (const Registro &x : registros)
        if (x.tipo == QStringLiteral("entrada"))
            return std::max(0, minutoDelDia(r, x.hora) - minutoDelDia(r, r.entrada));
    return 0;
}

// The day's status from the schedule, the records and the time.
QString estadoDelDia(const ReglasEmpresa &r, const QDate &dia, const QList<Registro> &registros, int ahora, bool hoy)
{
    if (r.entrada.isEmpty())
        return QStringLiteral("sin_horario");
    // Work on a day off is just "presente"; lateness and a missing exit are not judged.
    if (!esLaborable(r, dia))
        return registros.isEmpty() ? QStringLiteral("descanso") : QStringLiteral("presente");
    // Without records, today is an absence only from the scheduled exit onwards; until then the
    // worker may still arrive. A past day is an absence at once.
    if (registros.isEmpty())
        return hoy && ahora < minutoDelDia(r, r.salida) ? QStringLiteral("sin_llegar") : QStringLiteral("falta");
    // The tolerance itself is still on time: with toleranciaMin at 10, ten minutes late is
    // punctual and eleven is a "retardo".
    const bool tarde = retardo(r, registros) > r.toleranciaMin;
    const bool trabajando = registros.constLast().tipo == QStringLiteral("entrada");
    // A last record of "entrada" means work in progress today, but on a past day it means the exit
    // never came.
    if (trabajando)
        return hoy ? (tarde ? QStringLiteral("retardo") : QStringLiteral("en_jornada")) : QStringLiteral("incompleta");
    return tarde ? QStringLiteral("retardo") : QStringLiteral("puntual");
}

QJsonObject diaDe(Contexto &ctx, const Trabajador &t)
{
    const ReglasEmpresa &r = t.reglas;
    // The clock is read once, so the workday, the current minute and horaServidor agree even when
    // midnight passes during the request.
    const QDateTime ahora = ctx.reloj.ahora();
    const QDate dia = diaLaboral(r, ahora);
    const QString fecha = dia.toString(Qt::ISODate);
    const int minutoActual = minutoDelDia(r, ahora);
    const QList<Registro> registros = registrosDe(ctx, t.id, fecha);
    const std::optional<Pausa> pausa = pausaDe(ctx, t.id, fecha);

    QJsonArray checadas;
    for (const Registro &x : registros)
        checadas.append(QJsonObject{{"tipo", x.tipo}, {"hora", x.hora}});
    // The last record alone decides the direction, the same test that checar uses, so "siguiente"
    // announces what the next clocking will become.
    const bool trabajando = !registros.isEmpty() && registros.constLast().tipo == QStringLiteral("entrada");
    const bool enPausa = pausa && !pausa->fin;
    const bool pausaHecha = pausa && pausa->fin;

    QJsonValue acuerdo(QJsonValue::Null);
    // The agreement is pending only when a row exists without an acceptance time; a worker with no
    // row is not asked.
    auto a = ctx.db.consulta("SELECT 1 FROM acuerdos WHERE trabajador_id = ? AND aceptado_en IS NULL", t.id);
    if (a.paso())
        acuerdo = QJsonObject{{"texto", kTextoAcuerdo}};

    // Null has two levels: horario is null when there is no schedule at all, while its "hoy" is
    // null on a day off.
    QJsonValue horario(QJsonValue::Null);
    if (!r.entrada.isEmpty())
        horario = QJsonObject{{"hoy",
            esLaborable(r, dia) ? QJsonValue(QJsonObject{{"entrada", r.entrada}, {"salida", r.salida}})
                                : QJsonValue(QJsonValue::Null)}};

    // comidaPendiente stays true before and during the break and clears only when it ends. After
    // an exit, jornadaCerrada is true although siguiente is "entrada" again, since a second pair
    // on the same day is allowed.
    return QJsonObject{
        {"siguiente", trabajando ? "salida" : "entrada"},
        {"checadas", checadas},
        {"jornadaCerrada", !registros.isEmpty() && !trabajando},
        {"enPausa", enPausa},
        {"puedeIniciarPausa", trabajando && !pausa},
        {"comidaPendiente", r.comidaObligatoria && !pausaHecha},
        {"comida",
            pausa ? QJsonValue(QJsonObject{{"inicio", pausa->inicio},
                {"fin", pausa->fin ? QJsonValue(*pausa->fin) : QJsonValue(QJsonValue::Null)}})
                  : QJsonValue(QJsonValue::Null)},
        {"tiempoTrabajado", duracion(trabajados(r, registros, pausa, minutoActual))},
        {"estado", estadoDelDia(r, dia, registros, minutoActual, true)},
        {"horario", horario},
        {"horaServidor", ahora.toUTC().toString(Qt::ISODateWithMs)},
        {"ubicacionModo", r.ubicacionModo},
        {"requiereQr", r.requiereQr},
        {"fotoModo", "no"},
        {"acuerdo", acuerdo},
    };
}

void hoy(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    responderDatos(res, diaDe(ctx, trabajador(ctx, req)));
}

// Workdays of the last two weeks, newest first, today's left out.
void historialDe(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    const Trabajador t = trabajador(ctx, req);
    const ReglasEmpresa &r = t.reglas;
    const QDate hoy = diaLaboral(r, ctx.reloj.ahora());
    QJsonArray data;
    for (int atras = 1; atras <= 14; ++atras) {
        const QDate dia = hoy.addDays(-atras);
        const QList<Registro> registros = registrosDe(ctx, t.id, dia.toString(Qt::ISODate));
        // A day off appears only if it has records; a workday without any stays in the list, as an
        // absence.
        if (!esLaborable(r, dia) && registros.isEmpty())
            continue;
        // The first entry and the last exit frame the day. Pairs 09:00–13:00 and 14:00–18:00 show
        // 09:00 and 18:00, while the worked time still adds the pairs and gives 8 hours.
        std::optional<QString> entrada, salida;
        for (const Registro &x : registros) {
            if (x.tipo == QStringLiteral("entrada") && !entrada)
                entrada = x.hora;
            else if (x.tipo != QStringLiteral("entrada"))
                salida = x.hora;
        }
        const bool cerrado = !registros.isEmpty() && registros.constLast().tipo != QStringLiteral("entrada");
        const std::optional<Pausa> pausa = pausaDe(ctx, t.id, dia.toString(Qt::ISODate));
        // The minute passed to estadoDelDia has no effect when hoy is false. The 0 passed to
        // trabajados stands for no real time: it is used only for closed days, and checar refuses
        // an exit during an open break, so both the pairs and the break have their ends.
        data.append(QJsonObject{
            {"fecha", dia.toString(Qt::ISODate)},
            {"entrada", entrada ? QJsonValue(*entrada) : QJsonValue(QJsonValue::Null)},
            {"salida", salida ? QJsonValue(*salida) : QJsonValue(QJsonValue::Null)},
            {"retardoMin", entrada ? QJsonValue(retardo(r, registros)) : QJsonValue(QJsonValue::Null)},
            {"estado", estadoDelDia(r, dia, registros, 24 * 60, false)},
            {"tiempoTrabajado",
                cerrado ? QJsonValue(duracion(trabajados(r, registros, pausa, 0))) : QJsonValue(QJsonValue::Null)},
        });
    }
    responderDatos(res, data);
}

// Great-circle distance in metres by the haversine formula, from coordinates in degrees. A
// difference of 0.001 degrees in latitude gives about 111 m.
double distanciaM(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double kRadioTierra = 6371000;
    const auto rad = [](double g) { return g * std::numbers::pi / 180; };
    const double a = std::pow(std::sin(rad(lat2 - lat1) / 2), 2)
        + std::cos(rad(lat1)) * std::cos(rad(lat2)) * std::pow(std::sin(rad(lon2 - lon1) / 2), 2);
    return 2 * kRadioTierra * std::asin(std::sqrt(a));
}

// checar and pausar call this before they write anything; aceptar lifts the block by filling
// aceptado_en.
void exigirAcuerdo(Contexto &ctx, std::int64_t id)
{
    auto a = ctx.db.consulta("SELECT 1 FROM acuerdos WHERE trabajador_id = ? AND aceptado_en IS NULL", id);
    if (a.paso())
        throw Rechazo{409, QStringLiteral("Primero acepta el acuerdo de registro de jornada.")};
}

// Shared by a new record and a repeated request, so both get the same wording.
void responderChecada(httplib::Response &res, bool salida, const QString &hora, bool fuera)
{
    responderDatos(res,
        QJsonObject{
            {"mensaje",
                (salida ? QStringLiteral("Salida registrada a las ") : QStringLiteral("Entrada registrada a las "))
                    + hora},
            {"fueraDeZona", fuera}});
}

void checar(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    const Trabajador t = trabajador(ctx, req);
    const ReglasEmpresa &r = t.reglas;
    const QJsonObject cuerpo = cuerpoJson(req);
    exigirAcuerdo(ctx, t.id);
    if (!cuerpo.value("horaDispositivo").isString())
        throw Rechazo{400, QStringLiteral("Falta la hora del dispositivo.")};
    // The device's time is only a key for recognising repeats; it is not parsed, and the recorded
    // hour comes from the service's clock.
    const std::string envio = cuerpo.value("horaDispositivo").toString().toStdString();
    // A request sent again (same device time) gets the answer of the record it already made.
    auto previa = ctx.db.consulta(
        "SELECT tipo, hora, fuera_zona FROM checadas WHERE trabajador_id = ? AND envio = ?", t.id, envio);
    // This must come before the direction is worked out: the first sending has already changed the
    // last record, so an entry sent twice would otherwise be stored as an exit.
    if (previa.paso()) {
        responderChecada(res, QString::fromStdString(previa.texto(0)) == QStringLiteral("salida"),
            QString::fromStdString(previa.texto(1)), previa.entero(2) != 0);
        return;
    }
    if (r.requiereQr)
        throw Rechazo{409, QStringLiteral("Tu empresa pide escanear el QR del reloj para checar.")};
    // One coordinate alone counts as no position.
    const bool conPosicion = cuerpo.value("latitud").isDouble() && cuerpo.value("longitud").isDouble();
    if (r.ubicacionModo == QStringLiteral("obligatoria") && !conPosicion)
        throw Rechazo{400, QStringLiteral("Tu empresa pide tu ubicación para checar.")};

    const QDateTime ahora = ctx.reloj.ahora();
    const QString fecha = diaLaboral(r, ahora).toString(Qt::ISODate);
    const QList<Registro> registros = registrosDe(ctx, t.id, fecha);
    const std::optional<Pausa> pausa = pausaDe(ctx, t.id, fecha);
    // The service picks the direction, not the request: an exit follows an open entry, and
    // anything else is an entry. The lock in Rutas keeps two clockings from both acting on the
    // same last record.
    const bool salida = !registros.isEmpty() && registros.constLast().tipo == QStringLiteral("entrada");
    if (pausa && !pausa->fin)
        throw Rechazo{409, QStringLiteral("Primero registra tu regreso de comida.")};
    // A running break was refused just above, so a break that exists here is a finished one.
    if (salida && r.comidaObligatoria && !pausa)
        throw Rechazo{409, QStringLiteral("Tu empresa pide registrar tu comida antes de la salida.")};

    // Being outside the zone does not stop the clocking, it only marks the record. Exactly radioM
    // away is still inside, and without a position the mark stays false.
    const bool fuera = conPosicion
        && distanciaM(cuerpo.value("latitud").toDouble(), cuerpo.value("longitud").toDouble(), r.latitud, r.longitud)
            > r.radioM;
    const QString hora = ahora.time().toString(kFormatoHora);
    ctx.db.cambiar(
        "INSERT INTO checadas (trabajador_id, fecha, hora, tipo, fuera_zona, envio) VALUES (?, ?, ?, ?, ?, ?)", t.id,
        fecha.toStdString(), hora.toStdString(), salida ? "salida" : "entrada", std::int64_t(fuera), envio);
    responderChecada(res, salida, hora, fuera);
}

void pausar(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    const Trabajador t = trabajador(ctx, req);
    const QString accion = textoDe(cuerpoJson(req), "accion");
    exigirAcuerdo(ctx, t.id);
    const QDateTime ahora = ctx.reloj.ahora();
    const QString fecha = diaLaboral(t.reglas, ahora).toString(Qt::ISODate);
    const QString hora = ahora.time().toString(kFormatoHora);
    const QList<Registro> registros = registrosDe(ctx, t.id, fecha);
    const std::optional<Pausa> pausa = pausaDe(ctx, t.id, fecha);
    if (accion == QStringLiteral("inicio")) {
        // A break needs an open entry, so it cannot start before arriving or after leaving.
        if (registros.isEmpty() || registros.constLast().tipo != QStringLiteral("entrada"))
            throw Rechazo{409, QStringLiteral("Primero registra tu entrada.")};
        // One break per workday, finished or not. Unlike a clocking, a repeated "inicio" is
        // refused rather than answered again.
        if (pausa)
            throw Rechazo{409, QStringLiteral("Ya registraste tu comida de hoy.")};
        ctx.db.cambiar("INSERT INTO pausas (trabajador_id, fecha, inicio) VALUES (?, ?, ?)", t.id, fecha.toStdString(),
            hora.toStdString());
        responderDatos(res,
            QJsonObject{
                {"mensaje", QStringLiteral("Comida iniciada a las ") + hora + QStringLiteral(". ¡Buen provecho!")}});
    } else if (accion == QStringLiteral("fin")) {
        if (!pausa || pausa->fin)
            throw Rechazo{409, QStringLiteral("No tienes una comida iniciada.")};
        // Worker and workday are enough to find the row, given the single break per day.
        ctx.db.cambiar("UPDATE pausas SET fin = ? WHERE trabajador_id = ? AND fecha = ?", hora.toStdString(), t.id,
            fecha.toStdString());
        responderDatos(res, QJsonObject{{"mensaje", QStringLiteral("Regreso de comida registrado a las ") + hora}});
    } else {
        throw Rechazo{400, QStringLiteral("La acción debe ser inicio o fin.")};
    }
}

void aceptar(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    const Trabajador t = trabajador(ctx, req);
    const QJsonValue acepto = cuerpoJson(req).value("acepto");
    // Only the JSON value true accepts; the text "true" or the number 1 is refused.
    if (!acepto.isBool() || !acepto.toBool())
        throw Rechazo{400, QStringLiteral("Marca la casilla para aceptar el acuerdo.")};
    // The IS NULL condition keeps the first acceptance time: a repeated call changes no row and
    // still answers ok. This moment is stored in UTC, while clock records hold local time.
    ctx.db.cambiar("UPDATE acuerdos SET aceptado_en = ? WHERE trabajador_id = ? AND aceptado_en IS NULL",
        ctx.reloj.ahora().toUTC().toString(Qt::ISODate).toStdString(), t.id);
    responderDatos(res, QJsonObject{{"ok", true}});
}

} // namespace

void registrarAsistencia(Rutas &rutas)
{
    // This binds to the Contexto itself, not to the rutas parameter, so the handlers can use it
    // after this function returns, as long as that Contexto lives.
    auto &ctx = rutas.ctx;
    rutas.get("/asistencia/hoy", [&ctx](const auto &req, auto &res) { hoy(ctx, req, res); });
    rutas.get("/asistencia/historial", [&ctx](const auto &req, auto &res) { historialDe(ctx, req, res); });
    rutas.post("/asistencia/checar", [&ctx](const auto &req, auto &res) { checar(ctx, req, res); });
    rutas.post("/asistencia/pausa", [&ctx](const auto &req, auto &res) { pausar(ctx, req, res); });
    rutas.post("/asistencia/acuerdo", [&ctx](const auto &req, auto &res) { aceptar(ctx, req, res); });
}
