/*
 * Drives the attendance tab of the running app against a fake service and checks what is drawn,
 * what the screen reader is told and which requests go out. One app instance serves all tests, so
 * init() closes it and lays down a signed-in session and default answers, over which a test puts
 * its own before opening the tab. The path is then the same each time: set the day with
 * responderDia(), open with abrirChecar(), act, and wait for the result. An answer must be in
 * place before the action that asks for it, since the page shows a new day only after reading it.
 */
#include "app_de_prueba.h"
#include "features/checar/checar_page_state.h"
#include "lector.h"
#include "manejo.h"
#include "platform/ubicacion.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <ctime>

using namespace manejo;

namespace {

// Always a fix: the location rules have their own tests.
class UbicacionFija : public Ubicacion
{
public:
    bool serviciosActivos() override { return true; }
    Permiso permiso() override { return Permiso::Concedido; }
    QCoro::Task<Permiso> pedirPermiso() override { co_return Permiso::Concedido; }
    // Returns at once, whatever time limit is given. The latitude is the one otraEntradaPregunta()
    // expects in the body of the request, so the two change together.
    QCoro::Task<Posicion> posicionActual(std::chrono::milliseconds) override { co_return Posicion{21.12, -101.68, 9}; }
};

// Three records that make two rows: 08:02 and 14:00 pair into the first, and 15:00 has no exit, so
// the second is still open.
const QJsonArray kEntradaSalidaEntrada{QJsonObject{{"tipo", "entrada"}, {"hora", "08:02"}},
    QJsonObject{{"tipo", "salida"}, {"hora", "14:00"}}, QJsonObject{{"tipo", "entrada"}, {"hora", "15:00"}}};

// A whole answer for the day, with the fields in `cambios` laid over a base in which nothing is
// recorded and an entry comes next. dia({{"siguiente", "salida"}}) changes that field and keeps
// the rest.
QJsonObject dia(const QJsonObject &cambios = {})
{
    QJsonObject d{{"siguiente", "entrada"}, {"checadas", QJsonArray{}}, {"estado", "sin_llegar"},
        {"ubicacionModo", "opcional"}, {"requiereQr", false}, {"enPausa", false}, {"puedeIniciarPausa", false},
        {"horario", QJsonObject{{"hoy", QJsonObject{{"entrada", "09:00"}, {"salida", "18:00"}}}}},
        {"tiempoTrabajado", "0 h 00 min"}, {"comida", QJsonValue(QJsonValue::Null)},
        {"acuerdo", QJsonValue(QJsonValue::Null)}};
    // insert() replaces the value of a key already there and adds one the base lacks, such as
    // "jornadaCerrada". Nested objects are replaced whole, not merged: a new "horario" must bring
    // its own "hoy".
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        d.insert(it.key(), it.value());
    return d;
}

// One ordinary late day, and one with the awkward values: an entry of a single blank, a status
// without a translation and a null time worked. vistaPrincipal() checks how each of them is drawn.
QJsonObject historial()
{
    return {{"data",
        QJsonArray{QJsonObject{{"fecha", "2025-03-03"}, {"entrada", "09:12"}, {"salida", "18:00"}, {"retardoMin", 12},
                       {"estado", "retardo"}, {"tiempoTrabajado", "8 h 48 min"}},
            QJsonObject{{"fecha", "2025-03-01"}, {"entrada", " "}, {"salida", "14:00"}, {"retardoMin", 0},
                {"estado", "home_office"}, {"tiempoTrabajado", QJsonValue(QJsonValue::Null)}}}}};
}

} // namespace

// The attendance tab in the real app: its four views, the action area by its rules with the
// busy state, today's records and the history, the question before another entry, and the
// agreement that blocks the clock, by mouse, keyboard and screen reader.
class ChecarPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase() runs once, init() and cleanup() around
    // each test, and around each data row of areaDeAccion().
    void cleanup();
    void initTestCase();
    void init();
    void errorYReintentar();
    void vistaPrincipal();
    void areaDeAccion_data();
    void areaDeAccion();
    void ocupado();
    void registroIncierto();
    void otraEntradaPregunta();
    void acuerdo();

