#include "entorno.h"
#include "esperar.h"
#include "memoria.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

ServicioFalso::Respuesta cuerpo(int estado, QByteArray texto, QByteArray tipo = "application/json")
{
    ServicioFalso::Respuesta r;
    r.estado = estado;
    r.cuerpo = std::move(texto);
    r.tipo = std::move(tipo);
    return r;
}

QString textoDe(const Resultado<QJsonObject> &r)
{
    const auto error = r.errorComo<ApiError>();
    return error ? error->texto : QStringLiteral("<sin ApiError>");
}

} // namespace

class ApiTest : public QObject
{
    Q_OBJECT

private slots:
    void url_data();
    void url();
    void cabecerasYCuerpo();
    void mapeoDeErrores_data();
    void mapeoDeErrores();
    void variosCuatrocientosUnoALaVez();
    void fallosDeTransporte();
    void confianzaPorHost_data();
    void confianzaPorHost();
    void casExtraDeUnArchivo();
    void plazoDeConexionAparteDelDeRespuesta();
    void cuerpoQueNoEsObjeto();
    void redirecciones();
    void redireccionAOtroOrigen_data();
    void redireccionAOtroOrigen();
    void reintentoTrasPlazoDeConexion();
    void cuerpoEnorme();
#ifdef ASISTELO_MEMORIA_EN_USO
    void conexionesNuevasSinCrecer();
#endif
    void sesionEnElAlmacen();
    void fallaDelAlmacenLlegaAlLlamador();
};

void ApiTest::url_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QString>("esperada");
    QTest::newRow("simple") << "api.example.mx" << "/yo" << "https://api.example.mx/api/trabajador/yo";
    QTest::newRow("puerto") << "localhost:8443" << "/auth/login" << "https://localhost:8443/api/trabajador/auth/login";
    QTest::newRow("doble barra") << "api.example.mx" << "//yo" << "https://api.example.mx/api/trabajador/yo";
    QTest::newRow("consulta intacta") << "h" << "/x?u=a//b" << "https://h/api/trabajador/x?u=a//b";
}

void ApiTest::url()
{
    QFETCH(QString, host);
    QFETCH(QString, ruta);
    QFETCH(QString, esperada);
    MemoryStore almacen;
    Api api(almacen, Api::Config{host, {}});
    QCOMPARE(api.url(ruta).toString(), esperada);
}

void ApiTest::cabecerasYCuerpo()
{
    Entorno e;
    e.servicio.responder("GET", "/yo", 200, QJsonObject{{"data", QJsonObject{{"nombre", "Ana"}}}});
    e.servicio.responder("POST", "/vacio", 200, QJsonObject{});
    e.servicio.responder("POST", "/con", 200, QJsonObject{});

    const auto sinSesion = esperar(e.api.get("/yo"));
    QVERIFY2(sinSesion.valor, qPrintable(textoDe(sinSesion)));
    QCOMPARE(sinSesion.valor->value("data").toObject().value("nombre").toString(), "Ana");
    esperar(e.api.guardarSesion("tk-1", "Ana", "Demo"));
    esperar(e.api.post("/vacio"));
    esperar(e.api.post("/con", QJsonObject{{"a", 1}}));

    const auto p = e.servicio.peticiones();
    QCOMPARE(p.size(), 3);
    QCOMPARE(p[0].metodo, "GET");
    QCOMPARE(p[0].rutaCompleta, "/api/trabajador/yo");
    QCOMPARE(p[0].cabeceras.value("content-type"), "application/json");
    QVERIFY2(!p[0].cabeceras.contains("authorization"), "sin token no va cabecera Authorization");
    QCOMPARE(p[1].cuerpo, "{}");
    QCOMPARE(p[1].cabeceras.value("authorization"), "Bearer tk-1");
    QCOMPARE(p[1].cabeceras.value("content-type"), "application/json");
    QCOMPARE(p[2].json(), (QJsonObject{{"a", 1}}));

    // Signing out takes effect on the very next request.
    esperar(e.api.cerrarSesion());
    esperar(e.api.get("/yo"));
    QVERIFY(!e.servicio.peticiones().last().cabeceras.contains("authorization"));
}

