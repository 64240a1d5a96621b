/*
 * Opens the employee's pages in a real window, against a service whose answers are scripted, and
 * checks what shows by objectName. A test registers its answers first, because a page may ask as
 * soon as it opens. It then goes through the menu, waits for items to appear, compares their
 * texts, saves captures and, in some tests, goes back to check where the focus lands. The
 * application, its storage and the scripted service are shared by the whole run, so init() closes
 * and empties them before each test and cleanup() has the application checked after it.
 */
#include "app_de_prueba.h"
#include "core/json.h"
#include "esperar.h"
#include "lector.h"
#include "lista_larga.h"
#include "manejo.h"
#include "platform/lanzador.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <ctime>

using namespace manejo;

namespace {

// The scripted answers that succeed carry their payload under "data"; the failing ones carry an
// "error" text instead and do not go through here.
QJsonObject data(const QJsonValue &d)
{
    return QJsonObject{{"data", d}};
}

// The tests compare shown forms of these values, so a change here must follow into credencial():
// the initials "GN", the date turned round to 06/01/2025, and the number in nss with all but its
// last four digits covered.
const QJsonObject kPerfil{{"nombre", "Gabriela Núñez Ortiz"}, {"puesto", "Cajera"},
    {"empresa", "Comercializadora del Bajío"}, {"empresaRfc", "CBA190312AB1"}, {"numEmpleado", "B-0420"},
    {"rfc", "NUOG900101AB1"}, {"departamento", "Ventas"}, {"centroTrabajo", "Sucursal León Centro"},
    {"fechaIngreso", "2025-01-06"}, {"nss", "12345678901"}, {"tipoSangre", "O+"}};

// descanso is a QJsonValue so that a day without a break sends an explicit null instead of a zero.
QJsonObject dia(
    int d, const char *entrada, const char *salida, QJsonValue descanso = QJsonValue::Null, bool nocturno = false)
{
    return QJsonObject{
        {"dia", d}, {"entrada", entrada}, {"salida", salida}, {"nocturno", nocturno}, {"descansoMin", descanso}};
}

// Only days 1 to 5 are listed. miTrabajo() relies on the gap: Lunes comes from day 1, while Sábado
// and Domingo have no entry and must read "Descanso".
const QJsonObject kMiTrabajo{{"empresa", "Comercializadora del Bajío"}, {"puesto", "Cajera"},
    {"departamento", "Ventas"},
    {"centro",
        QJsonObject{{"nombre", "Sucursal León Centro"}, {"direccion", "Blvd. López Mateos 1200, León, Gto."},
            {"radioM", 150}, {"latitud", 21.1221}, {"longitud", -101.68}}},
    {"horario",
        QJsonObject{{"nombre", "Turno nocturno"}, {"toleranciaMin", 10},
            {"dias",
                QJsonArray{dia(1, "22:00", "06:00", 30, true), dia(2, "22:00", "06:00", 30, true),
                    dia(3, "22:00", "06:00", 30, true), dia(4, "22:00", "06:00", 30, true),
                    dia(5, "22:00", "06:00", 30, true)}}}}};

// Two documents covering both kinds: "registro" cannot be accepted from the page,
// "confidencialidad" can. Each paragraph of the second one's text ends in a version mark, which
// the page must drop from the text while keeping the one in the title.
QJsonObject respuestaDocumentos(bool confidencialidadAceptada)
{
    QJsonObject confidencialidad{{"clave", "confidencialidad"}, {"titulo", "Convenio de confidencialidad (versión 2)"},
        {"texto",
            "Me comprometo a no divulgar la información de la empresa. (versión 2)\n\nEste convenio sigue "
            "vigente al terminar la relación laboral. (versión 2)"},
        {"aceptado", confidencialidadAceptada}, {"puedeAceptar", true}};
    // The acceptance time is present only once accepted. Six hours behind UTC, 18:30Z shows as
    // 12:30 on the same day.
    if (confidencialidadAceptada)
        confidencialidad["aceptadoEn"] = "2026-12-15T18:30:00Z";
    return data(QJsonObject{{"documentos",
        QJsonArray{QJsonObject{{"clave", "registro"}, {"titulo", "Acuerdo de registro electrónico"},
                       {"texto", "Acepto registrar mi asistencia por medios electrónicos."}, {"aceptado", false},
                       {"puedeAceptar", false}},
            confidencialidad}}});
}

} // namespace

