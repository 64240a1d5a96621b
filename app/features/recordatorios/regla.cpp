/*
 * Decides which reminder is due, working only on the values passed in. leerHorario() turns the
 * schedule's JSON into shifts, jornadaDe() picks the workday a moment belongs to, and vencido()
 * compares that shift with the state estadoDe() reads from the day's record. estadoDelDia() words
 * the same state for the icon. Times of day become moments in the time zone of the caller's
 * `ahora`, so the device's own zone plays no part.
 */
#include "regla.h"

#include "core/json.h"
#include "features/checar/jornada.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace recordatorio {

namespace {

// Formats are tried in turn: "9:05" fits the first and "9:05:30" the second. Anything that is not
// a string or not a real time gives nothing.
std::optional<QTime> leerHora(const QJsonValue &v)
{
    if (!v.isString())
        return std::nullopt;
    for (const QString formato : {QStringLiteral("H:mm"), QStringLiteral("H:mm:ss")}) {
        const QTime t = QTime::fromString(v.toString().trimmed(), formato);
        if (t.isValid())
            return t;
    }
    return std::nullopt;
}

int diaDeSemana(const QDate &fecha)
{
    // Qt counts Monday as 1 up to Sunday as 7; the remainder turns Sunday into 0 and leaves the
    // others, matching the keys of Horario::dias.
    return fecha.dayOfWeek() % 7;
}

QDateTime en(const QDate &fecha, const QTime &hora, const QDateTime &referencia)
{
    return QDateTime(fecha, hora, referencia.timeZone());
}

QString hhmm(const QTime &t)
{
    return t.toString(QStringLiteral("HH:mm"));
}

enum class Estado { SinEntrada, Abierta, Pausa, Cerrada };

Estado estadoDe(const QJsonObject &dia)
{
    // The pause is tested first because it wins over whatever "siguiente" says.
    if (dia.value(QStringLiteral("enPausa")).toBool())
        return Estado::Pausa;
    // Any next step other than "entrada", a missing one included, counts as an open day. When an
    // entry is next, "jornadaCerrada" tells a finished day from one not begun.
    if (dia.value(QStringLiteral("siguiente")).toString() != QStringLiteral("entrada"))
        return Estado::Abierta;
    return dia.value(QStringLiteral("jornadaCerrada")).toBool() ? Estado::Cerrada : Estado::SinEntrada;
}

// Days on which the worker is not expected at work, whatever the weekly schedule says.
bool sinTrabajo(const QJsonObject &dia)
{
    static const QSet<QString> libres{QStringLiteral("descanso"), QStringLiteral("sin_horario"),
        QStringLiteral("vacaciones"), QStringLiteral("incapacidad"), QStringLiteral("permiso")};
    const QJsonValue horario = dia.value(QStringLiteral("horario"));
    // A record without a shift for today counts as a day off, so missing data leads to silence and
    // not to a false reminder.
    return !horario.isObject() || !horario.toObject().value(QStringLiteral("hoy")).isObject()
        || libres.contains(dia.value(QStringLiteral("estado")).toString());
}

} // namespace

std::optional<Horario> leerHorario(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    const QJsonObject horario = valor.toObject();
    const QJsonValue tolerancia = horario.value(QStringLiteral("toleranciaMin"));
    const QJsonValue dias = horario.value(QStringLiteral("dias"));
    // The tolerance may be null or absent, which then reads as 0; any other non-number rejects the
    // schedule.
    if (!dias.isArray() || !(tolerancia.isDouble() || tolerancia.isNull() || tolerancia.isUndefined()))
        return std::nullopt;
    Horario h;
    // toInt() gives 0 for a number that is not whole, and the clamp keeps the result between 0 and
    // 1440 minutes.
    h.toleranciaMin = std::clamp(tolerancia.toInt(), 0, 24 * 60);
    for (const QJsonValue &v : dias.toArray()) {
        const QJsonObject d = v.toObject();
        const QJsonValue numero = d.value(QStringLiteral("dia"));
        const std::optional<QTime> entrada = leerHora(d.value(QStringLiteral("entrada")));
        const std::optional<QTime> salida = leerHora(d.value(QStringLiteral("salida")));
        // One bad day rejects the whole schedule. The comparison with toInt() catches fractions:
        // 2.5 would otherwise read as 0 and pass for Sunday.
        if (!numero.isDouble() || numero.toDouble() != numero.toInt() || numero.toInt() < 0 || numero.toInt() > 6
            || !entrada || !salida)
            return std::nullopt;
        // An end at or before the start means the shift crosses midnight, as in 22:00 to 06:00. An
        // explicit "nocturno" below overrides this guess.
        Turno t{*entrada, *salida, *salida <= *entrada, std::nullopt};
        const QJsonValue nocturno = d.value(QStringLiteral("nocturno"));
        if (nocturno.isBool())
            t.nocturno = nocturno.toBool();
        const QJsonValue comida = d.value(QStringLiteral("descansoMin"));
        // A zero, negative or missing length leaves comidaMin empty, and with it vencido() gives
        // no reminder to return from the meal.
        if (comida.isDouble() && comida.toInt() > 0)
            t.comidaMin = std::min(comida.toInt(), 24 * 60);
        // Should a day appear twice, the later entry replaces the earlier one.
        h.dias.insert(numero.toInt(), t);
    }
    return h;
}

