/*
 * Checks the reminder rule, which works from its arguments alone: a week's schedule, today's
 * record, the time and the reminders already given. The helpers build those inputs, `leerHorario`
 * turns the schedule's JSON into the form the rule takes, and `vencido` answers with the reminder
 * that is due or with none. Smaller tables cover schedules that must be refused and the short text
 * that describes the day's state. Since the time is passed in, rows can sit on the exact second
 * where an answer changes.
 */
#include "features/recordatorios/regla.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

using recordatorio::Tipo;

namespace {

// Text that does not parse gives an empty object and no error, so a typo in a literal shows up
// only later, as a schedule that fails to be read.
QJsonObject leer(const char *texto)
{
    return QJsonDocument::fromJson(texto).object();
}

// Mon–Fri 09:00–18:00, 10 minutes' tolerance, an hour's meal.
const char *kDiurno = R"({"nombre": "Oficina", "toleranciaMin": 10, "dias": [
    {"dia": 1, "entrada": "09:00", "salida": "18:00", "nocturno": false, "descansoMin": 60},
    {"dia": 2, "entrada": "09:00", "salida": "18:00", "nocturno": false, "descansoMin": 60},
    {"dia": 3, "entrada": "09:00", "salida": "18:00", "nocturno": false, "descansoMin": 60},
    {"dia": 4, "entrada": "09:00", "salida": "18:00", "nocturno": false, "descansoMin": 60},
    {"dia": 5, "entrada": "09:00", "salida": "18:00", "nocturno": false, "descansoMin": null}]})";
// Mon–Fri 22:00–06:00 the next day, 5 minutes' tolerance, 30 minutes' meal.
const char *kNocturno = R"({"nombre": "Noche", "toleranciaMin": 5, "dias": [
    {"dia": 1, "entrada": "22:00", "salida": "06:00", "nocturno": true, "descansoMin": 30},
    {"dia": 2, "entrada": "22:00", "salida": "06:00", "nocturno": true, "descansoMin": 30},
    {"dia": 3, "entrada": "22:00", "salida": "06:00", "nocturno": true, "descansoMin": 30},
    {"dia": 4, "entrada": "22:00", "salida": "06:00", "nocturno": true, "descansoMin": 30},
    {"dia": 5, "entrada": "22:00", "salida": "06:00", "nocturno": true, "descansoMin": 30}]})";

// Today's record in each state, with a shift today unless `hoy` says otherwise.
QJsonObject dia(const QString &como, const QString &comidaDesde = {},
    const QJsonValue &horario = QJsonObject{{"hoy", QJsonObject{{"entrada", "09:00"}, {"salida", "18:00"}}}})
{
    // This is the record before any punch, and an empty `como` returns it unchanged.
    // `horaServidor` stays fixed while the rows move `ahora`, so expected results follow `ahora`
    // and not this field.
    QJsonObject d{{"siguiente", "entrada"}, {"checadas", QJsonArray{}}, {"enPausa", false}, {"jornadaCerrada", false},
        {"horario", horario}, {"estado", "sin_llegar"}, {"horaServidor", "2026-12-14T12:00:00.000Z"}};
    const QJsonObject entrada{{"tipo", "entrada"}, {"hora", "09:02"}};
    // A meal break happens inside an open workday, so "comida" takes the entry punch and the next
    // expected punch from here and adds its own fields below.
    if (como == QStringLiteral("entrada") || como == QStringLiteral("comida")) {
        d["siguiente"] = "salida";
        d["checadas"] = QJsonArray{entrada};
        d["estado"] = "en_jornada";
    }
    if (como == QStringLiteral("comida")) {
        d["enPausa"] = true;
        d["comida"] = QJsonObject{{"inicio", comidaDesde}, {"fin", QJsonValue::Null}};
    }
    // `siguiente` stays "entrada" on a closed day, just as on a day not yet begun; the punches,
    // `jornadaCerrada` and `estado` are what tell them apart.
    if (como == QStringLiteral("cerrada")) {
        d["checadas"] = QJsonArray{entrada, QJsonObject{{"tipo", "salida"}, {"hora", "18:01"}}};
        d["jornadaCerrada"] = true;
        d["estado"] = "puntual";
    }
    return d;
}