private:
    // Looks the item up afresh on each call and gives null when no visible item has the name, so
    // `!ver(...)` is how the tests say that something is not shown.
    QQuickItem *ver(const QString &nombre) { return visible(ventana_, nombre); }
    // A missing item gives a text no label has, so a comparison fails with a readable message
    // instead of crashing on null.
    QString texto(QQuickItem *item) { return item ? item->property("text").toString() : "<nada>"; }
    QString texto(const QString &nombre) { return texto(ver(nombre)); }
    int posts(const QString &ruta) const
    {
        int n = 0;
        // The condition adds 1 for a POST to exactly this path and 0 for anything else, so the
        // page's reads of the day never count.
        for (const auto &p : app_.e.servicio.peticiones())
            n += p.metodo == "POST" && p.ruta == ruta;
        return n;
    }
    // Sets what later reads of the day get, wrapped in "data" as the page expects. A day already
    // on screen stays until the page reads again. The delay keeps a load pending long enough to
    // look at the state in between.
    void responderDia(const QJsonObject &d, int retrasoMs = 0)
    {
        app_.e.servicio.responder("GET", "/asistencia/hoy", ServicioFalso::json({{"data", d}}, 200, retrasoMs));
    }
    // Signed in, on the attendance tab.
    void abrirChecar()
    {
        // Opening the tab starts the first load, so the test's answers must be set before this
        // call. A failed check in here returns from this helper only, with the test already marked
        // as failed.
        ventana_ = app_.abrir();
        QVERIFY(ventana_);
        QVERIFY(pulsar(ventana_, ver("pestana1")));
        QTRY_VERIFY(ver("checarPage"));
    }
    // The big button, once laid out.
    QQuickItem *boton() { return dispuesto(ventana_, "botonAccion"); }

    AppDePrueba &app_ = AppDePrueba::instalar();
    // Installed by address in initTestCase(); as a member it lives as long as the test object.
    UbicacionFija ubicacion_;
    QQuickWindow *ventana_ = nullptr;
};

void ChecarPageTest::initTestCase()
{
    // In POSIX notation "CST6" is six hours behind UTC with no daylight saving, so local times
    // don't depend on the computer that runs the tests. tzset() makes the C library take up the
    // new value.
    qputenv("TZ", "CST6");
    tzset();
    lector::activar();
    Ubicacion::instalar(&ubicacion_);
}

void ChecarPageTest::init()
{
    revision::alEmpezar();
    app_.cerrar();
    // A notice of the previous test would cover the bar.
    Tema::i().cerrarAviso();
    app_.e.almacen.valores.clear();
    app_.e.servicio.limpiar();
    // Stored before the window opens, so that the app starts signed in and abrirChecar() finds the
    // tab bar straight away.
    app_.e.almacen.valores.insert(
        {{"token", "tk"}, {"nombre", "Ana López Hernández"}, {"empresa", "Demo SA"}, {"pin_ofrecido", "1"}});
    app_.e.servicio.responder("GET", "/comunicados", ServicioFalso::json({{"data", QJsonArray{}}}));
    app_.responderSolicitudesVacias();
    app_.e.servicio.responder("GET", "/asistencia/historial", ServicioFalso::json(historial()));
    // The default day; a test that needs another calls responderDia() again before opening the
    // tab.
    responderDia(dia());
}

void ChecarPageTest::errorYReintentar()
{
    // The 400 ms hold the first load open, so the loading view can be checked right after opening,
    // without a wait.
    app_.e.servicio.responder(
        "GET", "/asistencia/hoy", ServicioFalso::json({{"error", "Servicio en mantenimiento."}}, 503, 400));
    abrirChecar();
    QVERIFY(ver("cargandoChecar"));
    capturar(ventana_, "checar_cargando");
    QTRY_VERIFY(ver("errorChecar"));
    QCOMPARE(texto("mensajeTitulo"), "Control de asistencia");
    QCOMPARE(texto("mensajeTexto"), "Servicio en mantenimiento.");
    QVERIFY(!ver("reloj"));
    capturar(ventana_, "checar_error");

    // Reintentar by the screen reader's press: the error view stays until the load ends.
    responderDia(dia(), 300);
    QVERIFY(lector::presionar(ver("reintentarChecar")));
    // 100 ms fall well inside the 300 ms of the new answer, so the retry is still running when the
    // error view is checked.
    QTest::qWait(100);
    QVERIFY(ver("errorChecar"));
    QTRY_VERIFY(ver("reloj"));
    QVERIFY(!ver("errorChecar"));
}