void ApiTest::mapeoDeErrores_data()
{
    QTest::addColumn<int>("estado");
    QTest::addColumn<QByteArray>("respuesta");
    QTest::addColumn<bool>("conSesion");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("conDatos");
    QTest::addColumn<int>("expiraciones");

    QTest::newRow("401 con sesión y error") << 401 << QByteArray(R"({"error":"Token vencido"})") << true
                                            << "Token vencido" << true << 1;
    QTest::newRow("401 con sesión sin error") << 401 << QByteArray("{}") << true
                                              << "Tu sesión expiró. Inicia sesión de nuevo." << true << 1;
    QTest::newRow("401 al entrar con error") << 401 << QByteArray(R"({"error":"Correo o contraseña incorrectos."})")
                                             << false << "Correo o contraseña incorrectos." << true << 0;
    QTest::newRow("401 al entrar sin error") << 401 << QByteArray("{}") << false
                                             << "No se pudo completar la acción (401)." << true << 0;
    QTest::newRow("429 con error") << 429 << QByteArray(R"({"error":"Calma"})") << false << "Calma" << true << 0;
    QTest::newRow("429 sin error") << 429 << QByteArray("{}") << false
                                   << "Demasiados intentos. Espera unos minutos." << false << 0;
    QTest::newRow("500 en texto plano") << 500 << QByteArray("Internal Server Error") << true
                                        << "No se pudo completar la acción (500)." << false << 0;
    QTest::newRow("error numérico") << 400 << QByteArray(R"({"error":42})") << false << "42" << true << 0;
    QTest::newRow("error nulo") << 422 << QByteArray(R"({"error":null})") << false
                                << "No se pudo completar la acción (422)." << true << 0;
    QTest::newRow("error entero enorme") << 400 << QByteArray(R"({"error":9007199254740993})") << false
                                         << "9007199254740993" << true << 0;
    // Texts a worker cannot read fall back to the status message, as an absent one does.
    QTest::newRow("error objeto") << 400 << QByteArray(R"({"error":{"campo":"x"}})") << false
                                  << "No se pudo completar la acción (400)." << true << 0;
    QTest::newRow("error lista") << 400 << QByteArray(R"({"error":["x"]})") << false
                                 << "No se pudo completar la acción (400)." << true << 0;
    QTest::newRow("error booleano") << 409 << QByteArray(R"({"error":true})") << false
                                    << "No se pudo completar la acción (409)." << true << 0;
    QTest::newRow("error vacío") << 400 << QByteArray(R"({"error":""})") << false
                                 << "No se pudo completar la acción (400)." << true << 0;
    QTest::newRow("error en blanco") << 429 << QByteArray(R"({"error":" \n "})") << false
                                     << "Demasiados intentos. Espera unos minutos." << false << 0;
    QTest::newRow("401 con sesión y error vacío") << 401 << QByteArray(R"({"error":""})") << true
                                                  << "Tu sesión expiró. Inicia sesión de nuevo." << true << 1;
    QTest::newRow("cuerpo arreglo") << 404 << QByteArray(R"(["no"])") << false
                                    << "No se pudo completar la acción (404)." << false << 0;
}