// The pages the more menu and the dashboard open over the shell: the ID card, the work centre
// and schedule, and the documents, each opened and closed again, in each of their states.
class PaginasEmpleadoTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase runs once, init and cleanup run around each
    // test, and the others run in the order declared.
    void cleanup();
    void initTestCase();
    void init();
    void credencial();
    void credencialError();
    void miTrabajo();
    void miTrabajoSinCentroNiHorario();
    void documentos();
    void documentosAceptarFalla();
    void textosEnormes();
    void documentosListaLarga();
    // The _data suffix ties this to teclasDesdeElTitulo, which runs once for each row it adds,
    // with init and cleanup around each run.
    void teclasDesdeElTitulo_data();
    void teclasDesdeElTitulo();

private:
    // Looks the item up afresh on each call, so no pointer outlives a reload. Null means absent or
    // hidden alike, which is what the negated checks rely on.
    QQuickItem *ver(const QString &nombre) { return visible(ventana_, nombre); }
    // A missing item gives "<nada>", so a comparison fails with a readable value instead of
    // dereferencing null.
    QString texto(QQuickItem *item) { return item ? item->property("text").toString() : "<nada>"; }
    QString texto(const QString &nombre) { return texto(ver(nombre)); }
    // Waits until the page stack has ended its transition. While it moves, an item's position in
    // the scene is still changing, and a click would be aimed at a place it is leaving.
    void quieto()
    {
        if (QObject *pila = app_.buscar("pila"))
            QTRY_VERIFY(!pila->property("busy").toBool());
    }
    // Returns false for a null item, so the result of a lookup can be passed straight in and
    // QVERIFY reports the failure.
    bool tocar(QQuickItem *item)
    {
        quieto();
        if (!item)
            return false;
        // The focus goes to the item before the click, so the page opened from it has a place to
        // return the focus to; cerrar() checks that. The click point is worked out after the
        // pause, from wherever the item is by then.
        item->forceActiveFocus();
        QTest::qWait(50);
        return pulsar(ventana_, item);
    }
    // Accepts items wider than 40, where dispuesto() would ask for more than 100, so that small
    // buttons count too. If the item is not ready in time, the null it gives makes this return
    // false.
    bool tocar(const QString &nombre) { return tocar(dispuesto(ventana_, nombre, 40)); }
    // The menu's entry opens the page.
    void desdeElMenu(const QString &entrada, const QString &pagina, QSize tamano = QSize(520, 900))
    {
        // Set before anything else, since ver() and tocar() search this window.
        ventana_ = app_.abrir(tamano);
        QVERIFY(ventana_);
        QVERIFY(tocar("pestana4"));
        QTRY_VERIFY(ver("mas"));
        QVERIFY(tocar(entrada));
        QTRY_VERIFY(ver(pagina));
        // The page is visible as soon as its transition starts; waiting here lets the test begin
        // with it in place.
        quieto();
    }
    // Checks the way back in order: the page gone, the stack still, the menu showing, and the
    // focus on the entry that opened the page. The entry must be the one tapped last in the menu.
    void cerrar(const QString &pagina, const QString &entrada)
    {
        QVERIFY(tocar("volver"));
        QTRY_VERIFY(!ver(pagina));
        quieto();
        QVERIFY(ver("mas"));
        QCOMPARE(ventana_->activeFocusItem(), ver(entrada));
    }

    // Initialised with the test object, which QTEST_MAIN creates after the Qt application, so this
    // runs before initTestCase().
    AppDePrueba &app_ = AppDePrueba::instalar();
    // Installed by address in initTestCase(), hence a member: it lasts as long as the test object.
    LanzadorGrabador lanzador_;
    QQuickWindow *ventana_ = nullptr;
};

void PaginasEmpleadoTest::initTestCase()
{
    // Six hours behind UTC, no daylight saving time.
    qputenv("TZ", "CST6");
    // The C library keeps the zone it has read until told to read TZ again. The acceptance time in
    // documentos() depends on it.
    tzset();
    lector::activar();
    // From here on, opening a map adds its URL to abiertas, where miTrabajo() reads it.
    Lanzador::instalar(&lanzador_);
}

