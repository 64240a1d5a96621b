/*
 * Drives the state behind the vacation page against a fake service and a clock fixed at kAhora.
 * Pantalla registers the answer to GET /vacaciones and then builds the state, which starts loading
 * by itself; the tests let the event loop run until the view leaves Cargando and then read the
 * texts and maps prepared for the screen. The static n() and periodo() need no load and are
 * checked from tables. Later tests replace the registered answers to follow sending, cancelling
 * and retrying, and feed in summaries that are malformed, badly dated or oversized.
 */
#include "core/json.h"
#include "core/tema.h"
#include "entorno.h"
#include "features/vacaciones/vacaciones_page_state.h"

#include <QJsonArray>
#include <QTest>

#include <ctime>
#include <memory>

namespace {

using Vista = VacacionesPageState::Vista;

// The fixed present of these tests: 15 December 2026, 10:30 local time.
const QDateTime kAhora(QDate(2026, 12, 15), QTime(10, 30));

// "vence" is the first day after the period, so this one is shown as ending on 31/05/2027. The two
// requests differ on purpose: one pending with a comment and a whole day, one approved with null
// notes and a fractional count.
const QJsonObject kResumen{{"periodoInicio", "2026-06-01"}, {"vence", "2027-06-01"}, {"acumulados", 12},
    {"tomados", 5.5}, {"saldo", 6.5}, {"aniosServicio", 1}, {"fechaIngreso", "2025-06-01"},
    {"diasLaborales", "lunes a viernes"}, {"horarioAsignado", true},
    {"solicitudes",
        QJsonArray{QJsonObject{{"id", 3}, {"fechaInicio", "2026-12-24"}, {"fechaFin", "2026-12-24"}, {"dias", 1},
                       {"estado", "solicitada"}, {"notas", "Navidad"}},
            QJsonObject{{"id", 2}, {"fechaInicio", "2026-08-03"}, {"fechaFin", "2026-08-07"}, {"dias", 4.5},
                {"estado", "aprobada"}, {"notas", QJsonValue::Null}}}}};

// One page with its own service, theme and state, so that answers and notices do not leak between
// tests.
struct Pantalla
{
    explicit Pantalla(const QJsonObject &resumen = kResumen)
    {
        // The answer must be registered before the state exists, because building the state is
        // what starts the load.
        e.servicio.responder("GET", "/vacaciones", ServicioFalso::json(QJsonObject{{"data", resumen}}));
        estado = std::make_unique<VacacionesPageState>(e.api, tema, [] { return kAhora; });
    }
    // The text counts only while the notice is visible; otherwise this is empty.
    [[nodiscard]] QString aviso() const { return tema.avisoVisible() ? tema.avisoTexto() : QString(); }
    [[nodiscard]] QVariantMap solicitud(int i) const { return estado->solicitudesVista().at(i).toMap(); }
    [[nodiscard]] QStringList valores() const
    {
        // Collects the figures in display order: earned, taken, balance, years of service.
        QStringList r;
        for (const QVariant &d : estado->datos())
            r << d.toMap().value("valor").toString();
        return r;
    }

    // The order of these members matters: the theme takes the API of e, and the state takes both.
    // Destruction runs the other way, so the state goes first.
    Entorno e;
    Tema tema{e.api};
    std::unique_ptr<VacacionesPageState> estado;
};

QDateTime hoyMas(int dias)
{
    // Midnight at the start of the day. Written with Qt::ISODate it carries a time, as in
    // "2026-12-16T00:00:00", so the rows that use it also cover a date followed by an hour.
    return kAhora.date().addDays(dias).startOfDay();
}

} // namespace

// "Mis vacaciones": the day counts, the period card, the notes, the form's dates and body, the
// list, and a failed first load against a failed reload.
class VacacionesPageStateTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void n_data();
    void n();
    void periodo_data();
    void periodo();
    void contenido();
    void notas();
    void fechas();
    void enviar();
    void cargaFallida();
    void resumenRoto_data();
    void resumenRoto();
    void fechasInvalidas();
    void textosLargos();
};

