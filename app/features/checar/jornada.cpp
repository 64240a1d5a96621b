/*
 * Turns the service's attendance JSON into checked values and into the Spanish texts that the page
 * shows. A day enters through tomarDia, which has diaValido check its shape and then sets the
 * service clock from its horaServidor. The other functions keep no state between calls: each reads
 * the fields it needs and copes with absent ones itself, because most are optional and history
 * items aren't checked. Free text from the service is cut to a maximum length before it goes into
 * a line.
 */
#include "jornada.h"

#include "core/fechas.h"
#include "core/json.h"
#include "core/reloj_servicio.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

namespace jornada {

namespace {

using std::chrono::microseconds;

// Anything but a JSON true counts as no, so an absent flag and a false one mean the same.
bool verdadero(const QJsonValue &v)
{
    return v.isBool() && v.toBool();
}

// The text of a field when it is present and not blank after trimming.
std::optional<QString> conTexto(const QJsonValue &v)
{
    // Blankness is judged on a trimmed copy; the text returned keeps its spaces.
    std::optional<QString> t = json::texto(v);
    if (!t || t->trimmed().isEmpty())
        return std::nullopt;
    return t;
}

// This is the value compared with both tipo and siguiente, and also the word that resumenHoy
// shows, so a change of wording would break the comparisons.
const QString kEntrada = QStringLiteral("entrada");

// Whatever is not an entry is treated as an exit by parear and resumenHoy, including a tipo that
// this code doesn't know.
bool esEntrada(const QJsonObject &registro)
{
    return json::texto(registro.value(QStringLiteral("tipo"))) == kEntrada;
}

QList<QJsonObject> registros(const QJsonValue &checadas)
{
    QList<QJsonObject> r;
    // toArray gives an empty list for anything but an array, so absent checadas mean no records.
    // The service's order is kept, and parear depends on it.
    for (const QJsonValue &v : checadas.toArray())
        if (v.isObject())
            r.append(v.toObject());
    return r;
}

} // namespace

QString hora(const QDateTime &local)
{
    return local.time().toString(QStringLiteral("HH:mm:ss"));
}

QString horaDispositivo(Momento momento)
{
    const auto us = std::chrono::duration_cast<microseconds>(momento.time_since_epoch()).count();
    // Rounds down before 1970 too, where plain division would round towards zero and leave a
    // negative remainder. For -1 microsecond this gives second -1 and a remainder of 999999, that
    // is 23:59:59.999999 of the day before.
    const qint64 segundos = us >= 0 ? us / 1000000 : (us - 999999) / 1000000;
    const qint64 resto = us - segundos * 1000000;
    QString texto
        = QDateTime::fromSecsSinceEpoch(segundos, QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // Three decimals are written in every case, and three more only when there are microseconds to
    // show: a remainder of 250000 gives ".250", one of 250040 gives ".250040".
    texto += u'.' + QStringLiteral("%1").arg(resto / 1000, 3, 10, QLatin1Char('0'));
    if (resto % 1000 != 0)
        texto += QStringLiteral("%1").arg(resto % 1000, 3, 10, QLatin1Char('0'));
    return texto + u'Z';
}

std::optional<HoraServidor> leerHoraServidor(const QJsonValue &valor)
{
    if (!valor.isString())
        return std::nullopt;
    // Accepts a T or a space between date and time, a fraction of any length after a point or
    // comma, and a zone that is absent, Z, or an offset such as -06, -0630 or -06:30.
    static const QRegularExpression forma(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2}):(\d{2})(?:[.,](\d+))?(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const QRegularExpressionMatch m = forma.match(valor.toString());
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern only counts digits. QDate and QTime turn down a 30 February or an hour of 24,
    // and years outside 2000 to 2199 are refused as well.
    const QDate fecha(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime reloj(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!fecha.isValid() || !reloj.isValid() || fecha.year() < 2000 || fecha.year() > 2199)
        return std::nullopt;
    const QString zona = m.captured(8);
    QDateTime momento;
    std::optional<int> segundosUtc;
    if (zona.isEmpty()) {
        // Without a zone the time is read in the device's own, and segundosUtc stays empty so that
        // the caller can tell that no offset was given.
        momento = QDateTime(fecha, reloj, Qt::LocalTime);
    } else if (zona.compare(QStringLiteral("Z"), Qt::CaseInsensitive) == 0) {
        momento = QDateTime(fecha, reloj, QTimeZone::utc());
        segundosUtc = 0;
    } else {
        // "-06:30" becomes "0630", so 6 hours and 30 minutes; the sign covers both parts and gives
        // -23400 seconds. With "-06" the minutes are 0.
        const QString digitos = zona.mid(1).remove(u':');
        const int horas = digitos.left(2).toInt();
        const int minutos = digitos.size() > 2 ? digitos.mid(2).toInt() : 0;
        if (horas > 23 || minutos > 59)
            return std::nullopt;
        const int signo = zona.startsWith(u'-') ? -1 : 1;
        segundosUtc = signo * (horas * 3600 + minutos * 60);
        momento = QDateTime(fecha, reloj, QTimeZone(*segundosUtc));
    }
    // Also catches an offset that passes the check above but is too large for QTimeZone, such as
    // +23:00.
    if (!momento.isValid())
        return std::nullopt;
    // Fractions past the microsecond are dropped.
    const qint64 fraccion = (m.captured(7) + QStringLiteral("000000")).left(6).toLongLong();
    return HoraServidor{Momento(microseconds(momento.toMSecsSinceEpoch() * 1000 + fraccion)), segundosUtc};
}

bool diaValido(const QJsonObject &dia)
{
    using namespace json;
    constexpr unsigned logico = Logico | Opcional;
    constexpr unsigned texto = Texto | Opcional;
    // Only siguiente has to be present. The other fields may be absent, but one of the wrong type
    // makes the whole day unusable.
    if (!cumple(dia,
            {{"siguiente", Texto}, {"checadas", Lista | Opcional}, {"estado", texto}, {"requiereQr", logico},
                {"enPausa", logico}, {"jornadaCerrada", logico}, {"puedeIniciarPausa", logico},
                {"comidaPendiente", logico}, {"horario", Objeto | Opcional}, {"comida", Objeto | Opcional},
                {"acuerdo", Objeto | Opcional}, {"tiempoTrabajado", texto}, {"ubicacionModo", texto},
                {"fotoModo", texto}, {"horaServidor", texto}}))
        return false;
    // One malformed record rejects the day; registros would drop it silently, and the pairs would
    // then come out wrong.
    for (const QJsonValue &registro : dia.value(QStringLiteral("checadas")).toArray())
        if (!registro.isObject() || !cumple(registro.toObject(), {{"tipo", Texto}, {"hora", Texto}}))
            return false;
    // An agreement without its text is no agreement to accept.
    const QJsonValue acuerdo = dia.value(QStringLiteral("acuerdo"));
    if (acuerdo.isObject() && !conTexto(acuerdo.toObject().value(QStringLiteral("texto"))))
        return false;
    const QJsonValue horario = dia.value(QStringLiteral("horario"));
    if (horario.isObject()) {
        const QJsonValue hoy = horario.toObject().value(QStringLiteral("hoy"));
        // A null or absent hoy is valid and means a day off, as lineaHorario shows it. Any other
        // value must be a shift with both of its times.
        if (!(hoy.isNull() || hoy.isUndefined()
                || (hoy.isObject() && cumple(hoy.toObject(), {{"entrada", Texto}, {"salida", Texto}}))))
            return false;
    }
    return true;
}

Estado estado(const QString &codigo)
{
    static const QColor verde(0x15, 0x80, 0x3D);
    static const QColor ambar(0xB4, 0x53, 0x09);
    static const QColor rojo(0xB9, 0x1C, 0x1C);
    static const QColor gris(0x9E, 0x9E, 0x9E);
    static const QColor navy(0x0F, 0x27, 0x42);
    static const QHash<QString, Estado> tabla{
        {QStringLiteral("puntual"), {QStringLiteral("Puntual"), verde}},
        {QStringLiteral("retardo"), {QStringLiteral("Retardo"), ambar}},
        {QStringLiteral("en_jornada"), {QStringLiteral("En jornada"), verde}},
        {QStringLiteral("incompleta"), {QStringLiteral("Incompleta"), ambar}},
        {QStringLiteral("falta"), {QStringLiteral("Falta"), rojo}},
        {QStringLiteral("sin_llegar"), {QStringLiteral("Aún sin llegar"), gris}},
        {QStringLiteral("descanso"), {QStringLiteral("Descanso"), gris}},
        {QStringLiteral("presente"), {QStringLiteral("Presente"), verde}},
        {QStringLiteral("sin_horario"), {QStringLiteral("Sin horario"), gris}},
        {QStringLiteral("vacaciones"), {QStringLiteral("Vacaciones"), navy}},
        {QStringLiteral("incapacidad"), {QStringLiteral("Incapacidad"), navy}},
        {QStringLiteral("permiso"), {QStringLiteral("Permiso"), navy}},
    };
    // A code outside the table is shown as it came, shortened and in grey, so a new state of the
    // service still appears.
    return tabla.value(codigo, Estado{json::acotado(codigo, json::kMaxCorto), gris});
}

QString lineaHorario(const QJsonValue &horario)
{
    if (!horario.isObject())
        return QStringLiteral("Sin horario asignado");
    const QJsonValue hoy = horario.toObject().value(QStringLiteral("hoy"));
    if (!hoy.isObject())
        return QStringLiteral("Hoy es tu día de descanso");
    const QJsonObject turno = hoy.toObject();
    // A time that is none ("99:99") shows as missing.
    return QStringLiteral("Tu horario hoy: ")
        + fechas::hora(turno.value(QStringLiteral("entrada"))).value_or(QStringLiteral("—")) + QStringLiteral(" a ")
        + fechas::hora(turno.value(QStringLiteral("salida"))).value_or(QStringLiteral("—"));
}

Accion accion(const QJsonObject &dia)
{
    // The order decides. A running break wins over whatever siguiente says; jornadaCerrada counts
    // only when an entry comes next, and comidaPendiente only when a break may start. An exit next
    // with puedeIniciarPausa true and no comidaPendiente gives SalidaComidaOSalida.
    if (verdadero(dia.value(QStringLiteral("enPausa"))))
        return Accion::RegresoComida;
    if (json::texto(dia.value(QStringLiteral("siguiente"))) == kEntrada)
        return verdadero(dia.value(QStringLiteral("jornadaCerrada"))) ? Accion::JornadaCerrada : Accion::Entrada;
    if (verdadero(dia.value(QStringLiteral("puedeIniciarPausa"))))
        return verdadero(dia.value(QStringLiteral("comidaPendiente"))) ? Accion::SalidaComidaPendiente
                                                                       : Accion::SalidaComidaOSalida;
    return Accion::Salida;
}

// Joins each entry with the exit right after it and keeps unmatched records as half pairs. Entries
// at 08:00 and 09:00 followed by exits at 13:00 and 18:00 give three pairs: 08:00 without exit,
// 09:00 to 13:00, and 18:00 without entry.
QList<Par> parear(const QJsonValue &checadas)
{
    QList<Par> pares;
    std::optional<Par> abierto;
    for (const QJsonObject &r : registros(checadas)) {
        const QString hora = json::acotado(json::textoOVacio(r.value(QStringLiteral("hora"))), json::kMaxCorto);
        if (esEntrada(r)) {
            // A second entry in a row closes the open pair without an exit, so the earlier record
            // isn't lost.
            if (abierto)
                pares.append(*abierto);
            abierto = Par{hora, std::nullopt};
        } else if (abierto) {
            abierto->salida = hora;
            pares.append(*abierto);
            abierto.reset();
        } else {
            pares.append(Par{std::nullopt, hora});
        }
    }
    // An entry still open at the end is the stretch in progress, listed last and without an exit.
    if (abierto)
        pares.append(*abierto);
    return pares;
}

QString lineaComida(const QJsonValue &comida)
{
    const QJsonObject c = comida.toObject();
    const std::optional<QString> inicio = json::texto(c.value(QStringLiteral("inicio")));
    if (!inicio)
        return {};
    const std::optional<QString> fin = json::texto(c.value(QStringLiteral("fin")));
    // A meal with a start and no end is shown with an ellipsis in place of the end.
    return QStringLiteral("Comida: ") + json::acotado(*inicio, json::kMaxCorto) + QStringLiteral(" – ")
        + (fin ? json::acotado(*fin, json::kMaxCorto) : QStringLiteral("…"));
}

QString resumenHoy(const QJsonValue &checadas)
{
    QStringList piezas;
    // Records are listed one by one, unpaired, as in "entrada 08:00 · salida 13:00". No records
    // give an empty text.
    for (const QJsonObject &r : registros(checadas))
        piezas << (esEntrada(r) ? kEntrada : QStringLiteral("salida")) + u' '
                + json::acotado(json::textoOVacio(r.value(QStringLiteral("hora"))), json::kMaxCorto);
    return piezas.join(QStringLiteral(" · "));
}

QString subtituloHistorial(const QJsonObject &item)
{
    // A blank time counts as missing, so the line says "Sin entrada" instead of leaving a gap
    // after the word.
    const std::optional<QString> entrada = conTexto(item.value(QStringLiteral("entrada")));
    QString texto = entrada ? QStringLiteral("Entrada ") + json::acotado(*entrada, json::kMaxCorto)
                            : QStringLiteral("Sin entrada");
    if (const std::optional<QString> salida = conTexto(item.value(QStringLiteral("salida"))))
        texto += QStringLiteral(" · Salida ") + json::acotado(*salida, json::kMaxCorto);
    const QJsonValue retardo = item.value(QStringLiteral("retardoMin"));
    // Only a number above zero adds the delay; a zero, a null or a number sent as text adds
    // nothing.
    if (retardo.isDouble() && retardo.toDouble() > 0)
        texto += QStringLiteral(" · retardo ") + json::acotado(json::textoOVacio(retardo), json::kMaxCorto)
            + QStringLiteral(" min");
    return texto;
}

std::optional<QJsonObject> tomarDia(const QJsonValue &data, RelojServicio &reloj)
{
    // Answers without a usable day stop here, before the clock is touched.
    if (!data.isObject() || !diaValido(data.toObject()))
        return std::nullopt;
    const QJsonObject dia = data.toObject();
    // The device time is read at this point and paired with the service's, so any wait between the
    // answer's arrival and this call counts as clock difference. With the service at 10:00:00 and
    // the device at 09:59:58 the difference is 2 seconds; called 3 seconds later it would come out
    // as -1. An absent or unreadable horaServidor leaves the clock as it was and the day is still
    // accepted.
    if (const auto servidor = leerHoraServidor(dia.value(QStringLiteral("horaServidor"))))
        reloj.ajustar(servidor->momento, reloj.dispositivo(), servidor->segundosUtc);
    return dia;
}

} // namespace jornada
