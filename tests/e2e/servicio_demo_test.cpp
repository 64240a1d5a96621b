// The local worker service as the app meets it: real process, real HTTPS, its own CA.
#include "servicio_demo.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// Expected alike for a wrong password, an unknown address, empty fields and a deleted account, so
// the answer does not tell which addresses have an account.
const QString kIncorrectos = QStringLiteral("Correo o contraseña incorrectos.");
// One text for a mistyped code, a code already used and a code whose tries are spent; the tests
// tell these cases apart by the steps before, not by the message.
const QString kCodigoInvalido = QStringLiteral("El código no es válido o ya expiró.");
// Expected both for a token past its life and for one the service did not issue.
const QString kExpirada = QStringLiteral("Tu sesión expiró. Inicia sesión de nuevo.");
const QString kDemasiados = QStringLiteral("Demasiados intentos. Espera unos minutos.");
// The seeded workers who have a password share this one. Beatriz starts without a password, so
// tests that need her session go through an e-mailed code instead.
const QString kClaveDemo = QStringLiteral("Asistelo2026");
const QRegularExpression kLineaCodigo(QStringLiteral("^Código para (\\S+): (\\d{6})$"));
// The service's clock stands at a Wednesday morning unless a test says otherwise, so what the day
// record and the requests' rules answer does not hang on the day the tests run.
const QString kAhora = QStringLiteral("2026-12-16T10:00:00");
// Must be the same day as kAhora. Tests derive dates such as "tomorrow" from it and the service
// judges them by its own clock, so moving one without the other turns valid dates into past or
// future ones.
const QDate kHoy(2026, 12, 16);

// What one exchange left behind, copied out of the network reply so that it outlives it. A failed
// exchange is not reported apart: it shows as the default values, and the comparison of estado in
// the test then fails.
struct Respuesta
{
    // Stays 0 when no HTTP status arrived, for instance after a refused connection or a failed TLS
    // handshake.
    int estado = 0;
    QJsonObject json;
    QByteArray tipo;
    QNetworkReply::NetworkError red = QNetworkReply::NoError;
    [[nodiscard]] QString error() const { return json.value("error").toString(); }
    // An empty object when "data" is a list, a text or null. Routes that answer that way, such as
    // /comunicados and /foto, have to be read through json instead.
    [[nodiscard]] QJsonObject datos() const { return json.value("data").toObject(); }
};

} // namespace

// Qt Test calls initTestCase once, then init, the test and cleanup for each test function, and
// again for each row of its _data function. Every row therefore works on its own service and its
// own copy of the database, and may change passwords, delete accounts or spend failed tries
// without affecting the next.
class ServicioDemoTest : public QObject
{
    Q_OBJECT

private:
    // The service of the running test. init replaces it each time, and turnoNocturno restarts it
    // several times within one test.
    std::unique_ptr<ServicioDemo> servicio_;
    // Keeps connections open between requests. It has to be dropped before a service it talked to
    // is stopped, and a new one is needed before the next request.
    std::unique_ptr<QNetworkAccessManager> red_;
    // Together with ca_, decides where requests go and which authority they accept. Both are
    // changed through usar so that they stay a matching pair.
    QString host_;
    QList<QSslCertificate> ca_;

    // Points all later requests at s. A test that starts a service of its own must call this
    // before its first request, or it would go on talking to servicio_; init sets the pair back
    // for the next test.
    void usar(const ServicioDemo &s)
    {
        host_ = s.host();
        ca_ = s.ca();
    }

    // Sends one request and blocks until it ends, running the event loop meanwhile. Without cuerpo
    // there is neither a body nor a Content-Type; an empty object is still a body and goes out as
    // "{}", which is what post(ruta, {}, token) sends. An empty token leaves out the Authorization
    // header, which is how the tests act as a visitor with no session.
    Respuesta pedir(const QByteArray &metodo, const QString &rutaCompleta, std::optional<QJsonObject> cuerpo,
        const QString &token = {})
    {
        QNetworkRequest req(QUrl(QStringLiteral("https://") + host_ + rutaCompleta));
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        // The service's certificate comes from its own authority, which the system does not know.
        // Without this the TLS handshake fails and every test sees status 0.
        conf.addCaCertificates(ca_);
        req.setSslConfiguration(conf);
        // Shorter than the 25 s wait below, so that a stalled exchange is aborted by Qt and still
        // ends with its finished signal inside that wait.
        req.setTransferTimeout(20000);
        if (!token.isEmpty())
            req.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        QByteArray datos;
        if (cuerpo) {
            req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            datos = QJsonDocument(*cuerpo).toJson(QJsonDocument::Compact);
        }
        // The caller owns the reply that the manager returns. It is deleted on leaving this
        // function, so everything a test needs is copied into r first. The spy is declared after
        // it and therefore goes before the object it watches.
        std::unique_ptr<QNetworkReply> reply(red_->sendCustomRequest(req, metodo, datos));
        QSignalSpy fin(reply.get(), &QNetworkReply::finished);
        // A reply that has already finished will not emit the signal again, and waiting for it
        // would cost the full 25 s.
        if (!reply->isFinished())
            fin.wait(25000);
        Respuesta r;
        // A missing attribute is an invalid variant, which toInt turns into 0.
        r.estado = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        r.red = reply->error();
        r.tipo = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        // An aborted reply is closed, and reading it would just draw a warning from Qt. Empty
        // text, HTML and a JSON list all give an empty object here, so tests of other content read
        // the raw body themselves.
        r.json = QJsonDocument::fromJson(reply->isOpen() ? reply->readAll() : QByteArray()).object();
        return r;
    }

    // Adds the prefix of the worker API. The update manifest and the web pages lie outside it and
    // are requested by their full path.
    Respuesta get(const QString &ruta, const QString &token = {})
    {
        return pedir("GET", "/api/trabajador" + ruta, std::nullopt, token);
    }

    Respuesta post(const QString &ruta, const QJsonObject &cuerpo, const QString &token = {})
    {
        return pedir("POST", "/api/trabajador" + ruta, cuerpo, token);
    }

    // A status of 200 does not yet mean a session: a worker with two employers gets
    // "requiereEleccion" and no token. tokenDe takes that second step.
    Respuesta login(const QString &correo, const QString &clave)
    {
        return post("/auth/login", {{"correo", correo}, {"password", clave}});
    }

    // Asks for a code and reads it where the service prints it; empty when none appears.
    QString pedirCodigo(ServicioDemo &s, const QString &correo, int esperaMs = 5000)
    {
        // Taken before the request, because the printed line can be read before the HTTP answer
        // is. Starting here also skips earlier codes for the same address, so a second request
        // does not yield the first code again.
        const qsizetype desde = s.lineasLeidas();
        const Respuesta r = post("/auth/solicitar", {{"correo", correo}});
        // Marks a failed request as such. The text is neither six characters long nor empty, so it
        // fails both the tests that expect a code and eliminarCuenta, which expects none.
        if (r.estado != 200 || r.json.value("mensaje").toString() != "Te enviamos un código a tu correo.")
            return QStringLiteral("sin-mensaje");
        const QRegularExpression patron(
            QStringLiteral("^Código para %1: (\\d{6})$").arg(QRegularExpression::escape(correo.trimmed().toLower())));
        return s.esperarLinea(patron, esperaMs, desde);
    }

    // Each test gets a service of its own, started from a copy of the first one's seeded database
    // (unless its folder has a database already), at kAhora unless told another time.
    std::unique_ptr<ServicioDemo> arrancar(QStringList argumentos, QString datos = {})
    {
        // A test that passes its own "--ahora" keeps it; adding a second one would leave two times
        // on the command line.
        if (!argumentos.contains("--ahora"))
            argumentos << "--ahora" << kAhora;
        // Built before the database is looked for, because with an empty datos it is the
        // constructor that settles on a temporary folder.
        auto s = std::make_unique<ServicioDemo>(std::move(argumentos), datos);
        QString error;
        // plantilla_ is still null on the first call, from initTestCase, so that service seeds its
        // own database. A folder that already holds asistelo.db is left as it is, which lets a
        // test restart the service and find its data again. The copy has to precede iniciar.
        // qFatal ends the whole run, since QVERIFY cannot leave a function that returns a value.
        if (plantilla_ && !QFile::exists(s->datos() + "/asistelo.db") && !s->partirDe(plantilla_->datos()))
            qFatal("No se pudo copiar la base sembrada");
        if (!s->iniciar(&error))
            qFatal("El servicio demo no arrancó: %s", qPrintable(error));
        return s;
    }

    // Stopped once it has seeded its database, but kept until the end of the run: its folder is
    // temporary, and arrancar copies from it for each new service.
    std::unique_ptr<ServicioDemo> plantilla_;

private slots:
    // Pays for the seeding once. The service is stopped before the first copy is made, so no
    // process is writing the database while its files are being copied.
    void initTestCase()
    {
        plantilla_ = arrancar({});
        QVERIFY(plantilla_->detener());
    }