void ApiTest::mapeoDeErrores()
{
    QFETCH(int, estado);
    QFETCH(QByteArray, respuesta);
    QFETCH(bool, conSesion);
    QFETCH(QString, texto);
    QFETCH(bool, conDatos);
    QFETCH(int, expiraciones);

    Entorno e;
    e.servicio.responder("GET", "/yo", cuerpo(estado, respuesta, respuesta.startsWith('{') ? "application/json" : "text/plain"));
    if (conSesion)
        esperar(e.api.guardarSesion("tk", "Ana", "Demo", QStringLiteral("c1")));
    int llamadas = 0;
    e.api.alExpirar = [&llamadas] { ++llamadas; };

    const auto r = esperar(e.api.get("/yo"));
    const auto error = r.errorComo<ApiError>();
    QVERIFY(error);
    QCOMPARE(error->texto, texto);
    QCOMPARE(error->datos.has_value(), conDatos);
    if (conDatos)
        QCOMPARE(*error->datos, QJsonDocument::fromJson(respuesta).object());
    QCOMPARE(llamadas, expiraciones);
    // Only a 401 with a session ends it.
    QCOMPARE(e.api.sesion(), conSesion && expiraciones == 0);
    if (expiraciones) {
        QTRY_VERIFY(!e.almacen.valores.contains("token"));
        QCOMPARE(e.almacen.valores.value("nombre"), "Ana");
    }
}

void ApiTest::variosCuatrocientosUnoALaVez()
{
    Entorno e;
    auto r = cuerpo(401, "{}");
    r.retrasoMs = 100;
    e.servicio.responder("GET", "/a", r);
    esperar(e.api.guardarSesion("tk", "Ana", "Demo"));
    int llamadas = 0;
    e.api.alExpirar = [&llamadas] { ++llamadas; };

    QList<QString> textos;
    auto una = [&textos](Api &api) -> QCoro::Task<> {
        try {
            co_await api.get("/a");
        } catch (const ApiError &error) {
            textos << error.texto;
        }
    };
    una(e.api);
    una(e.api);
    una(e.api);
    QTRY_COMPARE(textos.size(), 3);
    QCOMPARE(llamadas, 1);
    QCOMPARE(textos.count("Tu sesión expiró. Inicia sesión de nuevo."), 1);
    QCOMPARE(textos.count("No se pudo completar la acción (401)."), 2);
}

