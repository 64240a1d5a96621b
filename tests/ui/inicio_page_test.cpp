/*
 * Runs the app in process against scripted service answers, drives it by taps, keys and
 * accessibility actions, and checks what the window then holds. A test sets its answers first and
 * opens the window after, because the page sends its requests as it loads; from there the checks
 * wait on object names while the event loop delivers the answers. The app, its storage, its
 * service and the recorder of opened links are shared by the tests, so they are emptied before
 * each one. An answer that changes half way is replaced before the tap that asks for it again.
 */
#include "app_de_prueba.h"
#include "lector.h"
#include "manejo.h"
#include "platform/lanzador.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QQuickItem>
#include <QTcpServer>
#include <QTest>

using namespace manejo;

namespace {

QJsonObject data(const QJsonValue &d)
{
    return QJsonObject{{"data", d}};
}

// One object per state, in the order given and with repeats kept, since the counters count them.
// An empty list gives an empty array, which must show as "0" and not as missing data.
QJsonArray solicitudes(std::initializer_list<const char *> estados)
{
    QJsonArray r;
    for (const char *e : estados)
        r.append(QJsonObject{{"estado", e}});
    return r;
}

QString foto()
{
    QImage imagen(120, 160, QImage::Format_RGB32);
    imagen.fill(QColor(0x4A, 0x7B, 0x9D));
    QByteArray png;
    // The buffer writes straight into png, so the encoded bytes are there as soon as save()
    // returns.
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    imagen.save(&b, "PNG");
    return "data:image/png;base64," + QString::fromLatin1(png.toBase64());
}

// The company differs from the "Demo SA" that init() stores, so a check on it tells the service's
// answer from the stored one. The phone carries punctuation that the links must drop.
const QJsonObject kPerfil{{"nombre", "Ana López Hernández"}, {"puesto", "Auxiliar administrativa"},
    {"empresa", "Comercializadora del Bajío"}, {"empresaRfc", "CBA190312AB1"}, {"numEmpleado", "A-0142"},
    {"nss", "12345678901"},
    {"contactoEmpresa", QJsonObject{{"telefono", "(477) 123-4567"}, {"correo", "rh@bajio.mx"}}}};

} // namespace

// The dashboard tab in the real app: filling in as its requests answer, the tiles and cards that
// switch tabs or open the ID card, the support sheet's buttons, the load error, and the controls
// by keyboard and screen reader.
class InicioPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once, then init() and cleanup() around each test; the tests run
    // in the order declared here.
    void cleanup();
    void initTestCase();
    void init();
    void seLlenaAlResponder();
    void mosaicosYTarjetas();
    void hojaDeSoporte();
    void soporteSinContacto();
    void errorYReintentar();
    void tecladoYLectorDePantalla();
    void textoDelServicioNoEsMarcado();