    // A fresh manager carries no open connection over from the previous test, whose service had
    // another port and is gone.
    void init()
    {
        red_ = std::make_unique<QNetworkAccessManager>();
        servicio_ = arrancar({});
        usar(*servicio_);
    }

    // Runs after a failed test too. The manager goes first, because its open connections would
    // hold up the service's exit.
    void cleanup()
    {
        red_.reset();
        servicio_.reset();
    }

    // A second service on a port in use fails at once; the first keeps every request.
    void puertoOcupado()
    {
        QProcess segundo;
        // Started directly instead of through arrancar, which would abort the run on the failure
        // expected here. The port is the part of "localhost:<port>" after the colon.
        segundo.start(QStringLiteral(ASISTELO_SERVICIO_DEMO),
            {"--datos", servicio_->datos(), "--puerto", host_.section(u':', 1)});
        QVERIFY(segundo.waitForFinished(20000));
        // 1 stands for a start that failed; a command line that cannot be understood ends with 2,
        // as relojFijoQueSigueCorriendo checks.
        QCOMPARE(segundo.exitCode(), 1);
        QVERIFY(segundo.readAllStandardError().contains("No se pudo escuchar en el puerto"));
        // A sign-in reads the database, so these also show that the second process, pointed at the
        // same folder, left it usable.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(login("ana.lopez@demo.mx", kClaveDemo).estado, 200);
    }

    // The error column is searched for within the message and need not be all of it. It is empty
    // for the successful row, where it is not compared.
    void entrarConContrasena_data()
    {
        QTest::addColumn<QString>("correo");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("error");

        // The address is trimmed and compared without regard to case. The next rows show that the
        // password is neither: a small first letter or a leading space is enough to refuse it.
        QTest::newRow("correo con mayúsculas y espacios") << " Ana.Lopez@Demo.MX " << kClaveDemo << 200 << "";
        QTest::newRow("contraseña incorrecta") << "ana.lopez@demo.mx"
                                               << "asistelo2026" << 401 << kIncorrectos;
        QTest::newRow("contraseña con espacios") << "ana.lopez@demo.mx"
                                                 << " " + kClaveDemo << 401 << kIncorrectos;
        QTest::newRow("correo desconocido") << "nadie@demo.mx" << kClaveDemo << 401 << kIncorrectos;
        QTest::newRow("campos vacíos") << ""
                                       << "" << 401 << kIncorrectos;
        // Beatriz's account exists but has no password yet. Her answer points to the way in by
        // code instead of giving the usual text.
        QTest::newRow("aún sin contraseña")
            << "beatriz.mendoza@demo.mx" << kClaveDemo << 401 << "Primera vez u olvidé mi contraseña";
    }

    void entrarConContrasena()
    {
        QFETCH(QString, correo);
        QFETCH(QString, clave);
        QFETCH(int, estado);
        QFETCH(QString, error);

        const Respuesta r = login(correo, clave);

        QCOMPARE(r.estado, estado);
        if (estado != 200) {
            // On a failure the message received is printed, which a bare contains check would
            // hide.
            QVERIFY2(r.error().contains(error), qPrintable(r.error()));
            QVERIFY(!r.json.contains("token"));
            return;
        }
        const QJsonObject trabajador = r.json.value("trabajador").toObject();
        QCOMPARE(trabajador.value("nombre").toString(), QStringLiteral("Ana López Hernández"));
        QCOMPARE(trabajador.value("empresa").toString(), QStringLiteral("Comercializadora del Bajío"));
        QVERIFY(!trabajador.value("puesto").toString().isEmpty());
        QCOMPARE(r.json.value("clienteId").toString(), QStringLiteral("demo-bajio"));
        const QString token = r.json.value("token").toString();
        QVERIFY(token.size() >= 43);
        // The token is tried out on a route that needs a session, since its length alone says
        // nothing about whether it works.
        QCOMPARE(get("/yo", token).estado, 200);
    }