void VacacionesPageStateTest::initTestCase()
{
    // Six hours behind UTC, no daylight saving time.
    qputenv("TZ", "CST6");
    // The "con hora UTC" row depends on this zone, since its noon in UTC has to be read as 06:00
    // on the same day.
    tzset();
}

void VacacionesPageStateTest::n_data()
{
    QTest::addColumn<QJsonValue>("valor");
    QTest::addColumn<QString>("texto");
    // Null and undefined are separate JSON values, and both must show as a dash, while a real zero
    // stays "0".
    QTest::newRow("nulo") << QJsonValue(QJsonValue::Null) << "—";
    QTest::newRow("ausente") << QJsonValue(QJsonValue::Undefined) << "—";
    QTest::newRow("texto") << QJsonValue("doce") << "doce";
    // Whole numbers lose their decimals even when they come as doubles; others get exactly two, so
    // 1.5 reads "1.50".
    QTest::newRow("entero como real") << QJsonValue(12.0) << "12";
    QTest::newRow("cero") << QJsonValue(0) << "0";
    QTest::newRow("medio") << QJsonValue(1.5) << "1.50";
    QTest::newRow("seis y medio") << QJsonValue(6.5) << "6.50";
    QTest::newRow("negativo") << QJsonValue(-2.25) << "-2.25";
}

void VacacionesPageStateTest::n()
{
    QFETCH(QJsonValue, valor);
    QFETCH(QString, texto);
    QCOMPARE(VacacionesPageState::n(valor), texto);
}

void VacacionesPageStateTest::periodo_data()
{
    QTest::addColumn<QJsonObject>("resumen");
    QTest::addColumn<QString>("rango");
    QTest::addColumn<QString>("restan");
    QTest::addColumn<bool>("ambar");

    // The 12 earned days keep these rows out of the first-year text, which would replace the range
    // and the days left.
    const auto con = [](const QJsonValue &vence, const QJsonValue &inicio = "2026-06-01") {
        return QJsonObject{{"acumulados", 12}, {"periodoInicio", inicio}, {"vence", vence}};
    };
    // The range ends the day before "vence": 2026-06-01 gives 31/05/2026. That day is long past at
    // kAhora, and a period already over reads the same as one that ends today.
    QTest::newRow("un año de periodo") << con("2026-06-01", "2025-06-01") << "Del 01/06/2025 al 31/05/2026"
                                       << "Tu periodo termina hoy." << true;
    // Days are counted from the start of today, not from 10:30. Midnight tomorrow is only 13.5
    // hours after kAhora, which would truncate to 0 and not to the 1 expected here.
    QTest::newRow("vence mañana") << con(hoyMas(1).toString(Qt::ISODate)) << "Del 01/06/2026 al 15/12/2026"
                                  << "Te quedan 1 días para usarlas. Después se pierden." << true;
    QTest::newRow("vence hoy") << con("2026-12-15") << "Del 01/06/2026 al 14/12/2026"
                               << "Tu periodo termina hoy." << true;
    QTest::newRow("61 días") << con(hoyMas(61).toString(Qt::ISODate)) << "Del 01/06/2026 al 13/02/2027"
                             << "Te quedan 61 días para usarlas. Después se pierden." << false;
    // 60 days is the last count shown in amber; the row above, with 61, is not.
    QTest::newRow("60 días") << con(hoyMas(60).toString(Qt::ISODate)) << "Del 01/06/2026 al 12/02/2027"
                             << "Te quedan 60 días para usarlas. Después se pierden." << true;
    // Noon in UTC is six in the morning here: 60 days and 6 hours, truncated.
    QTest::newRow("con hora UTC") << con("2027-02-13T12:00:00Z") << "Del 01/06/2026 al 12/02/2027"
                                  << "Te quedan 60 días para usarlas. Después se pierden." << true;
    // Without a start there is no range, yet the days left need only "vence": 16 to the end of
    // December, 151 up to 31 May and one more make 168.
    QTest::newRow("sin inicio") << con("2027-06-01", QJsonValue::Null) << "—"
                                << "Te quedan 168 días para usarlas. Después se pierden." << false;
    // Without a readable "vence" both texts go, and the amber mark with them, even though the
    // start is valid.
    QTest::newRow("vence ilegible") << con("pronto") << "—"
                                    << "" << false;
    // Dates that parse but are none of this service's: missing, not a period of two thousand years
    // nor one that ended today.
    QTest::newRow("año 1") << con("0001-01-01", "0001-01-01") << "—"
                           << "" << false;
    QTest::newRow("inicio año 1") << con("2027-06-01", "0001-01-01") << "—"
                                  << "Te quedan 168 días para usarlas. Después se pierden." << false;
    QTest::newRow("vence mes 13") << con("2027-13-01") << "—"
                                  << "" << false;
    QTest::newRow("vence año 9999") << con("9999-12-31") << "—"
                                    << "" << false;
}

