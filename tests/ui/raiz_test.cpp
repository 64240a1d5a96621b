#include "app_de_prueba.h"
#include "core/fuente_iconos.h"
#include "core/pin.h"
#include "core/tema.h"
#include "esperar.h"
#include "manejo.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

// The real root QML: which view the gate shows, the page box and the theme.
class RaizTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void init();
    void vistaSegunLoGuardado_data();
    void vistaSegunLoGuardado();
    void cuatrocientosUnoVuelveAEntrar();
    void ventanaAncha_data();
    void ventanaAncha();
    void cambioDeTema();
    void almacenIlegible();
    void fuenteDeIconos();

private:
    AppDePrueba &app_ = AppDePrueba::instalar();
};

void RaizTest::init()
{
    revision::alEmpezar();
    app_.cerrar();
    app_.e.almacen.valores.clear();
    app_.e.almacen.fallar = false;
    app_.e.servicio.limpiar();
}

void RaizTest::vistaSegunLoGuardado_data()
{
    QTest::addColumn<bool>("token");
    QTest::addColumn<bool>("pin");
    QTest::addColumn<QString>("vista");
    QTest::newRow("sin token") << false << false << "loginPage";
    QTest::newRow("sin token con PIN") << false << true << "loginPage";
    QTest::newRow("token") << true << false << "homePage";
    QTest::newRow("token y PIN") << true << true << "pinPage";
}

void RaizTest::vistaSegunLoGuardado()
{
    QFETCH(bool, token);
    QFETCH(bool, pin);
    QFETCH(QString, vista);
    if (token)
        app_.e.almacen.valores.insert({{"token", "tk"}, {"nombre", "Ana López"}, {"empresa", "Demo"}});
    if (pin)
        app_.e.almacen.valores.insert({{"pin_sal", "s"}, {"pin_hash", Pin::hash("1234", "s")}});
    QVERIFY(app_.abrir());
    QVERIFY2(app_.buscar(vista), qPrintable("no se ve " + vista));
    for (const char *otra : {"loginPage", "homePage", "pinPage"})
        if (vista != QLatin1String(otra))
            QVERIFY(!app_.buscar(otra));
}

// Worker A made a PIN and then the service ended the session; worker B signs in on the same
// computer. The sign-in screen says why it shows; B's session opens without A's lock, at once and
// at the next start, and B is offered a PIN of his own.
void RaizTest::cuatrocientosUnoVuelveAEntrar()
{
    app_.e.almacen.valores.insert(
        {{"token", "tk-a"}, {"nombre", "Ana López"}, {"empresa", "Demo"}, {"pin_ofrecido", "1"}});
    QQuickWindow *ventana = app_.abrir();
    QVERIFY(ventana);
    QVERIFY(app_.buscar("homePage"));
    QCOMPARE(esperar(Pin::i().establecer("2580")).terminado, true);
    QVERIFY(Pin::i().activo());

    app_.e.servicio.responder("GET", "/yo", 401, QJsonObject{{"error", "Tu sesión expiró. Inicia sesión de nuevo."}});
    QVERIFY(esperar(Api::i().get("/yo")).errorComo<ApiError>());
    QTRY_VERIFY(app_.buscar("loginPage"));
    QVERIFY(!app_.buscar("homePage"));
    QTRY_COMPARE(manejo::visible(ventana, "mensaje") ? manejo::visible(ventana, "mensaje")->property("text").toString()
                                                     : QString(),
        QString("Tu sesión terminó. Vuelve a entrar."));
    QTRY_VERIFY(!Pin::i().activo());
    QCOMPARE(app_.e.almacen.valores.value("pin_hash"), "");
    QCOMPARE(app_.e.almacen.valores.value("pin_ofrecido"), "");

    // Worker B, of the same employer, whose session the service takes.
    app_.e.servicio.responder("GET", "/yo", ServicioFalso::json({{"data", QJsonObject{{"nombre", "Beto Ruiz"}}}}));
    app_.e.servicio.responder("GET", "/empresa/c-1", ServicioFalso::json({{"data", QJsonObject()}}));
    app_.e.servicio.responder("POST", "/auth/login",
        ServicioFalso::json({{"token", "tk-b"}, {"clienteId", "c-1"},
            {"trabajador", QJsonObject{{"nombre", "Beto Ruiz"}, {"empresa", "Demo"}}}}));
    QVERIFY(manejo::escribir(ventana, manejo::dispuesto(ventana, "correo"), "beto@demo.mx"));
    QVERIFY(manejo::escribir(ventana, manejo::visible(ventana, "password"), "secreta"));
    QTest::keyClick(ventana, Qt::Key_Return);
    QTRY_VERIFY(app_.buscar("homePage"));
    QVERIFY(!app_.buscar("pinPage"));
    QTRY_VERIFY(app_.buscar("ofertaPin") && app_.buscar("ofertaPin")->property("opened").toBool());
    QCOMPARE(app_.e.almacen.valores.value("token"), "tk-b");

    // The next start opens B's session, with no lock in front of it.
    Tema::i().cerrarAviso();
    ventana = app_.abrir();
    QVERIFY(ventana);
    QTRY_VERIFY(app_.buscar("homePage"));
    QVERIFY(!app_.buscar("pinPage"));
}

