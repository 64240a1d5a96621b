#include "core/pin.h"
#include "entorno.h"
#include "esperar.h"
#include "raiz_state.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Reloj = std::chrono::system_clock;

namespace {

// A session and PIN as stored, then loaded the way the entry does.
struct Puesta
{
    explicit Puesta(bool token, bool pin)
    {
        if (token)
            esperar(e.api.guardarSesion("tk", "Ana", "Demo"));
        if (pin)
            esperar(this->pin.establecer("1234"));
    }
    Entorno e;
    Pin pin{e.api};
};

} // namespace

class RaizStateTest : public QObject
{
    Q_OBJECT

private slots:
    void vistaAlIniciar_data();
    void vistaAlIniciar();
    void callbacksDeLasVistas();
    void cuatrocientosUnoVuelveAEntrar();
    void entrarBorraElPinAjeno();
    void nuncaHomeSinSesion();
    void bloqueoPorPausa_data();
    void bloqueoPorPausa();
    void ultimaPausaNuncaSeBorra();
    void usarPassword();
    void gateDesaparecidoNoSeToca();
};

void RaizStateTest::vistaAlIniciar_data()
{
    QTest::addColumn<bool>("token");
    QTest::addColumn<bool>("pin");
    QTest::addColumn<QString>("vista");
    QTest::newRow("nada") << false << false << "login";
    QTest::newRow("sólo PIN") << false << true << "login";
    QTest::newRow("sesión") << true << false << "home";
    QTest::newRow("sesión y PIN") << true << true << "pin";
}

void RaizStateTest::vistaAlIniciar()
{
    QFETCH(bool, token);
    QFETCH(bool, pin);
    QFETCH(QString, vista);
    Puesta p(token, pin);
    RaizState raiz(p.e.api, p.pin);
    QCOMPARE(raiz.vista(), vista);
}

void RaizStateTest::callbacksDeLasVistas()
{
    Puesta p(true, true);
    RaizState raiz(p.e.api, p.pin);
    QSignalSpy cambios(&raiz, &RaizState::vistaChanged);
    raiz.listo();
    QCOMPARE(raiz.vista(), "home");
    raiz.salir();
    QCOMPARE(raiz.vista(), "login");
    raiz.entrar();
    QCOMPARE(raiz.vista(), "home");
    QCOMPARE(cambios.count(), 3);
}

void RaizStateTest::cuatrocientosUnoVuelveAEntrar()
{
    Puesta p(true, true);
    RaizState raiz(p.e.api, p.pin);
    raiz.listo();
    p.e.servicio.responder("GET", "/yo", 401, QJsonObject{{"error", "Sesión inválida"}});
    QVERIFY(esperar(p.e.api.get("/yo")).errorComo<ApiError>());
    QCOMPARE(raiz.vista(), "login");
    // The PIN went with the session: whoever signs in next is not locked behind it.
    QTRY_VERIFY(!p.pin.activo());
    QCOMPARE(p.e.almacen.valores.value("pin_hash"), "");
}

// Worker A made a PIN and was signed out by the service; worker B signs in on the same computer
// and gets a session of his own, without A's lock, even when A's PIN is still in the store.
void RaizStateTest::entrarBorraElPinAjeno()
{
    Puesta p(true, true);
    RaizState raiz(p.e.api, p.pin);
    raiz.listo();
    esperar(p.e.api.guardarSesion("tk-b", "Beto", "Demo"));
    raiz.salir();
    // A's PIN left behind, as a store that failed to clear it would.
    esperar(p.pin.establecer("2580"));
    raiz.entrar();
    QTRY_COMPARE(raiz.vista(), QString("home"));
    QVERIFY(!p.pin.activo());
    QCOMPARE(p.e.almacen.valores.value("pin_hash"), "");

    // A store that cannot clear it: no session on top of someone else's PIN.
    raiz.salir();
    esperar(p.pin.establecer("2580"));
    QSignalSpy avisos(&raiz, &RaizState::avisar);
    p.e.almacen.clavesRotas = {"pin_hash"};
    raiz.entrar();
    QTRY_COMPARE(avisos.count(), 1);
    QCOMPARE(raiz.vista(), QString("login"));
    QTRY_VERIFY(!p.e.api.sesion());
}

