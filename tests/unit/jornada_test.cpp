/*
 * Checks the functions of the attendance day one at a time, without service or screen: a time or a
 * piece of JSON goes in, and a text, colour, instant, action or list of pairs comes out. Most
 * tests are tables whose _data slot fills the rows for the slot of the same name. Rows hold most
 * JSON as text, which leer() parses, and expected instants come from utc(). initTestCase() fixes
 * the time zone of the process before any row runs, and the rows for times without a zone depend
 * on it.
 */
#include "features/checar/jornada.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <ctime>

using namespace std::chrono;
using jornada::Accion;
using jornada::Par;

// QTest stores and fetches table cells by meta-type, so the column types that Qt does not know are
// declared here, at global scope and before their first use.
Q_DECLARE_METATYPE(Accion)
Q_DECLARE_METATYPE(jornada::Momento)
Q_DECLARE_METATYPE(QList<Par>)

namespace {

// Parses any JSON value, bare ones included. QJsonDocument takes just an object or an array at the
// top level, so the text is put in brackets and element 0 taken out: null becomes [null] and comes
// back as null. A text that does not parse leaves an empty array, and at(0) then gives Undefined,
// so a typing error in a row looks like a missing value.
QJsonValue leer(const char *texto)
{
    return QJsonDocument::fromJson(QByteArray("[") + texto + "]").array().at(0);
}

// Builds an expected instant. QDateTime stops at milliseconds, so the microseconds come apart:
// "14:05:09.123Z" with 456 is 14:05:09.123456. The text must end in "Z", or Qt would read it as
// local time.
jornada::Momento utc(const char *iso, int microsegundos = 0)
{
    const QDateTime m = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    return jornada::Momento(milliseconds(m.toMSecsSinceEpoch()) + microseconds(microsegundos));
}

} // namespace