void ChecarPageTest::vistaPrincipal()
{
    // "horaServidor" is given in UTC and 90 s ahead, so a page that showed the device's own time
    // would fail the clock check below.
    responderDia(dia({{"siguiente", "salida"}, {"estado", "en_jornada"}, {"checadas", kEntradaSalidaEntrada},
        {"tiempoTrabajado", "6 h 10 min"},
        {"comida", QJsonObject{{"inicio", "13:00"}, {"fin", QJsonValue(QJsonValue::Null)}}},
        {"horaServidor", QDateTime::currentDateTimeUtc().addSecs(90).toString(Qt::ISODateWithMs)}}));
    abrirChecar();
    QTRY_VERIFY(boton());
    // The service's clock, 90 s ahead of the device.
    const QTime muestra = QTime::fromString(texto("reloj"), "HH:mm:ss");
    QVERIFY(muestra.isValid());
    // Two seconds of slack for the clock's tick and the time between the readings. With the device
    // at 10:00:00 the target is 10:01:30, and a clock showing 10:01:29 is off by -1 and passes.
    QVERIFY(qAbs(QTime::currentTime().addSecs(90).secsTo(muestra)) <= 2);
    QCOMPARE(lector::nombre(ver("reloj")), "Hora actual: " + texto("reloj"));
    QCOMPARE(ver("reloj")->property("font").value<QFont>().pixelSize(), 52);

    QCOMPARE(texto("chipEstadoTexto"), "En jornada");
    QCOMPARE(ver("chipEstadoTexto")->property("color").value<QColor>(), QColor(0x15, 0x80, 0x3D));
    QCOMPARE(texto("lineaHorario"), "Tu horario hoy: 09:00 a 18:00");
    // Both figures have a child called "valor", so the search starts from the figure and not from
    // the window. Records and history cards are read the same way.
    QCOMPARE(texto(visible(ver("cifraEstado"), "valor")), "En jornada");
    QCOMPARE(texto(visible(ver("cifraTiempo"), "valor")), "6 h 10 min");

    // Records: both chips, then an entry still open.
    QCOMPARE(texto(visible(visible(ver("registro1"), "entrada"), "chipTexto")), "Entrada 08:02");
    QCOMPARE(texto(visible(visible(ver("registro1"), "salida"), "chipTexto")), "Salida 14:00");
    QCOMPARE(texto(visible(visible(ver("registro2"), "entrada"), "chipTexto")), "Entrada 15:00");
    // The missing exit leaves no empty chip: the open mark takes its place, and the reader's name
    // for the row says so too.
    QVERIFY(!visible(ver("registro2"), "salida"));
    QVERIFY(visible(ver("registro2"), "enCurso"));
    QCOMPARE(lector::nombre(ver("registro2")), "Registro 2: entrada 15:00, en curso");
    QCOMPARE(texto("lineaComida"), "Comida: 13:00 – …");

    // History cards; a status not in the table in grey.
    QCOMPARE(texto(visible(ver("historial0"), "titulo")), "03/03/2025");
    // The delay is part of the subtitle only when there is one: 12 minutes here, while the next
    // card has 0 and ends at its exit. Cards count from 0, records from 1.
    QCOMPARE(texto(visible(ver("historial0"), "subtitulo")), "Entrada 09:12 · Salida 18:00 · retardo 12 min");
    // The entry of this day is a blank, not an empty text, and still counts as missing.
    QCOMPARE(texto(visible(ver("historial1"), "subtitulo")), "Sin entrada · Salida 14:00");
    QCOMPARE(texto(visible(ver("historial1"), "etiqueta")), "home_office");
    QCOMPARE(visible(ver("historial1"), "etiqueta")->property("color").value<QColor>(), QColor(0x9E, 0x9E, 0x9E));
    QVERIFY(!visible(ver("historial1"), "tiempo"));
    QVERIFY(!ver("sinHistorial"));
    capturar(ventana_, "checar_principal");

    // A first record that is an exit, no history.
    app_.e.servicio.responder("GET", "/asistencia/historial", ServicioFalso::json({{"data", QJsonArray{}}}));
    // Both answers are changed before F5, as one reload reads the day and the history.
    responderDia(dia({{"siguiente", "entrada"}, {"estado", "falta"}, {"horario", QJsonValue(QJsonValue::Null)},
        {"checadas", QJsonArray{QJsonObject{{"tipo", "salida"}, {"hora", "07:00"}}}}}));
    ver("listaChecar")->forceActiveFocus();
    QTest::keyClick(ventana_, Qt::Key_F5);
    QTRY_VERIFY(ver("sinHistorial"));
    QCOMPARE(texto("sinHistorial"), "Aún no hay registros.");
    // An exit with no entry before it still gets a row of its own, with a mark where the entry
    // would be.
    QVERIFY(visible(ver("registro1"), "sinEntrada"));
    QCOMPARE(texto("lineaHorario"), "Sin horario asignado");
    QCOMPARE(texto("chipEstadoTexto"), "Falta");

    // A failed reload changes nothing on screen.
    app_.e.servicio.responder("GET", "/asistencia/hoy", ServicioFalso::json({{"error", "No"}}, 500));
    QTest::keyClick(ventana_, Qt::Key_F5);
    // A fixed wait, because a reload that must change nothing gives no sign to wait for.
    QTest::qWait(400);
    QVERIFY(ver("reloj"));
    QCOMPARE(texto("chipEstadoTexto"), "Falta");
    QVERIFY(!Tema::i().avisoVisible());
}

