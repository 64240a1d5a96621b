#include "core/pin.h"
#include "core/tema.h"
#include "entorno.h"
#include "esperar.h"
#include "features/home/home_page_state.h"
#include "features/mas/mas_state.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The shell's services over the fake service and an in-memory store, signed in.
struct Concha
{
    Concha()
    {
        esperar(e.api.guardarSesion("tk", "Ana López", "Demo SA"));
        e.almacen.registro.clear();
    }
    // Built after the answers are scripted: the shell asks for its count at once.
    HomePageState &crear()
    {
        home = std::make_unique<HomePageState>(e.api, pin, tema);
        home->setMenu(&menu);
        return *home;
    }
    // What the store saw of the offer's key.
    QStringList oferta() const { return e.almacen.registro.filter(HomePageState::kClaveOferta); }

    Entorno e;
    Pin pin{e.api};
    Tema tema{e.api};
    MasState menu{pin, tema, QStringLiteral("1.1.1+12")};
    std::unique_ptr<HomePageState> home;
};

ServicioFalso::Respuesta conteo(const QJsonValue &sinLeer, int retrasoMs = 0)
{
    QJsonObject cuerpo{{"data", QJsonArray{}}};
    if (!sinLeer.isUndefined())
        cuerpo.insert("sinLeer", sinLeer);
    return ServicioFalso::json(cuerpo, 200, retrasoMs);
}

// A store whose writes of one key fail.
class AlmacenSinEscritura : public MemoryStore
{
public:
    QCoro::Task<> escribir(QString clave, QString valor) override
    {
        if (clave == HomePageState::kClaveOferta)
            throw StoreError(QStringLiteral("sin espacio"));
        co_await MemoryStore::escribir(clave, valor);
    }
};

} // namespace

Q_DECLARE_METATYPE(ServicioFalso::Respuesta)

// The home shell's state: the unread badge, the tabs, the one-time PIN offer and the sign-out.
class HomePageStateTest : public QObject
{
    Q_OBJECT

private slots:
    void insignia_data();
    void insignia();
    void textosDeLaInsignia();
    void respuestaTrasCerrarLaConcha();
    void pestanas();
    void turnosTrasElPrimerCuadro();
    void ofertaUnaVezPorDispositivo();
    void ofertaConPinNiPreguntaNiEscribe();
    void ofertaRespondida_data();
    void ofertaRespondida();
    void ofertaSinAlmacen();
    void salirCancelado_data();
    void salirCancelado();
    void salirConfirmado();
    void salirConAlmacenRoto();
    void eliminadaConAlmacenRoto();
};

void HomePageStateTest::insignia_data()
{
    QTest::addColumn<ServicioFalso::Respuesta>("respuesta");
    QTest::addColumn<int>("esperado");

    // Before the answer arrives the notices screen reported 5: what the answer leaves shows.
    QTest::newRow("12") << conteo(12, 200) << 12;
    QTest::newRow("12.0 es entero") << conteo(12.0, 200) << 12;
    QTest::newRow("0") << conteo(0, 200) << 0;
    QTest::newRow("ausente es 0") << conteo(QJsonValue::Undefined, 200) << 0;
    QTest::newRow("null es 0") << conteo(QJsonValue::Null, 200) << 0;
    QTest::newRow("texto se ignora") << conteo("12", 200) << 5;
    QTest::newRow("fracción se ignora") << conteo(12.5, 200) << 5;
    QTest::newRow("demasiado grande se ignora") << conteo(1e12, 200) << 5;
    QTest::newRow("booleano se ignora") << conteo(true, 200) << 5;
    QTest::newRow("rechazo se ignora") << ServicioFalso::json({{"error", "No"}}, 500, 200) << 5;
    ServicioFalso::Respuesta rota = conteo(1, 200);
    rota.cuerpo = "[12]";
    QTest::newRow("cuerpo que no es objeto se ignora") << rota << 5;
}

void HomePageStateTest::insignia()
{
    QFETCH(ServicioFalso::Respuesta, respuesta);
    QFETCH(int, esperado);
    Concha c;
    c.e.servicio.responder("GET", "/comunicados", respuesta);
    HomePageState &home = c.crear();
    home.alSinLeer(5);
    QTRY_COMPARE(c.e.servicio.peticiones().size(), 1);
    QCOMPARE(c.e.servicio.peticiones().constFirst().metodo, "GET");
    // The answer comes 200 ms later.
    QTest::qWait(600);
    QCOMPARE(home.sinLeer(), esperado);
}