// The service's wall time, in its own UTC offset (Mexico City's, six hours behind).
QDateTime hora(const char *local)
{
    // The text has no offset, so it is first read in the machine's own zone. `setTimeZone` then
    // keeps the clock reading and swaps the zone, which makes the rows independent of where the
    // tests run; a conversion would shift the hour instead.
    QDateTime t = QDateTime::fromString(QString::fromLatin1(local), Qt::ISODate);
    t.setTimeZone(QTimeZone(-6 * 3600));
    return t;
}

// These texts are compared whole, so a change of wording in the rule has to be made here too.
const QString kEntrada9 = QStringLiteral("¿Ya checaste tu entrada? Tu horario empezó a las 09:00.");
const QString kSalida18 = QStringLiteral("¿Olvidaste checar tu salida? Tu horario terminó a las 18:00.");
const QString kRegreso60 = QStringLiteral("¿Ya regresaste de comer? Tu comida era de 60 minutos.");

} // namespace

// Test columns carry their values by meta type, which `addColumn` and `QFETCH` need for these two
// types.
Q_DECLARE_METATYPE(std::optional<recordatorio::Recordatorio>)
Q_DECLARE_METATYPE(QSet<Tipo>)

// The reminder rule as a table: schedules by day, by night, none and a rest day, against a day
// with no record, an entry, a meal break and a closed day, at the service's time.
class RecordatorioTest : public QObject
{
    Q_OBJECT

private slots:
    void vencido_data()
    {
        QTest::addColumn<QString>("horario");
        QTest::addColumn<QJsonObject>("dia");
        QTest::addColumn<QDateTime>("ahora");
        QTest::addColumn<QSet<Tipo>>("dados");
        QTest::addColumn<std::optional<recordatorio::Recordatorio>>("esperado");
        using R = recordatorio::Recordatorio;
        // A row's value must have exactly its column's type, so "no reminder" is a typed empty
        // optional and the expected reminders below are wrapped in `std::optional`.
        const std::optional<R> nada;
        const QDate lunes(2026, 12, 14);
        const QDate viernes(2026, 12, 18);
        // `dia` assumes a 09:00 to 18:00 shift, so the night rows pass this one to keep the day
        // record in agreement with the week.
        const QJsonObject hoyNoche{{"hoy", QJsonObject{{"entrada", "22:00"}, {"salida", "06:00"}}}};
        const QSet<Tipo> ninguno;

        // By day: within the tolerance, at its end, and past the shift's end no entry reminder.
        QTest::newRow("dia sin entrada en la tolerancia")
            << kDiurno << dia("") << hora("2026-12-14T09:09:59") << ninguno << nada;
        // The limit is inclusive: 09:00 plus 10 minutes is 09:10:00, and the row above, one second
        // earlier, still gives nothing.
        QTest::newRow("dia sin entrada al vencer la tolerancia")
            << kDiurno << dia("") << hora("2026-12-14T09:10:00") << ninguno
            << std::optional(R{Tipo::Entrada, lunes, kEntrada9});
        QTest::newRow("dia sin entrada ya dado")
            << kDiurno << dia("") << hora("2026-12-14T11:00:00") << QSet{Tipo::Entrada} << nada;
        QTest::newRow("dia sin entrada pasado el fin")
            << kDiurno << dia("") << hora("2026-12-14T18:30:00") << ninguno << nada;
        QTest::newRow("dia con entrada en horario")
            << kDiurno << dia("entrada") << hora("2026-12-14T10:00:00") << ninguno << nada;
        QTest::newRow("dia abierta al fin mas 14")
            << kDiurno << dia("entrada") << hora("2026-12-14T18:14:59") << ninguno << nada;
        // The exit reminder waits 15 minutes after the end, whatever the schedule's tolerance:
        // with 10 minutes here, 18:10 would already have passed in the row above. The night
        // schedule, with a tolerance of 5, waits the same 15.
        QTest::newRow("dia abierta al fin mas 15") << kDiurno << dia("entrada") << hora("2026-12-14T18:15:00")
                                                   << ninguno << std::optional(R{Tipo::Salida, lunes, kSalida18});
        QTest::newRow("dia abierta de noche") << kDiurno << dia("entrada") << hora("2026-12-14T23:59:00") << ninguno
                                              << std::optional(R{Tipo::Salida, lunes, kSalida18});
        QTest::newRow("dia abierta salida ya dada")
            << kDiurno << dia("entrada") << hora("2026-12-14T19:00:00") << QSet{Tipo::Salida} << nada;
        QTest::newRow("dia comida en su hora")
            << kDiurno << dia("comida", "13:00") << hora("2026-12-14T13:59:00") << ninguno << nada;
        // A break begun at 13:00 with 60 minutes allowed is over at 14:00 exactly, that minute
        // included.
        QTest::newRow("dia comida pasada") << kDiurno << dia("comida", "13:00") << hora("2026-12-14T14:00:00")
                                           << ninguno << std::optional(R{Tipo::Regreso, lunes, kRegreso60});
        QTest::newRow("dia comida pasada ya dada")
            << kDiurno << dia("comida", "13:00") << hora("2026-12-14T15:00:00") << QSet{Tipo::Regreso} << nada;
        // A break left open does not hold back the exit reminder. The return one is marked as
        // given, so this row does not settle which goes first when both are due.
        QTest::newRow("dia comida hasta pasado el fin")
            << kDiurno << dia("comida", "13:00") << hora("2026-12-14T18:20:00") << QSet{Tipo::Regreso}
            << std::optional(R{Tipo::Salida, lunes, kSalida18});
        // The 18th is a Friday, whose `descansoMin` is null: three hours into the break there is
        // no limit to measure against, so nothing is due.
        QTest::newRow("dia sin minutos de comida")
            << kDiurno << dia("comida", "13:00") << hora("2026-12-18T16:00:00") << ninguno << nada;
        QTest::newRow("dia cerrada") << kDiurno << dia("cerrada") << hora("2026-12-14T18:30:00") << ninguno << nada;
        // At 09:30 the tolerance is over and `siguiente` says "entrada", so a rule that looked
        // only at those would ask for an entry on a finished day.
        QTest::newRow("dia cerrada temprano")
            << kDiurno << dia("cerrada") << hora("2026-12-14T09:30:00") << ninguno << nada;
        // A rest day by the week, by the day record, or a day off the service names.
        QTest::newRow("sabado de descanso") << kDiurno << dia("") << hora("2026-12-19T09:30:00") << ninguno << nada;
        // Saturday is not in the week, so an open record has no end time from which to count the
        // 15 minutes.
        QTest::newRow("sabado abierto") << kDiurno << dia("entrada") << hora("2026-12-19T20:00:00") << ninguno << nada;
        QTest::newRow("descanso segun el dia") << kDiurno << dia("", {}, QJsonObject{{"hoy", QJsonValue::Null}})
                                               << hora("2026-12-14T09:30:00") << ninguno << nada;
        // Only `estado` differs from an ordinary day without an entry, which at 09:30 would be
        // due; the state alone has to silence it.
        QJsonObject vacaciones = dia("");
        vacaciones["estado"] = "vacaciones";
        QTest::newRow("de vacaciones") << kDiurno << vacaciones << hora("2026-12-14T09:30:00") << ninguno << nada;
        // Without a schedule: the day record says so, whatever the week held.
        QTest::newRow("sin horario") << kDiurno << dia("", {}, QJsonValue::Null) << hora("2026-12-14T09:30:00")
                                     << ninguno << nada;
        // With a readable `siguiente` this open day would be due an exit reminder at 19:30; a
        // number where text belongs makes the rule give none.
        QJsonObject roto = dia("entrada");
        roto["siguiente"] = 3;
        QTest::newRow("dia roto") << kDiurno << roto << hora("2026-12-14T19:30:00") << ninguno << nada;

        // By night: the morning after belongs to the night before, up to halfway to its next start.
        QTest::newRow("noche sin entrada")
            << kNocturno << dia("", {}, hoyNoche) << hora("2026-12-14T22:05:00") << ninguno
            << std::optional(
                   R{Tipo::Entrada, lunes, QStringLiteral("¿Ya checaste tu entrada? Tu horario empezó a las 22:00.")});
        QTest::newRow("noche sin entrada en la tolerancia")
            << kNocturno << dia("", {}, hoyNoche) << hora("2026-12-14T22:04:00") << ninguno << nada;
        // At 03:00 on Tuesday the shift is still running, so the entry is still asked for, under
        // Monday's date.
        QTest::newRow("noche sin entrada de madrugada")
            << kNocturno << dia("", {}, hoyNoche) << hora("2026-12-15T03:00:00") << ninguno
            << std::optional(
                   R{Tipo::Entrada, lunes, QStringLiteral("¿Ya checaste tu entrada? Tu horario empezó a las 22:00.")});
        QTest::newRow("noche abierta antes del margen")
            << kNocturno << dia("entrada", {}, hoyNoche) << hora("2026-12-15T06:14:00") << ninguno << nada;
        // The workday is dated by the night it starts, so an exit at 06:00 on Tuesday is still
        // Monday's.
        const R salida6{
            Tipo::Salida, lunes, QStringLiteral("¿Olvidaste checar tu salida? Tu horario terminó a las 06:00.")};
        QTest::newRow("noche abierta al alba") << kNocturno << dia("entrada", {}, hoyNoche)
                                               << hora("2026-12-15T06:15:00") << ninguno << std::optional(salida6);
        // From the end at 06:00 to the next start at 22:00 there are 16 hours; half of them puts
        // the cut at 14:00, so 13:59 is the last minute that belongs to Monday.
        QTest::newRow("noche abierta antes del corte")
            << kNocturno << dia("entrada", {}, hoyNoche) << hora("2026-12-15T13:59:00") << ninguno
            << std::optional(salida6);
        // From 14:00 Tuesday the workday is Tuesday's night, which has not started.
        QTest::newRow("noche abierta tras el corte")
            << kNocturno << dia("entrada", {}, hoyNoche) << hora("2026-12-15T14:00:00") << ninguno << nada;
        // Saturday has no shift of its own, yet its morning still belongs to Friday's night.
        QTest::newRow("noche del viernes el sabado")
            << kNocturno << dia("entrada", {}, hoyNoche) << hora("2026-12-19T07:00:00") << ninguno
            << std::optional(R{Tipo::Salida, viernes, salida6.texto});
        const R regreso30{
            Tipo::Regreso, lunes, QStringLiteral("¿Ya regresaste de comer? Tu comida era de 30 minutos.")};
        // The break crosses midnight: 23:50 plus 30 minutes is 00:20 on the next date.
        QTest::newRow("noche comida pasada la medianoche")
            << kNocturno << dia("comida", "23:50", hoyNoche) << hora("2026-12-15T00:20:00") << ninguno
            << std::optional(regreso30);
        // The record gives only a clock time, so 02:00 must be placed on the morning after the
        // workday's date. Placed on Monday itself, the break would look a day old instead of 29
        // minutes.
        QTest::newRow("noche comida de madrugada en su hora")
            << kNocturno << dia("comida", "02:00", hoyNoche) << hora("2026-12-15T02:29:00") << ninguno << nada;
        QTest::newRow("noche cerrada") << kNocturno << dia("cerrada", {}, hoyNoche) << hora("2026-12-15T07:00:00")
                                       << ninguno << nada;
        // The day record names a shift, but the week has none on Sunday, and that is enough for no
        // reminder.
        QTest::newRow("domingo sin turno")
            << kNocturno << dia("", {}, hoyNoche) << hora("2026-12-20T22:30:00") << ninguno << nada;
    }