void RaizTest::ventanaAncha_data()
{
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("pagina");
    QTest::newRow("720 llena") << 720 << 720;
    QTest::newRow("721 limita") << 721 << 560;
    QTest::newRow("1200 limita") << 1200 << 560;
}

void RaizTest::ventanaAncha()
{
    QFETCH(int, ancho);
    QFETCH(int, pagina);
    QQuickWindow *ventana = app_.abrir(QSize(ancho, 800));
    QVERIFY(ventana);
    auto *caja = app_.buscar<QQuickItem>("caja");
    QVERIFY(caja);
    QTRY_COMPARE(qRound(caja->width()), pagina);
    QVERIFY(qAbs(caja->x() - (ancho - pagina) / 2.0) < 1);
    QCOMPARE(caja->clip(), pagina < ancho);
    // The page inside fills the box, not the window.
    QTRY_COMPARE(qRound(app_.buscar<QQuickItem>("loginPage")->width()), pagina);
}

void RaizTest::cambioDeTema()
{
    QQuickWindow *ventana = app_.abrir();
    QVERIFY(ventana);
    QCOMPARE(ventana->color(), Tema::claro().fondo);
    QElapsedTimer reloj;
    reloj.start();
    QSignalSpy pasos(ventana, &QQuickWindow::colorChanged);
    Tema::i().alternarModo();
    QTRY_COMPARE_WITH_TIMEOUT(ventana->color(), Tema::oscuroEstilo().fondo, 1000);
    // Eased, not switched: the page went through colours between the two.
    QVERIFY2(pasos.count() >= 3, qPrintable(QString::number(pasos.count())));
    QVERIFY(reloj.elapsed() >= 180);
    QCOMPARE(app_.e.almacen.valores["tema"], "oscuro");
    ventana->grabWindow().save(QStringLiteral(CAPTURAS "/raiz_oscuro.png"));
    Tema::i().alternarModo();
    QTRY_COMPARE_WITH_TIMEOUT(ventana->color(), Tema::claro().fondo, 1000);
}

void RaizTest::almacenIlegible()
{
    app_.e.almacen.fallar = true;
    QQuickWindow *ventana = app_.abrir();
    QVERIFY2(ventana, "the window shows even when the store cannot be read");
    auto *error = app_.buscar<QQuickItem>("estadoError");
    QVERIFY(error);
    QVERIFY(app_.buscar("estadoErrorTexto")->property("text").toString().contains("almacén"));
    ventana->grabWindow().save(QStringLiteral(CAPTURAS "/raiz_almacen_ilegible.png"));

    app_.e.almacen.fallar = false;
    QMetaObject::invokeMethod(app_.buscar("reintentar"), "clicked");
    QTRY_VERIFY(app_.buscar("loginPage"));
}

// The bundled font is the one the icon views ask for, by the family they name.
void RaizTest::fuenteDeIconos()
{
    QCOMPARE(fuente_iconos::registrar(), "Asistelo Iconos");
}

void RaizTest::cleanup()
{
    app_.revisar();
}

QTEST_MAIN(RaizTest)
#include "raiz_test.moc"
