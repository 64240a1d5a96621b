#include "core/json.h"
#include "entorno.h"
#include "features/avisos/avisos_page_state.h"
#include "fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <ctime>
#include <memory>

namespace {

// Five notices: unread by false, null, absence and a "true" that is text; one read; an event
// with a place, one without, an announcement with a place but no event, bad values.
QJsonObject fixture()
{
    return jsonFixture(QStringLiteral("avisos.json")).object();
}

struct Pantalla
{
    // The answer is scripted before the screen exists: it loads as it is created.
    explicit Pantalla(ServicioFalso::Respuesta primera = ServicioFalso::json(fixture()))
    {
        e.servicio.responder("GET", "/comunicados", primera);
        estado = std::make_unique<AvisosPageState>(e.api);
        sinLeer = std::make_unique<QSignalSpy>(estado.get(), &AvisosPageState::sinLeer);
    }
    QVariant rol(int fila, ListaAvisos::Rol rol) const
    {
        return estado->avisos()->data(estado->avisos()->index(fila), rol);
    }
    bool nuevo(int fila) const { return rol(fila, ListaAvisos::Nuevo).toBool(); }
    QStringList rutas(const QByteArray &metodo) const
    {
        QStringList r;
        for (const auto &p : e.servicio.peticiones())
            if (p.metodo == metodo)
                r << p.ruta;
        return r;
    }

    Entorno e;
    std::unique_ptr<AvisosPageState> estado;
    std::unique_ptr<QSignalSpy> sinLeer;
};

using Vista = AvisosPageState::Vista;

} // namespace

Q_DECLARE_METATYPE(ServicioFalso::Respuesta)

// The notices screen's state: loading, the cards' texts, marking read only once the service
// confirms, and the unread count it reports.
class AvisosPageStateTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cuando_data();
    void cuando();
    void carga();
    void lineasDeLasTarjetas();
    void vacia();
    void primeraCargaFallida_data();
    void primeraCargaFallida();
    void recargaFallidaConservaLaLista();
    void recargaIgnoradaMientrasCarga();
    void recargaFallidaLoDice_data();
    void recargaFallidaLoDice();
    void textosLargos();
    void marcarLeido();
    void marcarLeidoFallaSinDecirNada();
    void leidoNoEnviaNada();
    void idEnLaRuta();
    void recargaEntreMedias();
    void pantallaDesaparecida();
};

void AvisosPageStateTest::initTestCase()
{
    // Six hours behind UTC, no daylight saving time.
    qputenv("TZ", "CST6");
    tzset();
}

void AvisosPageStateTest::cuando_data()
{
    QTest::addColumn<QJsonValue>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("UTC") << QJsonValue("2025-03-05T16:07:00Z") << "05/03/2025 10:07";
    QTest::newRow("cambio de día") << QJsonValue("2025-03-05T03:30:00Z") << "04/03/2025 21:30";
    QTest::newRow("milisegundos") << QJsonValue("2025-03-05T16:07:59.999Z") << "05/03/2025 10:07";
    QTest::newRow("con desfase") << QJsonValue("2025-03-05T16:07:00+02:00") << "05/03/2025 08:07";
    QTest::newRow("sin zona es local") << QJsonValue("2025-03-05T16:07:00") << "05/03/2025 16:07";
    QTest::newRow("sólo fecha") << QJsonValue("2025-03-05") << "05/03/2025 00:00";
    QTest::newRow("mal formado") << QJsonValue("ayer") << "";
    QTest::newRow("mes 13") << QJsonValue("2025-13-05T10:00:00Z") << "";
    QTest::newRow("número") << QJsonValue(1741190820) << "";
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "";
    QTest::newRow("ausente") << QJsonValue(QJsonValue::Undefined) << "";
    QTest::newRow("vacío") << QJsonValue("") << "";
}

void AvisosPageStateTest::cuando()
{
    QFETCH(QJsonValue, valor);
    QFETCH(QString, texto);
    QCOMPARE(AvisosPageState::cuando(valor), texto);
}