void VacacionesPageStateTest::periodo()
{
    QFETCH(QJsonObject, resumen);
    QFETCH(QString, rango);
    QFETCH(QString, restan);
    QFETCH(bool, ambar);
    const VacacionesPageState::Periodo p = VacacionesPageState::periodo(resumen, kAhora);
    QVERIFY(!p.primerAnio);
    QCOMPARE(p.rango, rango);
    QCOMPARE(p.restan, restan);
    QCOMPARE(p.ambar, ambar);
}

void VacacionesPageStateTest::contenido()
{
    Pantalla p;
    // The answer arrives through the event loop, so right after construction the view is still
    // loading. QTRY_COMPARE runs the loop until the view changes.
    QCOMPARE(p.estado->vista(), Vista::Cargando);
    QTRY_COMPARE(p.estado->vista(), Vista::Contenido);
    QCOMPARE(p.valores(), (QStringList{"12", "5.50", "6.50", "1"}));
    // Index 2 is the balance, the figure that stands out on the screen.
    QVERIFY(p.estado->datos().at(2).toMap().value("destacado").toBool());
    const QVariantMap periodo = p.estado->periodoVista();
    QCOMPARE(periodo.value("rango").toString(), "Del 01/06/2026 al 31/05/2027");
    QCOMPARE(periodo.value("hechos").toStringList(), (QStringList{"Ingreso: 01/06/2025", "Años de servicio: 1"}));
    QCOMPARE(p.estado->notaLaborales(), "Las vacaciones se descuentan en tus días laborales (lunes a viernes).");
    QCOMPARE(p.estado->notaVence(),
        "Tus vacaciones no se acumulan: los días de este periodo se disfrutan antes del "
        "01/06/2027; lo que no uses se pierde.");
    // " al " even for one day; the status in plain text, then the comment.
    QCOMPARE(p.solicitud(0).value("titulo").toString(), "24/12/2026 al 24/12/2026 · 1 día(s)");
    // The service's "solicitada" is shown as "Pendiente", and such a request can be cancelled,
    // unlike the approved one below.
    QCOMPARE(p.solicitud(0).value("detalle").toString(), "Pendiente · Navidad");
    QVERIFY(p.solicitud(0).value("puedeCancelar").toBool());
    QCOMPARE(p.solicitud(1).value("titulo").toString(), "03/08/2026 al 07/08/2026 · 4.50 día(s)");
    // Null notes leave no trailing separator after the status.
    QCOMPARE(p.solicitud(1).value("detalle").toString(), "Aprobada");
    QVERIFY(!p.solicitud(1).value("puedeCancelar").toBool());

    // First year: its text replaces the dates and the days left. "horarioAsignado" other than
    // true keeps the clause of the working-days note. No "solicitudes": no list.
    Pantalla primero(QJsonObject{{"vence", "2027-03-01"}, {"acumulados", 0}, {"saldo", QJsonValue::Null},
        {"aniosServicio", 0}, {"diasLaborales", "lunes a sábado"}, {"horarioAsignado", "true"}});
    // Here "horarioAsignado" is the string "true", not the boolean, so it does not count as an
    // assigned schedule.
    QTRY_COMPARE(primero.estado->vista(), Vista::Contenido);
    const QVariantMap inicial = primero.estado->periodoVista();
    QVERIFY(inicial.value("primerAnio").toBool());
    QCOMPARE(inicial.value("textoPrimerAnio").toString(),
        "Aún no cumples tu primer año de servicio. Tendrás derecho a vacaciones a partir del 01/03/2027.");
    QCOMPARE(inicial.value("restan").toString(), "");
    // With no "fechaIngreso" its line is left out altogether, not shown with a dash.
    QCOMPARE(inicial.value("hechos").toStringList(), QStringList{"Años de servicio: 0"});
    // The absent "tomados" and the null "saldo" both give a dash, while the zeros remain figures.
    QCOMPARE(primero.valores(), (QStringList{"0", "—", "—", "0"}));
    QCOMPARE(primero.estado->notaLaborales(),
        "Las vacaciones se descuentan en tus días laborales (lunes a sábado), "
        "porque aún no tienes un horario asignado.");
    QVERIFY(primero.estado->solicitudesVista().isEmpty());

    // Nothing for the notes when their fields are null; absent "acumulados" is the first year too.
    Pantalla vacio(QJsonObject{{"vence", QJsonValue::Null}, {"diasLaborales", QJsonValue::Null}});
    QTRY_COMPARE(vacio.estado->vista(), Vista::Contenido);
    QVERIFY(vacio.estado->periodoVista().value("primerAnio").toBool());
    QCOMPARE(vacio.estado->notaLaborales(), "");
    QCOMPARE(vacio.estado->notaVence(), "");
}

