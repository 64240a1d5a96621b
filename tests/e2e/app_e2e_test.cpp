/*
 * Drives the app's own window by typing and pressing, as a worker would, while a child process
 * plays the service and a keychain holds the session. The first step starts the service, then
 * builds the Api on the store and service address, and the app on the Api; each test then opens
 * the window again to imitate a new start. The keychain lasts across those starts and across
 * tests, so order matters: the password test must run first, on an empty keychain, and it ends
 * signed out, which the code test needs to find the sign-in screen.
 */
#include "app_de_prueba.h"
#include "main.h"
#include "manejo.h"
#include "platform/keychain_store.h"
#include "servicio_demo.h"

#include <QQuickItem>
#include <QTest>
#include <QUuid>

using namespace manejo;

// The real app against the local worker service, with the session in a real keychain: what a
// worker does on the first day, and what the next start shows.
class AppE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void initTestCase();
    void cleanupTestCase();
    void entrarConPasswordYVolverAAbrir();
    void primeraVezConCodigo();

private:
    QQuickItem *ver(const QString &nombre) { return visible(ventana_, nombre); }
    // True means that both fields were typed and the button pressed, not that the service let the
    // worker in: the caller waits for the home or the error.
    bool entrarCon(const QString &correo, const QString &password);

    // Members are destroyed in reverse order, so the app goes before the Api, and the Api before
    // the store and the service it was built with.
    ServicioDemo servicio_;
    // A service name of its own in the keychain, so runs never see each other's sessions.
    KeychainStore almacen_{QStringLiteral("asistelo-e2e-") + QUuid::createUuid().toString(QUuid::WithoutBraces)};
    std::unique_ptr<Api> api_;
    std::unique_ptr<MotorApp> app_;
    QQuickWindow *ventana_ = nullptr;
};

void AppE2eTest::initTestCase()
{
    QString error;
    QVERIFY2(servicio_.iniciar(&error), qPrintable(error));
    // Only after iniciar() has succeeded is the port known, so host() and ca() are read here and
    // not earlier.
    api_ = std::make_unique<Api>(almacen_, Api::Config{servicio_.host(), servicio_.ca()});
    app_ = std::make_unique<MotorApp>(*api_);
}

void AppE2eTest::cleanupTestCase()
{
    // The app is taken down first, so that it is not running while its stored entries are deleted.
    app_.reset();
    esperar(almacen_.borrar("token"));
    // The service name is random for each run, so entries left here would never be reused and
    // would pile up in the keychain.
    for (const char *clave : {"nombre", "empresa", "clienteId", "tema"})
        esperar(almacen_.borrar(QString::fromLatin1(clave)));
}

bool AppE2eTest::entrarCon(const QString &correo, const QString &password)
{
    return escribir(ventana_, ver("correo"), correo) && escribir(ventana_, ver("password"), password)
        && pulsar(ventana_, ver("entrar"));
}

void AppE2eTest::entrarConPasswordYVolverAAbrir()
{
    ventana_ = app_->abrir();
    QVERIFY(ventana_);
    QVERIFY(ver("loginPage"));
    QVERIFY2(!ver("marca"), "a device that never signed in shows no employer");

    // The capitals in the address are deliberate input: it stays in the field for the second
    // attempt, which succeeds with it.
    QVERIFY(entrarCon("Ana.Lopez@demo.mx", "equivocada1"));
    // The macro evaluates this again and again, also before the message exists, hence the null
    // check on each pass.
    QTRY_COMPARE_WITH_TIMEOUT(ver("mensaje") ? ver("mensaje")->property("text").toString() : QString(),
                              QString("Correo o contraseña incorrectos."), 5000);

    // Emptied so that the right password is not typed onto the rejected one.
    ver("password")->setProperty("text", QString());
    QVERIFY(escribir(ventana_, ver("password"), "Asistelo2026"));
    QVERIFY(pulsar(ventana_, ver("entrar")));
    QTRY_VERIFY_WITH_TIMEOUT(app_->buscar("homePage"), 5000);
    capturar(ventana_, "e2e_inicio");

    // The next start reads the session back from the keychain, read ahead as the app's module
    // has it read while the engine loads the views.
    Entrada::precargar();
    ventana_ = app_->abrir();
    QVERIFY(ventana_);
    QVERIFY(app_->buscar("homePage"));
    QCOMPARE(Api::i().nombreTexto(), "Ana López Hernández");

    // Signed out, the sign-in screen still knows the employer and shows its card.
    esperar(Api::i().cerrarSesion());
    ventana_ = app_->abrir();
    QVERIFY(ventana_);
    QVERIFY(ver("loginPage"));
    QTRY_VERIFY_WITH_TIMEOUT(ver("marca"), 5000);
    QCOMPARE(ver("marcaNombre")->property("text").toString(), "Comercializadora del Bajío");
    capturar(ventana_, "e2e_marca");
}