void HomePageStateTest::textosDeLaInsignia()
{
    Concha c;
    HomePageState &home = c.crear();
    QSignalSpy cambios(&home, &HomePageState::sinLeerChanged);
    QCOMPARE(home.insignia(), "");
    QCOMPARE(home.descripcionAvisos(), "");
    home.alSinLeer(12);
    QCOMPARE(home.insignia(), "12");
    QCOMPARE(home.descripcionAvisos(), "12 avisos sin leer");
    home.alSinLeer(1);
    QCOMPARE(home.descripcionAvisos(), "1 aviso sin leer");
    // Never capped.
    home.alSinLeer(1500);
    QCOMPARE(home.insignia(), "1500");
    home.alSinLeer(1500);
    QCOMPARE(cambios.count(), 3);
    home.alSinLeer(0);
    QCOMPARE(home.insignia(), "");
}

void HomePageStateTest::respuestaTrasCerrarLaConcha()
{
    Concha c;
    c.e.servicio.responder("GET", "/comunicados", conteo(12, 300));
    c.crear();
    QTRY_COMPARE(c.e.servicio.peticiones().size(), 1);
    c.home.reset();
    // The count arrives for a shell that is gone: nothing is touched.
    QTest::qWait(600);
    QVERIFY(!c.home);
}

void HomePageStateTest::pestanas()
{
    Concha c;
    HomePageState &home = c.crear();
    QSignalSpy cambios(&home, &HomePageState::actualChanged);
    QCOMPARE(home.actual(), 0);
    QCOMPARE(home.identidadAvisos(), "avisos0");
    home.irA(HomePageState::Checar);
    QCOMPARE(home.actual(), 1);
    QCOMPARE(home.identidadAvisos(), "avisos1");
    // The current tab again, or one that does not exist: nothing changes.
    home.irA(1);
    home.irA(5);
    home.irA(-1);
    QCOMPARE(cambios.count(), 1);
    QCOMPARE(home.actual(), 1);
}