void VacacionesPageStateTest::notas()
{
    Pantalla p;
    // Notes of nothing but white space count as none, and the key is left out of the body. No load
    // is awaited because the body depends on the form alone.
    p.estado->fijarTexto("   \t ");
    // The comparison is byte by byte, so the order of the keys counts. The start comes before the
    // end, which a QJsonObject, sorting its keys, would not produce.
    QCOMPARE(p.estado->cuerpo(), QByteArray("{\"fechaInicio\":\"2026-12-16\",\"fechaFin\":\"2026-12-16\"}"));
    // Only the ends are trimmed; the space between the words stays.
    p.estado->fijarTexto("  Viaje familiar \n");
    QCOMPARE(p.estado->cuerpo(),
        QByteArray("{\"fechaInicio\":\"2026-12-16\",\"fechaFin\":\"2026-12-16\",\"notas\":\"Viaje familiar\"}"));
}

void VacacionesPageStateTest::fechas()
{
    Pantalla p;
    // Both start as tomorrow.
    QCOMPARE(p.estado->desdeTexto(), "Desde 16/12/2026");
    QCOMPARE(p.estado->hastaTexto(), "Hasta 16/12/2026");
    // The start from today, the end from the start, both up to 400 days ahead.
    QCOMPARE(p.estado->primerDiaDesde(), "2026-12-15");
    // 400 days from 15 December 2026: 365 reach 15 December 2027, and the other 35 reach 19
    // January 2028.
    QCOMPARE(p.estado->ultimoDia(), "2028-01-19");
    // A start later than the end drags the end along: from 16 December to 4 January. The first day
    // offered for the end follows too.
    p.estado->elegirDesde("2027-01-04");
    QCOMPARE(p.estado->hasta(), "2027-01-04");
    QCOMPARE(p.estado->primerDiaHasta(), "2027-01-04");
    p.estado->elegirHasta("2027-01-08");
    // The new start is still before the end of 8 January, so the end the user chose is kept.
    p.estado->elegirDesde("2027-01-05");
    QCOMPARE(p.estado->hasta(), "2027-01-08");
}