void AppE2eTest::primeraVezConCodigo()
{
    ventana_ = app_->abrir();
    QVERIFY(ventana_);
    QVERIFY(pulsar(ventana_, ver("primeraVez")));
    QTRY_VERIFY(ver("enviarCodigo"));
    ver("correo")->setProperty("text", QString());
    QVERIFY(escribir(ventana_, ver("correo"), "beatriz.mendoza@demo.mx"));
    // Counted before the press: with 4 lines read so far, the search starts at index 4. Counting
    // afterwards could skip a code that had already been read.
    const qsizetype antes = servicio_.lineasLeidas();
    QVERIFY(pulsar(ventana_, ver("enviarCodigo")));
    // Gives the six digits of the group, or an empty string after 5 seconds, which the size check
    // below turns into a failure.
    const QString codigo = servicio_.esperarLinea(
        QRegularExpression(QStringLiteral("Código para beatriz.mendoza@demo.mx: (\\d{6})")), 5000, antes);
    QVERIFY2(codigo.size() == 6, "the service printed the code");

    QTRY_VERIFY(ver("codigo"));
    QVERIFY(escribir(ventana_, ver("codigo"), codigo));
    QVERIFY(pulsar(ventana_, ver("verificar")));
    QTRY_VERIFY_WITH_TIMEOUT(ver("guardarEntrar"), 5000);

    // Both fields get the same five letters, so the refusal is about length and not about a
    // mismatch.
    QVERIFY(escribir(ventana_, ver("nuevaPassword"), "corta"));
    QVERIFY(escribir(ventana_, ver("repitePassword"), "corta"));
    QVERIFY(pulsar(ventana_, ver("guardarEntrar")));
    QTRY_VERIFY_WITH_TIMEOUT(ver("mensaje") && ver("mensaje")->property("text").toString().contains("8 caracteres"),
                             5000);

    // Without emptying them the fields would hold "cortaNuevaClave9", which is long enough to be
    // accepted, and the later sign-in with "NuevaClave9" would fail.
    for (const char *campo : {"nuevaPassword", "repitePassword"}) {
        ver(QString::fromLatin1(campo))->setProperty("text", QString());
        QVERIFY(escribir(ventana_, ver(QString::fromLatin1(campo)), "NuevaClave9"));
    }
    QVERIFY(pulsar(ventana_, ver("guardarEntrar")));
    QTRY_VERIFY_WITH_TIMEOUT(app_->buscar("homePage"), 5000);

    // The new password works from now on.
    esperar(Api::i().cerrarSesion());
    ventana_ = app_->abrir();
    QVERIFY(ventana_);
    ver("correo")->setProperty("text", QString());
    QVERIFY(entrarCon("beatriz.mendoza@demo.mx", "NuevaClave9"));
    QTRY_VERIFY_WITH_TIMEOUT(app_->buscar("homePage"), 5000);
}

void AppE2eTest::init()
{
    revision::alEmpezar();
}

void AppE2eTest::cleanup()
{
    // Qt Test also runs this after a failed test. app_ exists by then, because a failed
    // initTestCase() keeps the tests from running.
    app_->revisar();
}

QTEST_MAIN(AppE2eTest)
#include "app_e2e_test.moc"