// Leaves each test with the same start. The previous test's view is closed before its storage and
// answers are emptied, so no open page is left to work with half of them.
void PaginasEmpleadoTest::init()
{
    revision::alEmpezar();
    app_.cerrar();
    app_.e.almacen.valores.clear();
    app_.e.servicio.limpiar();
    // miTrabajo() counts the URLs opened, so those of earlier tests must go.
    lanzador_.abiertas.clear();
    // These go in before cargar() is awaited. The clienteId is the one in the path
    // /empresa/demo-bajio that the card tests answer.
    app_.e.almacen.valores.insert({{"token", "tk"}, {"nombre", "Gabriela Núñez Ortiz"}, {"empresa", "Demo SA"},
        {"clienteId", "demo-bajio"}, {"pin_ofrecido", "1"}});
    esperar(app_.e.api.cargar());
    // The usual profile. A test that needs another answer registers /yo again, and the later one
    // is what it gets.
    app_.e.servicio.responder("GET", "/yo", ServicioFalso::json(data(kPerfil)));
}

void PaginasEmpleadoTest::credencial()
{
    // The delay of 1000 keeps the card loading long enough for the capture below.
    app_.e.servicio.responder("GET", "/yo", ServicioFalso::json(data(kPerfil), 200, 1000));
    app_.e.servicio.responder("GET", "/empresa/demo-bajio", ServicioFalso::json(data(QJsonObject())));
    desdeElMenu("credencial", "credencialPage");
    capturar(ventana_, "credencial_cargando");
    QTRY_VERIFY(ver("listaCredencial"));
    QCOMPARE(texto("nombreCredencial"), "Gabriela Núñez Ortiz");
    QCOMPARE(texto("puestoCredencial"), "Cajera");
    QCOMPARE(texto("empresaCredencial"), "Comercializadora del Bajío");
    // The search starts at the avatar, so an item of the same name elsewhere does not count. Two
    // initials are taken: Gabriela and Núñez, not Ortiz.
    QCOMPARE(texto(visible(ver("avatarCredencial"), "iniciales")), "GN");
    QCOMPARE(ver("avatarCredencial")->width(), 108.0);
    // No logo answered: no logo box.
    QVERIFY(!ver("cajaLogo"));
    // Eleven digits, 12345678901, show as seven dots and the last four.
    QCOMPARE(texto(visible(ver("fila5"), "valor")), "•••••••8901");
    QCOMPARE(texto(visible(ver("fila3"), "valor")), "06/01/2025");
    QQuickItem *qr = ver("qr");
    QVERIFY(qr);
    QCOMPARE(qr->width(), 150.0);
    QTRY_COMPARE(qr->property("status").toInt(), 1);
    QCOMPARE(lector::nombre(qr), "Código QR de tu credencial");
    // The description spells out the code's content, taken from empresaRfc, numEmpleado and nombre
    // in the profile.
    QCOMPARE(lector::de(qr)->text(QAccessible::Description), "Contiene: CBA190312AB1, B-0420, Gabriela Núñez Ortiz");
    capturar(ventana_, "credencial");
    cerrar("credencialPage", "credencial");
}

void PaginasEmpleadoTest::credencialError()
{
    // Replaces the answer set by init(); the service's own text must reach the screen unchanged.
    app_.e.servicio.responder("GET", "/yo", 500, QJsonObject{{"error", "No pudimos leer tu perfil."}});
    desdeElMenu("credencial", "credencialPage");
    QTRY_VERIFY(ver("estadoError"));
    QCOMPARE(texto("estadoErrorTexto"), "No pudimos leer tu perfil.");
    capturar(ventana_, "credencial_error");
    // Escape goes back as well.
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QTRY_VERIFY(!ver("credencialPage"));
}