// One row for each state of the action area. An empty `boton` means that no big button is shown,
// and then icon and colour are not looked at. Values are streamed in the order of the columns, so
// a new column needs its value at the same place in every row.
void ChecarPageTest::areaDeAccion_data()
{
    QTest::addColumn<QJsonObject>("cambios");
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("icono");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("salidaContorno");
    QTest::addColumn<bool>("pendiente");
    QTest::addColumn<QString>("captura");
    const QColor verde(0x15, 0x80, 0x3D), naranja(0xFF, 0x79, 0x00), ambar(0xB4, 0x53, 0x09);
    // A break under way wins over starting one: "puedeIniciarPausa" is true as well, yet the
    // button offers the return.
    QTest::newRow("regreso de comida") << QJsonObject{{"enPausa", true}, {"siguiente", "salida"},
        {"puedeIniciarPausa", true},
        {"comida", QJsonObject{{"inicio", "13:05"}, {"fin", QJsonValue(QJsonValue::Null)}}}}
                                       << "Regreso de comida"
                                       << "restaurant" << naranja << false << false << "checar_regreso_comida";
    // The base day still says that an entry comes next; the closed day overrides it and leaves no
    // button.
    QTest::newRow("jornada cerrada") << QJsonObject{{"jornadaCerrada", true}, {"estado", "puntual"}} << ""
                                     << "" << QColor() << false << false << "checar_jornada_cerrada";
    QTest::newRow("entrada") << QJsonObject{} << "Registrar entrada"
                             << "login" << verde << false << false << "checar_entrada";
    // Differs from the next row only in "comidaPendiente", which takes away the second button for
    // the exit and puts a notice in its place.
    QTest::newRow("comida pendiente") << QJsonObject{{"siguiente", "salida"}, {"puedeIniciarPausa", true},
        {"comidaPendiente", true}} << "Salida a comida"
                                      << "restaurant" << naranja << false << true << "checar_comida_pendiente";
    QTest::newRow("comida o salida") << QJsonObject{{"siguiente", "salida"}, {"puedeIniciarPausa", true}}
                                     << "Salida a comida"
                                     << "restaurant" << naranja << true << false << "checar_comida_o_salida";
    // With no break to start, the exit moves to the big button, so `salidaContorno` is false
    // although the text is "Registrar salida". This is also the row that asks for the QR code.
    QTest::newRow("salida") << QJsonObject{{"siguiente", "salida"}, {"requiereQr", true}} << "Registrar salida"
                            << "logout" << ambar << false << false << "checar_salida_qr";
}

