#include "app_de_prueba.h"
#include "entrar_al_servicio.h"
#include "manejo.h"
#include "platform/memory_store.h"
#include "servicio_demo.h"

#include <QQuickItem>
#include <QTest>

using namespace manejo;

// The signed-in home against the local worker service: the unread badge and the notices of the
// demo workers, a notice read on the service, the password changed through the menu's dialog,
// the sign-out through its question and a sign-in with the new password.
class HomeE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void initTestCase();
    void avisosDeDiego();
    void sinAvisos();
    void cambiarPasswordYSalir();

private:
    QQuickItem *ver(const QString &nombre) { return visible(ventana_, nombre); }
    QString texto(const QString &nombre) { return ver(nombre) ? ver(nombre)->property("text").toString() : "<nada>"; }
    // Signs in through the sign-in screen and lands on the home, past the PIN offer.
    bool entrar(const QString &correo, const QString &password)
    {
        ventana_ = entrarAlServicio(*app_, almacen_, correo, password);
        return ventana_;
    }
    // A card or entry once its list has been laid out.
    QQuickItem *listo(const QString &nombre) { return dispuesto(ventana_, nombre, 100, {}, 10000); }

    ServicioDemo servicio_;
    MemoryStore almacen_;
    std::unique_ptr<Api> api_;
    std::unique_ptr<MotorApp> app_;
    QQuickWindow *ventana_ = nullptr;
};

void HomeE2eTest::initTestCase()
{
    QString error;
    QVERIFY2(servicio_.iniciar(&error), qPrintable(error));
    api_ = std::make_unique<Api>(almacen_, Api::Config{servicio_.host(), servicio_.ca()});
    app_ = std::make_unique<MotorApp>(*api_);
}

void HomeE2eTest::avisosDeDiego()
{
    QVERIFY(entrar("diego.torres@demo.mx", "Asistelo2026"));
    QTRY_COMPARE_WITH_TIMEOUT(texto("insigniaTexto"), QString("12"), 10000);
    QVERIFY(pulsar(ventana_, ver("pestana3")));
    QVERIFY(listo("aviso11"));
    QVERIFY(visible(ver("aviso0"), "nuevo"));
    capturar(ventana_, "e2e_avisos");

    // Read on the service: the badge follows, and the next start still knows it.
    QVERIFY(pulsar(ventana_, listo("aviso0")));
    QTRY_VERIFY_WITH_TIMEOUT(!visible(ver("aviso0"), "nuevo"), 10000);
    QTRY_COMPARE(texto("insigniaTexto"), QString("11"));
    ventana_ = app_->abrir();
    QVERIFY(ventana_);
    QTRY_COMPARE_WITH_TIMEOUT(texto("insigniaTexto"), QString("11"), 10000);
    esperar(Api::i().cerrarSesion());
}

void HomeE2eTest::sinAvisos()
{
    QVERIFY(entrar("elena.vargas@demo.mx", "Asistelo2026"));
    QVERIFY(pulsar(ventana_, ver("pestana3")));
    QTRY_VERIFY_WITH_TIMEOUT(ver("sinAvisos"), 10000);
    QVERIFY(!ver("insignia"));
    capturar(ventana_, "e2e_sin_avisos");
    esperar(Api::i().cerrarSesion());
}

void HomeE2eTest::cambiarPasswordYSalir()
{
    QVERIFY(entrar("diego.torres@demo.mx", "Asistelo2026"));
    QVERIFY(pulsar(ventana_, ver("pestana4")));
    // Focused first, so the menu scrolls it into view.
    QVERIFY(listo("cambiarPassword"));
    ver("cambiarPassword")->forceActiveFocus();
    QVERIFY(pulsar(ventana_, listo("cambiarPassword")));
    // The dialog focuses its first field once it has opened: typing before then would lose a field.
    QTRY_VERIFY(ver("passwordActual") && ver("passwordActual")->hasActiveFocus());
    QVERIFY(escribir(ventana_, ver("passwordActual"), "equivocada1"));
    QVERIFY(escribir(ventana_, ver("passwordNueva"), "Invierno2027"));
    QVERIFY(escribir(ventana_, ver("passwordRepite"), "Invierno2027"));
    QVERIFY(pulsar(ventana_, ver("guardarPassword")));
    // Refused without ending the session: the dialog says why and keeps what was typed.
    QTRY_COMPARE_WITH_TIMEOUT(texto("errorPassword"), QString("La contraseña actual no es correcta."), 10000);
    QVERIFY(Api::i().sesion());
    QCOMPARE(texto("passwordNueva"), "Invierno2027");

    ver("passwordActual")->setProperty("text", QString());
    QVERIFY(escribir(ventana_, ver("passwordActual"), "Asistelo2026"));
    QVERIFY(pulsar(ventana_, ver("guardarPassword")));
    QTRY_COMPARE_WITH_TIMEOUT(texto("mensajeMenuTexto"), QString("Contraseña actualizada"), 10000);

    ver("cerrarSesion")->forceActiveFocus();
    QVERIFY(pulsar(ventana_, ver("cerrarSesion")));
    QTRY_VERIFY(ver("preguntaSalirSi"));
    QTest::qWait(300);
    QVERIFY(pulsar(ventana_, ver("preguntaSalirSi")));
    QTRY_VERIFY_WITH_TIMEOUT(ver("loginPage"), 5000);
    QVERIFY(!Api::i().sesion());

    QVERIFY(entrar("diego.torres@demo.mx", "Invierno2027"));
    esperar(Api::i().cerrarSesion());
}

void HomeE2eTest::init()
{
    revision::alEmpezar();
}

void HomeE2eTest::cleanup()
{
    app_->revisar();
}

QTEST_MAIN(HomeE2eTest)
#include "home_e2e_test.moc"