// The attendance day's rules as tables: the clock texts, the service's time, the status table,
// the schedule line, the action area, the pairing of today's records and the history subtitles.
class JornadaTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Six hours behind UTC, no daylight saving time.
        qputenv("TZ", "CST6");
        // Makes the C library read the TZ just set, in case a zone was already loaded. In this
        // POSIX notation a positive number lies west of Greenwich, so "CST6" is UTC−6 and 08:05:09
        // local is 14:05:09 UTC.
        tzset();
    }

    void hora()
    {
        // The milliseconds are dropped, not rounded: 9.999 seconds stay "09". One-digit parts get
        // a leading zero, and midnight is 00 and not 24.
        QCOMPARE(jornada::hora(QDateTime(QDate(2025, 3, 4), QTime(7, 5, 9, 999))), "07:05:09");
        QCOMPARE(jornada::hora(QDateTime(QDate(2025, 3, 4), QTime(23, 59, 59))), "23:59:59");
        QCOMPARE(jornada::hora(QDateTime(QDate(2025, 3, 4), QTime(0, 0))), "00:00:00");
    }

    // The fraction has three digits, or six when there are microseconds beyond the milliseconds.
    // It is never left out, so a whole second still ends in ".000Z".
    void horaDispositivo_data()
    {
        QTest::addColumn<jornada::Momento>("momento");
        QTest::addColumn<QString>("texto");
        QTest::newRow("microsegundos") << utc("2025-03-04T14:05:09.123Z", 456) << "2025-03-04T14:05:09.123456Z";
        // The last zero of .120 stays: the width is fixed and not trimmed to the digits that
        // matter.
        QTest::newRow("sólo milisegundos") << utc("2025-03-04T14:05:09.120Z") << "2025-03-04T14:05:09.120Z";
        QTest::newRow("segundo exacto") << utc("2025-03-04T14:05:09Z") << "2025-03-04T14:05:09.000Z";
        // A single microsecond asks for all six digits, zeros included, which gives .000001.
        QTest::newRow("un microsegundo") << utc("2025-03-04T14:05:09Z", 1) << "2025-03-04T14:05:09.000001Z";
        // The device's zone never shows: always UTC.
        QTest::newRow("cambio de día en UTC") << utc("2025-03-04T23:59:59.999Z", 999) << "2025-03-04T23:59:59.999999Z";
    }
    void horaDispositivo()
    {
        QFETCH(jornada::Momento, momento);
        QFETCH(QString, texto);
        QCOMPARE(jornada::horaDispositivo(momento), texto);
    }

    void leerHoraServidor_data()
    {
        QTest::addColumn<QJsonValue>("valor");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<jornada::Momento>("momento");
        // The UTC offset read, in seconds; invalid when the text has none.
        QTest::addColumn<QVariant>("zona");
        // Many rows write this same instant in other ways, so they differ in form and offset but
        // not in the expected moment.
        const auto base = utc("2025-03-04T14:05:09Z");
        // A filler for the rejected rows; the test returns before comparing it.
        const jornada::Momento nada;
        QTest::newRow("Z") << QJsonValue("2025-03-04T14:05:09Z") << true << base << QVariant(0);
        QTest::newRow("fracción") << QJsonValue("2025-03-04T14:05:09.123456Z") << true
                                  << utc("2025-03-04T14:05:09.123Z", 456) << QVariant(0);
        // The fraction is read as a decimal: ".5" is 500 milliseconds, not 5.
        QTest::newRow("fracción corta") << QJsonValue("2025-03-04T14:05:09.5Z") << true
                                        << utc("2025-03-04T14:05:09.500Z") << QVariant(0);
        // Digits past the microseconds are accepted. The test compares whole microseconds, so it
        // expects .123456 and does not say what becomes of the 789.
        QTest::newRow("fracción de nanosegundos") << QJsonValue("2025-03-04T14:05:09.123456789Z") << true
                                                  << utc("2025-03-04T14:05:09.123Z", 456) << QVariant(0);
        // 08:05:09 at six hours behind is 14:05:09 UTC, and the offset is reported as −21600
        // seconds.
        QTest::newRow("desfase numérico")
            << QJsonValue("2025-03-04T08:05:09-06:00") << true << base << QVariant(-6 * 3600);
        // The offset may come without its colon and with half hours: 19:35:09 less 5:30 is
        // 14:05:09, and the offset is 19800 seconds.
        QTest::newRow("desfase sin dos puntos")
            << QJsonValue("2025-03-04T19:35:09+0530") << true << base << QVariant(5 * 3600 + 30 * 60);
        QTest::newRow("blanco como separador") << QJsonValue("2025-03-04 14:05:09Z") << true << base << QVariant(0);
        // Without a zone: the device's local time (six hours behind UTC here).
        QTest::newRow("sin zona es local") << QJsonValue("2025-03-04T08:05:09") << true << base << QVariant();
        // The separator and the missing zone are independent: a blank in place of the "T" is still
        // read as local time, so 08:05:09.250 becomes 14:05:09.250 UTC.
        QTest::newRow("blanco y sin zona")
            << QJsonValue("2025-03-04 08:05:09.250") << true << utc("2025-03-04T14:05:09.250Z") << QVariant();
        QTest::newRow("texto cualquiera") << QJsonValue("mañana") << false << nada << QVariant();
        // A date alone is refused and not filled in as midnight.
        QTest::newRow("sólo fecha") << QJsonValue("2025-03-04") << false << nada << QVariant();
        QTest::newRow("hora 25") << QJsonValue("2025-03-04T25:05:09Z") << false << nada << QVariant();
        // The calendar is checked too: a day that does not exist is refused and not carried over
        // into March.
        QTest::newRow("30 de febrero") << QJsonValue("2025-02-30T10:00:00Z") << false << nada << QVariant();
        // The whole text has to match; a good time followed by anything else does not count.
        QTest::newRow("basura al final") << QJsonValue("2025-03-04T14:05:09Zx") << false << nada << QVariant();
        // A number is refused even though it could pass for seconds since 1970: the time must be a
        // text.
        QTest::newRow("número") << QJsonValue(1741097109) << false << nada << QVariant();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false << nada << QVariant();
        QTest::newRow("ausente") << QJsonValue(QJsonValue::Undefined) << false << nada << QVariant();
        // Past what the clock type holds in nanoseconds, or where no service clock stands.
        QTest::newRow("año 9999") << QJsonValue("9999-12-31T23:59:59Z") << false << nada << QVariant();
        QTest::newRow("año 1") << QJsonValue("0001-01-01T00:00:00Z") << false << nada << QVariant();
        QTest::newRow("año 2262") << QJsonValue("2262-04-12T00:00:00Z") << false << nada << QVariant();
        // This year would fit the clock type, so its refusal, next to 2199 being accepted below,
        // shows that the accepted range is narrower than what the type can hold.
        QTest::newRow("año 1999") << QJsonValue("1999-12-31T23:59:59Z") << false << nada << QVariant();
        QTest::newRow("año 2199") << QJsonValue("2199-12-31T23:59:59Z") << true << utc("2199-12-31T23:59:59Z")
                                  << QVariant(0);
    }
    void leerHoraServidor()
    {
        QFETCH(QJsonValue, valor);
        QFETCH(bool, valida);
        QFETCH(jornada::Momento, momento);
        QFETCH(QVariant, zona);
        const auto leido = jornada::leerHoraServidor(valor);
        QCOMPARE(leido.has_value(), valida);
        // Nothing more to compare, and the empty result must not be dereferenced below.
        if (!valida)
            return;
        // Both sides are cut to microseconds, the finest step that utc() can express; otherwise
        // the row with nanoseconds could differ in digits the table cannot state.
        QCOMPARE(duration_cast<microseconds>(leido->momento.time_since_epoch()).count(),
            duration_cast<microseconds>(momento.time_since_epoch()).count());
        // Whether an offset was read is checked apart from its value, because "Z" gives a real
        // offset of 0, which must not be confused with a text that had no zone.
        QCOMPARE(leido->segundosUtc.has_value(), zona.isValid());
        if (zona.isValid())
            QCOMPARE(*leido->segundosUtc, zona.toInt());
    }

    void estado_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QColor>("color");
        // Colours go by group: green for being at work as expected, amber for something irregular,
        // grey for days with nothing to judge and navy for approved kinds of absence. A missed day
        // has a red of its own.
        const QColor verde(0x15, 0x80, 0x3D), ambar(0xB4, 0x53, 0x09), gris(0x9E, 0x9E, 0x9E), navy(0x0F, 0x27, 0x42);
        QTest::newRow("puntual") << "puntual"
                                 << "Puntual" << verde;
        QTest::newRow("retardo") << "retardo"
                                 << "Retardo" << ambar;
        QTest::newRow("en_jornada") << "en_jornada"
                                    << "En jornada" << verde;
        QTest::newRow("incompleta") << "incompleta"
                                    << "Incompleta" << ambar;
        QTest::newRow("falta") << "falta"
                               << "Falta" << QColor(0xB9, 0x1C, 0x1C);
        QTest::newRow("sin_llegar") << "sin_llegar"
                                    << "Aún sin llegar" << gris;
        QTest::newRow("descanso") << "descanso"
                                  << "Descanso" << gris;
        QTest::newRow("presente") << "presente"
                                  << "Presente" << verde;
        QTest::newRow("sin_horario") << "sin_horario"
                                     << "Sin horario" << gris;
        QTest::newRow("vacaciones") << "vacaciones"
                                    << "Vacaciones" << navy;
        QTest::newRow("incapacidad") << "incapacidad"
                                     << "Incapacidad" << navy;
        QTest::newRow("permiso") << "permiso"
                                 << "Permiso" << navy;
        // A code outside the table is shown as its own label in grey, so a new status from the
        // service stays readable instead of vanishing.
        QTest::newRow("desconocido") << "home_office"
                                     << "home_office" << gris;
        // The match is exact: "PUNTUAL" is treated as unknown, so it keeps its capitals and gets
        // grey instead of green.
        QTest::newRow("mayúsculas no son el código") << "PUNTUAL"
                                                     << "PUNTUAL" << gris;
    }
    void estado()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, etiqueta);
        QFETCH(QColor, color);
        QCOMPARE(jornada::estado(codigo).etiqueta, etiqueta);
        QCOMPARE(jornada::estado(codigo).color, color);
    }

    // Two kinds of absence must not be mixed up. A schedule that is no object means none was
    // assigned, while an object whose "hoy" is null or missing means that today is a day off.
    void lineaHorario_data()
    {
        QTest::addColumn<QString>("horario");
        QTest::addColumn<QString>("linea");
        QTest::newRow("null") << "null"
                              << "Sin horario asignado";
        QTest::newRow("no es objeto") << "\"L-V\""
                                      << "Sin horario asignado";
        QTest::newRow("hoy null") << R"({"hoy": null})"
                                  << "Hoy es tu día de descanso";
        QTest::newRow("sin hoy") << "{}"
                                 << "Hoy es tu día de descanso";
        QTest::newRow("turno") << R"({"hoy": {"entrada": "09:00", "salida": "18:00"}})"
                               << "Tu horario hoy: 09:00 a 18:00";
        // A time that is none shows as missing.
        QTest::newRow("horas que no son horas") << R"({"hoy": {"entrada": "99:99", "salida": "mañana"}})"
                                                << "Tu horario hoy: — a —";
        // The two times are judged apart, so a bad exit does not hide a good entry. "7:30" passes
        // without a leading zero and is shown as it came.
        QTest::newRow("una hora mala") << R"({"hoy": {"entrada": "7:30", "salida": "25:00"}})"
                                       << "Tu horario hoy: 7:30 a —";
    }
    void lineaHorario()
    {
        QFETCH(QString, horario);
        QFETCH(QString, linea);
        QCOMPARE(jornada::lineaHorario(leer(horario.toUtf8())), linea);
        // Undefined cannot be written as JSON text, so it has no row and is checked here.
        QCOMPARE(jornada::lineaHorario(QJsonValue(QJsonValue::Undefined)), "Sin horario asignado");
    }

    // The first rows follow the order of precedence: being on a break wins, then a closed day,
    // then a pending entry. Once those are ruled out, the action is some form of exit, and the
    // break flags decide which.
    void accion_data()
    {
        QTest::addColumn<QString>("dia");
        QTest::addColumn<Accion>("accion");
        // The other flags here would lead to a different action, so the row proves that "enPausa"
        // is looked at first.
        QTest::newRow("en pausa gana a todo")
            << R"({"enPausa": true, "siguiente": "entrada", "jornadaCerrada": true, "puedeIniciarPausa": true})"
            << Accion::RegresoComida;
        QTest::newRow("jornada cerrada") << R"({"siguiente": "entrada", "jornadaCerrada": true})"
                                         << Accion::JornadaCerrada;
        // The permission to start a break has no effect while the next record is an entry.
        QTest::newRow("entrada") << R"({"siguiente": "entrada", "puedeIniciarPausa": true})" << Accion::Entrada;
        // "comidaPendiente" makes the difference from the next row: the same permission without it
        // offers the choice between break and exit.
        QTest::newRow("comida pendiente")
            << R"({"siguiente": "salida", "puedeIniciarPausa": true, "comidaPendiente": true})"
            << Accion::SalidaComidaPendiente;
        QTest::newRow("comida o salida") << R"({"siguiente": "salida", "puedeIniciarPausa": true})"
                                         << Accion::SalidaComidaOSalida;
        QTest::newRow("salida") << R"({"siguiente": "salida", "puedeIniciarPausa": false})" << Accion::Salida;
        // Anything but "entrada" leads to the exit, and so does a missing "siguiente" in the next
        // row.
        QTest::newRow("siguiente desconocido es salida") << R"({"siguiente": "otra"})" << Accion::Salida;
        QTest::newRow("sin siguiente es salida") << "{}" << Accion::Salida;
        // Only a true boolean counts.
        QTest::newRow("enPausa como texto") << R"({"enPausa": "true", "siguiente": "entrada"})" << Accion::Entrada;
    }
    void accion()
    {
        QFETCH(QString, dia);
        QFETCH(Accion, accion);
        QCOMPARE(jornada::accion(leer(dia.toUtf8()).toObject()), accion);
    }

    // An entry opens a new pair, even when the one before is still open. An exit closes the open
    // pair or, if there is none, makes a pair of its own without an entry. The missing side is
    // nullopt, so no record is dropped or moved to another pair.
    void parear_data()
    {
        QTest::addColumn<QString>("checadas");
        QTest::addColumn<QList<Par>>("pares");
        QTest::newRow("ninguna") << "[]" << QList<Par>{};
        QTest::newRow("ausente") << "null" << QList<Par>{};
        // 08:02 opens a pair and 14:00 closes it; 15:00 then opens a second one that is still
        // without an exit.
        QTest::newRow("entrada, salida, entrada")
            << R"([{"tipo":"entrada","hora":"08:02"},{"tipo":"salida","hora":"14:00"},{"tipo":"entrada","hora":"15:00"}])"
            << QList<Par>{{"08:02", "14:00"}, {"15:00", std::nullopt}};
        QTest::newRow("primero una salida")
            << R"([{"tipo":"salida","hora":"07:00"},{"tipo":"entrada","hora":"08:00"},{"tipo":"salida","hora":"12:00"}])"
            << QList<Par>{{std::nullopt, "07:00"}, {"08:00", "12:00"}};
        // 09:00 arrives while 08:00 is open, so 08:00 stays without an exit and 17:00 closes the
        // later entry.
        QTest::newRow("dos entradas seguidas")
            << R"([{"tipo":"entrada","hora":"08:00"},{"tipo":"entrada","hora":"09:00"},{"tipo":"salida","hora":"17:00"}])"
            << QList<Par>{{"08:00", std::nullopt}, {"09:00", "17:00"}};
        // 12:00 closes the pair of 08:00, so 17:00 finds none open and stands alone without an
        // entry.
        QTest::newRow("dos salidas seguidas")
            << R"([{"tipo":"entrada","hora":"08:00"},{"tipo":"salida","hora":"12:00"},{"tipo":"salida","hora":"17:00"}])"
            << QList<Par>{{"08:00", "12:00"}, {std::nullopt, "17:00"}};
        // Anything but "entrada" is an exit; elements that are no record are skipped.
        QTest::newRow("otro tipo y basura")
            << R"([{"tipo":"entrada","hora":"08:00"}, 5, {"tipo":"pausa","hora":"13:00"}])"
            << QList<Par>{{"08:00", "13:00"}};
    }
    void parear()
    {
        QFETCH(QString, checadas);
        QFETCH(QList<Par>, pares);
        QCOMPARE(jornada::parear(leer(checadas.toUtf8())), pares);
    }

    void resumenYComida()
    {
        // The records are joined in the order given, and a list that is absent gives an empty text
        // instead of a placeholder.
        QCOMPARE(jornada::resumenHoy(leer(R"([{"tipo":"entrada","hora":"08:02"},{"tipo":"salida","hora":"14:00"}])")),
            "entrada 08:02 · salida 14:00");
        QCOMPARE(jornada::resumenHoy(leer(R"([{"tipo":"entrada","hora":"08:02"}])")), "entrada 08:02");
        QCOMPARE(jornada::resumenHoy(QJsonValue(QJsonValue::Undefined)), "");

        // The start decides whether there is a line at all. With a start but no end, null and
        // missing alike, the break shows as still running with "…"; without a start the text is
        // empty.
        QCOMPARE(jornada::lineaComida(leer(R"({"inicio":"13:00","fin":"13:45"})")), "Comida: 13:00 – 13:45");
        QCOMPARE(jornada::lineaComida(leer(R"({"inicio":"13:00","fin":null})")), "Comida: 13:00 – …");
        QCOMPARE(jornada::lineaComida(leer(R"({"inicio":"13:00"})")), "Comida: 13:00 – …");
        QCOMPARE(jornada::lineaComida(leer(R"({"inicio":null,"fin":null})")), "");
        QCOMPARE(jornada::lineaComida(leer("null")), "");
    }

    // The entry part is there in all rows, as a time or as "Sin entrada". The exit is added when
    // it is known, and the delay when it is a number above zero.
    void subtituloHistorial_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("subtitulo");
        QTest::newRow("completo") << R"({"entrada":"09:12","salida":"18:00","retardoMin":12})"
                                  << "Entrada 09:12 · Salida 18:00 · retardo 12 min";
        // A time made of blanks counts as missing, and a delay of 0 is left out instead of being
        // shown as "0 min".
        QTest::newRow("entrada en blanco, retardo 0") << R"({"entrada":"  ","salida":"18:00","retardoMin":0})"
                                                      << "Sin entrada · Salida 18:00";
        QTest::newRow("sin salida") << R"({"entrada":"09:00","salida":null,"retardoMin":null})"
                                    << "Entrada 09:00";
        QTest::newRow("nada") << "{}"
                              << "Sin entrada";
        QTest::newRow("retardo negativo") << R"({"entrada":"09:00","retardoMin":-3})"
                                          << "Entrada 09:00";
        // A text is not converted to a number, so "5" adds no delay, just as the negative number
        // above does not.
        QTest::newRow("retardo como texto no cuenta") << R"({"entrada":"09:00","retardoMin":"5"})"
                                                      << "Entrada 09:00";
    }
    void subtituloHistorial()
    {
        QFETCH(QString, item);
        QFETCH(QString, subtitulo);
        QCOMPARE(jornada::subtituloHistorial(leer(item.toUtf8()).toObject()), subtitulo);
    }
};

// No window system is needed: QColor is a plain value and works without a GUI application object.
// The .moc include has to follow because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(JornadaTest)
#include "jornada_test.moc"