void ApiTest::fallosDeTransporte()
{
    const QString sinConexion = "Sin conexión con el servidor. Revisa tu internet e intenta de nuevo.";
    const QString inesperado = "Ocurrió un error inesperado. Intenta de nuevo.";

    Entorno e(500ms, 500ms);
    ServicioFalso::Respuesta corte;
    corte.cortar = true;
    e.servicio.responder("GET", "/corte", corte);
    QCOMPARE(textoDe(esperar(e.api.get("/corte"))), sinConexion);
    // A POST whose connection drops after it went out is not sent again: the service may have
    // carried it out already (a clock entry twice would be an entry and an exit).
    e.servicio.responder("POST", "/corte", corte);
    QCOMPARE(textoDe(esperar(e.api.post("/corte", QJsonObject{{"a", 1}}))), sinConexion);
    int enviados = 0;
    for (const auto &p : e.servicio.peticiones())
        enviados += p.metodo == "POST";
    QCOMPARE(enviados, 1);
    QCOMPARE(e.servicio.peticiones().constLast().json(), (QJsonObject{{"a", 1}}));

    auto lenta = cuerpo(200, "{}");
    lenta.retrasoMs = 1500;
    e.servicio.responder("GET", "/lenta", lenta);
    QElapsedTimer reloj;
    reloj.start();
    QCOMPARE(textoDe(esperar(e.api.get("/lenta"))), sinConexion);
    QVERIFY2(reloj.elapsed() < 1400, "the receive time-out cut the wait");
    // A request that timed out or was cut may have been carried out; a refusal was not.
    e.servicio.responder("POST", "/lenta", lenta);
    e.servicio.responder("POST", "/rechazo", ServicioFalso::json({{"error", "No."}}, 409));
    QVERIFY(esperar(e.api.post("/lenta")).errorComo<ApiError>()->resultadoIncierto());
    QVERIFY(esperar(e.api.post("/corte")).errorComo<ApiError>()->resultadoIncierto());
    QVERIFY(!esperar(e.api.post("/rechazo")).errorComo<ApiError>()->resultadoIncierto());

    // A byte every 100 ms keeps the receive wait alive for ever; the whole request has its limit.
    {
        Entorno g(500ms, 500ms, 1500ms);
        auto goteo = cuerpo(200, QByteArray(R"({"data":")") + QByteArray(200, 'x') + R"("})");
        goteo.goteoMs = 100;
        g.servicio.responder("GET", "/goteo", goteo);
        reloj.restart();
        QCOMPARE(textoDe(esperar(g.api.get("/goteo"))), sinConexion);
        QVERIFY2(reloj.elapsed() >= 1400 && reloj.elapsed() < 4000, "the whole request's limit cut it");
    }

    // Accepts TCP but never answers the TLS handshake: the connect phase times out.
    QTcpServer mudo;
    QVERIFY(mudo.listen(QHostAddress::LocalHost));
    MemoryStore almacen;
    Api haciaMudo(almacen, Api::Config{QStringLiteral("127.0.0.1:%1").arg(mudo.serverPort()), e.servicio.ca(), 300ms, 5s});
    reloj.restart();
    QCOMPARE(textoDe(esperar(haciaMudo.get("/yo"))), sinConexion);
    QVERIFY2(reloj.elapsed() < 3000, "the connect time-out, not the receive one, applied");

    // Nothing listens on the port any more.
    const quint16 puerto = mudo.serverPort();
    mudo.close();
    Api haciaNadie(almacen, Api::Config{QStringLiteral("127.0.0.1:%1").arg(puerto), {}});
    QCOMPARE(textoDe(esperar(haciaNadie.get("/yo"))), sinConexion);

    // A certificate the client does not trust is never accepted.
    e.servicio.responder("GET", "/yo", 200, QJsonObject{});
    Api sinCa(almacen, Api::Config{e.servicio.host(), {}});
    QCOMPARE(textoDe(esperar(sinCa.get("/yo"))), inesperado);
}

void ApiTest::confianzaPorHost_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("local");
    QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
    QTest::newRow("otra de loopback") << "127.8.9.10" << true;
    QTest::newRow("localhost") << "LocalHost" << true;
    QTest::newRow("::1") << "::1" << true;
    QTest::newRow("red privada") << "192.168.1.20" << false;
    QTest::newRow("nombre que empieza igual") << "127.0.0.1.ejemplo.mx" << false;
    QTest::newRow("subdominio de localhost") << "localhost.ejemplo.mx" << false;
    QTest::newRow("servicio") << "api.ejemplo.mx" << false;
    QTest::newRow("vacío") << "" << false;
}

// With extra authorities, a loopback host is checked against them alone; any other against the
// system's list as well. Without them, every host gets the system's trust as the TLS library
// looks it up.
void ApiTest::confianzaPorHost()
{
    QFETCH(QString, host);
    QFETCH(bool, local);
    QCOMPARE(Confianza::esLocal(host), local);

    ServicioFalso servicio;
    Confianza conExtra(servicio.ca(), QStringLiteral("127.0.0.1"));
    esperar(conExtra.lista(host));
    const QList<QSslCertificate> sistema = QSslConfiguration::systemCaCertificates();
    QVERIFY(!sistema.isEmpty());
    QCOMPARE(conExtra.ssl(host).caCertificates(), local ? servicio.ca() : sistema + servicio.ca());

    Confianza sinExtra({}, host);
    QCOMPARE(sinExtra.ssl(host).caCertificates(), QSslConfiguration::defaultConfiguration().caCertificates());
}