private:
    // The tests read a null result as "not on screen", so !ver(...) checks absence.
    QQuickItem *ver(const QString &nombre) { return visible(ventana_, nombre); }
    // The placeholder makes a missing item fail the comparison with a readable text instead of a
    // null dereference.
    QString texto(QQuickItem *item) { return item ? item->property("text").toString() : "<nada>"; }
    QString texto(const QString &nombre) { return texto(ver(nombre)); }
    // Looked up inside the counter, because the counters share the part names "nota" and "cifra".
    QString nota(const QString &contador) { return texto(visible(ver(contador), "nota")); }
    QString cifra(const QString &contador) { return texto(visible(ver(contador), "cifra")); }
    void quieto()
    {
        // A tap during a page change could miss its target. Without a stack there is nothing to
        // wait for.
        if (QObject *pila = app_.buscar("pila"))
            QTRY_VERIFY(!pila->property("busy").toBool());
    }
    // Laid out, scrolled into view as the keyboard does it, then tapped.
    bool tocar(const QString &nombre)
    {
        quieto();
        QQuickItem *item = dispuesto(ventana_, nombre, 40);
        if (!item)
            return false;
        item->forceActiveFocus();
        // Taking the focus may scroll the page; the wait lets the item come to rest before it is
        // tapped.
        QTest::qWait(50);
        return pulsar(ventana_, item);
    }
    // The tab index: 0 is the dashboard. The app must be open, as the result of the search is used
    // unchecked.
    int actual() { return app_.buscar("pestanas")->property("currentIndex").toInt(); }
    // A successful answer for the dashboard's requests. Tests call this first and then set single
    // routes again, counting on the later answer to replace the earlier one.
    void responderTodo(int retrasoMs = 0)
    {
        const auto r = [retrasoMs](const QJsonObject &o) { return ServicioFalso::json(o, 200, retrasoMs); };
        auto &s = app_.e.servicio;
        s.responder("GET", "/yo", r(data(kPerfil)));
        s.responder("GET", "/foto", r(data(foto())));
        // Only "solicitada" counts as pending: two of these three, so the counter reads 2. The
        // single "aprobada" of the corrections gives 0.
        s.responder("GET", "/permisos", r(data(solicitudes({"solicitada", "aprobada", "solicitada"}))));
        s.responder("GET", "/correcciones", r(data(solicitudes({"aprobada"}))));
        // Unlike the two lists above, this one lies a level deeper, under "solicitudes".
        s.responder("GET", "/vacaciones", r(data(QJsonObject{{"solicitudes", solicitudes({"solicitada"})}})));
        s.responder("GET", "/comunicados",
            r(data(QJsonArray{QJsonObject{{"id", 1}, {"tipo", "evento"}, {"titulo", "Posada de fin de año"},
                {"cuerpo",
                    "Te esperamos el viernes 18 a las 19:00 en el salón Los Arcos. Habrá cena, música "
                    "y rifa de regalos para todo el equipo. Confirma tu asistencia con Recursos "
                    "Humanos antes del miércoles. Puedes llevar a un acompañante. Se pide puntualidad "
                    "y vestimenta formal. Habrá transporte de regreso desde la sucursal centro."},
                {"leido", false}}})));
    }
    void abrir()
    {
        // Waits only for the page, not for its data, so that a test can look at the loading or
        // error state. A failed check here leaves this helper, not the test that called it.
        ventana_ = app_.abrir();
        QVERIFY(ventana_);
        QTRY_VERIFY(ver("inicioPage"));
    }

    // Set up when the test object is built, which QTEST_MAIN does after the application object and
    // before initTestCase().
    AppDePrueba &app_ = AppDePrueba::instalar();
    LanzadorGrabador lanzador_;
    QQuickWindow *ventana_ = nullptr;
};

void InicioPageTest::initTestCase()
{
    lector::activar();
    // The launcher gets a pointer to a member, which lives as long as the test object and so
    // through every test.
    Lanzador::instalar(&lanzador_);
}

void InicioPageTest::init()
{
    revision::alEmpezar();
    // Closed before the storage and the answers are emptied, so that no view of the last test is
    // still using them.
    app_.cerrar();
    app_.e.almacen.valores.clear();
    app_.e.servicio.limpiar();
    lanzador_.abiertas.clear();
    // With a token the app starts signed in, and with the PIN already offered nothing comes before
    // the home shell.
    app_.e.almacen.valores.insert(
        {{"token", "tk"}, {"nombre", "Ana López Hernández"}, {"empresa", "Demo SA"}, {"pin_ofrecido", "1"}});
}