void VacacionesPageStateTest::enviar()
{
    Pantalla p;
    // The first load has to finish before the answers change, so that the summary is on screen
    // when the send begins.
    QTRY_COMPARE(p.estado->vista(), Vista::Contenido);
    p.estado->fijarTexto("Viaje");
    p.e.servicio.responder(
        "POST", "/vacaciones/solicitudes", 422, QJsonObject{{"error", "No tienes saldo suficiente"}});
    p.estado->enviar();
    // This relies on enviar() raising enviando() before it returns. Otherwise the wait would pass
    // at once and the notice would be read too early.
    QTRY_VERIFY(!p.estado->enviando());
    QCOMPARE(p.aviso(), "No tienes saldo suficiente");
    QVERIFY(p.tema.avisoError());
    // A refused send keeps what the worker typed, so that it can be sent again.
    QCOMPARE(p.estado->texto(), "Viaje");

    p.e.servicio.responder("POST", "/vacaciones/solicitudes", 201, QJsonObject());
    // Replaces the good answer that Pantalla registered, so the reload that follows a successful
    // send meets a 503.
    p.e.servicio.responder("GET", "/vacaciones", 503, QJsonObject{{"error", "Intenta más tarde"}});
    p.estado->enviar();
    QTRY_VERIFY(!p.estado->enviando());
    // A failed reload after the send changes nothing on screen: the summary stays.
    QCOMPARE(p.aviso(), FormularioSolicitud::kEnviada);
    QCOMPARE(p.estado->vista(), Vista::Contenido);
    QCOMPARE(p.estado->texto(), "");
    QCOMPARE(p.estado->desde(), "2026-12-16");

    p.e.servicio.responder("POST", "/vacaciones/solicitudes/3/cancelar", 409, QJsonObject{{"error", "Ya no se puede"}});
    p.estado->cancelar("3");
    // The earlier notice was kEnviada, a different text, so this wait cannot be satisfied by it. A
    // refused cancellation leaves both requests listed.
    QTRY_COMPARE(p.aviso(), "Ya no se puede");
    QCOMPARE(p.estado->solicitudesVista().size(), 2);
}

void VacacionesPageStateTest::cargaFallida()
{
    // Built by hand because Pantalla registers a successful answer, and here the first load must
    // fail.
    Entorno e;
    Tema tema(e.api);
    e.servicio.responder("GET", "/vacaciones", 500, QJsonObject{{"error", "Mantenimiento"}});
    VacacionesPageState s(e.api, tema, [] { return kAhora; });
    QTRY_COMPARE(s.vista(), Vista::Error);
    QCOMPARE(s.error(), "Mantenimiento");
    // No notice: the load-error view tells it.
    QVERIFY(!tema.avisoVisible());
    // A summary that is no object is a failed load.
    e.servicio.responder("GET", "/vacaciones", ServicioFalso::json(QJsonObject{{"data", QJsonArray{}}}, 200, 100));
    s.reintentar();
    // A retry goes back to loading at once. Without that, the wait for Error below would match the
    // previous failure.
    QCOMPARE(s.vista(), Vista::Cargando);
    QTRY_COMPARE(s.vista(), Vista::Error);
    // The answer has status 200 and no message of its own, so the general text for an unexpected
    // answer is used.
    QCOMPARE(s.error(), ApiError::kInesperado);
    e.servicio.responder("GET", "/vacaciones", ServicioFalso::json(QJsonObject{{"data", kResumen}}));
    s.reintentar();
    QTRY_COMPARE(s.vista(), Vista::Contenido);
    QCOMPARE(s.error(), "");
}

// A summary the screen cannot read as it is, is a failed load: the load-error view, never a
// first-year text to a worker of five years or a figure made of raw JSON.
void VacacionesPageStateTest::resumenRoto_data()
{
    QTest::addColumn<QJsonObject>("resumen");
    // Starts from the valid summary and overwrites only the given keys, so that each row fails for
    // its own change.
    const auto con = [](const QJsonObject &cambios) {
        QJsonObject r = kResumen;
        for (auto i = cambios.begin(); i != cambios.end(); ++i)
            r.insert(i.key(), i.value());
        return r;
    };
    // Missing earned days pass as a first year only when the years of service do not contradict
    // them. With 5 years the summary is inconsistent and must be rejected.
    QJsonObject sinAcumulados = con({{"aniosServicio", 5}});
    sinAcumulados.remove("acumulados");
    QTest::newRow("sin acumulados, con años de servicio") << sinAcumulados;
    QTest::newRow("acumulados null, con años de servicio")
        << con({{"acumulados", QJsonValue::Null}, {"aniosServicio", 5}});
    // Text is refused for the earned days, although textosLargos() shows that it is accepted, and
    // cut, for the balance.
    QTest::newRow("acumulados texto") << con({{"acumulados", "doce"}});
    QTest::newRow("saldo objeto") << con({{"saldo", QJsonObject{}}});
    QTest::newRow("tomados lista") << con({{"tomados", QJsonArray{5}}});
    // A date field of the wrong JSON type fails the load, while a string that is no valid date is
    // only shown as missing, as in fechasInvalidas().
    QTest::newRow("vence número") << con({{"vence", 20270601}});
    QTest::newRow("inicio lógico") << con({{"periodoInicio", true}});
    QTest::newRow("ingreso objeto") << con({{"fechaIngreso", QJsonObject{}}});
    QTest::newRow("días laborales lista") << con({{"diasLaborales", QJsonArray{"lunes"}}});
    QTest::newRow("solicitudes objeto") << con({{"solicitudes", QJsonObject{}}});
}