void PaginasEmpleadoTest::miTrabajo()
{
    // Delayed so that the loading indicator is still there once desdeElMenu() has returned.
    app_.e.servicio.responder("GET", "/mi-trabajo", ServicioFalso::json(data(kMiTrabajo), 200, 1000));
    desdeElMenu("miTrabajo", "miTrabajoPage");
    QVERIFY(ver("cargandoMiTrabajo"));
    QTRY_VERIFY(ver("listaMiTrabajo"));
    QCOMPARE(texto(visible(ver("filaZona para checar"), "valor")), "Dentro de 150 m del centro");
    QVERIFY(!ver("sinCentro"));
    QCOMPARE(texto("tolerancia"), "Tolerancia de entrada: 10 min");
    // Built from one day's fields: nocturno adds "(día siguiente)", since 06:00 falls on the next
    // date, and descansoMin 30 adds the meal.
    QCOMPARE(texto(visible(ver("diaLunes"), "horas")), "22:00 a 06:00 (día siguiente) · comida 30 min");
    QCOMPARE(texto(visible(ver("diaDomingo"), "horas")), "Descanso");
    QCOMPARE(lector::nombre(ver("diaSábado")), "Sábado: Descanso");
    capturar(ventana_, "mi_trabajo");
    QVERIFY(tocar("verMapa"));
    QCOMPARE(lanzador_.abiertas.size(), 1);
    // The README's default map host, which places the marker and opens at the view asked for.
    QCOMPARE(lanzador_.abiertas.constFirst().host(), "www.openstreetmap.org");
    // The centre's latitude and longitude appear twice, as the marker here and as the middle of
    // the view in the fragment.
    QCOMPARE(lanzador_.abiertas.constFirst().query(), "mlat=21.1221&mlon=-101.68");
    QCOMPARE(lanzador_.abiertas.constFirst().fragment(), "map=17/21.1221/-101.68");
    cerrar("miTrabajoPage", "miTrabajo");
}

void PaginasEmpleadoTest::miTrabajoSinCentroNiHorario()
{
    // The centre and schedule are left out altogether, while puesto is present but empty: an empty
    // value must hide its row as well.
    app_.e.servicio.responder("GET", "/mi-trabajo",
        ServicioFalso::json(data(QJsonObject{{"empresa", "Logística del Norte"}, {"puesto", ""}})));
    desdeElMenu("miTrabajo", "miTrabajoPage");
    QTRY_VERIFY(ver("listaMiTrabajo"));
    QVERIFY(ver("sinCentro"));
    QVERIFY(ver("sinHorario"));
    QVERIFY(!ver("filaPuesto"));
    QVERIFY(!ver("verMapa"));
    QVERIFY(!ver("diaLunes"));
    capturar(ventana_, "mi_trabajo_vacio");
    // The second visit must ask the service again and show this error, not the answer from the
    // first visit.
    app_.e.servicio.responder("GET", "/mi-trabajo", 500, QJsonObject{{"error", "Sin conexión con el servidor."}});
    QVERIFY(tocar("volver"));
    QTRY_VERIFY(!ver("miTrabajoPage"));
    QVERIFY(tocar("miTrabajo"));
    QTRY_VERIFY(ver("estadoError"));
    capturar(ventana_, "mi_trabajo_error");
}