    // These requests carry no token: a company's name and logo can be read before anyone has
    // signed in.
    void marcaDeLaEmpresa()
    {
        const Respuesta bajio = get("/empresa/demo-bajio");
        QCOMPARE(bajio.estado, 200);
        QCOMPARE(bajio.datos().value("nombre").toString(), QStringLiteral("Comercializadora del Bajío"));
        const QString logo = bajio.datos().value("logo").toString();
        QVERIFY(logo.startsWith("data:image/png;base64,"));
        // Skips the 7 characters of "base64,". In "data:image/png;base64,..." the marker is found
        // at position 15, so the image data starts at 22.
        const QByteArray png = QByteArray::fromBase64(logo.mid(logo.lastIndexOf("base64,") + 7).toLatin1());
        // The eight bytes every PNG file begins with. The text before could claim the type for any
        // data; this looks at the decoded bytes.
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));

        const Respuesta sierra = get("/empresa/demo-sierra");
        QCOMPARE(sierra.estado, 200);
        // isNull is false for a key that is missing, so the service has to send "logo" with an
        // explicit null.
        QVERIFY(sierra.datos().value("logo").isNull());

        const Respuesta nada = get("/empresa/no-existe");
        QCOMPARE(nada.estado, 404);
        QVERIFY(!nada.error().isEmpty());
    }

    // A worker with two employers signs in twice: the first answer lists the employers and gives
    // no token, and the second request repeats the credentials with the chosen empleadoId. The id
    // comes as a number and is accepted back both as text and as a number.
    void eleccionEntreDosEmpresas()
    {
        const QString correo = QStringLiteral("carlos.ramirez@demo.mx");
        const Respuesta eleccion = login(correo, kClaveDemo);
        QCOMPARE(eleccion.estado, 200);
        QCOMPARE(eleccion.json.value("requiereEleccion"), QJsonValue(true));
        QVERIFY(!eleccion.json.contains("token"));
        const QJsonArray opciones = eleccion.json.value("opciones").toArray();
        // The order matters as well as the count: the steps below take Bajío at position 0 and
        // Sierra at 1, and tokenDe relies on the first.
        QCOMPARE(opciones.size(), 2);
        QCOMPARE(opciones[0]["empresa"].toString(), QStringLiteral("Comercializadora del Bajío"));
        QCOMPARE(opciones[1]["empresa"].toString(), QStringLiteral("Servicios Sierra Madre"));
        QVERIFY(opciones[1]["empleadoId"].isDouble());

        // The client sends the chosen id back as text.
        const QString segunda = QString::number(opciones[1]["empleadoId"].toInteger());
        const Respuesta sierra
            = post("/auth/login", {{"correo", correo}, {"password", kClaveDemo}, {"empleadoId", segunda}});
        QCOMPARE(sierra.estado, 200);
        QCOMPARE(sierra.json.value("clienteId").toString(), QStringLiteral("demo-sierra"));
        QCOMPARE(sierra.json["trabajador"]["empresa"].toString(), QStringLiteral("Servicios Sierra Madre"));
        QCOMPARE(get("/yo", sierra.json.value("token").toString()).datos().value("puesto").toString(),
            QStringLiteral("Supervisor de turno"));

        const Respuesta bajio = post(
            "/auth/login", {{"correo", correo}, {"password", kClaveDemo}, {"empleadoId", opciones[0]["empleadoId"]}});
        QCOMPARE(bajio.json.value("clienteId").toString(), QStringLiteral("demo-bajio"));

        // Address and password are right but the id is not among his options. The service refuses
        // it with 400 and does not fall back on one of his employers.
        const Respuesta ajena
            = post("/auth/login", {{"correo", correo}, {"password", kClaveDemo}, {"empleadoId", "1"}});
        QCOMPARE(ajena.estado, 400);
        QVERIFY(!ajena.error().isEmpty());
    }

    // The whole path of a worker who enters for the first time: ask for a code, exchange it for a
    // session, set a password in that session, sign in with it. Each step is also tried in a way
    // that must fail before the next one begins.
    void codigoYContrasenaNueva()
    {
        const QString correo = QStringLiteral("beatriz.mendoza@demo.mx");
        const QString codigo = pedirCodigo(*servicio_, " Beatriz.Mendoza@demo.mx ");
        QCOMPARE(codigo.size(), 6);

        // Five digits cannot equal a six-digit code, so this is wrong whatever code was drawn. The
        // right code has to go on working after it.
        const Respuesta mal = post("/auth/verificar", {{"correo", correo}, {"codigo", "12345"}});
        QCOMPARE(mal.estado, 401);
        QCOMPARE(mal.error(), kCodigoInvalido);

        // The code is accepted with spaces around it, as it may be after copying it from a
        // message. The address here is written differently from the one in the request, and both
        // lead to the same account.
        const Respuesta bien = post("/auth/verificar", {{"correo", correo}, {"codigo", " " + codigo + " "}});
        QCOMPARE(bien.estado, 200);
        QCOMPARE(bien.json["trabajador"]["nombre"].toString(), QStringLiteral("Beatriz Mendoza Ruiz"));
        QCOMPARE(bien.json.value("clienteId").toString(), QStringLiteral("demo-bajio"));
        const QString token = bien.json.value("token").toString();

        // A code opens one session and is then spent, even though it was right.
        const Respuesta otraVez = post("/auth/verificar", {{"correo", correo}, {"codigo", codigo}});
        QCOMPARE(otraVez.estado, 401);

        // Each breaks the rule in its own way: six characters, no digit, no letter, nothing at
        // all. "12345678" has the required length, so only the missing letters can refuse it.
        for (const QString debil : {"corta1", "sololetras", "12345678", ""}) {
            const Respuesta r = post("/password", {{"password", debil}}, token);
            QCOMPARE(r.estado, 400);
            QCOMPARE(
                r.error(), QStringLiteral("La contraseña debe tener al menos 8 caracteres, con letras y números."));
        }
        // None of the refused passwords changed the account. With the two refused codes above this
        // makes three failed tries for the address at most, below the five after which the service
        // answers 429.
        QCOMPARE(login(correo, "Nueva2026x").estado, 401);

        const Respuesta guardada = post("/password", {{"password", "Nueva2026x"}}, token);
        QCOMPARE(guardada.estado, 200);
        QCOMPARE(guardada.datos().value("ok"), QJsonValue(true));
        // Without a session no password can be set. The sign-in that follows still uses
        // "Nueva2026x", so this attempt left nothing behind.
        QCOMPARE(post("/password", {{"password", "Otra2026x"}}).estado, 401);

        const Respuesta entra = login(correo, "Nueva2026x");
        QCOMPARE(entra.estado, 200);
        QCOMPARE(entra.json["trabajador"]["nombre"].toString(), QStringLiteral("Beatriz Mendoza Ruiz"));
    }

    // The code is spent by the request that opens the session, not by the one that lists the
    // employers. If listing them used it up, a worker with two employers could never finish
    // signing in by code.
    void codigoSobreviveALaEleccion()
    {
        const QString correo = QStringLiteral("carlos.ramirez@demo.mx");
        const QString codigo = pedirCodigo(*servicio_, correo);
        QCOMPARE(codigo.size(), 6);

        const Respuesta eleccion = post("/auth/verificar", {{"correo", correo}, {"codigo", codigo}});
        QCOMPARE(eleccion.json.value("requiereEleccion"), QJsonValue(true));
        const QString id = QString::number(eleccion.json["opciones"][1]["empleadoId"].toInteger());

        // Same code as before, now with the employer chosen. This is the use that spends it, as
        // the third request shows.
        const Respuesta sesion = post("/auth/verificar", {{"correo", correo}, {"codigo", codigo}, {"empleadoId", id}});
        QCOMPARE(sesion.estado, 200);
        QCOMPARE(sesion.json.value("clienteId").toString(), QStringLiteral("demo-sierra"));

        const Respuesta usado = post("/auth/verificar", {{"correo", correo}, {"codigo", codigo}, {"empleadoId", id}});
        QCOMPARE(usado.estado, 401);
        QCOMPARE(usado.error(), kCodigoInvalido);
    }

    void codigoNuevoAnulaElAnterior()
    {
        const QString correo = QStringLiteral("ana.lopez@demo.mx");
        const QString primero = pedirCodigo(*servicio_, correo);
        const QString segundo = pedirCodigo(*servicio_, correo);
        QCOMPARE(segundo.size(), 6);
        // Both codes are drawn from six digits and may happen to be equal. The first would then be
        // valid as well, so it is checked only when they differ.
        if (primero != segundo)
            QCOMPARE(post("/auth/verificar", {{"correo", correo}, {"codigo", primero}}).estado, 401);
        QCOMPARE(post("/auth/verificar", {{"correo", correo}, {"codigo", segundo}}).estado, 200);
    }

    void correoDesconocidoNoRecibeCodigo()
    {
        const qsizetype desde = servicio_->lineasLeidas();
        const Respuesta r = post("/auth/solicitar", {{"correo", "nadie@demo.mx"}});
        // The same status and text as for a known address; the difference shows only on the
        // service's console, where no code is printed.
        QCOMPARE(r.estado, 200);
        QCOMPARE(r.json.value("mensaje").toString(), QStringLiteral("Te enviamos un código a tu correo."));
        // A later code for a known address proves the console was read past the unknown one.
        QCOMPARE(pedirCodigo(*servicio_, "ana.lopez@demo.mx").size(), 6);
        // Waits 0 ms, so it searches just the lines already read, from before the request for the
        // unknown address onwards.
        QVERIFY(servicio_->esperarLinea(QRegularExpression("nadie"), 0, desde).isEmpty());
    }

    void perfilConYSinSesion()
    {
        const QString token = login("ana.lopez@demo.mx", kClaveDemo).json.value("token").toString();
        const Respuesta yo = get("/yo", token);
        QCOMPARE(yo.estado, 200);
        const QJsonObject d = yo.datos();
        QCOMPARE(d.value("nombre").toString(), QStringLiteral("Ana López Hernández"));
        QCOMPARE(d.value("correo").toString(), QStringLiteral("ana.lopez@demo.mx"));
        QCOMPARE(d.value("empresa").toString(), QStringLiteral("Comercializadora del Bajío"));
        QVERIFY(!d.value("puesto").toString().isEmpty());
        QVERIFY(!d["contactoEmpresa"]["telefono"].toString().isEmpty());
        QVERIFY(!d["contactoEmpresa"]["correo"].toString().isEmpty());
        // toString gives empty text for a missing key, a null or a number, so each of these has to
        // be a text with content. The field's name is passed as the message to show which one
        // failed.
        for (const char *campo :
            {"numEmpleado", "empresaRfc", "rfc", "departamento", "centroTrabajo", "fechaIngreso", "nss", "tipoSangre"})
            QVERIFY2(!d.value(campo).toString().isEmpty(), campo);

        // No token and an invented one are both 401, but the fixed text is required only for the
        // invented one.
        const Respuesta sinToken = get("/yo");
        QCOMPARE(sinToken.estado, 401);
        QVERIFY(!sinToken.error().isEmpty());
        const Respuesta ajeno = get("/yo", "token-inventado");
        QCOMPARE(ajeno.estado, 401);
        QCOMPARE(ajeno.error(), kExpirada);
    }

    void sesionExpira()
    {
        // Two seconds leave room for a busy machine between the sign-in and the first use.
        auto breve = arrancar({"--vida-token", "2"});
        usar(*breve);
        const QString token = login("ana.lopez@demo.mx", kClaveDemo).json.value("token").toString();
        QCOMPARE(get("/yo", token).estado, 200);

        // The token was issued before this wait began, so afterwards it is at least 2.1 s old,
        // past its life of 2 s.
        QTest::qWait(2100);
        const Respuesta r = get("/yo", token);
        QCOMPARE(r.estado, 401);
        QCOMPARE(r.error(), kExpirada);
    }

    // Wrong passwords and wrong codes for one address share a single count. The fifth failure is
    // still answered with 401, and the sixth gets 429.
    void demasiadosIntentosFallidos()
    {
        for (int i = 1; i <= 5; ++i) {
            // Odd turns try a password and even turns a code: three of one and two of the other,
            // so neither kind reaches five by itself. No code has been requested in this test, so
            // "000000" cannot be right by chance.
            const Respuesta r = i % 2
                ? login("ana.lopez@demo.mx", "mala")
                : post("/auth/verificar", {{"correo", "ana.lopez@demo.mx"}, {"codigo", "000000"}});
            QCOMPARE(r.estado, 401);
        }
        const Respuesta sexto = login("ana.lopez@demo.mx", "mala");
        QCOMPARE(sexto.estado, 429);
        QCOMPARE(sexto.error(), kDemasiados);
        // While blocked, even the right password waits.
        QCOMPARE(login("ana.lopez@demo.mx", kClaveDemo).estado, 429);
        QCOMPARE(post("/auth/verificar", {{"correo", "ana.lopez@demo.mx"}, {"codigo", "000000"}}).estado, 429);
        // The block does not extend to a route that takes no address.
        QCOMPARE(get("/empresa/demo-bajio").estado, 200);
    }

    void reinicioConservaDatosYAgotaElCodigo()
    {
        // The folder belongs to servicio_, which is stopped further down but not destroyed: the
        // second service runs on its database.
        const QString dir = servicio_->datos();
        const QString correo = QStringLiteral("beatriz.mendoza@demo.mx");
        const QString codigo = pedirCodigo(*servicio_, correo);
        QCOMPARE(codigo.size(), 6);
        // Any fixed wrong code could be the real one once in a while. If the service drew
        // "111111", "222222" is used instead.
        const QString falso = codigo == "111111" ? "222222" : "111111";
        // Spends the five tries that the code itself allows. They are also five failures for the
        // address, so a sixth in the same process would be answered with 429.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(post("/auth/verificar", {{"correo", correo}, {"codigo", falso}}).estado, 401);
        // Kept to compare after the restart: the service must go on using the certificates in its
        // folder, since a client that trusted the old authority would reject a new one.
        const auto ca = servicio_->ca();
        red_.reset(); // closes the kept-alive connections the service would otherwise wait for
        QVERIFY(servicio_->detener());
        // Only the owner may read or write the private key. Qt reports the rights of the owner and
        // those of the current user separately, so mode 0600 appears as these four flags.
        QCOMPARE(QFile::permissions(dir + "/servidor.key"),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

        // A new process forgets the per-address count, but the code's own tries are stored.
        auto otro = arrancar({}, dir);
        QCOMPARE(otro->ca(), ca);
        usar(*otro);
        red_ = std::make_unique<QNetworkAccessManager>();
        // The right code, refused because its tries were used up before the restart. 401 and not
        // 429 shows that the refusal comes from the stored code and not from the count of the
        // address.
        const Respuesta r = post("/auth/verificar", {{"correo", correo}, {"codigo", codigo}});
        QCOMPARE(r.estado, 401);
        QCOMPARE(r.error(), kCodigoInvalido);
        QCOMPARE(login("ana.lopez@demo.mx", kClaveDemo).estado, 200);
    }

    // The token of a demo worker; for one with two employers, at the first of them.
    QString tokenDe(const QString &correo)
    {
        // Although it stands among the slots, Qt Test does not take this for a test: those have no
        // parameters and return nothing. A failed sign-in yields empty text, and the request made
        // with it then ends in 401.
        Respuesta r = login(correo, kClaveDemo);
        if (r.json.value("requiereEleccion").toBool())
            r = post("/auth/login",
                {{"correo", correo}, {"password", kClaveDemo}, {"empleadoId", r.json["opciones"][0]["empleadoId"]}});
        return r.json.value("token").toString();
    }

    // The session of a worker who has no password yet, through the e-mailed code.
    QString tokenPorCodigo(const QString &correo)
    {
        // The code is read from the output of servicio_, so host_ must point at that service and
        // not at one the test started for itself. Each call also cancels the code requested before
        // it.
        const QString codigo = pedirCodigo(*servicio_, correo);
        return post("/auth/verificar", {{"correo", correo}, {"codigo", codigo}}).json.value("token").toString();
    }

    // All these companies and readers come from the seeded database, so the counts hold for a
    // fresh copy. Another test marking a notice as read does not change them.
    void avisosPorTrabajador_data()
    {
        QTest::addColumn<QString>("correo");
        QTest::addColumn<int>("avisos");
        QTest::addColumn<int>("sinLeer");
        QTest::newRow("Ana, algunos leídos") << "ana.lopez@demo.mx" << 12 << 8;
        QTest::newRow("Diego, doce sin leer") << "diego.torres@demo.mx" << 12 << 12;
        QTest::newRow("Carlos, todos leídos") << "carlos.ramirez@demo.mx" << 12 << 0;
        QTest::newRow("Elena, su empresa no publica") << "elena.vargas@demo.mx" << 0 << 0;
    }

    void avisosPorTrabajador()
    {
        QFETCH(QString, correo);
        QFETCH(int, avisos);
        QFETCH(int, sinLeer);
        const Respuesta r = get("/comunicados", tokenDe(correo));
        QCOMPARE(r.estado, 200);
        const QJsonArray data = r.json.value("data").toArray();
        QCOMPARE(data.size(), avisos);
        QCOMPARE(r.json.value("sinLeer"), QJsonValue(sinLeer));
        // Counted from the list itself and compared at the end with the total the service reports,
        // so the two cannot drift apart unnoticed.
        int contados = 0;
        bool eventoConLugar = false, eventoSinLugar = false;
        // Dates in ISO 8601 sort in time order when compared as text, and "9999" sorts after all
        // the years that occur, so the first notice passes. Equal times are allowed.
        QString anterior = QStringLiteral("9999");
        for (const QJsonValue &v : data) {
            const QJsonObject a = v.toObject();
            QVERIFY(a.value("id").isDouble());
            QVERIFY(a.value("leido").isBool());
            contados += a.value("leido").toBool() ? 0 : 1;
            // Newest first, every date-time in ISO 8601.
            const QString creado = a.value("creadoEn").toString();
            QVERIFY(QDateTime::fromString(creado, Qt::ISODate).isValid());
            QVERIFY(creado <= anterior);
            anterior = creado;
            // An event has a date and may lack a place; any other notice has a null date. The two
            // flags record that both kinds of event were seen.
            if (a.value("tipo") == QJsonValue("evento")) {
                QVERIFY(QDateTime::fromString(a.value("fechaEvento").toString(), Qt::ISODate).isValid());
                eventoConLugar |= a.value("lugar").isString();
                eventoSinLugar |= a.value("lugar").isNull();
            } else {
                QVERIFY(a.value("fechaEvento").isNull());
            }
        }
        QCOMPARE(contados, sinLeer);
        // With 12 notices there must be an event with a place and one without. With none, both
        // flags stay false and so does the right-hand side.
        QCOMPARE(eventoConLugar, avisos > 0);
        QCOMPARE(eventoSinLugar, avisos > 0);
    }

    void marcarAvisoLeido()
    {
        const QString diego = tokenDe("diego.torres@demo.mx");
        // Diego starts with all 12 unread, so the first notice is certainly unread and marking it
        // must leave 11.
        const qint64 id = get("/comunicados", diego).json["data"][0]["id"].toInteger();
        const QString ruta = QStringLiteral("/comunicados/%1/leer").arg(id);
        // The second round marks the same notice again. It is accepted and the count stays at 11,
        // so a client may repeat the request when it did not get the answer.
        for (int vez = 0; vez < 2; ++vez) {
            const Respuesta r = post(ruta, {}, diego);
            QCOMPARE(r.estado, 200);
            const Respuesta lista = get("/comunicados", diego);
            QCOMPARE(lista.json.value("sinLeer"), QJsonValue(11));
            QCOMPARE(lista.json["data"][0]["leido"], QJsonValue(true));
        }
        // Per worker: Ana, same company, still has it unread.
        QCOMPARE(get("/comunicados", tokenDe("ana.lopez@demo.mx")).json["data"][0]["leido"], QJsonValue(false));

        // Unknown, another company's, not a number, without a session.
        QCOMPARE(post("/comunicados/999999/leer", {}, diego).estado, 404);
        QCOMPARE(post("/comunicados/999999/leer", {}, diego).error(), "El aviso no existe.");
        // A notice of another company is answered like one that does not exist, so the reply does
        // not give its existence away.
        QCOMPARE(post(ruta, {}, tokenDe("elena.vargas@demo.mx")).estado, 404);
        QCOMPARE(post("/comunicados/abc/leer", {}, diego).estado, 404);
        // Twenty digits exceed a 64-bit integer, whose largest value has nineteen. The number must
        // be refused as unknown and not wrap round to some other id.
        QCOMPARE(post("/comunicados/99999999999999999999/leer", {}, diego).estado, 404);
        QCOMPARE(post(ruta, {}).estado, 401);
    }

    // The service's clock starts at the moment given and runs on from there, across midnight too.
    void relojFijoQueSigueCorriendo()
    {
        // Two seconds before midnight and the end of the year, so the clock crosses both while the
        // test runs.
        const QDateTime inicio(QDate(2026, 12, 31), QTime(23, 59, 58));
        auto fijo = arrancar({"--ahora", inicio.toString(Qt::ISODate)});
        usar(*fijo);
        const QString ana = tokenDe("ana.lopez@demo.mx");
        const QDateTime servidor = QDateTime::fromString(
            get("/asistencia/hoy", ana).datos().value("horaServidor").toString(), Qt::ISODateWithMs);
        // Fifteen seconds of room for starting the service and signing in on a slow machine. The
        // clock may not be earlier than the time given.
        QVERIFY2(servidor >= inicio && servidor < inicio.addSecs(15), qPrintable(servidor.toString(Qt::ISODate)));
        // Sleeps until the service's clock is past midnight. If it read 23:59:58.700, 1300 ms are
        // left and the wait is 1500 ms. If midnight has gone by already the difference is
        // negative, so 0 is taken and 200 ms remain.
        QTest::qWait(int(std::max<qint64>(0, servidor.msecsTo(inicio.addSecs(2)))) + 200);
        // 06:00 UTC is midnight in local time, six hours behind.
        const Respuesta entrada = post("/asistencia/checar", {{"horaDispositivo", "2027-01-01T06:00:00.000Z"}}, ana);
        QCOMPARE(entrada.datos().value("mensaje"), QJsonValue("Entrada registrada a las 00:00"));
        QCOMPARE(get("/asistencia/hoy", ana).datos().value("checadas").toArray().size(), 1);
        // The new day has one entry but is not part of the history, which begins with the day
        // before.
        QCOMPARE(get("/asistencia/historial", ana).json["data"][0]["fecha"], QJsonValue("2026-12-31"));

        // The invalid time has to end the process by itself with a message naming the option.
        // Falling back on the real time would go unnoticed until some test depended on the date.
        QProcess mal;
        mal.start(QStringLiteral(ASISTELO_SERVICIO_DEMO),
            {"--datos", fijo->datos(), "--puerto", "0", "--ahora", "mañana temprano"});
        QVERIFY(mal.waitForFinished(20000));
        QCOMPARE(mal.exitCode(), 2);
        QVERIFY(mal.readAllStandardError().contains("--ahora"));
    }

    // What the day record says at a moment: the shift of the day ("entrada a salida", empty on a
    // rest day) and its status. A night shift's day runs from 14:00 to 14:00, midway between the
    // end of one shift and the start of the next; a day shift's from midnight.
    void diaSegunElTurno_data()
    {
        const QString diego = QStringLiteral("diego.torres@demo.mx");
        const QString ana = QStringLiteral("ana.lopez@demo.mx");
        QTest::addColumn<QString>("correo");
        QTest::addColumn<QString>("ahora");
        QTest::addColumn<QString>("turno");
        QTest::addColumn<QString>("estado");
        // At 23:30 the shift has been running for an hour and a half, yet the status is not
        // "falta": an absence is recorded once the shift has ended.
        QTest::newRow("Diego, martes 23:30: su turno ya empezó") << diego << "2026-12-15T23:30:00"
                                                                 << "22:00 a 06:00"
                                                                 << "sin_llegar";
        QTest::newRow("Diego, miércoles 05:59: sigue el del martes") << diego << "2026-12-16T05:59:00"
                                                                     << "22:00 a 06:00"
                                                                     << "sin_llegar";
        // The change comes with the end of the shift at 06:00: one minute before it he may still
        // arrive, and one minute after it the day counts as missed.
        QTest::newRow("Diego, miércoles 06:01: el del martes terminó sin él") << diego << "2026-12-16T06:01:00"
                                                                              << "22:00 a 06:00"
                                                                              << "falta";
        QTest::newRow("Diego, miércoles 13:59: aún es martes") << diego << "2026-12-16T13:59:00"
                                                               << "22:00 a 06:00"
                                                               << "falta";
        // From 06:00 to 22:00 there are 16 hours, and half of that after the exit gives 14:00. At
        // that minute the missed Tuesday gives way to Wednesday, whose shift is still to come.
        QTest::newRow("Diego, miércoles 14:00: ya es miércoles") << diego << "2026-12-16T14:00:00"
                                                                 << "22:00 a 06:00"
                                                                 << "sin_llegar";
        // Saturday is a rest day, but at 05:00 the shift that began on Friday at 22:00 is still
        // under way and decides the answer.
        QTest::newRow("Diego, sábado 05:00: el turno del viernes") << diego << "2026-12-19T05:00:00"
                                                                   << "22:00 a 06:00"
                                                                   << "sin_llegar";
        QTest::newRow("Diego, sábado 23:59: descansa") << diego << "2026-12-19T23:59:00"
                                                       << ""
                                                       << "descanso";
        // Before 14:00 the moment belongs to the previous day, here a Sunday, so he is resting
        // although the calendar says Monday.
        QTest::newRow("Diego, lunes 03:00: aún es domingo") << diego << "2026-12-21T03:00:00"
                                                            << ""
                                                            << "descanso";
        QTest::newRow("Ana, sábado 23:59") << ana << "2026-12-19T23:59:00"
                                           << ""
                                           << "descanso";
        QTest::newRow("Ana, jueves 00:01: su día empieza a medianoche") << ana << "2026-12-31T00:01:00"
                                                                        << "09:00 a 18:00"
                                                                        << "sin_llegar";
        // Her shift ended at 18:00 without a record, and the day stays hers until midnight.
        QTest::newRow("Ana, 31 de diciembre 23:59") << ana << "2026-12-31T23:59:00"
                                                    << "09:00 a 18:00"
                                                    << "falta";
    }

    void diaSegunElTurno()
    {
        QFETCH(QString, correo);
        QFETCH(QString, ahora);
        QFETCH(QString, turno);
        QFETCH(QString, estado);
        auto propio = arrancar({"--ahora", ahora});
        usar(*propio);
        const QJsonObject dia = get("/asistencia/hoy", tokenDe(correo)).datos();
        const QJsonValue hoy = dia["horario"]["hoy"];
        // On a rest day "hoy" is not an object and the text stays empty, which equals the empty
        // shift in the table; Qt treats a null and an empty string as equal.
        QCOMPARE(hoy.isObject() ? hoy["entrada"].toString() + " a " + hoy["salida"].toString() : QString(), turno);
        QCOMPARE(dia["estado"].toString(), estado);
    }

    // Diego's night from Tuesday to Wednesday, over three starts of the service on one database:
    // the exit at dawn closes the day his shift began, which his history shows that afternoon.
    void turnoNocturno()
    {
        // Given by path to each start. The first finds no database in it and receives a copy of
        // the seeded one; the later starts find that copy, with the clock records made so far.
        QTemporaryDir datos;
        // Restarts the service at another time and signs in again. The old process is stopped
        // before the new one opens the same database, and usar is needed each time because the
        // port changes.
        const auto diegoA = [&](const char *ahora) {
            red_ = std::make_unique<QNetworkAccessManager>(); // no kept-alive connection holds the last one up
            servicio_->detener();
            servicio_ = arrancar({"--ahora", ahora}, datos.path());
            usar(*servicio_);
            return tokenDe("diego.torres@demo.mx");
        };
        // The device sends its time in UTC: 04:03 on the 16th is 22:03 on the 15th, local time.
        const auto checar = [&](const QString &token, const char *envio) {
            return post("/asistencia/checar", {{"horaDispositivo", envio}}, token).datos().value("mensaje");
        };
        const QJsonValue turno(QJsonObject{{"entrada", "22:00"}, {"salida", "06:00"}});

        QString token = diegoA("2026-12-15T22:03:00");
        QCOMPARE(get("/asistencia/hoy", token).datos().value("horario")["hoy"], turno);
        QCOMPARE(checar(token, "2026-12-16T04:03:00.000Z"), QJsonValue("Entrada registrada a las 22:03"));

        // 06:02 on Wednesday comes before 14:00, so "today" is still the day that began on Tuesday
        // and its entry is waiting for an exit.
        token = diegoA("2026-12-16T06:02:00");
        QJsonObject dia = get("/asistencia/hoy", token).datos();
        QCOMPARE(dia["siguiente"], QJsonValue("salida"));
        QCOMPARE(dia["estado"], QJsonValue("en_jornada"));
        // Computed up to the present moment while the day is open: 1 h 57 min until midnight plus
        // 6 h 2 min. The 30-minute break in his schedule is not taken off.
        QCOMPARE(dia["tiempoTrabajado"], QJsonValue("7 h 59 min"));
        QCOMPARE(checar(token, "2026-12-16T12:02:00.000Z"), QJsonValue("Salida registrada a las 06:02"));
        dia = get("/asistencia/hoy", token).datos();
        QCOMPARE(dia["checadas"].toArray().size(), 2);
        // A closed day offers "entrada" as the next action again. Three minutes late still counts
        // as "puntual".
        QCOMPARE(dia["jornadaCerrada"], QJsonValue(true));
        QCOMPARE(dia["siguiente"], QJsonValue("entrada"));
        QCOMPARE(dia["estado"], QJsonValue("puntual"));

        // Past 14:00 the day is Wednesday's: the same shift, no records, and the night just worked
        // has moved to the history.
        token = diegoA("2026-12-16T15:00:00");
        dia = get("/asistencia/hoy", token).datos();
        QCOMPARE(dia.value("horario")["hoy"], turno);
        QCOMPARE(dia["checadas"].toArray().size(), 0);
        QCOMPARE(dia["estado"], QJsonValue("sin_llegar"));
        const QJsonArray historial = get("/asistencia/historial", token).json.value("data").toArray();
        // Makes sure the loop below has seeded rows to look at besides the one made here.
        QVERIFY(historial.size() >= 8);
        // Compared as a whole object, so a missing or additional field fails too. The date is that
        // of the entry, although the exit fell on the 16th.
        QCOMPARE(historial[0],
            QJsonValue(QJsonObject{{"fecha", "2026-12-15"}, {"entrada", "22:03"}, {"salida", "06:02"},
                {"retardoMin", 3}, {"estado", "puntual"}, {"tiempoTrabajado", "7 h 59 min"}}));
        // The weeks seeded before are night shifts too, one per weeknight.
        for (const QJsonValue &v : historial) {
            const QString fila = v["fecha"].toString() + ' ' + v["entrada"].toString() + ' ' + v["salida"].toString()
                + ' ' + v["tiempoTrabajado"].toString();
            // A night is filed under the day it began, so Friday's stays on Friday although it
            // ends on Saturday, and no row may fall on a weekend.
            QVERIFY2(QDate::fromString(v["fecha"].toString(), Qt::ISODate).dayOfWeek() <= 5, qPrintable(fila));
            // Hours have two digits, so comparing them as text follows the clock. Null stands for
            // a record that was not made. Up to ten minutes before 22:00 is allowed.
            QVERIFY2(v["entrada"].isNull() || v["entrada"].toString() >= "21:50", qPrintable(fila));
            QVERIFY2(v["salida"].isNull() || v["salida"].toString().startsWith("06:"), qPrintable(fila));
            QVERIFY2(v["tiempoTrabajado"].isNull() || v["tiempoTrabajado"].toString().startsWith("7 h ")
                    || v["tiempoTrabajado"].toString().startsWith("8 h "),
                qPrintable(fila));
        }
    }

    // The same clock action sent again (same device time) makes no second record and gets the
    // first one's answer; another device time is the next action.
    void checadaRepetida()
    {
        const QString token = tokenDe("ana.lopez@demo.mx");
        const auto checar = [&](const QString &hora) {
            return post("/asistencia/checar", {{"horaDispositivo", hora}}, token);
        };
        // Six decimals of a second, more than the milliseconds of the other calls. The service has
        // to accept the format and recognise the same value again.
        const Respuesta primera = checar("2026-12-15T15:02:03.123456Z");
        QCOMPARE(primera.estado, 200);
        QVERIFY(primera.datos().value("mensaje").toString().startsWith("Entrada registrada a las "));
        const Respuesta otraVez = checar("2026-12-15T15:02:03.123456Z");
        QCOMPARE(otraVez.estado, 200);
        QCOMPARE(otraVez.datos(), primera.datos());
        // The device's time is from the 15th while the service's clock stands at the 16th, and the
        // record still counts for today: the service's clock decides the day, and the device's
        // time serves to recognise a repeat.
        QCOMPARE(get("/asistencia/hoy", token).datos().value("checadas").toArray().size(), 1);
        QVERIFY(checar("2026-12-15T15:02:04.000Z").datos().value("mensaje").toString().startsWith("Salida"));
        QCOMPARE(get("/asistencia/hoy", token).datos().value("checadas").toArray().size(), 2);
    }

    void cambiarPassword()
    {
        const QString token = tokenDe("ana.lopez@demo.mx");
        const auto cambiar = [&](const QString &actual, const QString &nueva) {
            return post("/password/cambiar", {{"passwordActual", actual}, {"passwordNueva", nueva}}, token);
        };
        // A wrong current password is refused without ending the session.
        const Respuesta mala = cambiar("otra", "Nueva2027x");
        // 400 and not 401, the status that the other tests get when a session is missing or over.
        QCOMPARE(mala.estado, 400);
        QCOMPARE(mala.error(), "La contraseña actual no es correcta.");
        QCOMPARE(get("/yo", token).estado, 200);
        // The current password is right here, so the refusal can only come from the rule for the
        // new one.
        for (const QString debil : {"corta1", "sololetras", "12345678"}) {
            const Respuesta r = cambiar(kClaveDemo, debil);
            QCOMPARE(r.estado, 400);
            QCOMPARE(
                r.error(), QStringLiteral("La contraseña debe tener al menos 8 caracteres, con letras y números."));
        }
        QCOMPARE(cambiar(kClaveDemo, "Nueva2027x").estado, 200);
        // The old password stops working with the change, so the account does not accept two.
        QCOMPARE(login("ana.lopez@demo.mx", kClaveDemo).estado, 401);
        QCOMPARE(login("ana.lopez@demo.mx", "Nueva2027x").estado, 200);
    }

    // The worker's own deletion: the password confirms it; afterwards the session is gone and
    // neither the password nor a code opens a new one.
    void eliminarCuenta()
    {
        const QString token = tokenDe("ana.lopez@demo.mx");
        const Respuesta mala = post("/cuenta/eliminar", {{"password", "otra"}, {"confirmar", true}}, token);
        QCOMPARE(mala.estado, 400);
        QCOMPARE(mala.error(), "La contraseña no es correcta.");
        // The password is right but "confirmar" is missing: the deletion needs both.
        QCOMPARE(post("/cuenta/eliminar", {{"password", kClaveDemo}}, token).estado, 400);
        QCOMPARE(get("/yo", token).estado, 200);

        QCOMPARE(post("/cuenta/eliminar", {{"password", kClaveDemo}, {"confirmar", true}}, token).estado, 200);
        QCOMPARE(get("/yo", token).estado, 401);
        const Respuesta otraVez = login("ana.lopez@demo.mx", kClaveDemo);
        // From here on the account answers like an address that was never registered.
        QCOMPARE(otraVez.estado, 401);
        QCOMPARE(otraVez.error(), kIncorrectos);
        // Waits one second instead of five, because no line is expected. The request itself must
        // still get the usual answer, or pedirCodigo would return its marker text and the
        // comparison would fail.
        QCOMPARE(pedirCodigo(*servicio_, "ana.lopez@demo.mx", 1000), QString());
        // Nobody else loses anything.
        QCOMPARE(login("diego.torres@demo.mx", kClaveDemo).estado, 200);
    }

    // Each update mode of the manifest, and the files its two entries name (the Windows setup
    // program, the Linux package), with or without their size.
    void actualizacionPorModo_data()
    {
        // "ninguna" offers the version the app already has, and the other modes offer 9.9.0.
        // "huella-mala" announces a digest that does not fit the file; "sin-tamano" sends the file
        // without a Content-Length.
        QTest::addColumn<QString>("modo");
        QTest::newRow("ninguna") << "ninguna";
        QTest::newRow("nueva") << "nueva";
        QTest::newRow("huella-mala") << "huella-mala";
        QTest::newRow("sin-tamano") << "sin-tamano";
    }

    void actualizacionPorModo()
    {
        QFETCH(QString, modo);
        const auto propio = arrancar({"--actualizacion", modo});
        usar(*propio);
        const QJsonObject manifiesto = pedir("GET", "/assets/descargas/version.json", std::nullopt).json;
        // Filled in the order of the loop, the .exe first and the .deb second; it stays empty in
        // the mode "ninguna".
        QStringList huellas;
        for (const auto &[clave, extension] : {std::pair{"empleado", ".exe"}, std::pair{"empleadoLinux", ".deb"}}) {
            const QJsonObject e = manifiesto[clave].toObject();
            QCOMPARE(e.value("version").toString(), modo == "ninguna" ? QStringLiteral(ASISTELO_VERSION_APP) : "9.9.0");
            const QUrl url(e.value("url").toString());
            QCOMPARE(url.scheme(), "https");
            QVERIFY2(url.path().endsWith(extension), qPrintable(url.path()));
            if (modo == "ninguna")
                continue;

            // Takes just the path from the manifest's URL and asks the test's own service for it,
            // whatever host the URL names. pedir is no use here, since it keeps the body as JSON
            // and drops the bytes the digest is computed from.
            QNetworkRequest req(QUrl(QStringLiteral("https://") + host_ + url.path()));
            QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
            conf.addCaCertificates(ca_);
            req.setSslConfiguration(conf);
            std::unique_ptr<QNetworkReply> reply(red_->get(req));
            QSignalSpy fin(reply.get(), &QNetworkReply::finished);
            QVERIFY(reply->isFinished() || fin.wait(20000));
            QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
            // The header must be absent in this one mode, so that a client can be tested against a
            // download whose length is not known beforehand.
            QCOMPARE(reply->header(QNetworkRequest::ContentLengthHeader).isValid(), modo != "sin-tamano");
            const QByteArray archivo = reply->readAll();
            QVERIFY(archivo.size() > 1024 * 1024);
            huellas << QCryptographicHash::hash(archivo, QCryptographicHash::Sha256).toHex();
            // The digest has to match in all modes but "huella-mala", where a match would be the
            // failure.
            QCOMPARE(huellas.constLast() == e.value("sha256").toString(), modo != "huella-mala");
        }
        // Each entry has a file of its own: one taken for the other fails its digest.
        if (modo != "ninguna")
            QVERIFY(huellas[0] != huellas[1]);
    }

    // What the ID card, the dashboard and the support sheet read, per demo worker.
    void perfilYFoto()
    {
        const QJsonObject ana = get("/yo", tokenDe("ana.lopez@demo.mx")).datos();
        QCOMPARE(ana.value("numEmpleado"), QJsonValue("A-0142"));
        QCOMPARE(ana.value("empresaRfc"), QJsonValue("CBA190312AB1"));
        QCOMPARE(ana["contactoEmpresa"]["telefono"], QJsonValue("(477) 123-4567"));
        QVERIFY(get("/foto", tokenDe("ana.lopez@demo.mx"))
                    .json.value("data")
                    .toString()
                    .startsWith("data:image/png;base64,"));

        // Elena's record has the gaps that screens must cope with. Her missing number, contact
        // details and photo are sent as null; a key left out would fail these checks, because
        // isNull is false for it.
        const QJsonObject elena = get("/yo", tokenDe("elena.vargas@demo.mx")).datos();
        QVERIFY(elena.value("numEmpleado").isNull());
        QCOMPARE(elena.value("rfc"), QJsonValue("VARE920417MN5"));
        QCOMPARE(elena.value("nss").toString().size(), 3);
        QCOMPARE(elena.value("contactoEmpresa"),
            QJsonValue(QJsonObject{{"telefono", QJsonValue::Null}, {"correo", QJsonValue::Null}}));
        QVERIFY(get("/foto", tokenDe("elena.vargas@demo.mx")).json.value("data").isNull());

        QCOMPARE(get("/yo", tokenDe("fernando.ruiz@demo.mx")).datos().value("contactoEmpresa")["telefono"],
            QJsonValue("+52 81 8765 4321"));
        // Unlike the company's logo, a worker's photo needs a session.
        QCOMPARE(get("/foto").estado, 401);
    }

    void miTrabajoPorTrabajador()
    {
        const QJsonObject ana = get("/mi-trabajo", tokenDe("ana.lopez@demo.mx")).datos();
        QCOMPARE(ana["centro"]["nombre"], QJsonValue("Sucursal León Centro"));
        QCOMPARE(ana["centro"]["radioM"], QJsonValue(150));
        QVERIFY(ana["centro"]["latitud"].isDouble() && ana["centro"]["longitud"].isDouble());
        QCOMPARE(ana["horario"]["toleranciaMin"], QJsonValue(10));
        QCOMPARE(ana["horario"]["dias"].toArray().size(), 5);
        QCOMPARE(ana["horario"]["dias"][0]["descansoMin"], QJsonValue(60));

        // Sierra's centre has neither a zone nor a position; its week has Saturday.
        const QJsonObject elena = get("/mi-trabajo", tokenDe("elena.vargas@demo.mx")).datos();
        // The centre is still an object when it has no zone. The radius is then present as null,
        // while the coordinates are left out altogether, so a reader has to allow for both forms.
        QVERIFY(elena["centro"].isObject());
        QVERIFY(elena["centro"]["radioM"].isNull());
        QVERIFY(!elena["centro"].toObject().contains("latitud"));
        // Days are numbered from Monday as 1, so the sixth entry of a week without gaps is
        // Saturday, 6.
        QCOMPARE(elena["horario"]["dias"][5]["dia"], QJsonValue(6));

        const QJsonObject diego = get("/mi-trabajo", tokenDe("diego.torres@demo.mx")).datos();
        QCOMPARE(diego["horario"]["dias"][0],
            QJsonValue(QJsonObject{
                {"dia", 1}, {"entrada", "22:00"}, {"salida", "06:00"}, {"nocturno", true}, {"descansoMin", 30}}));

        // Beatriz has no password yet: in by code.
        const QString codigo = pedirCodigo(*servicio_, "beatriz.mendoza@demo.mx");
        const QString tokenBeatriz
            = post("/auth/verificar", {{"correo", "beatriz.mendoza@demo.mx"}, {"codigo", codigo}})
                  .json["token"]
                  .toString();
        // A worker without an assigned centre or schedule gets null for both, while the company is
        // still named.
        const QJsonObject beatriz = get("/mi-trabajo", tokenBeatriz).datos();
        QVERIFY(beatriz.value("centro").isNull());
        QVERIFY(beatriz.value("horario").isNull());
        QCOMPARE(beatriz.value("empresa"), QJsonValue("Comercializadora del Bajío"));
    }

    void documentosYConvenio()
    {
        const QString ana = tokenDe("ana.lopez@demo.mx");
        const QJsonArray antes = get("/mis-documentos", ana).datos().value("documentos").toArray();
        QCOMPARE(antes.size(), 2);
        // The registration agreement went with the first clock entry; it cannot be accepted here.
        QCOMPARE(antes[0]["aceptado"], QJsonValue(true));
        // "puedeAceptar" is separate from "aceptado": this document was accepted elsewhere, and
        // the one after it is still open and can be accepted through this route.
        QCOMPARE(antes[0]["puedeAceptar"], QJsonValue(false));
        QVERIFY(QDateTime::fromString(antes[0]["aceptadoEn"].toString(), Qt::ISODate).isValid());
        QCOMPARE(antes[1]["aceptado"], QJsonValue(false));
        QCOMPARE(antes[1]["puedeAceptar"], QJsonValue(true));
        QVERIFY(antes[1]["texto"].toString().contains("(versión 2)"));
        // Gabriela has not accepted the registration agreement yet.
        QCOMPARE(get("/mis-documentos", tokenDe("gabriela.nunez@demo.mx")).datos().value("documentos")[0]["aceptado"],
            QJsonValue(false));

        // "acepto" has to be sent and be true; the call alone is not taken as consent.
        QCOMPARE(post("/mis-documentos/confidencialidad/aceptar", {{"acepto", false}}, ana).estado, 400);
        QCOMPARE(post("/mis-documentos/confidencialidad/aceptar", {{"acepto", true}}).estado, 401);
        QCOMPARE(post("/mis-documentos/confidencialidad/aceptar", {{"acepto", true}}, ana).estado, 200);
        const QJsonValue fecha = get("/mis-documentos", ana).datos().value("documentos")[1]["aceptadoEn"];
        QVERIFY(QDateTime::fromString(fecha.toString(), Qt::ISODate).isValid());
        // Accepting again keeps the first date; other workers are untouched.
        QTest::qWait(1100);
        QCOMPARE(post("/mis-documentos/confidencialidad/aceptar", {{"acepto", true}}, ana).estado, 200);
        // More than a second has passed since the first acceptance, so a rewritten date would
        // differ even if it were stored in whole seconds.
        QCOMPARE(get("/mis-documentos", ana).datos().value("documentos")[1]["aceptadoEn"], fecha);
        QCOMPARE(get("/mis-documentos", tokenDe("diego.torres@demo.mx")).datos().value("documentos")[1]["aceptado"],
            QJsonValue(false));
    }

    // Both lists follow the order in which the test makes its requests: permits, corrections,
    // vacations. For Ana, two of three permits are pending and one of two in each of the others.
    void solicitudesQueCuentaElInicio_data()
    {
        QTest::addColumn<QString>("correo");
        QTest::addColumn<QList<int>>("pendientes");
        QTest::addColumn<QList<int>>("total");
        QTest::newRow("Ana") << "ana.lopez@demo.mx" << QList<int>{2, 1, 1} << QList<int>{3, 2, 2};
        QTest::newRow("Diego, todo respondido") << "diego.torres@demo.mx" << QList<int>{0, 0, 0} << QList<int>{1, 1, 1};
        QTest::newRow("Elena, nada") << "elena.vargas@demo.mx" << QList<int>{0, 0, 0} << QList<int>{0, 0, 0};
    }

    void solicitudesQueCuentaElInicio()
    {
        QFETCH(QString, correo);
        QFETCH(QList<int>, pendientes);
        QFETCH(QList<int>, total);
        const QString token = tokenDe(correo);
        // Vacation requests lie one level deeper, under "solicitudes", because that answer also
        // carries the balance; for the other two "data" is the list itself.
        const QList<QJsonArray> listas{get("/permisos", token).json.value("data").toArray(),
            get("/correcciones", token).json.value("data").toArray(),
            get("/vacaciones", token).datos().value("solicitudes").toArray()};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(listas[i].size(), total[i]);
            QCOMPARE(std::count_if(listas[i].begin(), listas[i].end(),
                         [](const QJsonValue &v) { return v["estado"] == QJsonValue("solicitada"); }),
                pendientes[i]);
        }
    }

    // Filing and cancelling requests, and the service's own rules refused with a Spanish "error".
    void solicitudesYSusReglas()
    {
        const QString ana = tokenDe("ana.lopez@demo.mx");
        const QString hoy = kHoy.toString(Qt::ISODate);
        const QString manana = kHoy.addDays(1).toString(Qt::ISODate);
        // Joins status and message, as in "400 Escribe el motivo de tu solicitud.", so that one
        // comparison covers both and a failure prints both.
        const auto error = [](const Respuesta &r) { return QString::number(r.estado) + " " + r.error(); };
        QCOMPARE(error(post("/permisos",
                     {{"tipo", "incapacidad"}, {"fechaInicio", manana}, {"fechaFin", hoy}, {"motivo", "x"}}, ana)),
            "400 La fecha final no puede ser anterior a la inicial.");
        // The reason consists of spaces, which count as nothing written.
        QCOMPARE(error(post("/permisos",
                     {{"tipo", "incapacidad"}, {"fechaInicio", hoy}, {"fechaFin", hoy}, {"motivo", "  "}}, ana)),
            "400 Escribe el motivo de tu solicitud.");
        QCOMPARE(error(post("/correcciones",
                     {{"tipo", "entrada"}, {"fecha", manana}, {"hora", "09:00"}, {"motivo", "Sin red"}}, ana)),
            "400 No puedes pedir una corrección para un día que aún no llega.");
        // From 17 December to 14 February there are 42 days from Monday to Friday, far more than
        // the 10 she has left. Only the leading 4 is checked, so the exact number may vary within
        // the forties.
        const QString sinSaldo = error(post("/vacaciones/solicitudes",
            {{"fechaInicio", manana}, {"fechaFin", kHoy.addDays(60).toString(Qt::ISODate)}}, ana));
        QVERIFY2(sinSaldo.startsWith("409 No tienes saldo suficiente: pides 4"), qPrintable(sinSaldo));
        QVERIFY2(sinSaldo.endsWith(" días y te quedan 10."), qPrintable(sinSaldo));
        // Beatriz is in her first year and has accrued nothing. Her message ends with a date that
        // is not compared.
        const QString primerAnio = error(post("/vacaciones/solicitudes",
            {{"fechaInicio", manana}, {"fechaFin", manana}}, tokenPorCodigo("beatriz.mendoza@demo.mx")));
        QVERIFY2(primerAnio.startsWith("409 Aún no tienes días de vacaciones: cumples tu primer año el "),
            qPrintable(primerAnio));

        // Filed, listed first with its days and no answer, cancelled once.
        QCOMPARE(
            post("/permisos",
                {{"tipo", "incapacidad"}, {"fechaInicio", manana}, {"fechaFin", manana}, {"motivo", "Cita en el IMSS"}},
                ana)
                .estado,
            201);
        // The newest request comes first, so position 0 is the one just filed. Its id is needed
        // for the cancellation.
        const QJsonObject nuevo = get("/permisos", ana).json.value("data").toArray().at(0).toObject();
        QCOMPARE(nuevo.value("estado"), QJsonValue("solicitada"));
        QCOMPARE(nuevo.value("dias"), QJsonValue(1));
        QCOMPARE(nuevo.value("respuesta"), QJsonValue(QJsonValue::Null));
        const QString cancelar = "/permisos/" + QString::number(nuevo.value("id").toInteger()) + "/cancelar";
        // Another worker's request looks as if it did not exist. It has to remain untouched, since
        // Ana cancels it in the next line.
        QCOMPARE(post(cancelar, {}, tokenDe("diego.torres@demo.mx")).estado, 404);
        QCOMPARE(post(cancelar, {}, ana).estado, 200);
        // Cancelling takes the request out of "solicitada", so a repeat is refused, unlike marking
        // a notice as read twice.
        QCOMPARE(error(post(cancelar, {}, ana)), "409 Esta solicitud ya fue respondida y no se puede cancelar.");

        QCOMPARE(
            post("/correcciones", {{"tipo", "salida"}, {"fecha", hoy}, {"hora", "18:15"}, {"motivo", "Olvido"}}, ana)
                .estado,
            201);
        QCOMPARE(get("/correcciones", ana).json.value("data").toArray().at(0)["hora"], QJsonValue("18:15"));
        // A Monday: one working day.
        QDate lunes = kHoy.addDays(1);
        // Starts from tomorrow, Thursday the 17th, and stops at Monday the 21st, so the date is in
        // the future and counts as exactly one day.
        while (lunes.dayOfWeek() != 1)
            lunes = lunes.addDays(1);
        const QString dia = lunes.toString(Qt::ISODate);
        QCOMPARE(
            post("/vacaciones/solicitudes", {{"fechaInicio", dia}, {"fechaFin", dia}, {"notas", "Puente"}}, ana).estado,
            201);
        // Read after the request was filed, so it is already in the balance: 10 days were left
        // before it and 9 are now.
        const QJsonObject vacaciones = get("/vacaciones", ana).datos();
        // Searched by its start date, so the test does not depend on the order of the list. If it
        // is not found the object stays empty and the checks below fail.
        QJsonObject nueva;
        for (const QJsonValue &v : vacaciones.value("solicitudes").toArray())
            if (v["fechaInicio"] == QJsonValue(dia))
                nueva = v.toObject();
        QCOMPARE(nueva.value("notas"), QJsonValue("Puente"));
        QCOMPARE(nueva.value("dias"), QJsonValue(1));
        // The pending days count against the balance: Ana's earlier 5 and this one.
        QCOMPARE(vacaciones.value("saldo").toDouble(),
            vacaciones.value("acumulados").toDouble() - vacaciones.value("tomados").toDouble() - 6);
    }

    // The last column is how many days before kHoy the current vacation year began. The balance
    // can be lower than what was accrued and need not be whole, as Carlos's 12.5 of 16 shows.
    void periodosDeVacaciones_data()
    {
        QTest::addColumn<QString>("correo");
        QTest::addColumn<double>("acumulados");
        QTest::addColumn<double>("saldo");
        QTest::addColumn<int>("diasDesdeInicio");
        QTest::newRow("Ana") << "ana.lopez@demo.mx" << 20.0 << 10.0 << 270;
        // Within 60 days of its end.
        QTest::newRow("Diego, termina pronto") << "diego.torres@demo.mx" << 14.0 << 8.0 << 320;
        QTest::newRow("Carlos, saldo con fracción") << "carlos.ramirez@demo.mx" << 16.0 << 12.5 << 120;
        QTest::newRow("Beatriz, primer año") << "beatriz.mendoza@demo.mx" << 0.0 << 0.0 << 100;
    }

    void periodosDeVacaciones()
    {
        QFETCH(QString, correo);
        QFETCH(double, acumulados);
        QFETCH(double, saldo);
        QFETCH(int, diasDesdeInicio);
        // Beatriz cannot sign in with the shared password, so her session comes from a code.
        const QString token = correo.startsWith("beatriz") ? tokenPorCodigo(correo) : tokenDe(correo);
        const QJsonObject v = get("/vacaciones", token).datos();
        QCOMPARE(v.value("acumulados").toDouble(), acumulados);
        QCOMPARE(v.value("saldo").toDouble(), saldo);
        // Counted to kHoy, the service's date, and not to the real one, or the number would grow
        // with each day that passes.
        QCOMPARE(QDate::fromString(v.value("periodoInicio").toString(), Qt::ISODate).daysTo(kHoy), diasDesdeInicio);
        // The period ends on the same calendar day a year later. For Diego, 320 days before 16
        // December 2026 is 30 January 2026, so it has to end on 2027-01-30, 45 days ahead.
        QCOMPARE(QDate::fromString(v.value("periodoInicio").toString(), Qt::ISODate).addYears(1).toString(Qt::ISODate),
            v.value("vence").toString());
        QVERIFY(v.value("diasLaborales").isString());
        QVERIFY(v.value("fechaIngreso").isString());
    }

    // The body is given as raw bytes because two rows send what pedir cannot: JSON cut off in the
    // middle, and valid JSON that is a list instead of an object. Both must be refused with 400
    // and a readable error.
    void paginasWebYErrores_data()
    {
        QTest::addColumn<QByteArray>("metodo");
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QByteArray>("tipo");

        QTest::newRow("términos") << QByteArray("GET") << "/terminos/" << QByteArray() << 200
                                  << QByteArray("text/html");
        QTest::newRow("privacidad") << QByteArray("GET") << "/privacidad/" << QByteArray() << 200
                                    << QByteArray("text/html");
        QTest::newRow("eliminar cuenta") << QByteArray("GET") << "/eliminar-cuenta/" << QByteArray() << 200
                                         << QByteArray("text/html");
        QTest::newRow("manifiesto") << QByteArray("GET") << "/assets/descargas/version.json" << QByteArray() << 200
                                    << QByteArray("application/json");
        // Inside the API an unknown route is answered in JSON too, so a client can read its error
        // like the others.
        QTest::newRow("ruta desconocida")
            << QByteArray("GET") << "/api/trabajador/nada" << QByteArray() << 404 << QByteArray("application/json");
        QTest::newRow("JSON roto") << QByteArray("POST") << "/api/trabajador/auth/login" << QByteArray("{\"correo\":")
                                   << 400 << QByteArray("application/json");
        QTest::newRow("JSON que no es objeto") << QByteArray("POST") << "/api/trabajador/auth/solicitar"
                                               << QByteArray("[1,2]") << 400 << QByteArray("application/json");
    }

    void paginasWebYErrores()
    {
        QFETCH(QByteArray, metodo);
        QFETCH(QString, ruta);
        QFETCH(QByteArray, cuerpo);
        QFETCH(int, estado);
        QFETCH(QByteArray, tipo);

        QNetworkRequest req(QUrl(QStringLiteral("https://") + host_ + ruta));
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.addCaCertificates(ca_);
        req.setSslConfiguration(conf);
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        std::unique_ptr<QNetworkReply> reply(red_->sendCustomRequest(req, metodo, cuerpo));
        QSignalSpy fin(reply.get(), &QNetworkReply::finished);
        QVERIFY(reply->isFinished() || fin.wait(20000));

        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), estado);
        // Compared by its beginning, because a charset may follow the type.
        QVERIFY(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray().startsWith(tipo));
        const QByteArray texto = reply->readAll();
        if (tipo == "text/html")
            QVERIFY(texto.contains("<h1>"));
        // For a web page the parse fails and gives an empty object, which is not looked at in
        // those rows.
        const QJsonObject json = QJsonDocument::fromJson(texto).object();
        if (estado >= 400)
            QVERIFY(!json.value("error").toString().isEmpty());
        if (ruta.endsWith("version.json")) {
            const QJsonObject e = json.value("empleado").toObject();
            QVERIFY(!e.value("version").toString().isEmpty());
            QVERIFY(e.value("url").toString().startsWith("https://"));
            // A SHA-256 digest has 256 bits, which makes 64 hexadecimal digits.
            QCOMPARE(e.value("sha256").toString().size(), 64);
        }
    }
};

// Provides an application object without a user interface. The tests need its event loop for the
// network and the child processes, but no display.
QTEST_GUILESS_MAIN(ServicioDemoTest)
#include "servicio_demo_test.moc"