void RaizStateTest::nuncaHomeSinSesion()
{
    // A sign-in callback that arrives after a 401 ended the session opens nothing.
    Puesta p(true, false);
    RaizState raiz(p.e.api, p.pin);
    p.e.servicio.responder("POST", "/password", 401, QJsonObject{});
    QVERIFY(esperar(p.e.api.post("/password")).errorComo<ApiError>());
    QCOMPARE(raiz.vista(), "login");
    QSignalSpy cambios(&raiz, &RaizState::vistaChanged);
    raiz.entrar();
    raiz.listo();
    QCOMPARE(raiz.vista(), "login");
    QCOMPARE(cambios.count(), 0);

    // Nor does the unlock of a lock whose session went away meanwhile.
    Puesta q(true, true);
    RaizState bloqueada(q.e.api, q.pin);
    esperar(q.e.api.cerrarSesion());
    bloqueada.listo();
    QCOMPARE(bloqueada.vista(), "login");
}

void RaizStateTest::bloqueoPorPausa_data()
{
    QTest::addColumn<bool>("token");
    QTest::addColumn<bool>("pin");
    QTest::addColumn<qint64>("ausenciaUs");
    QTest::addColumn<QString>("vista");
    const qint64 hora = 3'600'000'000;
    QTest::newRow("una hora justa") << true << true << hora << "home";
    QTest::newRow("un microsegundo más") << true << true << hora + 1 << "pin";
    QTest::newRow("dos horas sin PIN") << true << false << 2 * hora << "home";
    QTest::newRow("dos horas sin sesión") << false << true << 2 * hora << "login";
}

void RaizStateTest::bloqueoPorPausa()
{
    QFETCH(bool, token);
    QFETCH(bool, pin);
    QFETCH(qint64, ausenciaUs);
    QFETCH(QString, vista);
    Puesta p(token, false);
    RaizState raiz(p.e.api, p.pin);
    if (pin)
        esperar(p.pin.establecer("1234"));
    Reloj::time_point ahora{};
    raiz.reloj = [&ahora] { return ahora; };

    raiz.alPausar();
    ahora += std::chrono::microseconds(ausenciaUs);
    raiz.alReanudar();
    QCOMPARE(raiz.vista(), vista);
}

void RaizStateTest::ultimaPausaNuncaSeBorra()
{
    Puesta p(true, false);
    RaizState raiz(p.e.api, p.pin);
    esperar(p.pin.establecer("1234"));
    Reloj::time_point ahora{};
    raiz.reloj = [&ahora] { return ahora; };

    // A resume without any pause does nothing.
    raiz.alReanudar();
    QCOMPARE(raiz.vista(), "home");

    raiz.alPausar();
    ahora += 2h;
    raiz.alReanudar();
    QCOMPARE(raiz.vista(), "pin");
    raiz.listo();
    // Still measured from the same pause.
    ahora += 1min;
    raiz.alReanudar();
    QCOMPARE(raiz.vista(), "pin");
}

void RaizStateTest::usarPassword()
{
    Puesta p(true, true);
    RaizState raiz(p.e.api, p.pin);
    QCOMPARE(raiz.vista(), "pin");
    raiz.usarPassword();
    QTRY_COMPARE(raiz.vista(), "login");
    QVERIFY(!p.pin.activo());
    QVERIFY(!p.e.api.sesion());
    QVERIFY(!p.e.almacen.valores.contains("token"));
    QCOMPARE(p.e.almacen.valores["pin_hash"], "");
    // PIN first, then the session.
    QVERIFY(p.e.almacen.registro.lastIndexOf("escribir pin_hash") < p.e.almacen.registro.lastIndexOf("borrar token"));

    // A store that refuses leaves the lock in place.
    Puesta q(true, true);
    RaizState otra(q.e.api, q.pin);
    q.e.almacen.fallar = true;
    otra.usarPassword();
    QTest::qWait(50);
    QCOMPARE(otra.vista(), "pin");
}

void RaizStateTest::gateDesaparecidoNoSeToca()
{
    Puesta p(true, false);
    auto *raiz = new RaizState(p.e.api, p.pin);
    delete raiz;
    // Neither the API's callback nor anything else reaches the gone gate.
    p.e.servicio.responder("GET", "/yo", 401, QJsonObject{});
    QVERIFY(esperar(p.e.api.get("/yo")).errorComo<ApiError>());
    QVERIFY(!p.e.api.sesion());
}

QTEST_GUILESS_MAIN(RaizStateTest)
#include "raiz_state_test.moc"