void InicioPageTest::seLlenaAlResponder()
{
    // Each answer takes a while: first the spinner, then the dashboard with counters loading.
    responderTodo(300);
    // The profile takes 1000 ms and the photo 1500, against 300 for the rest, which keeps the
    // spinner and then the initials on screen long enough to check.
    app_.e.servicio.responder("GET", "/yo", ServicioFalso::json(data(kPerfil), 200, 1000));
    app_.e.servicio.responder("GET", "/foto", ServicioFalso::json(data(foto()), 200, 1500));
    abrir();
    QVERIFY(ver("cargandoInicio"));
    capturar(ventana_, "inicio_cargando");
    QTRY_VERIFY(ver("panelInicio"));
    // The initials until the photo is in.
    QCOMPARE(texto(visible(ver("avatarInicio"), "iniciales")), "AL");
    QCOMPARE(texto("nombreInicio"), "Ana López Hernández");
    QCOMPARE(texto("empresaInicio"), "Comercializadora del Bajío");
    QVERIFY(ver("puestoInicio"));
    // Counters asked for together with the profile would be in 700 ms before the panel, so this
    // needs their requests to end after it shows.
    QCOMPARE(nota("contadorPermisos"), "Cargando…");
    QCOMPARE(cifra("contadorPermisos"), "—");
    QVERIFY(!ver("reintentarContadores"));
    QVERIFY(!ver("ultimoAviso"));
    capturar(ventana_, "inicio_contando");

    QTRY_COMPARE(cifra("contadorPermisos"), "2");
    QCOMPARE(nota("contadorPermisos"), "En proceso");
    QCOMPARE(visible(ver("contadorPermisos"), "cifra")->property("color").value<QColor>(), QColor(0xB4, 0x53, 0x09));
    QTRY_VERIFY(ver("ultimoAviso"));
    QCOMPARE(cifra("contadorCorrecciones"), "0");
    QCOMPARE(nota("contadorCorrecciones"), "Sin pendientes");
    QCOMPARE(cifra("contadorVacaciones"), "1");
    QTRY_VERIFY(visible(ver("avatarInicio"), "foto"));
    QCOMPARE(visible(ver("ultimoAviso"), "tipoAviso")->property("nombre").toString(), "event");
    // The body is cut to four lines.
    QTRY_VERIFY(visible(ver("ultimoAviso"), "cuerpoAviso")->property("truncated").toBool());
    QVERIFY(!ver("reintentarContadores"));
    capturar(ventana_, "inicio_panel");
}

void InicioPageTest::mosaicosYTarjetas()
{
    responderTodo();
    abrir();
    QTRY_VERIFY(ver("ultimoAviso"));
    QVERIFY(tocar("tarjetaChecar"));
    QTRY_COMPARE(actual(), 1);
    QVERIFY(tocar("pestana0"));
    QVERIFY(tocar("mosaicoSolicitudes"));
    QTRY_COMPARE(actual(), 2);
    QVERIFY(tocar("pestana0"));
    // Going back to tab 0 first matters: the tile above also leads to tab 2, and the check would
    // otherwise pass without this tap.
    QVERIFY(tocar("verTodas"));
    QTRY_COMPARE(actual(), 2);
    QVERIFY(tocar("pestana0"));
    QVERIFY(tocar("ultimoAviso"));
    QTRY_COMPARE(actual(), 3);
    QVERIFY(tocar("pestana0"));
    // The vacations page opens over the shell and closes back to the dashboard.
    QVERIFY(tocar("mosaicoVacaciones"));
    QTRY_VERIFY(ver("vacacionesPage"));
    QVERIFY(tocar("volver"));
    QTRY_VERIFY(!ver("vacacionesPage"));
    quieto();

    // The ID card opens over the shell and closes back to the dashboard.
    QVERIFY(tocar("mosaicoCredencial"));
    QTRY_VERIFY(ver("credencialPage"));
    QTRY_VERIFY(ver("listaCredencial"));
    QVERIFY(tocar("volver"));
    QTRY_VERIFY(!ver("credencialPage"));
    // The page can be gone before the stack is idle, and the checks below do not retry.
    quieto();
    QVERIFY(ver("panelInicio"));
    // The focus went back to the tile that opened it.
    QCOMPARE(ventana_->activeFocusItem(), ver("mosaicoCredencial"));
}