void AvisosPageStateTest::carga()
{
    Pantalla p;
    QCOMPARE(p.estado->vista(), Vista::Cargando);
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    // In the order received; every notice whose "leido" is not exactly true is unread.
    QCOMPARE(p.estado->avisos()->rowCount(), 5);
    QCOMPARE(p.sinLeer->count(), 1);
    QCOMPARE(p.sinLeer->constFirst().constFirst().toInt(), 4);
    const QList<bool> nuevos{p.nuevo(0), p.nuevo(1), p.nuevo(2), p.nuevo(3), p.nuevo(4)};
    QCOMPARE(nuevos, (QList<bool>{true, true, true, false, true}));
    QCOMPARE(p.rol(0, ListaAvisos::Titulo).toString(), "Cambio de horario en diciembre");
    QCOMPARE(p.rol(4, ListaAvisos::Titulo).toString(), "2027");
    QCOMPARE(p.rol(4, ListaAvisos::Cuerpo).toString(), "");
    QCOMPARE(p.rol(0, ListaAvisos::EsEvento).toBool(), false);
    QCOMPARE(p.rol(1, ListaAvisos::EsEvento).toBool(), true);
    QCOMPARE(p.rol(4, ListaAvisos::EsEvento).toBool(), false);
    QCOMPARE(p.rol(0, ListaAvisos::Descripcion).toString(),
        "Nuevo. Del 22 al 31 de diciembre la sucursal abre de 10:00 a 18:00. 10/12/2026 10:07.");
}

void AvisosPageStateTest::lineasDeLasTarjetas()
{
    Pantalla p;
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    QCOMPARE(p.rol(0, ListaAvisos::LineaEvento).toString(), "");
    QCOMPARE(p.rol(1, ListaAvisos::LineaEvento).toString(), "🗓 18/12/2026 19:00  ·  📍 Salón Los Arcos");
    QCOMPARE(p.rol(2, ListaAvisos::LineaEvento).toString(), "🗓 16/12/2026 09:30");
    // A place without an event date shows no event line.
    QCOMPARE(p.rol(3, ListaAvisos::LineaEvento).toString(), "");
    QCOMPARE(p.rol(0, ListaAvisos::Publicado).toString(), "10/12/2026 10:07");
    QCOMPARE(p.rol(1, ListaAvisos::Publicado).toString(), "08/12/2026 09:00");
    QCOMPARE(p.rol(4, ListaAvisos::Publicado).toString(), "");
}

void AvisosPageStateTest::vacia()
{
    Pantalla p(ServicioFalso::json({{"sinLeer", 0}, {"data", QJsonArray{}}}));
    QTRY_COMPARE(p.estado->vista(), Vista::Vacia);
    QCOMPARE(p.sinLeer->count(), 1);
    QCOMPARE(p.sinLeer->constFirst().constFirst().toInt(), 0);
}

void AvisosPageStateTest::primeraCargaFallida_data()
{
    QTest::addColumn<ServicioFalso::Respuesta>("respuesta");
    QTest::addColumn<QString>("error");
    QTest::newRow("rechazo") << ServicioFalso::json({{"error", "Servicio en mantenimiento."}}, 503)
                             << "Servicio en mantenimiento.";
    QTest::newRow("data no es lista") << ServicioFalso::json({{"data", QJsonObject{}}})
                                      << "Ocurrió un error inesperado. Intenta de nuevo.";
    QTest::newRow("sin data") << ServicioFalso::json({{"sinLeer", 3}})
                              << "Ocurrió un error inesperado. Intenta de nuevo.";
    ServicioFalso::Respuesta lista;
    lista.cuerpo = "[]";
    QTest::newRow("cuerpo que no es objeto") << lista << "Ocurrió un error inesperado. Intenta de nuevo.";
    // A list of things that are no notices is broken, not empty.
    const QString inesperado = ApiError::kInesperado;
    const auto con = [](const QJsonArray &avisos) { return ServicioFalso::json({{"data", avisos}}); };
    const QJsonObject bueno{{"id", 1}, {"titulo", "Posada"}};
    QTest::newRow("elementos que no son objetos") << con({1, "dos", QJsonValue::Null}) << inesperado;
    QTest::newRow("uno que no es objeto") << con({bueno, QJsonArray{}}) << inesperado;
    QTest::newRow("título objeto") << con({QJsonObject{{"titulo", QJsonObject{}}}}) << inesperado;
    QTest::newRow("cuerpo lista") << con({QJsonObject{{"titulo", "A"}, {"cuerpo", QJsonArray{"x"}}}}) << inesperado;
    QTest::newRow("fecha del evento objeto")
        << con({QJsonObject{{"titulo", "A"}, {"fechaEvento", QJsonObject{}}}}) << inesperado;
    QTest::newRow("publicado lista") << con({QJsonObject{{"titulo", "A"}, {"creadoEn", QJsonArray{}}}}) << inesperado;
}