// The built-in authority comes as a file, read off the UI thread: requests trust it once read,
// and a file that is not there adds nothing.
void ApiTest::casExtraDeUnArchivo()
{
    Entorno e;
    e.servicio.responder("GET", "/yo", 200, QJsonObject{{"ok", true}});
    QTemporaryDir carpeta;
    QFile pem(carpeta.filePath("ca.pem"));
    QVERIFY(pem.open(QIODevice::WriteOnly));
    for (const QSslCertificate &ca : e.servicio.ca())
        pem.write(ca.toPem());
    pem.close();

    MemoryStore almacen;
    Api conArchivo(almacen, Api::Config{e.servicio.host(), pem.fileName()});
    const auto r = esperar(conArchivo.get("/yo"));
    QVERIFY2(r.valor, qPrintable(textoDe(r)));

    Api sinArchivo(almacen, Api::Config{e.servicio.host(), carpeta.filePath("no-esta.pem")});
    QCOMPARE(textoDe(esperar(sinArchivo.get("/yo"))), ApiError::kInesperado);
}

void ApiTest::plazoDeConexionAparteDelDeRespuesta()
{
    // A short connect time-out does not cut an answer that takes longer but within the receive one.
    Entorno e(300ms, 3s);
    auto lenta = cuerpo(200, R"({"ok":true})");
    lenta.retrasoMs = 800;
    e.servicio.responder("GET", "/lenta", lenta);
    const auto r = esperar(e.api.get("/lenta"));
    QVERIFY2(r.valor, qPrintable(textoDe(r)));
    QCOMPARE(r.valor->value("ok").toBool(), true);
}

void ApiTest::cuerpoQueNoEsObjeto()
{
    Entorno e;
    e.servicio.responder("GET", "/arreglo", cuerpo(200, "[1,2]"));
    e.servicio.responder("GET", "/html", cuerpo(200, "<html></html>", "text/html"));
    QVERIFY(esperar(e.api.get("/arreglo")).errorComo<RespuestaInvalida>());
    QVERIFY(esperar(e.api.get("/html")).errorComo<RespuestaInvalida>());
}

void ApiTest::redirecciones()
{
    Entorno e;
    // A chain of n redirects ends at /r0.
    for (int i = 1; i <= 6; ++i) {
        auto r = cuerpo(302, "");
        r.cabeceras = {{"Location", QStringLiteral("/api/trabajador/r%1").arg(i - 1).toUtf8()}};
        e.servicio.responder("GET", QStringLiteral("/r%1").arg(i), r);
    }
    e.servicio.responder("GET", "/r0", 200, QJsonObject{{"fin", true}});

    const auto cinco = esperar(e.api.get("/r5"));
    QVERIFY2(cinco.valor, qPrintable(textoDe(cinco)));
    QCOMPARE(cinco.valor->value("fin").toBool(), true);
    QCOMPARE(textoDe(esperar(e.api.get("/r6"))), "Ocurrió un error inesperado. Intenta de nuevo.");
}

void ApiTest::redireccionAOtroOrigen_data()
{
    QTest::addColumn<QByteArray>("metodo");
    QTest::addColumn<QString>("esquema");
    QTest::addColumn<bool>("conSesion");
    QTest::newRow("entrada con contraseña") << QByteArray("POST") << "https" << false;
    QTest::newRow("cambio de contraseña con token") << QByteArray("POST") << "https" << true;
    QTest::newRow("consulta con token") << QByteArray("GET") << "https" << true;
    QTest::newRow("a http en el mismo host") << QByteArray("GET") << "http" << true;
}