void ChecarPageTest::areaDeAccion()
{
    QFETCH(QJsonObject, cambios);
    QFETCH(QString, boton);
    QFETCH(QString, icono);
    QFETCH(QColor, color);
    QFETCH(bool, salidaContorno);
    QFETCH(bool, pendiente);
    QFETCH(QString, captura);
    responderDia(dia(cambios));
    abrirChecar();
    QTRY_VERIFY(ver("reloj"));
    QTest::qWait(100);
    if (boton.isEmpty()) {
        QVERIFY(!ver("botonAccion"));
        QCOMPARE(texto("jornadaCerradaTexto"), "Ya registraste tu entrada y tu salida de hoy. ¡Buen descanso!");
    } else {
        QVERIFY(!ver("jornadaCerrada"));
        // The fetched `boton` hides the method of the same name, hence `this->`.
        QQuickItem *boton_ = this->boton();
        QCOMPARE(texto(boton_), boton);
        QCOMPARE(visible(boton_, "icono")->property("nombre").toString(), icono);
        QCOMPARE(visible(boton_, "fondo")->property("color").value<QColor>(), color);
        QCOMPARE(boton_->height(), 66.0);
        QCOMPARE(lector::nombre(boton_), boton);
    }
    QCOMPARE(ver("registrarSalida") != nullptr, salidaContorno);
    QCOMPARE(ver("comidaPendiente") != nullptr, pendiente);
    if (pendiente)
        QCOMPARE(texto("comidaPendiente"), "Tu empresa pide registrar tu comida antes de la salida.");
    // The expected value comes from the row's own changes: a row without "requiereQr" reads as
    // false, which is also what the base day has.
    QCOMPARE(ver("escanearQr") != nullptr, cambios.value("requiereQr").toBool());
    if (cambios.value("enPausa").toBool())
        QCOMPARE(texto("lineaPausa"), "Comida iniciada desde las 13:05. Al regresar podrás registrar tu salida.");
    else
        QVERIFY(!ver("lineaPausa"));
    capturar(ventana_, captura);
}

void ChecarPageTest::ocupado()
{
    responderDia(dia({{"siguiente", "salida"}, {"puedeIniciarPausa", true}, {"requiereQr", false}}));
    abrirChecar();
    QVERIFY(boton());
    // 2.5 s keep the request running while the busy state is checked, pressed again and captured.
    // The time limit of the wait for the new day further down has to stay above this.
    app_.e.servicio.responder("POST", "/asistencia/pausa",
        ServicioFalso::json({{"data", QJsonObject{{"mensaje", "Comida iniciada. ¡Buen provecho!"}}}}, 200, 2500));
    // By keyboard: Tab to the big button, Space.
    boton()->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(ventana_, Qt::Key_Space);
    // While busy, only the drawn label and the reader's name change; the button's `text` keeps the
    // action, which is why the two are read separately here.
    QTRY_COMPARE(texto(visible(boton(), "etiqueta")), QString("Registrando…"));
    QCOMPARE(texto(boton()), "Salida a comida");
    QCOMPARE(lector::nombre(boton()), "Registrando…");
    QVERIFY(!ver("registrarSalida")->isEnabled());
    QCOMPARE(texto("registrarSalida"), "Registrar salida");
    // A second press while it runs sends nothing more.
    QVERIFY(lector::presionar(boton()));
    // Both presses are delivered; that they had no effect shows in the count of requests, checked
    // once the first has ended.
    QVERIFY(pulsar(ventana_, boton()));
    capturar(ventana_, "checar_registrando");

    // Set while the POST is still pending, because the page reads the day again when it ends and
    // must then find the break under way.
    responderDia(dia({{"siguiente", "salida"}, {"enPausa", true},
        {"comida", QJsonObject{{"inicio", "13:05"}, {"fin", QJsonValue(QJsonValue::Null)}}}}));
    QTRY_COMPARE_WITH_TIMEOUT(texto(boton()), QString("Regreso de comida"), 3000);
    QCOMPARE(posts("/asistencia/pausa"), 1);
    QCOMPARE(Tema::i().avisoTexto(), "Comida iniciada. ¡Buen provecho!");
    QVERIFY(ver("registrarSalida") == nullptr);
    // The renamed button did not keep the keyboard: the focus is on the day's new state, so a
    // second Space (or a key held down) starts nothing.
    QTRY_COMPARE(ventana_->activeFocusItem(), ver("cifraEstado"));
    QTest::keyClick(ventana_, Qt::Key_Space);
    QTest::keyClick(ventana_, Qt::Key_Return);
    // Leaves time for an unwanted request to arrive before the count is taken again.
    QTest::qWait(200);
    QCOMPARE(posts("/asistencia/pausa"), 1);
}

