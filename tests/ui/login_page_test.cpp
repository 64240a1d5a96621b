#include "app_de_prueba.h"
#include "lector.h"
#include "manejo.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QTest>

using namespace manejo;

namespace {

QJsonObject entradaOk()
{
    return {{"token", "tk-1"}, {"clienteId", "c-1"},
        {"trabajador", QJsonObject{{"nombre", "Ana Pérez"}, {"empresa", "Demo SA"}}}};
}

QString logoPng()
{
    QImage imagen(48, 48, QImage::Format_ARGB32);
    imagen.fill(QColor(0x1E, 0x40, 0xAF));
    for (int y = 12; y < 36; ++y)
        for (int x = 12; x < 36; ++x)
            imagen.setPixelColor(x, y, Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace

// The sign-in screen in the real app: what the worker sees at each step, and where each way
// through it ends.
class LoginPageTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void initTestCase() { lector::activar(); }
    void init();
    void entrarConPassword();
    void tecladoYLector();
    void errorEnRojo();
    void codigoYGuardarPassword();
    void codigoYAhoraNo();
    void eleccionDeEmpresa();
    void muchasEmpresas();
    void tarjetaDeMarca();

private:
    QQuickItem *ver(const QString &nombre) { return visible(ventana_, nombre); }
    // What the sign-in sent: the home shell asks for its notices as soon as it shows.
    QList<ServicioFalso::Peticion> deAcceso() const
    {
        QList<ServicioFalso::Peticion> lista = app_.e.servicio.peticiones();
        // Only the sign-in's own calls: the screens behind it load their data once it is done.
        lista.removeIf([](const ServicioFalso::Peticion &p) {
            return !p.ruta.startsWith("/auth/") && p.ruta != "/password" && !p.ruta.startsWith("/empresa/");
        });
        return lista;
    }
    QString texto(const QString &nombre) { return ver(nombre) ? ver(nombre)->property("text").toString() : "<nada>"; }
    QString foco() const
    {
        return ventana_->activeFocusItem() ? ventana_->activeFocusItem()->objectName() : QStringLiteral("<nada>");
    }

    AppDePrueba &app_ = AppDePrueba::instalar();
    QQuickWindow *ventana_ = nullptr;
};

void LoginPageTest::init()
{
    revision::alEmpezar();
    app_.cerrar();
    app_.e.almacen.valores.clear();
    app_.e.servicio.limpiar();
}

void LoginPageTest::entrarConPassword()
{
    // The PIN was offered before on this device: the home shell shows at once.
    app_.e.almacen.valores.insert("pin_ofrecido", "1");
    app_.e.servicio.responder("POST", "/auth/login", ServicioFalso::json(entradaOk(), 200, 1500));
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    QVERIFY(ver("loginPage"));
    QVERIFY(!ver("marca"));
    QVERIFY(!ver("mensaje"));
    QCOMPARE(texto("titulo"), "Entra a tu portal");
    capturar(ventana_, "login_password");

    QVERIFY(escribir(ventana_, ver("correo"), " Ana@Demo.MX"));
    QVERIFY(escribir(ventana_, ver("password"), "clave123"));
    QCOMPARE(ver("password")->property("echoMode").toInt(), 2 /* TextInput.Password */);
    QVERIFY(pulsar(ventana_, ver("verPassword")));
    QTRY_COMPARE(ver("password")->property("echoMode").toInt(), 0);
    QVERIFY(pulsar(ventana_, ver("entrar")));

    // Busy: the main button says so and the other ways out are closed.
    QTRY_VERIFY(ver("entrar")->property("ocupado").toBool());
    QVERIFY(!ver("primeraVez")->isEnabled());
    capturar(ventana_, "login_password_entrando");

    QTRY_VERIFY_WITH_TIMEOUT(app_.buscar("homePage"), 5000);
    QVERIFY(!app_.buscar("loginPage"));
    // The home view takes the keyboard focus, so a screen reader follows the switch.
    auto *inicio = app_.buscar<QQuickItem>("homePage");
    QTRY_VERIFY(ventana_->activeFocusItem() == inicio || inicio->isAncestorOf(ventana_->activeFocusItem()));
    const auto enviada = deAcceso().constLast().json();
    QCOMPARE(enviada, (QJsonObject{{"correo", "ana@demo.mx"}, {"password", "clave123"}}));
    QCOMPARE(app_.e.almacen.valores.value("token"), "tk-1");
}

void LoginPageTest::tecladoYLector()
{
    app_.e.servicio.responder(
        "POST", "/auth/login", ServicioFalso::json({{"error", "Correo o contraseña incorrectos."}}, 401, 1200));
    ventana_ = app_.abrir();
    QVERIFY(ventana_);

    // Every control is named; the focus starts in the e-mail field and Tab goes through the
    // card in reading order, the eye button included, and round again.
    const QList<std::pair<const char *, const char *>> controles{{"correo", "Correo electrónico"},
        {"password", "Contraseña"}, {"verPassword", "Mostrar contraseña"}, {"entrar", "Entrar"},
        {"primeraVez", "Primera vez u olvidé mi contraseña"}};
    for (const auto &[objeto, nombre] : controles)
        QCOMPARE(lector::nombre(ver(objeto)), QString::fromUtf8(nombre));
    QCOMPARE(foco(), "correo");
    for (const char *siguiente : {"password", "verPassword", "entrar", "primeraVez", "correo"}) {
        QTest::keyClick(ventana_, Qt::Key_Tab);
        QCOMPARE(foco(), siguiente);
    }
    QCOMPARE(lector::nombre(ver("nombreProducto")), "Asistelo");

    // The hidden password reaches the reader only as its mask; shown by the eye (Space on it),
    // it reads as shown, and the eye's name says what it does now.
    teclear(ventana_, "ana@demo.mx");
    QTest::keyClick(ventana_, Qt::Key_Tab);
    teclear(ventana_, "clave123");
    QCOMPARE(lector::de(ver("password"))->role(), QAccessible::EditableText);
    QVERIFY(lector::estado(ver("password")).passwordEdit);
    QCOMPARE(lector::texto(ver("password")), QString(8, u'•'));
    QVERIFY(!lector::de(ver("password"))->text(QAccessible::Value).contains("clave"));
    QTest::keyClick(ventana_, Qt::Key_Tab);
    QCOMPARE(foco(), "verPassword");
    QVERIFY(visible(ver("verPassword"), "anilloFoco"));
    capturar(ventana_, "login_foco_ojo");
    QTest::keyClick(ventana_, Qt::Key_Space);
    QTRY_COMPARE(lector::nombre(ver("verPassword")), QString("Ocultar contraseña"));
    QCOMPARE(lector::texto(ver("password")), "clave123");
    QVERIFY(!lector::estado(ver("password")).passwordEdit);
    QVERIFY(lector::presionar(ver("verPassword")));
    QTRY_COMPARE(lector::texto(ver("password")), QString(8, u'•'));
    QCOMPARE(foco(), "verPassword");

    // "Entrar" by the press action: busy, told by its name and a busy indicator, it keeps the
    // focus and takes no second press of any kind.
    QTest::keyClick(ventana_, Qt::Key_Tab);
    QCOMPARE(foco(), "entrar");
    QVERIFY(visible(ver("entrar"), "anilloFoco"));
    capturar(ventana_, "login_foco_entrar");
    lector::Apariciones anuncios(ver("loginPage")->findChild<QQuickItem *>("mensaje"));
    QVERIFY(lector::presionar(ver("entrar")));
    QTRY_VERIFY(ver("entrar")->property("ocupado").toBool());
    QCOMPARE(lector::nombre(ver("entrar")), "Entrando…");
    QVERIFY(lector::estado(ver("indicadorOcupado")).busy);
    QCOMPARE(lector::nombre(ver("indicadorOcupado")), "Entrando…");
    QVERIFY(lector::presionar(ver("entrar")));
    QTest::keyClick(ventana_, Qt::Key_Space);
    QTest::keyClick(ventana_, Qt::Key_Return);
    QVERIFY(pulsar(ventana_, ver("entrar")));
    QCOMPARE(foco(), "entrar");
    QTRY_COMPARE_WITH_TIMEOUT(texto("mensaje"), QString("Correo o contraseña incorrectos."), 5000);
    QCOMPARE(deAcceso().size(), 1);

    // The refusal is announced: a notification, shown once; the same refusal again is
    // announced again. Enter presses "Entrar" too.
    QCOMPARE(lector::de(ver("mensaje"))->role(), QAccessible::Notification);
    QCOMPARE(lector::nombre(ver("mensaje")), "Correo o contraseña incorrectos.");
    QCOMPARE(anuncios.veces(), 1);
    QVERIFY(!ver("indicadorOcupado"));
    QCOMPARE(lector::nombre(ver("entrar")), "Entrar");
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_VERIFY(ver("entrar")->property("ocupado").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!ver("entrar")->property("ocupado").toBool(), 5000);
    QCOMPARE(anuncios.veces(), 2);
    QCOMPARE(deAcceso().size(), 2);

    // "Primera vez…" by Enter: the next step takes the focus in its e-mail field; back by the
    // press action of "Ya tengo contraseña".
    QTest::keyClick(ventana_, Qt::Key_Tab);
    QCOMPARE(foco(), "primeraVez");
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_COMPARE(texto("titulo"), QString("Primera vez u olvidé mi contraseña"));
    QTRY_COMPARE(foco(), QString("correo"));
    QCOMPARE(lector::nombre(ver("enviarCodigo")), "Enviarme el código");
    QVERIFY(lector::presionar(ver("yaTengo")));
    QTRY_COMPARE(texto("titulo"), QString("Entra a tu portal"));
    QTRY_COMPARE(foco(), QString("correo"));
}

void LoginPageTest::errorEnRojo()
{
    app_.e.servicio.encolar(
        "POST", "/auth/login", ServicioFalso::json({{"error", "Correo o contraseña incorrectos."}}, 401, 300));
    app_.e.servicio.encolar("POST", "/auth/login", ServicioFalso::json(entradaOk(), 200, 3000));
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    QVERIFY(escribir(ventana_, ver("correo"), "ana@demo.mx"));
    QVERIFY(escribir(ventana_, ver("password"), "mala"));
    // Enter signs in, and again while the first sign-in runs.
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_VERIFY(ver("entrar")->property("ocupado").toBool());
    QTest::keyClick(ventana_, Qt::Key_Enter);
    QTRY_COMPARE(deAcceso().size(), 2);

    QTRY_COMPARE(texto("mensaje"), QString("Correo o contraseña incorrectos."));
    QCOMPARE(ver("mensaje")->property("color").value<QColor>(), QColor(0xB9, 0x1C, 0x1C));
    capturar(ventana_, "login_password_error");
    // The second answer lets the worker in.
    QTRY_VERIFY_WITH_TIMEOUT(app_.buscar("homePage"), 5000);
}

void LoginPageTest::codigoYGuardarPassword()
{
    app_.e.servicio.responder("POST", "/auth/solicitar", ServicioFalso::json({}, 200, 1500));
    app_.e.servicio.responder("POST", "/auth/verificar", ServicioFalso::json(entradaOk(), 200, 400));
    app_.e.servicio.responder("POST", "/password", ServicioFalso::json({}, 200, 1500));
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    QVERIFY(escribir(ventana_, ver("correo"), "ana@demo.mx"));

    QVERIFY(pulsar(ventana_, ver("primeraVez")));
    QTRY_COMPARE(texto("titulo"), QString("Primera vez u olvidé mi contraseña"));
    // The same e-mail field: the address typed before is still there.
    QCOMPARE(texto("correo"), "ana@demo.mx");
    capturar(ventana_, "login_correo");

    // Enter in each step's field sends it, as its button does.
    ver("correo")->forceActiveFocus();
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_VERIFY(!ver("yaTengo")->isEnabled());
    capturar(ventana_, "login_correo_enviando");
    QTRY_COMPARE_WITH_TIMEOUT(texto("titulo"), QString("Código de 6 dígitos"), 5000);
    QCOMPARE(texto("mensaje"), "Te enviamos un código.");
    QCOMPARE(ver("mensaje")->property("color").value<QColor>(), QColor(0x15, 0x80, 0x3D));

    QCOMPARE(lector::nombre(ver("codigo")), "Código de 6 dígitos");
    // The hint's row of dots is not read out as the field's description.
    QCOMPARE(lector::de(ver("codigo"))->text(QAccessible::Description), "");
    QCOMPARE(foco(), "codigo");
    QVERIFY(escribir(ventana_, ver("codigo"), "12345678"));
    // At most 6 characters.
    QCOMPARE(texto("codigo"), "123456");
    capturar(ventana_, "login_codigo");

    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(texto("titulo"), QString("Crea tu contraseña"), 5000);
    QVERIFY(!app_.buscar("homePage"));
    capturar(ventana_, "login_nueva");

    QVERIFY(escribir(ventana_, ver("nuevaPassword"), "nueva1234"));
    QVERIFY(escribir(ventana_, ver("repitePassword"), "nueva1235"));
    // Named, and hidden from screen readers as from the eye until the eye shows them.
    for (const char *campo : {"nuevaPassword", "repitePassword"})
        QCOMPARE(lector::texto(ver(QString::fromLatin1(campo))), QString(9, u'•'));
    QCOMPARE(lector::nombre(ver("nuevaPassword")), "Nueva contraseña");
    QCOMPARE(lector::nombre(ver("repitePassword")), "Repítela");
    // The two eyes, whose tooltips read alike, have names of their own.
    QCOMPARE(lector::nombre(ver("verNueva")), "Mostrar contraseña nueva");
    QCOMPARE(lector::nombre(ver("verRepite")), "Mostrar contraseña repetida");
    // One eye shows both fields.
    QVERIFY(pulsar(ventana_, ver("verNueva")));
    QTRY_COMPARE(ver("repitePassword")->property("echoMode").toInt(), 0);
    QCOMPARE(lector::nombre(ver("verRepite")), "Ocultar contraseña repetida");
    QCOMPARE(lector::texto(ver("repitePassword")), "nueva1235");
    ver("repitePassword")->forceActiveFocus();
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_COMPARE(texto("mensaje"), QString("Las contraseñas no coinciden."));
    capturar(ventana_, "login_nueva_no_coinciden");

    ver("repitePassword")->forceActiveFocus();
    QTest::keyClick(ventana_, Qt::Key_Backspace);
    teclear(ventana_, "4");
    QVERIFY(pulsar(ventana_, ver("guardarEntrar")));
    QTRY_VERIFY(!ver("ahoraNo")->isEnabled());
    capturar(ventana_, "login_nueva_guardando");
    QTRY_VERIFY_WITH_TIMEOUT(app_.buscar("homePage"), 5000);
    QCOMPARE(deAcceso().constLast().json(), (QJsonObject{{"password", "nueva1234"}}));
}

void LoginPageTest::codigoYAhoraNo()
{
    app_.e.servicio.responder("POST", "/auth/solicitar", ServicioFalso::json({{"mensaje", "Código enviado."}}));
    app_.e.servicio.responder("POST", "/auth/verificar", ServicioFalso::json(entradaOk()));
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    QVERIFY(pulsar(ventana_, ver("primeraVez")));
    QTRY_VERIFY(ver("enviarCodigo"));
    QVERIFY(escribir(ventana_, ver("correo"), "ana@demo.mx"));
    QVERIFY(pulsar(ventana_, ver("enviarCodigo")));
    QTRY_VERIFY_WITH_TIMEOUT(ver("codigo"), 5000);
    QVERIFY(escribir(ventana_, ver("codigo"), "654321"));
    QVERIFY(pulsar(ventana_, ver("verificar")));
    QTRY_VERIFY_WITH_TIMEOUT(ver("ahoraNo") && ver("ahoraNo")->isEnabled(), 5000);
    const auto antes = deAcceso().size();
    QVERIFY(pulsar(ventana_, ver("ahoraNo")));
    QTRY_VERIFY(app_.buscar("homePage"));
    QCOMPARE(deAcceso().size(), antes);
    QCOMPARE(app_.e.almacen.valores.value("token"), "tk-1");
}

void LoginPageTest::eleccionDeEmpresa()
{
    const QJsonArray opciones{QJsonObject{{"empresa", "Tienda Norte"}, {"empleadoId", 41}},
        QJsonObject{{"empresa", "Comercial del Sur"}, {"empleadoId", 42}}};
    app_.e.servicio.encolar(
        "POST", "/auth/login", ServicioFalso::json({{"requiereEleccion", true}, {"opciones", opciones}}));
    app_.e.servicio.responder("POST", "/auth/login", ServicioFalso::json(entradaOk()));
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    QVERIFY(escribir(ventana_, ver("correo"), "ana@demo.mx"));
    QVERIFY(escribir(ventana_, ver("password"), "clave123"));
    QVERIFY(pulsar(ventana_, ver("entrar")));

    // Made when first asked for.
    QTRY_VERIFY_WITH_TIMEOUT(app_.buscar("elegirEmpresa"), 5000);
    auto *dialogo = app_.buscar("elegirEmpresa");
    QTRY_VERIFY_WITH_TIMEOUT(dialogo->property("opened").toBool(), 5000);
    QCOMPARE(dialogo->property("title").toString(), "¿En qué empresa trabajas?");
    QCOMPARE(ver("opcion0")->property("text").toString(), "Tienda Norte");
    QCOMPARE(ver("opcion1")->property("text").toString(), "Comercial del Sur");
    capturar(ventana_, "login_elegir_empresa");

    // Escape dismisses: nothing is sent, the buttons come back.
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QTRY_VERIFY(!dialogo->property("visible").toBool());
    QTRY_VERIFY(!ver("entrar")->property("ocupado").toBool());
    QCOMPARE(deAcceso().size(), 1);
    QVERIFY(!ver("mensaje"));

    // By keyboard: the focus starts on the first option, the arrows move it, Space chooses.
    // An arrow pressed while the dialog is still coming in counts once it is open.
    app_.e.servicio.encolar(
        "POST", "/auth/login", ServicioFalso::json({{"requiereEleccion", true}, {"opciones", opciones}}));
    QVERIFY(pulsar(ventana_, ver("entrar")));
    QTRY_COMPARE_WITH_TIMEOUT(foco(), QString("opcion0"), 5000);
    const bool yaAbierto = dialogo->property("opened").toBool();
    QCOMPARE(lector::nombre(ver("opcion0")), "Tienda Norte");
    QTest::keyClick(ventana_, Qt::Key_Down);
    QTRY_VERIFY_WITH_TIMEOUT(dialogo->property("opened").toBool(), 5000);
    if (yaAbierto)
        qWarning("the dialog was open before the arrow: its coming in was not tried");
    QCOMPARE(foco(), "opcion1");
    QVERIFY(visible(ver("opcion1"), "anilloFoco"));
    QTest::keyClick(ventana_, Qt::Key_Up);
    QCOMPARE(foco(), "opcion0");
    QTest::keyClick(ventana_, Qt::Key_Down);
    QTest::keyClick(ventana_, Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(app_.buscar("homePage"), 5000);
    QCOMPARE(deAcceso().constLast().json().value("empleadoId"), "42");
    // The focus goes on to the home's first control, not to the page as a whole.
    QTRY_VERIFY(lector::foco(ventana_) && lector::foco(ventana_) != app_.buscar("homePage"));
    QCOMPARE(lector::de(lector::foco(ventana_))->role(), QAccessible::Button);
    QVERIFY(qobject_cast<QQuickItem *>(app_.buscar("homePage"))->isAncestorOf(ventana_->activeFocusItem()));

    // By the press action of a screen reader, signed out again.
    app_.e.almacen.valores.clear();
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    app_.e.servicio.encolar(
        "POST", "/auth/login", ServicioFalso::json({{"requiereEleccion", true}, {"opciones", opciones}}));
    QVERIFY(lector::presionar(ver("entrar")));
    QTRY_VERIFY_WITH_TIMEOUT(
        app_.buscar("elegirEmpresa") && app_.buscar("elegirEmpresa")->property("opened").toBool(), 5000);
    QVERIFY(lector::presionar(ver("opcion0")));
    QTRY_VERIFY_WITH_TIMEOUT(app_.buscar("homePage"), 5000);
    QCOMPARE(deAcceso().constLast().json().value("empleadoId"), "41");
}

void LoginPageTest::muchasEmpresas()
{
    QJsonArray opciones;
    for (int i = 0; i < 40; ++i)
        opciones.append(QJsonObject{{"empresa", QStringLiteral("Empresa %1").arg(i + 1)}, {"empleadoId", 100 + i}});
    app_.e.servicio.encolar(
        "POST", "/auth/login", ServicioFalso::json({{"requiereEleccion", true}, {"opciones", opciones}}));
    app_.e.servicio.responder("POST", "/auth/login", ServicioFalso::json(entradaOk()));
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    QVERIFY(pulsar(ventana_, ver("entrar")));
    QTRY_VERIFY_WITH_TIMEOUT(app_.buscar("elegirEmpresa"), 5000);
    auto *dialogo = app_.buscar("elegirEmpresa");
    QTRY_VERIFY_WITH_TIMEOUT(dialogo->property("opened").toBool(), 5000);

    // The dialog stays within the window; its list scrolls.
    const double y = dialogo->property("y").toDouble();
    const double alto = dialogo->property("height").toDouble();
    QVERIFY2(y >= 0 && y + alto <= ventana_->height(), qPrintable(QStringLiteral("%1 + %2").arg(y).arg(alto)));
    capturar(ventana_, "login_muchas_empresas");

    // Tab reaches the last option, scrolled into sight; Enter chooses it.
    for (int i = 1; i < 40; ++i)
        QTest::keyClick(ventana_, Qt::Key_Tab);
    QTRY_COMPARE(foco(), QString("opcion39"));
    auto *lista = ver("opciones");
    auto *ultima = ver("opcion39");
    QVERIFY(lista && ultima);
    QTRY_VERIFY(ultima->mapToItem(lista, QPointF(0, ultima->height())).y() <= lista->height() + 0.5);
    QVERIFY(ultima->mapToItem(lista, QPointF(0, 0)).y() >= -0.5);
    capturar(ventana_, "login_muchas_empresas_ultima");
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(app_.buscar("homePage"), 5000);
    QCOMPARE(deAcceso().constLast().json().value("empleadoId"), "139");
}

void LoginPageTest::tarjetaDeMarca()
{
    app_.e.almacen.valores.insert("clienteId", "c-1");
    app_.e.servicio.responder("GET", "/empresa/c-1",
        ServicioFalso::json({{"data", QJsonObject{{"nombre", "Comercial del Sur"}, {"logo", logoPng()}}}}));
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    QTRY_VERIFY_WITH_TIMEOUT(ver("marca"), 5000);
    QCOMPARE(texto("marcaNombre"), "Comercial del Sur");
    QTRY_VERIFY(ver("marcaLogo"));
    QCOMPARE(lector::nombre(ver("marcaLogo")), "Logo de la empresa");
    QCOMPARE(lector::de(ver("marcaLogo"))->text(QAccessible::Description), "Comercial del Sur");
    capturar(ventana_, "login_marca");
}

void LoginPageTest::cleanup()
{
    app_.revisar();
}

QTEST_MAIN(LoginPageTest)
#include "login_page_test.moc"