void InicioPageTest::hojaDeSoporte()
{
    responderTodo();
    abrir();
    QTRY_VERIFY(ver("ultimoAviso"));
    QVERIFY(tocar("mosaicoSoporte"));
    // A popup's "opened" turns true only when its entrance is over; "visible", checked at the end,
    // turns false only after its exit.
    QTRY_VERIFY(app_.buscar("hojaSoporte")->property("opened").toBool());
    // A dialog named by its title.
    QObject *contenido = app_.buscar("hojaSoporte")->property("contentItem").value<QObject *>();
    // The content item is asked because a popup is not itself an item.
    QCOMPARE(lector::de(contenido)->role(), QAccessible::Dialog);
    QCOMPARE(lector::nombre(contenido), "Soporte de tu empresa");
    QCOMPARE(texto("textoSoporte"),
        "¿Dudas con tu checado, tus recibos o tus vacaciones? Contacta a quien administra "
        "tu nómina en Comercializadora del Bajío.");
    QVERIFY(!ver("sinContacto"));
    QCOMPARE(texto("correo"), "rh@bajio.mx");
    capturar(ventana_, "inicio_soporte");
    // The sheet stays open after each button.
    QVERIFY(pulsar(ventana_, ver("llamar")));
    QVERIFY(pulsar(ventana_, ver("whatsapp")));
    QVERIFY(pulsar(ventana_, ver("correo")));
    // "(477) 123-4567" is cut to its digits, 4771234567, for the call; the WhatsApp link puts 52
    // before them.
    QCOMPARE(lanzador_.abiertas,
        (QList<QUrl>{QUrl("tel:4771234567"), QUrl("https://wa.me/524771234567"), QUrl("mailto:rh@bajio.mx")}));
    QVERIFY(app_.buscar("hojaSoporte")->property("opened").toBool());
    // By screen reader too.
    QVERIFY(lector::presionar(ver("llamar")));
    // Three taps and one press action.
    QCOMPARE(lanzador_.abiertas.size(), 4);
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QTRY_VERIFY(!app_.buscar("hojaSoporte")->property("visible").toBool());
}

void InicioPageTest::soporteSinContacto()
{
    responderTodo();
    // Only a name: no position, company or contact, so the parts that show them must stay away.
    app_.e.servicio.responder("GET", "/yo", ServicioFalso::json(data(QJsonObject{{"nombre", "Elena Vargas Ríos"}})));
    // Counters that fail: "No disponible" and the counters' retry.
    app_.e.servicio.responder("GET", "/permisos", 500, QJsonObject());
    app_.e.servicio.responder("GET", "/comunicados", ServicioFalso::json(data(QJsonArray())));
    abrir();
    QTRY_VERIFY(ver("reintentarContadores"));
    QCOMPARE(nota("contadorPermisos"), "No disponible");
    QVERIFY(!ver("puestoInicio"));
    QVERIFY(!ver("ultimoAviso"));
    capturar(ventana_, "inicio_sin_datos");
    app_.e.servicio.responder("GET", "/permisos", ServicioFalso::json(data(solicitudes({}))));
    QVERIFY(tocar("reintentarContadores"));
    QTRY_COMPARE(cifra("contadorPermisos"), "0");
    QTRY_VERIFY(!ver("reintentarContadores"));

    QVERIFY(tocar("mosaicoSoporte"));
    QTRY_VERIFY(app_.buscar("hojaSoporte")->property("opened").toBool());
    QVERIFY(ver("sinContacto"));
    QVERIFY(!ver("llamar") && !ver("whatsapp") && !ver("correo"));
    // The text falls back to "tu empresa" and does not take the stored "Demo SA".
    QVERIFY(texto("textoSoporte").endsWith("nómina en tu empresa."));
    capturar(ventana_, "inicio_soporte_sin_contacto");
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QTRY_VERIFY(!app_.buscar("hojaSoporte")->property("visible").toBool());
}

void InicioPageTest::errorYReintentar()
{
    responderTodo();
    app_.e.servicio.responder("GET", "/yo", 503, QJsonObject{{"error", "El servicio está en mantenimiento."}});
    abrir();
    QTRY_VERIFY(ver("estadoError"));
    QCOMPARE(texto("estadoErrorTexto"), "El servicio está en mantenimiento.");
    capturar(ventana_, "inicio_error");
    // The 200 ms keep the spinner up long enough for the polling check to see it.
    app_.e.servicio.responder("GET", "/yo", ServicioFalso::json(data(kPerfil), 200, 200));
    QVERIFY(tocar("reintentar"));
    QTRY_VERIFY(ver("cargandoInicio"));
    QTRY_VERIFY(ver("panelInicio"));
}