// The answer to an entry is lost on its way: the day is read again before anything more is
// offered; while it cannot be, the screen says so and takes no action.
void ChecarPageTest::registroIncierto()
{
    abrirChecar();
    QVERIFY(boton());
    ServicioFalso::Respuesta cortada;
    // The request arrives and is counted by posts(), but the app gets no answer, so it can't tell
    // whether the entry was recorded.
    cortada.cortar = true;
    app_.e.servicio.responder("POST", "/asistencia/checar", cortada);
    // The read that follows fails too, which keeps the page in the unconfirmed state until the
    // test sets a good day.
    app_.e.servicio.responder("GET", "/asistencia/hoy", ServicioFalso::json({{"error", "No disponible."}}, 503));
    boton()->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_VERIFY(ver("checarDesactualizado"));
    QCOMPARE(texto(ver("checarDesactualizadoTexto")), ChecarPageState::kSinConfirmar);
    // Busy and locked are separate states: the first ends with the request, the second lasts until
    // the day has been read, and keeps the button disabled.
    QTRY_VERIFY(!ver("botonAccion")->property("ocupado").toBool());
    QVERIFY(ver("botonAccion")->property("bloqueado").toBool());
    QVERIFY(!ver("botonAccion")->isEnabled());
    // The reader's press can be sent to a disabled button, so the proof is that the count stays at
    // 1.
    QVERIFY(lector::presionar(boton()));
    QTest::qWait(100);
    QCOMPARE(posts("/asistencia/checar"), 1);
    Tema::i().cerrarAviso();
    capturar(ventana_, "checar_sin_confirmar");

    // Read again, the day shows the entry that the service recorded.
    responderDia(dia({{"siguiente", "salida"}, {"estado", "en_jornada"},
        {"checadas", QJsonArray{QJsonObject{{"tipo", "entrada"}, {"hora", "09:02"}}}}}));
    QVERIFY(lector::presionar(ver("checarDesactualizadoActualizar")));
    QTRY_VERIFY(!ver("checarDesactualizado"));
    QTRY_VERIFY(!ver("botonAccion")->property("bloqueado").toBool());
    // The day now has the entry, so the exit is offered and the lost entry can't be sent twice.
    QCOMPARE(texto(boton()), "Registrar salida");
}