void PaginasEmpleadoTest::documentos()
{
    app_.e.servicio.responder("GET", "/mis-documentos", ServicioFalso::json(respuestaDocumentos(false), 200, 1000));
    desdeElMenu("documentos", "documentosPage");
    QVERIFY(ver("cargandoDocumentos"));
    QVERIFY(lector::estado(ver("cargandoDocumentos")).busy);
    QTRY_VERIFY(ver("documento1"));
    // Each card's header says whether the card is open.
    QVERIFY(lector::estado(visible(ver("documento1"), "cabecera")).expandable);
    QVERIFY(lector::estado(visible(ver("documento1"), "cabecera")).collapsed);
    QVERIFY(!lector::estado(visible(ver("documento1"), "cabecera")).expanded);
    QCOMPARE(texto(visible(ver("documento1"), "subtitulo")), "Pendiente de aceptar");
    QCOMPARE(visible(ver("documento1"), "icono")->property("nombre").toString(), "pending_actions");
    QVERIFY(!visible(ver("documento1"), "contenido"));
    capturar(ventana_, "documentos_cerrados");

    // Opened: the text without its version marks; the first one only by a clock entry.
    QVERIFY(tocar(visible(ver("documento0"), "cabecera")));
    QTRY_VERIFY(visible(ver("documento0"), "notaPrimeraEntrada"));
    QVERIFY(!visible(ver("documento0"), "aceptar"));
    // Opened through lector instead of a click, so both ways of opening a card are covered.
    QVERIFY(lector::presionar(visible(ver("documento1"), "cabecera")));
    QTRY_VERIFY(visible(ver("documento1"), "aceptar"));
    QVERIFY(lector::estado(visible(ver("documento1"), "cabecera")).expanded);
    QCOMPARE(texto(visible(ver("documento1"), "titulo")), "Convenio de confidencialidad (versión 2)");
    QCOMPARE(texto(visible(ver("documento1"), "texto")),
        "Me comprometo a no divulgar la información de la empresa.\n\nEste convenio sigue vigente al terminar "
        "la relación laboral.");
    QCOMPARE(visible(ver("documento1"), "texto")->property("lineHeight").toDouble(), 1.45);
    capturar(ventana_, "documentos_abiertos");

    // Accepted against the service: "Guardando…", then the reload, then the message.
    app_.e.servicio.responder("POST", "/mis-documentos/confidencialidad/aceptar",
        ServicioFalso::json(QJsonObject{{"data", QJsonObject{{"ok", true}}}}, 200, 300));
    // Registered before the tap, because the page reloads by itself once the POST is answered.
    app_.e.servicio.responder("GET", "/mis-documentos", ServicioFalso::json(respuestaDocumentos(true)));
    // Kept from before the tap so that its changed name can be read while saving. It is not used
    // after the reload, which takes the button away.
    QQuickItem *aceptar = visible(ver("documento1"), "aceptar");
    QVERIFY(tocar(aceptar));
    QTRY_COMPARE(lector::nombre(aceptar), "Guardando…");
    capturar(ventana_, "documentos_guardando");
    // The message comes after the reload, so the checks that follow can read the new state without
    // waiting.
    QTRY_COMPARE(texto("barraMensajeTexto"), "Convenio aceptado");
    QCOMPARE(texto(visible(ver("documento1"), "subtitulo")), "Aceptado el 15/12/2026 12:30");
    QCOMPARE(visible(ver("documento1"), "icono")->property("nombre").toString(), "verified");
    // Still open, now without the button.
    QVERIFY(visible(ver("documento1"), "texto"));
    QVERIFY(!visible(ver("documento1"), "aceptar"));
    // The focus on the button accepted goes to its card's header.
    QCOMPARE(ventana_->activeFocusItem(), visible(ver("documento1"), "cabecera"));
    // The last request is the reload, not the POST.
    QCOMPARE(app_.e.servicio.peticiones().constLast().ruta, "/mis-documentos");
    capturar(ventana_, "documentos_aceptado");
    cerrar("documentosPage", "documentos");
}

void PaginasEmpleadoTest::documentosAceptarFalla()
{
    app_.e.servicio.responder("GET", "/mis-documentos", ServicioFalso::json(respuestaDocumentos(false)));
    // A refusal must leave the card pending and its button enabled, so the worker can try again.
    app_.e.servicio.responder("POST", "/mis-documentos/confidencialidad/aceptar", 409,
        QJsonObject{{"error", "Este convenio ya no se puede aceptar."}});
    desdeElMenu("documentos", "documentosPage");
    QTRY_VERIFY(ver("documento1"));
    QVERIFY(tocar(visible(ver("documento1"), "cabecera")));
    QTRY_VERIFY(visible(ver("documento1"), "aceptar"));
    QVERIFY(tocar(visible(ver("documento1"), "aceptar")));
    QTRY_COMPARE(texto("barraMensajeTexto"), "Este convenio ya no se puede aceptar.");
    QCOMPARE(texto(visible(ver("documento1"), "subtitulo")), "Pendiente de aceptar");
    QVERIFY(visible(ver("documento1"), "aceptar")->isEnabled());
    capturar(ventana_, "documentos_rechazo");
    // The message goes after 4 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!ver("barraMensaje"), 6000);

    app_.e.servicio.responder("GET", "/mis-documentos", 500, QJsonObject{{"error", "Servicio no disponible."}});
    QVERIFY(tocar("volver"));
    QTRY_VERIFY(!ver("documentosPage"));
    QVERIFY(tocar("documentos"));
    QTRY_VERIFY(ver("estadoError"));
    capturar(ventana_, "documentos_error");
}