    void vencido()
    {
        QFETCH(QString, horario);
        QFETCH(QJsonObject, dia);
        QFETCH(QDateTime, ahora);
        QFETCH(QSet<Tipo>, dados);
        QFETCH(std::optional<recordatorio::Recordatorio>, esperado);
        const auto h = recordatorio::leerHorario(leer(horario.toUtf8().constData()));
        QVERIFY(h);
        const auto r = recordatorio::vencido(*h, dia, ahora, dados);
        // Both must agree on whether there is a reminder before the fields are compared; a
        // mismatch ends the test here, so `esperado` holds a value whenever `r` does.
        QCOMPARE(r.has_value(), esperado.has_value());
        if (r) {
            QCOMPARE(static_cast<int>(r->tipo), static_cast<int>(esperado->tipo));
            QCOMPARE(r->jornada, esperado->jornada);
            QCOMPARE(r->texto, esperado->texto);
        }
    }

    // A schedule the rule cannot read gives no reminders rather than made-up times.
    void horarioIlegible_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("nulo") << "null";
        QTest::newRow("sin dias") << R"({"toleranciaMin": 5})";
        QTest::newRow("dia fuera de la semana")
            << R"({"toleranciaMin": 5, "dias": [{"dia": 7, "entrada": "09:00", "salida": "18:00"}]})";
        QTest::newRow("hora ilegible")
            << R"({"toleranciaMin": 5, "dias": [{"dia": 1, "entrada": "9 am", "salida": "18:00"}]})";
        QTest::newRow("tolerancia de texto") << R"({"toleranciaMin": "5", "dias": []})";
    }
    void horarioIlegible()
    {
        QFETCH(QString, json);
        // The brackets let a bare `null` be parsed as an array element, since a Qt JSON document
        // holds an object or an array at its top.
        const QJsonDocument d = QJsonDocument::fromJson("[" + json.toUtf8() + "]");
        // A broken literal must fail here, or it would pass for a schedule that was rightly
        // refused.
        QVERIFY(!d.isNull());
        QVERIFY(!recordatorio::leerHorario(d.array().at(0)));
    }

    // Without "nocturno" a shift that ends at or before its start ends the next day.
    void nocturnoSinCampo()
    {
        // 6:00 is earlier than 22:00, so the shift must come out as nocturnal; the hour with a
        // single digit must be read as well.
        const auto h = recordatorio::leerHorario(
            leer(R"({"toleranciaMin": 0, "dias": [{"dia": 1, "entrada": "22:00", "salida": "6:00"}]})"));
        QVERIFY(h);
        QVERIFY(h->dias.value(1).nocturno);
        QCOMPARE(h->dias.value(1).salida, QTime(6, 0));
    }

    void estadoDelDia_data()
    {
        QTest::addColumn<QJsonObject>("dia");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sin entrada") << dia("") << "Sin entrada";
        QTest::newRow("en jornada") << dia("entrada") << "En jornada desde las 09:02";
        // The break wins over the open workday, although `estado` still says "en_jornada".
        QTest::newRow("en comida") << dia("comida", "13:00") << "En comida";
        QTest::newRow("cerrada") << dia("cerrada") << "Jornada cerrada";
        QJsonObject marcado = dia("entrada");
        // An hour that is not a clock time is left out of the text, so the label loses its "desde"
        // part and none of the record's markup reaches it.
        marcado["checadas"] = QJsonArray{QJsonObject{{"tipo", "entrada"}, {"hora", "<b>x</b>"}}};
        QTest::newRow("hora que no es hora") << marcado << "En jornada";
    }
    void estadoDelDia()
    {
        QFETCH(QJsonObject, dia);
        QFETCH(QString, esperado);
        QCOMPARE(recordatorio::estadoDelDia(dia), esperado);
    }
};

QTEST_GUILESS_MAIN(RecordatorioTest)
#include "recordatorio_test.moc"