void ChecarPageTest::otraEntradaPregunta()
{
    // The entry and exit are complete and the base day still has an entry next: that is the case
    // that asks first. With no records, as in registroIncierto(), the entry is sent without a
    // question.
    responderDia(dia({{"checadas",
        QJsonArray{QJsonObject{{"tipo", "entrada"}, {"hora", "08:02"}},
            QJsonObject{{"tipo", "salida"}, {"hora", "14:00"}}}}}));
    abrirChecar();
    QVERIFY(pulsar(ventana_, boton()));
    QTRY_VERIFY(ver("confirmarEntradaNo"));
    QCOMPARE(texto("confirmarEntradaTitulo"), "Ya tienes un registro hoy");
    QCOMPARE(texto("confirmarEntradaTexto"),
        "Hoy ya registraste: entrada 08:02 · salida 14:00.\n\n¿Quieres agregar otra entrada?");
    QCOMPARE(texto("confirmarEntradaNo"), "No, cancelar");
    QCOMPARE(texto("confirmarEntradaSi"), "Sí, agregar otra");
    capturar(ventana_, "checar_pregunta");
    // Escape dismisses it: nothing sent, never busy.
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QTRY_VERIFY(!ver("confirmarEntradaNo"));
    QTest::qWait(200);
    QCOMPARE(posts("/asistencia/checar"), 0);
    QCOMPARE(texto(visible(boton(), "etiqueta")), "Registrar entrada");

    app_.e.servicio.responder("POST", "/asistencia/checar",
        ServicioFalso::json({{"data", QJsonObject{{"mensaje", "Entrada registrada"}, {"fueraDeZona", true}}}}));
    QVERIFY(pulsar(ventana_, boton()));
    QTRY_VERIFY(ver("confirmarEntradaSi"));
    QTest::qWait(300);
    QVERIFY(pulsar(ventana_, ver("confirmarEntradaSi")));
    QTRY_COMPARE(posts("/asistencia/checar"), 1);
    // The notice is the service's message, with the part in brackets added because "fueraDeZona"
    // is true.
    QTRY_COMPARE(Tema::i().avisoTexto(), QString("Entrada registrada (fuera del centro de trabajo)"));
    // The wait for one POST above ensures that the loop finds a request to check. The position has
    // to reach its body from the installed location.
    for (const auto &p : app_.e.servicio.peticiones())
        if (p.ruta == "/asistencia/checar")
            QCOMPARE(p.json().value("latitud").toDouble(), 21.12);
}

void ChecarPageTest::acuerdo()
{
    // An object in "acuerdo" brings up the agreement; the null of the base day means there is none
    // to accept.
    responderDia(dia({{"acuerdo", QJsonObject{{"texto", "Tus entradas y salidas se guardan de forma electrónica."}}}}));
    abrirChecar();
    QTRY_VERIFY(ver("vistaAcuerdo"));
    QCOMPARE(texto("acuerdoTitulo"), "Acuerdo de registro de jornada");
    QCOMPARE(texto("acuerdoTexto"), "Tus entradas y salidas se guardan de forma electrónica.");
    // Neither the clock nor the action until it is accepted.
    QVERIFY(!ver("reloj"));
    QVERIFY(!ver("botonAccion"));
    QVERIFY(!ver("continuarAcuerdo")->isEnabled());
    capturar(ventana_, "checar_acuerdo");

    // Ticked by keyboard; accepted by the screen reader's press.
    ver("acuerdoCasilla")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(ventana_, Qt::Key_Space);
    QTRY_VERIFY(ver("continuarAcuerdo")->isEnabled());
    QCOMPARE(lector::nombre(ver("acuerdoCasilla")), "Acepto que mi jornada se registre de forma electrónica");
    // The 500 ms leave time to see the button disabled during the request, and to change the day
    // before the page reads it.
    app_.e.servicio.responder(
        "POST", "/asistencia/acuerdo", ServicioFalso::json({{"data", QJsonObject{{"ok", true}}}}, 200, 500));
    QVERIFY(lector::presionar(ver("continuarAcuerdo")));
    QTRY_COMPARE(posts("/asistencia/acuerdo"), 1);
    QVERIFY(!ver("continuarAcuerdo")->isEnabled());
    // From here the day has no agreement. If it were still there at the next read, the page would
    // show it again and the clock would never come.
    responderDia(dia());
    QTRY_VERIFY_WITH_TIMEOUT(ver("reloj"), 3000);
    QVERIFY(!ver("vistaAcuerdo"));
    // The focus the agreement held goes on to the clock's action.
    QTRY_COMPARE(ventana_->activeFocusItem(), ver("botonAccion"));
    // The answer to the acceptance carries no day, so the page has to end with a read of its own.
    QCOMPARE(app_.e.servicio.peticiones().constLast().metodo, "GET");
}

void ChecarPageTest::cleanup()
{
    // Runs after each test, failed ones included, and closes what revision::alEmpezar() began in
    // init().
    app_.revisar();
}

// The class with Q_OBJECT is declared in this source and not in a header, so its generated code
// has to be included below or the program doesn't link.
QTEST_MAIN(ChecarPageTest)
#include "checar_page_test.moc"