std::optional<Jornada> jornadaDe(const Horario &horario, const QDateTime &ahora)
{
    const QDate ayer = ahora.date().addDays(-1);
    // Yesterday's night shift is looked at first, since it may still own this morning even when
    // today has a shift of its own.
    if (const auto previo = horario.dias.constFind(diaDeSemana(ayer));
        previo != horario.dias.cend() && previo->nocturno) {
        const QDateTime inicio = en(ayer, previo->entrada, ahora);
        const QDateTime fin = en(ahora.date(), previo->salida, ahora);
        // Halfway through the rest between the end and the same start a day later.
        const qint64 descanso = fin.secsTo(inicio.addDays(1));
        // For 22:00 to 06:00 the rest lasts 16 hours, so yesterday's workday holds until just
        // before 14:00; from 14:00 on, today's shift applies.
        if (ahora < fin.addSecs(descanso / 2))
            return Jornada{ayer, *previo};
    }
    if (const auto hoy = horario.dias.constFind(diaDeSemana(ahora.date())); hoy != horario.dias.cend())
        return Jornada{ahora.date(), *hoy};
    return std::nullopt;
}

std::optional<Recordatorio> vencido(
    const Horario &horario, const QJsonObject &dia, const QDateTime &ahora, const QSet<Tipo> &dados)
{
    if (!jornada::diaValido(dia) || sinTrabajo(dia))
        return std::nullopt;
    const std::optional<Jornada> j = jornadaDe(horario, ahora);
    if (!j)
        return std::nullopt;
    const Turno &t = j->turno;
    const QDateTime inicio = en(j->fecha, t.entrada, ahora);
    // A night shift ends on the day after its workday's date, not on the date of `ahora`.
    const QDateTime fin = en(j->fecha.addDays(t.nocturno ? 1 : 0), t.salida, ahora);
    const Estado estado = estadoDe(dia);

    // With a start at 09:00, a tolerance of 10 minutes and an end at 18:00, this is due from 09:10
    // until just before 18:00. After the end it is no longer worth asking.
    if (estado == Estado::SinEntrada && !dados.contains(Tipo::Entrada)
        && ahora >= inicio.addSecs(horario.toleranciaMin * 60) && ahora < fin)
        return Recordatorio{Tipo::Entrada, j->fecha,
            QStringLiteral("¿Ya checaste tu entrada? Tu horario empezó a las %1.").arg(hhmm(t.entrada))};

    if (estado == Estado::Pausa && t.comidaMin && !dados.contains(Tipo::Regreso)) {
        const QJsonValue comida = dia.value(QStringLiteral("comida"));
        if (const std::optional<QTime> desde = leerHora(comida.toObject().value(QStringLiteral("inicio")))) {
            // The latest such time at or before now: a night's meal break may start after midnight.
            QDateTime empezo = en(ahora.date(), *desde, ahora);
            // At 00:20 a break begun at 23:50 would seem to lie in the future, so it is moved to
            // yesterday; with a 30-minute meal it is due at that very minute.
            if (empezo > ahora)
                empezo = empezo.addDays(-1);
            if (ahora >= empezo.addSecs(*t.comidaMin * 60))
                return Recordatorio{Tipo::Regreso, j->fecha,
                    QStringLiteral("¿Ya regresaste de comer? Tu comida era de %1 minutos.").arg(*t.comidaMin)};
        }
    }

    // Also reached during a pause whose meal reminder is not due or was already given. With an end
    // at 18:00 it is due from 18:15, and it stays due until jornadaDe() passes to another workday.
    if ((estado == Estado::Abierta || estado == Estado::Pausa) && !dados.contains(Tipo::Salida)
        && ahora >= fin.addSecs(kMargenSalidaMin * 60))
        return Recordatorio{Tipo::Salida, j->fecha,
            QStringLiteral("¿Olvidaste checar tu salida? Tu horario terminó a las %1.").arg(hhmm(t.salida))};
    return std::nullopt;
}

QString estadoDelDia(const QJsonObject &dia)
{
    switch (estadoDe(dia)) {
    case Estado::Pausa:
        return QStringLiteral("En comida");
    case Estado::Cerrada:
        return QStringLiteral("Jornada cerrada");
    case Estado::SinEntrada:
        return QStringLiteral("Sin entrada");
    case Estado::Abierta:
        break;
    }
    // The open entry's time, when it reads as one: the tooltip may be drawn as markup.
    static const QRegularExpression forma(QStringLiteral(R"(^\d{1,2}:\d{2})"));
    const QJsonArray checadas = dia.value(QStringLiteral("checadas")).toArray();
    // Searched from the back, so the most recent entry of the day is the one shown.
    for (qsizetype i = checadas.size() - 1; i >= 0; --i) {
        const QJsonObject r = checadas.at(i).toObject();
        if (r.value(QStringLiteral("tipo")).toString() != QStringLiteral("entrada"))
            continue;
        const QRegularExpressionMatch m = forma.match(r.value(QStringLiteral("hora")).toString());
        // Only the matched part is used: "09:02:15" yields "09:02", and whatever follows it is
        // dropped.
        if (m.hasMatch())
            return QStringLiteral("En jornada desde las ") + m.captured(0);
        // When the latest entry's time cannot be read, an older one would mislead, so the text
        // without a time is used.
        break;
    }
    return QStringLiteral("En jornada");
}

} // namespace recordatorio