void AvisosPageStateTest::primeraCargaFallida()
{
    QFETCH(ServicioFalso::Respuesta, respuesta);
    QFETCH(QString, error);
    Pantalla p(respuesta);
    QTRY_COMPARE(p.estado->vista(), Vista::Error);
    QCOMPARE(p.estado->error(), error);
    QCOMPARE(p.sinLeer->count(), 0);

    // "Reintentar": the spinner, then the list.
    p.e.servicio.responder("GET", "/comunicados", ServicioFalso::json(fixture(), 200, 200));
    p.estado->reintentar();
    QCOMPARE(p.estado->vista(), Vista::Cargando);
    QCOMPARE(p.estado->error(), "");
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    QCOMPARE(p.sinLeer->count(), 1);
}

void AvisosPageStateTest::recargaFallidaConservaLaLista()
{
    Pantalla p;
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    p.e.servicio.responder("GET", "/comunicados", ServicioFalso::json({{"error", "No"}}, 500, 100));
    p.estado->cargar();
    QVERIFY(p.estado->recargando());
    QTRY_VERIFY(!p.estado->recargando());
    QCOMPARE(p.estado->vista(), Vista::Lista);
    QCOMPARE(p.estado->error(), "");
    QCOMPARE(p.estado->avisos()->rowCount(), 5);
    QCOMPARE(p.sinLeer->count(), 1);
}

// Over the list kept on screen, a failed reload (refused or broken) says that it may be old, and
// the next load that works takes the line away.
void AvisosPageStateTest::recargaFallidaLoDice_data()
{
    QTest::addColumn<ServicioFalso::Respuesta>("respuesta");
    QTest::newRow("rechazo") << ServicioFalso::json({{"error", "No"}}, 500);
    QTest::newRow("lista rota") << ServicioFalso::json({{"data", QJsonArray{7}}});
}

void AvisosPageStateTest::recargaFallidaLoDice()
{
    QFETCH(ServicioFalso::Respuesta, respuesta);
    Pantalla p;
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    QCOMPARE(p.estado->lineaDesactualizada(), "");
    p.e.servicio.responder("GET", "/comunicados", respuesta);
    p.estado->cargar();
    QTRY_VERIFY(!p.estado->recargando());
    QCOMPARE(p.estado->vista(), Vista::Lista);
    QCOMPARE(p.estado->avisos()->rowCount(), 5);
    QCOMPARE(p.estado->lineaDesactualizada(), AvisosPageState::kNoActualizado);
    p.e.servicio.responder("GET", "/comunicados", ServicioFalso::json(fixture()));
    p.estado->cargar();
    QTRY_COMPARE(p.estado->lineaDesactualizada(), "");
    QCOMPARE(p.estado->vista(), Vista::Lista);
}

// A notice's title, body and place are cut for their places, the screen reader's words too.
void AvisosPageStateTest::textosLargos()
{
    const QString mega(1 << 20, u'a');
    Pantalla p(ServicioFalso::json({{"data",
        QJsonArray{QJsonObject{{"id", 1}, {"tipo", "evento"}, {"titulo", mega}, {"cuerpo", mega},
            {"fechaEvento", "2026-12-19T01:00:00Z"}, {"lugar", mega}}}}}));
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    const QString titulo = p.rol(0, ListaAvisos::Titulo).toString();
    QVERIFY(titulo.size() < 300);
    QVERIFY(titulo.endsWith("… (texto recortado)"));
    QCOMPARE(p.rol(0, ListaAvisos::Cuerpo).toString().size(), json::kMaxLargo + QString("… (texto recortado)").size());
    QVERIFY(p.rol(0, ListaAvisos::LineaEvento).toString().size() < 300);
    QVERIFY(p.rol(0, ListaAvisos::Descripcion).toString().size() < json::kMaxLargo + 400);
}

void AvisosPageStateTest::recargaIgnoradaMientrasCarga()
{
    Pantalla p(ServicioFalso::json(fixture(), 200, 200));
    p.estado->cargar();
    p.estado->cargar();
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    QTest::qWait(300);
    QCOMPARE(p.rutas("GET").size(), 1);
}

void AvisosPageStateTest::marcarLeido()
{
    Pantalla p;
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    p.e.servicio.responder("POST", "/comunicados/7/leer", ServicioFalso::json({}, 200, 300));
    p.estado->marcarLeido(0);
    QTRY_COMPARE(p.rutas("POST"), QStringList{"/comunicados/7/leer"});
    QCOMPARE(p.e.servicio.peticiones().constLast().cuerpo, "{}");
    // No optimism: unread until the service confirms.
    QVERIFY(p.nuevo(0));
    QCOMPARE(p.sinLeer->count(), 1);
    QTRY_VERIFY(!p.nuevo(0));
    QCOMPARE(p.sinLeer->count(), 2);
    QCOMPARE(p.sinLeer->constLast().constFirst().toInt(), 3);
    QVERIFY(!p.rol(0, ListaAvisos::Descripcion).toString().startsWith("Nuevo"));

    // Two quick taps on another: two requests, one state and the same count twice.
    p.e.servicio.responder("POST", "/comunicados/8/leer", ServicioFalso::json({}, 200, 100));
    p.estado->marcarLeido(1);
    p.estado->marcarLeido(1);
    QTRY_COMPARE(p.sinLeer->count(), 4);
    QCOMPARE(p.sinLeer->at(2).constFirst().toInt(), 2);
    QCOMPARE(p.sinLeer->at(3).constFirst().toInt(), 2);
}