void InicioPageTest::tecladoYLectorDePantalla()
{
    responderTodo();
    abrir();
    QTRY_VERIFY(ver("ultimoAviso"));
    // Named for a screen reader, tile subtitles as descriptions.
    QCOMPARE(lector::nombre(ver("tarjetaChecar")), "Registrar entrada / salida");
    QCOMPARE(lector::de(ver("mosaicoCredencial"))->text(QAccessible::Description), "Mi gafete digital");
    QCOMPARE(lector::nombre(ver("ultimoAviso")), "Posada de fin de año");
    QCOMPARE(lector::nombre(ver("contadorPermisos")), "Permisos: 2, En proceso");
    QCOMPARE(lector::nombre(ver("tarjetaPerfil")), "Hola, Ana López Hernández");
    // Tab walks the controls in order; Enter and the press action use them.
    ver("tarjetaChecar")->forceActiveFocus();
    QStringList orden;
    // Seven steps from the check-in card: four tiles, the link, the notice and the first tab
    // button. The counters and the profile card are no Tab stops.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(ventana_, Qt::Key_Tab);
        orden << ventana_->activeFocusItem()->objectName();
    }
    QCOMPARE(orden,
        (QStringList{"mosaicoVacaciones", "mosaicoSolicitudes", "mosaicoCredencial", "mosaicoSoporte", "verTodas",
            "ultimoAviso", "pestana0"}));
    ver("mosaicoSolicitudes")->forceActiveFocus();
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_COMPARE(actual(), 2);
    QVERIFY(tocar("pestana0"));
    // A shortcut's page starts at its title, a heading named as the page is.
    ver("mosaicoCredencial")->forceActiveFocus();
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_VERIFY(ver("credencialPage"));
    QTRY_COMPARE(ventana_->activeFocusItem(), ver("tituloPagina"));
    // The focus as a screen reader is told it, which may be an accessible parent of the focused
    // item.
    QCOMPARE(lector::de(lector::foco(ventana_))->role(), QAccessible::Heading);
    QCOMPARE(lector::nombre(lector::foco(ventana_)), "Mi credencial");
    QCOMPARE(lector::nombre(ver("credencialPage")), "Mi credencial");
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QTRY_VERIFY(!ver("credencialPage"));
    QTRY_COMPARE(ventana_->activeFocusItem(), ver("mosaicoCredencial"));
    QVERIFY(lector::presionar(ver("tarjetaChecar")));
    QTRY_COMPARE(actual(), 1);
}

// Texts from the service are text: markup in a name, a notice or an error shows as it came, and
// nothing that it names is fetched.
void InicioPageTest::textoDelServicioNoEsMarcado()
{
    QTcpServer escucha;
    QVERIFY(escucha.listen(QHostAddress::LocalHost));
    int pedidas = 0;
    // Counts connections and answers none; an image fetched from the markup would have to connect
    // here.
    connect(&escucha, &QTcpServer::newConnection, this, [&] { ++pedidas; });
    const QString img = QStringLiteral("<img src=\"http://127.0.0.1:%1/x.png\"><b>").arg(escucha.serverPort());
    responderTodo();
    // A copy, so the other tests keep the plain name.
    QJsonObject perfil = kPerfil;
    perfil["nombre"] = img + "Ana";
    app_.e.servicio.responder("GET", "/yo", ServicioFalso::json(data(perfil)));
    app_.e.servicio.responder("GET", "/comunicados",
        ServicioFalso::json(data(QJsonArray{QJsonObject{{"id", 1}, {"titulo", img + "Posada"}, {"cuerpo", img}}})));
    abrir();
    QTRY_VERIFY(ver("ultimoAviso"));
    // A QML Text returns its string as set, however it is drawn, so these comparisons show that
    // nothing was stripped; the connection count below shows that no image was loaded.
    QCOMPARE(texto("nombreInicio"), img + "Ana");
    QCOMPARE(texto(visible(ver("ultimoAviso"), "tituloAviso")), img + "Posada");
    QCOMPARE(texto(visible(ver("ultimoAviso"), "cuerpoAviso")), img);

    // A new window asks for the profile again and gets the error this time.
    app_.cerrar();
    app_.e.servicio.responder("GET", "/yo", ServicioFalso::json({{"error", img}}, 400));
    abrir();
    QTRY_VERIFY(ver("estadoErrorTexto"));
    QCOMPARE(texto("estadoErrorTexto"), img);
    // Runs the event loop so that a late connection is still counted. The count covers both
    // openings.
    QTest::qWait(300);
    QCOMPARE(pedidas, 0);
}

void InicioPageTest::cleanup()
{
    app_.revisar();
}

// The class is declared in this source file, so the generated meta-object code has to be included
// after it, or the test does not link.
QTEST_MAIN(InicioPageTest)
#include "inicio_page_test.moc"