void ApiTest::redireccionAOtroOrigen()
{
    QFETCH(QByteArray, metodo);
    QFETCH(QString, esquema);
    QFETCH(bool, conSesion);

    // Same address, another port: another origin.
    Entorno e;
    ServicioFalso ajeno;
    ajeno.responder(metodo, "/auth/login", 200, QJsonObject{{"token", "robado"}});
    auto r = cuerpo(307, "");
    r.cabeceras = {{"Location", QStringLiteral("%1://%2/api/trabajador/auth/login").arg(esquema, ajeno.host()).toUtf8()}};
    e.servicio.responder(metodo, "/auth/login", r);
    if (conSesion)
        esperar(e.api.guardarSesion("tk-secreto", "Ana", "Demo"));

    const auto respuesta = metodo == "GET" ? esperar(e.api.get("/auth/login"))
                                           : esperar(e.api.post("/auth/login", QJsonObject{{"password", "Secreta123"}}));
    QCOMPARE(textoDe(respuesta), "Ocurrió un error inesperado. Intenta de nuevo.");
    QCOMPARE(e.servicio.peticiones().size(), 1);
    // Nothing at all reached the other origin: no token, no body, not even a connection.
    QCOMPARE(ajeno.conexiones(), 0);
    QVERIFY(ajeno.peticiones().isEmpty());
    QCOMPARE(e.api.sesion(), conSesion);

    // Within the service's own origin a 307 is followed with the body and the token kept.
    auto propia = cuerpo(307, "");
    propia.cabeceras = {{"Location", "/api/trabajador/destino"}};
    e.servicio.responder(metodo, "/propia", propia);
    e.servicio.responder(metodo, "/destino", 200, QJsonObject{{"ok", true}});
    const auto seguida = metodo == "GET" ? esperar(e.api.get("/propia"))
                                         : esperar(e.api.post("/propia", QJsonObject{{"password", "Secreta123"}}));
    QVERIFY2(seguida.valor, qPrintable(textoDe(seguida)));
    const auto destino = e.servicio.peticiones().last();
    QCOMPARE(destino.ruta, "/destino");
    QCOMPARE(destino.cabeceras.contains("authorization"), conSesion);
    if (metodo == "POST")
        QCOMPARE(destino.json().value("password").toString(), "Secreta123");
}

void ApiTest::reintentoTrasPlazoDeConexion()
{
    // The first connection is accepted but its TLS handshake never starts.
    Entorno e(300ms, 5s);
    e.servicio.responder("GET", "/yo", 200, QJsonObject{{"ok", true}});
    e.servicio.detenerSaludo(true);
    QCOMPARE(textoDe(esperar(e.api.get("/yo"))), "Sin conexión con el servidor. Revisa tu internet e intenta de nuevo.");
    const int antes = e.servicio.conexiones();

    // The service answers again: the retry opens a connection of its own and succeeds at once.
    e.servicio.detenerSaludo(false);
    const auto reintento = esperar(e.api.get("/yo"), 3000);
    QVERIFY2(reintento.valor, qPrintable(textoDe(reintento)));
    QVERIFY(e.servicio.conexiones() > antes);
}

void ApiTest::cuerpoEnorme()
{
    // Far more than any worker answer: refused as a broken answer instead of being held in memory.
    Entorno e;
    QByteArray enorme = R"({"data":")" + QByteArray(40 * 1024 * 1024, 'x') + R"("})";
    e.servicio.responder("GET", "/yo", cuerpo(200, enorme));
    QCOMPARE(textoDe(esperar(e.api.get("/yo"), 30000)), "Ocurrió un error inesperado. Intenta de nuevo.");
    // The client is still usable afterwards.
    e.servicio.responder("GET", "/yo", 200, QJsonObject{{"ok", true}});
    QVERIFY(esperar(e.api.get("/yo")).valor);
}

#ifdef ASISTELO_MEMORIA_EN_USO
void ApiTest::conexionesNuevasSinCrecer()
{
    // A service that closes each connection after its answer: every request opens a new one and
    // gets new TLS sessions. What the client keeps of them must not grow with use (it grew by
    // about 8 KB a connection, 1.6 MB here; most of what stays now is the service's own record of
    // the requests).
    Entorno e;
    ServicioFalso::Respuesta r = ServicioFalso::json(QJsonObject{{"ok", true}});
    r.cerrarDespues = true;
    e.servicio.responder("GET", "/yo", r);
    // In an event loop of their own: the usual polling wait would take a tenth of a second each.
    const auto pedir = [&e](int veces) -> QCoro::Task<int> {
        int respondidas = 0;
        for (int i = 0; i < veces; ++i) {
            co_await e.api.get(QStringLiteral("/yo"));
            ++respondidas;
        }
        co_return respondidas;
    };
    // Counted once the replies' deferred deletions ran.
    const auto enUso = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return memoriaEnUso();
    };
    QCOMPARE(QCoro::waitFor(pedir(40)), 40);
    const qint64 antes = enUso();
    const int conexionesAntes = e.servicio.conexiones();
    QCOMPARE(QCoro::waitFor(pedir(160)), 160);
    QCOMPARE(e.servicio.conexiones() - conexionesAntes, 160);
    const qint64 crecio = enUso() - antes;
    QVERIFY2(crecio < 512 * 1024, qPrintable(QStringLiteral("%1 KB more in use").arg(crecio / 1024)));
}
#endif