void AvisosPageStateTest::marcarLeidoFallaSinDecirNada()
{
    Pantalla p;
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    p.e.servicio.responder("POST", "/comunicados/7/leer", ServicioFalso::json({{"error", "No"}}, 500));
    ServicioFalso::Respuesta cortada;
    cortada.cortar = true;
    p.e.servicio.responder("POST", "/comunicados/8/leer", cortada);
    p.estado->marcarLeido(0);
    p.estado->marcarLeido(1);
    // Both sent; Qt may send the cut one again when it went out on a reused connection.
    QTRY_VERIFY(p.rutas("POST").contains("/comunicados/7/leer") && p.rutas("POST").contains("/comunicados/8/leer"));
    QTest::qWait(300);
    QVERIFY(p.nuevo(0));
    QVERIFY(p.nuevo(1));
    QCOMPARE(p.sinLeer->count(), 1);
    QCOMPARE(p.estado->error(), "");
    QCOMPARE(p.estado->vista(), Vista::Lista);
}

void AvisosPageStateTest::leidoNoEnviaNada()
{
    Pantalla p;
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    p.estado->marcarLeido(3);
    // Rows that do not exist neither.
    p.estado->marcarLeido(5);
    p.estado->marcarLeido(-1);
    QTest::qWait(200);
    QCOMPARE(p.rutas("POST"), QStringList());
    QCOMPARE(p.sinLeer->count(), 1);
}

void AvisosPageStateTest::idEnLaRuta()
{
    QJsonObject respuesta{{"data",
        QJsonArray{QJsonObject{{"id", "9"}, {"titulo", "a"}}, QJsonObject{{"id", "a/b?c"}, {"titulo", "b"}},
            QJsonObject{{"titulo", "sin id"}}, QJsonObject{{"id", qint64(12345678901234)}, {"titulo", "grande"}}}}};
    Pantalla p(ServicioFalso::json(respuesta));
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    for (int fila = 0; fila < 4; ++fila)
        p.estado->marcarLeido(fila);
    QTRY_COMPARE(p.rutas("POST").size(), 3);
    // Each id stays one segment of the path; a notice without one has no address to send to.
    // The three requests run side by side, so they may arrive in any order.
    QStringList rutas = p.rutas("POST");
    rutas.sort();
    QCOMPARE(
        rutas, (QStringList{"/comunicados/12345678901234/leer", "/comunicados/9/leer", "/comunicados/a%2Fb%3Fc/leer"}));
}

void AvisosPageStateTest::recargaEntreMedias()
{
    Pantalla p;
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    p.e.servicio.responder("POST", "/comunicados/7/leer", ServicioFalso::json({}, 200, 400));
    p.estado->marcarLeido(0);
    // A reload lands while the confirmation is on its way, with the notice now second.
    QJsonObject otra = fixture();
    QJsonArray data = otra.value("data").toArray();
    data.insert(0, QJsonObject{{"id", 20}, {"titulo", "Más reciente"}});
    otra.insert("data", data);
    p.e.servicio.responder("GET", "/comunicados", ServicioFalso::json(otra));
    p.estado->cargar();
    QTRY_COMPARE(p.estado->avisos()->rowCount(), 6);
    QCOMPARE(p.sinLeer->constLast().constFirst().toInt(), 5);
    // The confirmation marks the same notice, found by its id, not the row it was in.
    QTRY_VERIFY(!p.nuevo(1));
    QVERIFY(p.nuevo(0));
    QCOMPARE(p.sinLeer->constLast().constFirst().toInt(), 4);
}

void AvisosPageStateTest::pantallaDesaparecida()
{
    Pantalla p(ServicioFalso::json(fixture(), 200, 200));
    p.sinLeer.reset();
    p.estado.reset();
    // The answer arrives for a screen that is gone. The request may reach the service late on a
    // busy machine: waited for first, then its answer (200 ms later) and some more.
    QTRY_COMPARE(p.rutas("GET").size(), 1);
    QTest::qWait(400);
    QCOMPARE(p.rutas("GET").size(), 1);
}

QTEST_MAIN(AvisosPageStateTest)
#include "avisos_page_state_test.moc"