// A megabyte of text in the ID card's and the documents' fields reaches the labels cut for their
// places: the pages show it (the time it takes is printed), and what they show is short.
void PaginasEmpleadoTest::textosEnormes()
{
    // 1 << 20 is 1,048,576 characters, one byte each in the JSON.
    const QString mega(1 << 20, u'a');
    QJsonObject perfil = kPerfil;
    for (const char *clave : {"nombre", "empresa", "puesto", "departamento", "centroTrabajo", "tipoSangre"})
        perfil[clave] = mega;
    app_.e.servicio.responder("GET", "/yo", ServicioFalso::json(data(perfil)));
    app_.e.servicio.responder("GET", "/empresa/demo-bajio", ServicioFalso::json(data(QJsonObject())));
    app_.e.servicio.responder("GET", "/mis-documentos",
        ServicioFalso::json(data(QJsonObject{{"documentos",
            QJsonArray{
                QJsonObject{{"titulo", mega}, {"texto", mega}, {"aceptado", false}, {"puedeAceptar", false}}}}})));
    // Opened step by step instead of with desdeElMenu(), so that the clock starts just before the
    // entry is tapped.
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    QVERIFY(tocar("pestana4"));
    QTRY_VERIFY(ver("mas"));
    quieto();

    QElapsedTimer reloj;
    reloj.start();
    QVERIFY(tocar("credencial"));
    // Two minutes, so that a slow machine gives a measured time where the usual limit would fail.
    QTRY_VERIFY_WITH_TIMEOUT(ver("nombreCredencial"), 120000);
    QVERIFY(QTest::qWaitForWindowExposed(ventana_));
    QTRY_VERIFY(!app_.buscar("pila")->property("busy").toBool());
    const qint64 credencial = reloj.elapsed();
    QVERIFY(texto("nombreCredencial").endsWith("… (texto recortado)"));
    QVERIFY(texto("nombreCredencial").size() < 300);
    QVERIFY(texto(visible(ver("fila0"), "valor")).size() < 300);
    capturar(ventana_, "credencial_textos_enormes");
    QVERIFY(tocar("volver"));
    QTRY_VERIFY(!ver("credencialPage"));
    quieto();

    reloj.restart();
    QVERIFY(tocar("documentos"));
    QTRY_VERIFY_WITH_TIMEOUT(ver("documento0"), 120000);
    QTRY_VERIFY(!app_.buscar("pila")->property("busy").toBool());
    const qint64 documentos = reloj.elapsed();
    QVERIFY(texto(visible(ver("documento0"), "titulo")).size() < 300);
    reloj.restart();
    QVERIFY(tocar(visible(ver("documento0"), "cabecera")));
    QTRY_VERIFY_WITH_TIMEOUT(visible(ver("documento0"), "texto"), 120000);
    // Lets the events already queued run, so that work put off by opening the card counts in the
    // time.
    QTest::qWait(0);
    const qint64 abierto = reloj.elapsed();
    // The body of a document has a much longer limit than a label, json::kMaxLargo, with 100
    // characters of slack.
    QVERIFY(texto(visible(ver("documento0"), "texto")).size() < json::kMaxLargo + 100);
    capturar(ventana_, "documentos_textos_enormes");
    qInfo("1 MB: credencial mostrada en %lld ms, documentos en %lld ms, documento abierto en %lld ms", credencial,
        documentos, abierto);
}

// 10,000 documents: the first 500 show, with a note below the last, and only the cards on
// screen and about exist; Tab reaches every one in order, and Shift+Tab goes back to the first.
void PaginasEmpleadoTest::documentosListaLarga()
{
    // The index in the title lets a card be told from its neighbours.
    const QJsonArray documentos = lista_larga::de([](int i) {
        return QJsonObject{{"titulo", "Acuerdo " + QString::number(i)},
            {"texto", "Acepto registrar mi asistencia por medios electrónicos."}, {"aceptado", false},
            {"puedeAceptar", false}};
    });
    app_.e.servicio.responder(
        "GET", "/mis-documentos", ServicioFalso::json(data(QJsonObject{{"documentos", documentos}})));
    desdeElMenu("documentos", "documentosPage");
    QTRY_VERIFY(ver("documento0"));
    QCOMPARE(texto(visible(ver("documento0"), "titulo")), "Acuerdo 0");
    QVERIFY(lista_larga::tarjetas(ver("listaDocumentos"), "documento") <= lista_larga::kTarjetasCreadas);
    lista_larga::recorrer(ventana_, ver("listaDocumentos"), ver("volver"), "documento", 500, "notaDocumentos",
        "Se muestran los primeros 500 documentos.");
}