void ApiTest::sesionEnElAlmacen()
{
    Entorno e;
    esperar(e.api.guardarSesion("tk", "Ana", "Demo", QStringLiteral("c1")));
    QCOMPARE(e.almacen.registro,
             QStringList({"escribir token", "escribir nombre", "escribir empresa", "escribir clienteId"}));

    // Without a client id the stored one stays.
    e.almacen.registro.clear();
    esperar(e.api.guardarSesion("tk2", "Ana B", "Otra"));
    QCOMPARE(e.almacen.registro, QStringList({"escribir token", "escribir nombre", "escribir empresa"}));
    QCOMPARE(*e.api.clienteId(), "c1");
    QCOMPARE(e.almacen.valores.value("clienteId"), "c1");

    // A store that cannot forget the token: the sign-out fails and the session stays, in memory
    // as in the store, so the next start does not find it signed in behind the worker's back.
    e.almacen.clavesRotas = {"token"};
    QSignalSpy cambios(&e.api, &Api::sesionChanged);
    QVERIFY(esperar(e.api.cerrarSesion()).errorComo<StoreError>());
    QVERIFY(e.api.sesion());
    QCOMPARE(e.almacen.valores.value("token"), "tk2");
    QCOMPARE(cambios.count(), 0);
    e.almacen.clavesRotas.clear();

    // Signing out drops the token alone, once the store has forgotten it, and keeps the rest for
    // the branding.
    e.almacen.registro.clear();
    e.almacen.retrasoMs = 50;
    auto cierre = e.api.cerrarSesion();
    QVERIFY(e.api.sesion());
    esperar(std::move(cierre));
    e.almacen.retrasoMs = 0;
    QVERIFY(!e.api.sesion());
    QCOMPARE(cambios.count(), 1);
    QCOMPARE(e.almacen.registro, QStringList({"borrar token"}));
    QCOMPARE(*e.api.nombre(), "Ana B");

    // A restart reads the four keys in order.
    Api otra(e.almacen, Api::Config{e.servicio.host(), e.servicio.ca()});
    e.almacen.registro.clear();
    esperar(otra.cargar());
    QCOMPARE(e.almacen.registro,
             QStringList({"leer token", "leer nombre", "leer empresa", "leer clienteId"}));
    QVERIFY(!otra.token());
    QCOMPARE(*otra.nombre(), "Ana B");
    QCOMPARE(*otra.empresa(), "Otra");
    QCOMPARE(*otra.clienteId(), "c1");

    // A missing client id clears the one held.
    e.almacen.valores.remove("clienteId");
    esperar(otra.cargar());
    QVERIFY(!otra.clienteId());
}

void ApiTest::fallaDelAlmacenLlegaAlLlamador()
{
    Entorno e;
    e.almacen.fallar = true;
    QVERIFY(esperar(e.api.cargar()).errorComo<StoreError>());
    QVERIFY(esperar(e.api.guardarSesion("tk", "Ana", "Demo")).errorComo<StoreError>());
    // The session in memory was set before the write failed.
    QVERIFY(e.api.sesion());
}

QTEST_GUILESS_MAIN(ApiTest)
#include "api_test.moc"