void HomePageStateTest::turnosTrasElPrimerCuadro()
{
    {
        // The attendance tab's turn comes with the first frame; the others wait for the count.
        Concha c;
        c.e.servicio.responder("GET", "/comunicados", conteo(3, 400));
        HomePageState &home = c.crear();
        // Whether an answer was still awaited at each turn.
        QList<int> enVuelo;
        QObject::connect(&home, &HomePageState::turnoChanged, &home, [&] { enVuelo << c.e.api.enVuelo(); });
        QCOMPARE(home.turno(), 0);
        home.esperarPrimerCuadro(nullptr);
        QCOMPARE(home.turno(), 1);
        QTest::qWait(200);
        QCOMPARE(home.turno(), 1);
        QTRY_COMPARE(home.turno(), HomePageState::kTurnos);
        QCOMPARE(home.sinLeer(), 3);
        QCOMPARE(enVuelo, (QList<int>{1, 0, 0}));
    }
    {
        // An answer that takes long holds the others back a second at most.
        Concha c;
        c.e.servicio.responder("GET", "/comunicados", conteo(3, 2500));
        HomePageState &home = c.crear();
        QElapsedTimer reloj;
        reloj.start();
        home.esperarPrimerCuadro(nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(home.turno(), HomePageState::kTurnos, 2000);
        QVERIFY2(reloj.elapsed() >= 900, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(c.e.api.enVuelo(), 1);
    }
}

void HomePageStateTest::ofertaUnaVezPorDispositivo()
{
    Concha c;
    HomePageState &home = c.crear();
    QSignalSpy pregunta(&home, &HomePageState::pedirOfertaPin);
    home.ofrecerPin();
    QTRY_COMPARE(pregunta.count(), 1);
    // Written before the question, read first.
    QCOMPARE(c.oferta(), (QStringList{"leer pin_ofrecido", "escribir pin_ofrecido"}));
    QCOMPARE(c.e.almacen.valores.value("pin_ofrecido"), "1");
    // Once per shell, however often it is asked for.
    home.ofrecerPin();
    QTest::qWait(50);
    QCOMPARE(pregunta.count(), 1);
    emit home.ofertaRespondida(false);

    // Signed out, then another worker signs in on the same device: no offer.
    esperar(c.e.api.cerrarSesion());
    esperar(c.e.api.guardarSesion("tk2", "Carlos Ramírez", "Otra SA"));
    c.e.almacen.registro.clear();
    HomePageState &otra = c.crear();
    QSignalSpy otraPregunta(&otra, &HomePageState::pedirOfertaPin);
    otra.ofrecerPin();
    QTest::qWait(100);
    QCOMPARE(otraPregunta.count(), 0);
    QCOMPARE(c.oferta(), QStringList{"leer pin_ofrecido"});
}

void HomePageStateTest::ofertaConPinNiPreguntaNiEscribe()
{
    Concha c;
    esperar(c.pin.establecer("2580"));
    c.e.almacen.registro.clear();
    HomePageState &home = c.crear();
    QSignalSpy pregunta(&home, &HomePageState::pedirOfertaPin);
    home.ofrecerPin();
    QTest::qWait(100);
    QCOMPARE(pregunta.count(), 0);
    QVERIFY(c.oferta().isEmpty());
    QVERIFY(!c.e.almacen.valores.contains("pin_ofrecido"));
}

void HomePageStateTest::ofertaRespondida_data()
{
    QTest::addColumn<int>("respuesta"); // 0 no, 1 yes, 2 the shell goes while it asks
    QTest::addColumn<bool>("conMenu");
    QTest::addColumn<bool>("creacion");
    QTest::newRow("Ahora no o descartada") << 0 << true << false;
    QTest::newRow("Crear mi PIN") << 1 << true << true;
    QTest::newRow("sí sin menú") << 1 << false << false;
    QTest::newRow("la concha se va mientras pregunta") << 2 << true << false;
}

void HomePageStateTest::ofertaRespondida()
{
    QFETCH(int, respuesta);
    QFETCH(bool, conMenu);
    QFETCH(bool, creacion);
    Concha c;
    HomePageState &home = c.crear();
    if (!conMenu)
        home.setMenu(nullptr);
    QSignalSpy pregunta(&home, &HomePageState::pedirOfertaPin);
    QSignalSpy paginas(&c.menu, &MasState::abrirPaginaPin);
    home.ofrecerPin();
    QTRY_COMPARE(pregunta.count(), 1);
    if (respuesta == 2)
        c.home.reset();
    else
        emit home.ofertaRespondida(respuesta == 1);
    QTest::qWait(50);
    QCOMPARE(paginas.count(), creacion ? 1 : 0);
    if (creacion)
        QCOMPARE(paginas.constFirst().constFirst().toInt(), 1 /* ModoPin::Crear */);
    // Any answer leaves the offer made.
    QCOMPARE(c.e.almacen.valores.value("pin_ofrecido"), "1");
}

void HomePageStateTest::ofertaSinAlmacen()
{
    // A store that cannot be read: no offer, nothing said.
    {
        Concha c;
        c.e.almacen.fallar = true;
        HomePageState &home = c.crear();
        QSignalSpy pregunta(&home, &HomePageState::pedirOfertaPin);
        home.ofrecerPin();
        QTest::qWait(100);
        QCOMPARE(pregunta.count(), 0);
        QVERIFY(!c.tema.avisoVisible());
    }
    // A store that cannot write the flag: no dialog either, since the offer could repeat.
    AlmacenSinEscritura almacen;
    Api api(almacen, Api::Config{QStringLiteral("127.0.0.1:1"), {}});
    Pin pin(api);
    Tema tema(api);
    HomePageState home(api, pin, tema);
    QSignalSpy pregunta(&home, &HomePageState::pedirOfertaPin);
    home.ofrecerPin();
    QTest::qWait(100);
    QCOMPARE(pregunta.count(), 0);
    QCOMPARE(almacen.registro, QStringList{"leer pin_ofrecido"});
}

void HomePageStateTest::salirCancelado_data()
{
    QTest::addColumn<bool>("conDestruccion");
    QTest::newRow("Cancelar o descartada") << false;
    QTest::newRow("la concha se va mientras pregunta") << true;
}

void HomePageStateTest::salirCancelado()
{
    QFETCH(bool, conDestruccion);
    Concha c;
    esperar(c.pin.establecer("2580"));
    c.e.almacen.registro.clear();
    HomePageState &home = c.crear();
    QSignalSpy pregunta(&home, &HomePageState::pedirSalida);
    QSignalSpy fuera(&home, &HomePageState::sesionCerrada);
    home.salir();
    QCOMPARE(pregunta.count(), 1);
    if (conDestruccion)
        c.home.reset();
    else
        emit home.salidaRespondida(false);
    QTest::qWait(50);
    QCOMPARE(fuera.count(), 0);
    QVERIFY(c.e.api.sesion());
    QVERIFY(c.pin.activo());
    QCOMPARE(c.e.almacen.registro, QStringList());
}

void HomePageStateTest::salirConfirmado()
{
    Concha c;
    esperar(c.pin.establecer("2580"));
    c.e.almacen.registro.clear();
    c.e.almacen.retrasoMs = 20;
    HomePageState &home = c.crear();
    QSignalSpy fuera(&home, &HomePageState::sesionCerrada);
    home.salir();
    emit home.salidaRespondida(true);
    // A second answer reaches nobody.
    emit home.salidaRespondida(true);
    QTRY_COMPARE(fuera.count(), 1);
    // The session goes first, then the PIN; the offer flag and identity stay.
    QCOMPARE(c.e.almacen.registro.size(), 4);
    QCOMPARE(c.e.almacen.registro.constFirst(), "borrar token");
    QCOMPARE(c.e.almacen.registro.mid(1).filter("escribir pin_").size(), 3);
    QVERIFY(!c.pin.activo());
    QVERIFY(!c.e.api.sesion());
    QCOMPARE(c.e.almacen.valores.value("nombre"), "Ana López");
    QTest::qWait(100);
    QCOMPARE(fuera.count(), 1);
}

void HomePageStateTest::salirConAlmacenRoto()
{
    Concha c;
    esperar(c.pin.establecer("2580"));
    HomePageState &home = c.crear();
    QSignalSpy fuera(&home, &HomePageState::sesionCerrada);
    c.e.almacen.fallar = true;
    home.salir();
    emit home.salidaRespondida(true);
    QTest::qWait(100);
    // The PIN could not be removed: the worker stays in, and is told.
    QCOMPARE(fuera.count(), 0);
    QVERIFY(c.e.api.sesion());
    QVERIFY(c.tema.avisoVisible());
    QVERIFY(c.tema.avisoError());
    QCOMPARE(c.tema.avisoTexto(), "Ocurrió un error inesperado. Intenta de nuevo.");

    // Only the token cannot be forgotten: the worker stays in, told, with the PIN still guarding
    // the session that the next start finds.
    c.e.almacen.fallar = false;
    c.e.almacen.clavesRotas = {"token"};
    c.tema.cerrarAviso();
    home.salir();
    emit home.salidaRespondida(true);
    QTRY_VERIFY(c.tema.avisoVisible());
    QCOMPARE(fuera.count(), 0);
    QVERIFY(c.e.api.sesion());
    QCOMPARE(c.e.almacen.valores.value("token"), "tk");
    QVERIFY(c.pin.activo());
    QVERIFY(!c.e.almacen.valores.value("pin_hash").isEmpty());
}

// The account is gone at the service, but a store that cannot forget the token is told, as at a
// sign-out: the worker is not shown the sign-in while the next start would open the session.
void HomePageStateTest::eliminadaConAlmacenRoto()
{
    Concha c;
    esperar(c.pin.establecer("2580"));
    HomePageState &home = c.crear();
    QSignalSpy fuera(&home, &HomePageState::sesionCerrada);
    c.e.almacen.clavesRotas = {"token"};
    home.terminarSesion();
    QTRY_VERIFY(c.tema.avisoVisible());
    QVERIFY(c.tema.avisoError());
    QCOMPARE(c.tema.avisoTexto(), "Ocurrió un error inesperado. Intenta de nuevo.");
    QCOMPARE(fuera.count(), 0);
    QVERIFY(c.e.api.sesion());
    QVERIFY(c.pin.activo());
}

QTEST_MAIN(HomePageStateTest)
#include "home_page_state_test.moc"