// A page opened from the menu starts with the focus on its title, which sits in the bar above
// the page's scrolling area: the scroll keys scroll that area all the same, a plain scroll area
// and a long list alike.
void PaginasEmpleadoTest::teclasDesdeElTitulo_data()
{
    // The column names and types must match the QFETCH lines of the test.
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<QString>("lista");
    QTest::newRow("centro y horario") << "miTrabajo" << "miTrabajoPage" << "listaMiTrabajo";
    QTest::newRow("documentos") << "documentos" << "documentosPage" << "listaDocumentos";
}

void PaginasEmpleadoTest::teclasDesdeElTitulo()
{
    QFETCH(QString, entrada);
    QFETCH(QString, pagina);
    QFETCH(QString, lista);
    // Both pages are answered whichever row is running; the row decides which one is opened.
    app_.e.servicio.responder("GET", "/mi-trabajo", ServicioFalso::json(data(kMiTrabajo)));
    app_.e.servicio.responder("GET", "/mis-documentos",
        ServicioFalso::json(data(QJsonObject{{"documentos", lista_larga::de([](int i) {
            return QJsonObject{{"titulo", "Acuerdo " + QString::number(i)}, {"texto", "Acepto."},
                {"aceptado", false}, {"puedeAceptar", false}};
        })}})));
    // A short window, so the centre and schedule overflows it too.
    desdeElMenu(entrada, pagina, QSize(520, 480));
    QTRY_VERIFY(ver(lista));
    QQuickItem *vista = ver(lista);
    // Waits for the content to be laid out, with over 200 to spare so that an arrow's step of 48
    // is not cut short by the end.
    QTRY_VERIFY(vista->property("contentHeight").toReal() - vista->height() > 200);
    QCOMPARE(ventana_->activeFocusItem(), visible(ver(pagina), "tituloPagina"));
    // A long list may move its origin away from zero as it creates items; subtracting originY
    // makes 0 the top for both kinds of area.
    const auto y = [&] { return vista->property("contentY").toReal() - vista->property("originY").toReal(); };
    // The furthest the area scrolls: content of 900 in a view of 400 gives 500.
    const auto maximo = [&] { return vista->property("contentHeight").toReal() - vista->height(); };
    const qreal arriba = y();
    QTest::keyClick(ventana_, Qt::Key_Down);
    QCOMPARE(y(), arriba + 48);
    QTest::keyClick(ventana_, Qt::Key_Up);
    QCOMPARE(y(), arriba);
    QTest::keyClick(ventana_, Qt::Key_PageDown);
    // A page is the view's height less 48, so a strip stays in sight: a view of 400 moves 352.
    QCOMPARE(y(), arriba + vista->height() - 48);
    QTest::keyClick(ventana_, Qt::Key_End);
    // Both sides are read again on each try, because a long list estimates its content height and
    // corrects it as the last items are created.
    QTRY_COMPARE(y(), maximo());
    QTest::keyClick(ventana_, Qt::Key_Home);
    QCOMPARE(y(), 0.0);
    // The keys leave the focus where it was, and Escape still closes the page.
    QCOMPARE(ventana_->activeFocusItem(), visible(ver(pagina), "tituloPagina"));
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QTRY_VERIFY(!ver(pagina));
}

// Runs after each test and each data row, passed or failed, with the application still as the test
// left it, since closing it is left to the next init().
void PaginasEmpleadoTest::cleanup()
{
    app_.revisar();
}

// Creates the Qt application, then the test object, and runs its slots. The .moc include below is
// needed because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(PaginasEmpleadoTest)
#include "paginas_empleado_test.moc"