void VacacionesPageStateTest::resumenRoto()
{
    QFETCH(QJsonObject, resumen);
    Pantalla p(resumen);
    QTRY_COMPARE(p.estado->vista(), Vista::Error);
    QCOMPARE(p.estado->error(), ApiError::kInesperado);
    // A rejected summary leaves no part of itself behind for the period card.
    QVERIFY(p.estado->periodoVista().isEmpty());
}

// Dates that are none show as missing on the screen: no "a partir del .", no "antes del ;", no
// "Ingreso: 45/13/2025", a request's dates as "—".
void VacacionesPageStateTest::fechasInvalidas()
{
    // Zero earned days with no years of service select the first-year text, whose second sentence
    // needs a valid "vence".
    QJsonObject resumen{{"acumulados", 0}, {"vence", "2027-13-45"}, {"fechaIngreso", "2025-13-45"},
        {"solicitudes",
            QJsonArray{QJsonObject{{"id", 1}, {"fechaInicio", "pronto"}, {"fechaFin", "0001-01-01"}, {"dias", 1},
                {"estado", "solicitada"}}}}};
    Pantalla p(resumen);
    QTRY_COMPARE(p.estado->vista(), Vista::Contenido);
    const QVariantMap periodo = p.estado->periodoVista();
    QVERIFY(periodo.value("primerAnio").toBool());
    QCOMPARE(periodo.value("textoPrimerAnio").toString(), "Aún no cumples tu primer año de servicio.");
    // The invalid entry date drops its line, and without "aniosServicio" there is nothing else to
    // list.
    QVERIFY(periodo.value("hechos").toStringList().isEmpty());
    QCOMPARE(p.estado->notaVence(), "");
    QCOMPARE(p.solicitud(0).value("titulo").toString(), "— al — · 1 día(s)");
}

// The texts of the summary and of its requests are cut for their places.
void VacacionesPageStateTest::textosLargos()
{
    // 1 << 20 is 1,048,576 characters, far beyond the limits checked below.
    const QString mega(1 << 20, u'a');
    QJsonObject resumen = kResumen;
    resumen["diasLaborales"] = mega;
    resumen["saldo"] = mega;
    // The same huge text goes in as day count, status and notes, so the title and the detail line
    // each have to cut what they join.
    resumen["solicitudes"] = QJsonArray{QJsonObject{{"id", 1}, {"fechaInicio", "2026-12-24"},
        {"fechaFin", "2026-12-24"}, {"dias", mega}, {"estado", mega}, {"notas", mega}}};
    Pantalla p(resumen);
    QTRY_COMPARE(p.estado->vista(), Vista::Contenido);
    QVERIFY(p.estado->notaLaborales().size() < 300);
    QVERIFY(p.valores().at(2).endsWith("… (texto recortado)"));
    QVERIFY(p.solicitud(0).value("titulo").toString().size() < 300);
    const QString detalle = p.solicitud(0).value("detalle").toString();
    // The notes come last in the detail line, so the mark at its end shows that they were cut.
    QVERIFY(detalle.endsWith("… (texto recortado)"));
    // The notes may take up to json::kMaxLargo; the extra 300 leaves room for the status, the
    // separator and the cut mark.
    QVERIFY(detalle.size() < json::kMaxLargo + 300);
}

// Unlike QTEST_GUILESS_MAIN, this creates the application object that suits the linked Qt modules:
// a GUI one when Qt Gui is among them.
QTEST_MAIN(VacacionesPageStateTest)
#include "vacaciones_page_state_test.moc"
