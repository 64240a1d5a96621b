/*
 * Drives the state behind the sign-in screen against a fake HTTP service and an in-memory store,
 * with no view involved. A test first sets the answers, then builds the state, fills its fields
 * and calls an action. It then waits for the busy flag to fall or for a signal, and checks the
 * requests sent, the session held, the step and the message line. Answers must be set before the
 * state is built where a client id is held, because building it already asks for the brand of that
 * client.
 */
#include "entorno.h"
#include "fixture.h"
#include "esperar.h"
#include "features/login/login_page_state.h"

#include <QBuffer>
#include <QFile>
#include <QTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Paso = LoginPageState::Paso;

namespace {

// Expected whenever the service answers with success but the body cannot be used, as opposed to a
// refusal, which brings its own text or a status code.
const QString kInesperado = QStringLiteral("Ocurrió un error inesperado. Intenta de nuevo.");

// A complete sign-in answer, which tests then break in one place. An Undefined client id leaves
// the key out altogether, while Null writes it as null, so both forms can be tested apart.
QJsonObject entradaOk(const QString &token = "tk-1", QJsonValue clienteId = "c-9")
{
    QJsonObject r{{"token", token}, {"trabajador", QJsonObject{{"nombre", "Ana Pérez"}, {"empresa", "Demo SA"}}}};
    if (!clienteId.isUndefined())
        r.insert("clienteId", clienteId);
    return r;
}


// Filters by path alone, not by method, and keeps the order of the service's record, so index 1 is
// the second request to that path. Brand requests and others do not disturb the counts.
QList<ServicioFalso::Peticion> peticionesA(const ServicioFalso &s, const QString &ruta)
{
    QList<ServicioFalso::Peticion> r;
    for (const auto &p : s.peticiones())
        if (p.ruta == ruta)
            r << p;
    return r;
}

// Builds a real 4 by 4 PNG in memory, small enough to inline and of a size the brand test can
// recognise after decoding.
QString pngBase64()
{
    QImage imagen(4, 4, QImage::Format_ARGB32);
    imagen.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

// Waits until the running action has finished (the busy flag falls).
bool terminar(const LoginPageState &s)
{
    // Relies on the action raising the busy flag before its call returns; called with nothing
    // running, this is true at once. After five seconds it gives false, which the caller's QVERIFY
    // turns into a failure.
    return QTest::qWaitFor([&s] { return !s.ocupado(); }, 5000);
}

} // namespace

// Every test makes its own Entorno and declares the state after it, so the state goes first at the
// end of the test and never outlives the api it works on.
class LoginPageStateTest : public QObject
{
    Q_OBJECT

private slots:
    void entrarConPassword();
    void flujoConCodigo();
    void cambiosDePaso();
    void solicitarMuestraMensaje_data();
    void solicitarMuestraMensaje();
    void errores_data();
    void errores();
    void respuestaIncompleta_data();
    void respuestaIncompleta();
    void clienteIdConservado_data();
    void clienteIdConservado();
    void nombresQueNoSonTexto();
    void ahoraNoTrasSesionTerminada();
    void eleccionDeEmpresa_data();
    void eleccionDeEmpresa();
    void eleccionDescartada();
    void passwordsDistintas();
    void dosEntradasALaVez();
    void marca_data();
    void marca();
    void pantallaCerradaALaMitad();
    void logoGrandeNoDetieneLaVentana();
};

void LoginPageStateTest::entrarConPassword()
{
    Entorno e;
    e.servicio.responder("POST", "/auth/login", ServicioFalso::json(entradaOk()));
    LoginPageState s(e.api);
    QSignalSpy entrar(&s, &LoginPageState::entrar);

    // The address is sent trimmed and in lower case, but the password below keeps its outer
    // spaces, since they may be part of it.
    s.setCorreo("  Ana.Perez@Empresa.MX \t");
    s.setPassword(" clave 1 ");
    s.entrarConPassword();
    // Checked without turning the event loop: the flag has to be up as soon as the call returns,
    // or terminar would come back before the answer.
    QVERIFY(s.ocupado());
    QVERIFY(terminar(s));

    const auto login = peticionesA(e.servicio, "/auth/login");
    QCOMPARE(login.size(), 1);
    QCOMPARE(login[0].json(), (QJsonObject{{"correo", "ana.perez@empresa.mx"}, {"password", " clave 1 "}}));
    QCOMPARE(entrar.size(), 1);
    QCOMPARE(e.api.token(), "tk-1");
    QCOMPARE(e.api.nombre(), "Ana Pérez");
    QCOMPARE(e.api.empresa(), "Demo SA");
    // The client id must reach both the api and the store, since later starts read it from the
    // store.
    QCOMPARE(e.api.clienteId(), "c-9");
    QCOMPARE(e.almacen.valores.value("clienteId"), "c-9");
    QVERIFY(!s.hayMensaje());
    // The fields stay as typed: the screen never clears them.
    QCOMPARE(s.correo(), "  Ana.Perez@Empresa.MX \t");
}

void LoginPageStateTest::flujoConCodigo()
{
    Entorno e;
    e.servicio.responder("POST", "/auth/solicitar", ServicioFalso::json({{"mensaje", "Código enviado a a***@empresa.mx"}}));
    e.servicio.responder("POST", "/auth/verificar", ServicioFalso::json(entradaOk("tk-c")));
    e.servicio.responder("POST", "/password", ServicioFalso::json({}));
    LoginPageState s(e.api);
    QSignalSpy entrar(&s, &LoginPageState::entrar);

    s.primeraVez();
    s.setCorreo(" ANA@X.MX ");
    s.pedirCodigo();
    QVERIFY(terminar(s));
    QCOMPARE(s.paso(), Paso::Codigo);
    QCOMPARE(s.mensajeTexto(), "Código enviado a a***@empresa.mx");
    QVERIFY(!s.mensajeError());
    QCOMPARE(peticionesA(e.servicio, "/auth/solicitar").value(0).json(), (QJsonObject{{"correo", "ana@x.mx"}}));

    // A pasted code often brings spaces or a line break; the request below must hold just
    // "123456", along with the address normalised again.
    s.setCodigo(" 123456\n");
    s.verificarCodigo();
    QVERIFY(terminar(s));
    QCOMPARE(s.paso(), Paso::NuevaPass);
    QCOMPARE(peticionesA(e.servicio, "/auth/verificar").value(0).json(),
        (QJsonObject{{"correo", "ana@x.mx"}, {"codigo", "123456"}}));
    // The session exists, but the worker enters through the password creation.
    QCOMPARE(e.api.token(), "tk-c");
    QCOMPARE(entrar.size(), 0);

    // As in the password sign-in, the outer spaces are kept and sent.
    s.setNuevaPassword(" nueva123 ");
    s.setRepitePassword(" nueva123 ");
    s.guardarPassword();
    QVERIFY(terminar(s));
    QCOMPARE(peticionesA(e.servicio, "/password").value(0).json(), (QJsonObject{{"password", " nueva123 "}}));
    QCOMPARE(entrar.size(), 1);
}

void LoginPageStateTest::cambiosDePaso()
{
    Entorno e;
    e.servicio.responder("POST", "/auth/solicitar", ServicioFalso::json({}));
    LoginPageState s(e.api);
    QSignalSpy entrar(&s, &LoginPageState::entrar);
    QCOMPARE(s.paso(), Paso::Password);

    // Puts up an error by hand so that the change of step has something to clear: both the text
    // and the error flag must go.
    s.mensaje("algo", true);
    s.primeraVez();
    QCOMPARE(s.paso(), Paso::Correo);
    QVERIFY(!s.hayMensaje());
    QVERIFY(!s.mensajeError());

    s.mensaje("algo", true);
    s.yaTengoPassword();
    QCOMPARE(s.paso(), Paso::Password);
    QVERIFY(!s.hayMensaje());

    s.primeraVez();
    s.setCorreo("ana@x.mx");
    s.pedirCodigo();
    QVERIFY(terminar(s));
    QCOMPARE(s.paso(), Paso::Codigo);
    s.usarOtroCorreo();
    QCOMPARE(s.paso(), Paso::Correo);
    // Going back keeps the address typed, so it can be corrected instead of written again. The
    // notice about the code sent is dropped.
    QCOMPARE(s.correo(), "ana@x.mx");
    QVERIFY(!s.hayMensaje());

    // "Ahora no" enters at once with the session of the code sign-in, without a request.
    esperar(e.api.guardarSesion("tk-c", "Ana", "Demo"));
    // The count is taken after the sign-in code was requested, so the comparison below covers only
    // what ahoraNo does. No wait is needed, as entrar is emitted within the call.
    const auto antes = e.servicio.peticiones().size();
    s.ahoraNo();
    QCOMPARE(entrar.size(), 1);
    QCOMPARE(e.servicio.peticiones().size(), antes);

    // Both new-password fields show or hide together, with the matching tooltip.
    QCOMPARE(s.ayudaVerNueva(), "Mostrar contraseña");
    s.alternarVerNueva();
    QVERIFY(s.verNueva());
    QCOMPARE(s.ayudaVerNueva(), "Ocultar contraseña");
}

void LoginPageStateTest::solicitarMuestraMensaje_data()
{
    QTest::addColumn<QJsonObject>("respuesta");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("sin mensaje") << QJsonObject{} << "Te enviamos un código.";
    QTest::newRow("mensaje null") << QJsonObject{{"mensaje", QJsonValue::Null}} << "Te enviamos un código.";
    // A number is turned into text and shown; only a missing or null message falls back to the
    // fixed notice.
    QTest::newRow("mensaje numérico") << QJsonObject{{"mensaje", 7}} << "7";
}

void LoginPageStateTest::solicitarMuestraMensaje()
{
    QFETCH(QJsonObject, respuesta);
    QFETCH(QString, mensaje);
    Entorno e;
    e.servicio.responder("POST", "/auth/solicitar", ServicioFalso::json(respuesta));
    LoginPageState s(e.api);
    s.primeraVez();
    // The address is left empty on purpose of brevity: the request goes out all the same, and
    // judging the address is left to the service.
    s.pedirCodigo();
    QVERIFY(terminar(s));
    QCOMPARE(s.paso(), Paso::Codigo);
    QVERIFY(s.hayMensaje());
    QCOMPARE(s.mensajeTexto(), mensaje);
    QVERIFY(!s.mensajeError());
}

void LoginPageStateTest::errores_data()
{
    QTest::addColumn<int>("estado");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("401 con error") << 401 << QByteArray(R"({"error":"Correo o contraseña incorrectos."})")
                                   << "Correo o contraseña incorrectos.";
    // The body is not JSON, so no error text can be taken from it and the message is made from the
    // status, here 500.
    QTest::newRow("500 sin cuerpo") << 500 << QByteArray("oops") << "No se pudo completar la acción (500).";
    // Success by status, yet a list holds no token: this is treated as an unexpected answer and
    // not as a sign-in.
    QTest::newRow("200 que no es objeto") << 200 << QByteArray("[1,2]") << kInesperado;
}

void LoginPageStateTest::errores()
{
    QFETCH(int, estado);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QString, mensaje);
    Entorno e;
    // Filled in by hand because the rows need raw bytes, some of which are not JSON at all.
    ServicioFalso::Respuesta r;
    r.estado = estado;
    r.cuerpo = cuerpo;
    e.servicio.responder("POST", "/auth/login", r);
    LoginPageState s(e.api);
    QSignalSpy entrar(&s, &LoginPageState::entrar);

    s.setCorreo("ana@x.mx");
    s.setPassword("mala");
    s.entrarConPassword();
    QVERIFY(terminar(s));
    QCOMPARE(s.mensajeTexto(), mensaje);
    QVERIFY(s.mensajeError());
    QCOMPARE(s.paso(), Paso::Password);
    QCOMPARE(entrar.size(), 0);
    // A refused sign-in leaves no session, and the step above stays at the password so the worker
    // can try again.
    QVERIFY(!e.api.sesion());

    // The next action starts with the message line cleared.
    e.servicio.responder("POST", "/auth/login", ServicioFalso::json(entradaOk(), 200, 200));
    s.entrarConPassword();
    // Read straight after the call, while the answer is held back 200 ms, so it is the start of
    // the action that clears the line and not its success.
    QVERIFY(!s.hayMensaje());
    QVERIFY(terminar(s));
    QCOMPARE(entrar.size(), 1);
}

void LoginPageStateTest::respuestaIncompleta_data()
{
    QTest::addColumn<QJsonObject>("respuesta");
    // Starts from a complete answer and removes or changes one part, so that a failing row points
    // to that part alone.
    QJsonObject sinTrabajador = entradaOk();
    sinTrabajador.remove("trabajador");
    QJsonObject trabajadorTexto = entradaOk();
    trabajadorTexto["trabajador"] = "Ana";
    QJsonObject sinToken = entradaOk();
    sinToken.remove("token");
    QTest::newRow("sin trabajador") << sinTrabajador;
    QTest::newRow("trabajador no es objeto") << trabajadorTexto;
    QTest::newRow("sin token") << sinToken;
    // Only a non-blank string is a token: anything else would be stored and sent as garbage.
    for (const auto &[nombre, valor] : {std::pair{"token numérico", QJsonValue(12345)},
                                        std::pair{"token objeto", QJsonValue(QJsonObject{{"x", 1}})},
                                        std::pair{"token vacío", QJsonValue("")},
                                        std::pair{"token en blanco", QJsonValue("  ")},
                                        std::pair{"token nulo", QJsonValue(QJsonValue::Null)}}) {
        QJsonObject r = entradaOk();
        r["token"] = valor;
        QTest::newRow(nombre) << r;
    }
    // A choice needs a non-empty list whose entries are objects with an empleadoId; the four rows
    // from here each break one of these. Without the id the repeated request could not say which
    // employer was picked.
    QTest::newRow("elección sin opciones") << QJsonObject{{"requiereEleccion", true}};
    QTest::newRow("opciones vacías") << QJsonObject{{"requiereEleccion", true}, {"opciones", QJsonArray{}}};
    QTest::newRow("opción sin empleadoId")
        << QJsonObject{{"requiereEleccion", true}, {"opciones", QJsonArray{QJsonObject{{"empresa", "A"}}}}};
    QTest::newRow("opción que no es objeto") << QJsonObject{{"requiereEleccion", true}, {"opciones", QJsonArray{3}}};
}

void LoginPageStateTest::respuestaIncompleta()
{
    QFETCH(QJsonObject, respuesta);
    Entorno e;
    e.servicio.responder("POST", "/auth/login", ServicioFalso::json(respuesta));
    LoginPageState s(e.api);
    QSignalSpy entrar(&s, &LoginPageState::entrar);
    QSignalSpy pedir(&s, &LoginPageState::pedirEmpresa);

    s.entrarConPassword();
    QVERIFY(terminar(s));
    QCOMPARE(s.mensajeTexto(), kInesperado);
    QVERIFY(s.mensajeError());
    QCOMPARE(entrar.size(), 0);
    // A broken list of employers must fail before the dialog is asked for, not show an empty or
    // partial one.
    QCOMPARE(pedir.size(), 0);
    QVERIFY(!e.api.sesion());
}

void LoginPageStateTest::clienteIdConservado_data()
{
    QTest::addColumn<QJsonValue>("clienteId");
    QTest::addColumn<QString>("esperado");
    // Undefined makes entradaOk leave the key out, so this row is a service that does not send the
    // id at all.
    QTest::newRow("ausente") << QJsonValue(QJsonValue::Undefined) << "c-viejo";
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "c-viejo";
    QTest::newRow("numérico") << QJsonValue(31) << "31";
    // Held as a 64-bit integer from end to end; one step through a double would store
    // 9007199254740992, the id of another client.
    QTest::newRow("entero enorme") << QJsonValue::fromVariant(QVariant(qint64(9007199254740993))) << "9007199254740993";
    // Part of a path later: a value that is no id keeps the one held.
    QTest::newRow("objeto") << QJsonValue(QJsonObject{{"x", 1}}) << "c-viejo";
    QTest::newRow("booleano") << QJsonValue(true) << "c-viejo";
    QTest::newRow("fracción") << QJsonValue(2.5) << "c-viejo";
}

void LoginPageStateTest::clienteIdConservado()
{
    QFETCH(QJsonValue, clienteId);
    QFETCH(QString, esperado);
    Entorno e;
    // Written to the store before cargar reads it, which stands for an id kept from an earlier
    // run.
    e.almacen.valores["clienteId"] = "c-viejo";
    esperar(e.api.cargar());
    // Building the state asks for the brand of the held id. The 404 answers that request, and the
    // check for no message below also shows that a failed brand stays silent.
    e.servicio.responder("GET", "/empresa/c-viejo", 404, QJsonObject{});
    e.servicio.responder("POST", "/auth/login", ServicioFalso::json(entradaOk("tk", clienteId)));
    LoginPageState s(e.api);
    s.entrarConPassword();
    QVERIFY(terminar(s));
    QVERIFY(!s.hayMensaje());
    QCOMPARE(e.api.clienteId(), esperado);
    // The store is compared too: an id kept only in memory would be lost at the next start.
    QCOMPARE(e.almacen.valores.value("clienteId"), esperado);
}

void LoginPageStateTest::nombresQueNoSonTexto()
{
    // Names that are not strings count as absent: stored empty, never as raw JSON.
    Entorno e;
    QJsonObject r = entradaOk();
    r["trabajador"] = QJsonObject{{"nombre", QJsonObject{{"x", 1}}}, {"empresa", QJsonArray{1}}};
    e.servicio.responder("POST", "/auth/login", ServicioFalso::json(r));
    LoginPageState s(e.api);
    s.entrarConPassword();
    QVERIFY(terminar(s));
    // Unlike a bad token, a bad name does not stop the sign-in; the session is stored with empty
    // names.
    QVERIFY(!s.hayMensaje());
    QCOMPARE(e.api.nombre(), "");
    QCOMPARE(e.api.empresa(), "");
    QCOMPARE(e.almacen.valores.value("nombre"), "");
}

void LoginPageStateTest::ahoraNoTrasSesionTerminada()
{
    // The code sign-in stored a session; the password creation then meets a 401, which ends it.
    Entorno e;
    e.servicio.responder("POST", "/auth/verificar", ServicioFalso::json(entradaOk("tk-c")));
    // With a session held, a 401 ends it and brings the expiry text. In the sign-in above the same
    // status only shows the service's own error.
    e.servicio.responder("POST", "/password", 401, QJsonObject{});
    LoginPageState s(e.api);
    QSignalSpy entrar(&s, &LoginPageState::entrar);
    s.primeraVez();
    s.verificarCodigo();
    QVERIFY(terminar(s));
    QCOMPARE(s.paso(), Paso::NuevaPass);
    s.setNuevaPassword("nueva1234");
    s.setRepitePassword("nueva1234");
    s.guardarPassword();
    QVERIFY(terminar(s));
    QVERIFY(!e.api.sesion());
    QCOMPARE(s.mensajeTexto(), "Tu sesión expiró. Inicia sesión de nuevo.");

    // "Ahora no" cannot enter without a session: back to signing in, the message kept.
    s.ahoraNo();
    QCOMPARE(entrar.size(), 0);
    QCOMPARE(s.paso(), Paso::Password);
    QCOMPARE(s.mensajeTexto(), "Tu sesión expiró. Inicia sesión de nuevo.");
}

void LoginPageStateTest::eleccionDeEmpresa_data()
{
    // The choice of employer can follow either sign-in, so the same test runs over both paths and
    // differs only in the field sent and in where it ends.
    QTest::addColumn<QString>("ruta");
    QTest::newRow("contraseña") << "/auth/login";
    QTest::newRow("código") << "/auth/verificar";
}

void LoginPageStateTest::eleccionDeEmpresa()
{
    QFETCH(QString, ruta);
    Entorno e;
    // Labels and ids may be numbers: the second option is listed as "2024" and its id is sent as
    // the text "42". The third has a boolean id and is still listed.
    const QJsonArray opciones{QJsonObject{{"empresa", "Tienda Norte"}, {"empleadoId", "e-7"}},
        QJsonObject{{"empresa", 2024}, {"empleadoId", 42}}, QJsonObject{{"empresa", "Tercera"}, {"empleadoId", true}}};
    // The queued answer is used up by the first request; the standing one set below serves the
    // repeated request.
    e.servicio.encolar("POST", ruta, ServicioFalso::json({{"requiereEleccion", true}, {"opciones", opciones}}));
    // The second answer is used as it is, even if it asks for a choice again.
    QJsonObject segunda = entradaOk("tk-2");
    segunda.insert("requiereEleccion", true);
    e.servicio.responder("POST", ruta, ServicioFalso::json(segunda));
    LoginPageState s(e.api);
    QSignalSpy pedir(&s, &LoginPageState::pedirEmpresa);
    QSignalSpy entrar(&s, &LoginPageState::entrar);

    // Password and code are both filled in for either row; the exact comparison of the body below
    // proves that only the one belonging to the path is sent.
    s.setCorreo("Ana@X.mx");
    s.setPassword("p1");
    s.setCodigo("111111");
    if (ruta == "/auth/login")
        s.entrarConPassword();
    else
        s.verificarCodigo();
    QVERIFY(pedir.wait(5000));
    QCOMPARE(pedir[0][0].toStringList(), QStringList({"Tienda Norte", "2024", "Tercera"}));
    // The sign-in is still one running action while the dialog is open, so the busy flag stays up
    // and keeps other actions out.
    QVERIFY(s.ocupado());

    // The repeated request reads the fields afresh.
    s.setCorreo(" OTRA@x.mx ");
    s.setPassword("p2");
    s.setCodigo(" 222222 ");
    // The index refers to the list handed over by pedirEmpresa, counted from zero: 1 is "2024",
    // whose id 42 must appear in the second request.
    s.elegirOpcion(1);
    QVERIFY(terminar(s));

    const auto enviadas = peticionesA(e.servicio, ruta);
    QCOMPARE(enviadas.size(), 2);
    QJsonObject esperado{{"correo", "otra@x.mx"}, {"empleadoId", "42"}};
    if (ruta == "/auth/login")
        esperado.insert("password", "p2");
    else
        esperado.insert("codigo", "222222");
    QCOMPARE(enviadas[1].json(), esperado);
    // Still one: the second answer carried requiereEleccion again and did not open a second
    // dialog.
    QCOMPARE(pedir.size(), 1);
    QCOMPARE(e.api.token(), "tk-2");
    // With the password the worker is in at once; with the code the password creation comes first,
    // so entrar has not been emitted yet.
    QCOMPARE(entrar.size(), ruta == "/auth/login" ? 1 : 0);
    QCOMPARE(s.paso(), ruta == "/auth/login" ? Paso::Password : Paso::NuevaPass);
}

void LoginPageStateTest::eleccionDescartada()
{
    Entorno e;
    const QJsonArray opciones{
        QJsonObject{{"empresa", "A"}, {"empleadoId", 1}}, QJsonObject{{"empresa", "B"}, {"empleadoId", 2}}};
    // A standing answer, so a request sent by mistake after the dialog is closed would be answered
    // too and would show up in the count.
    e.servicio.responder("POST", "/auth/login", ServicioFalso::json({{"requiereEleccion", true}, {"opciones", opciones}}));
    LoginPageState s(e.api);
    QSignalSpy pedir(&s, &LoginPageState::pedirEmpresa);
    QSignalSpy entrar(&s, &LoginPageState::entrar);

    s.entrarConPassword();
    QVERIFY(pedir.wait(5000));
    // Discarding has to end the waiting sign-in, otherwise the busy flag would stay up and
    // terminar would time out.
    s.descartarEleccion();
    QVERIFY(terminar(s));
    // A late answer to the closed dialog changes nothing.
    s.elegirOpcion(0);
    // There is no signal for nothing happening, so a short wait gives a wrong request time to
    // reach the service before the count.
    QTest::qWait(100);

    QCOMPARE(peticionesA(e.servicio, "/auth/login").size(), 1);
    QVERIFY(!s.hayMensaje());
    QCOMPARE(s.paso(), Paso::Password);
    QCOMPARE(entrar.size(), 0);
    QVERIFY(!e.api.sesion());
}

void LoginPageStateTest::passwordsDistintas()
{
    Entorno e;
    e.servicio.responder(
        "POST", "/password", ServicioFalso::json({{"error", "La contraseña debe tener al menos 8 caracteres."}}, 422));
    LoginPageState s(e.api);
    QSignalSpy entrar(&s, &LoginPageState::entrar);

    // The two differ in the last character only. They are compared before any request, so the
    // action ends within the call and the busy flag is already down.
    s.setNuevaPassword("abc12345");
    s.setRepitePassword("abc12346");
    s.guardarPassword();
    QVERIFY(!s.ocupado());
    QCOMPARE(s.mensajeTexto(), "Las contraseñas no coinciden.");
    QVERIFY(s.mensajeError());
    QTest::qWait(50);
    // The whole record is empty, brand request included, because no client id is held here.
    QVERIFY(e.servicio.peticiones().isEmpty());

    // Equal ones that break the rule are sent; the refusal is shown and nothing else changes.
    s.setRepitePassword("abc12345");
    s.guardarPassword();
    QVERIFY(terminar(s));
    QCOMPARE(peticionesA(e.servicio, "/password").size(), 1);
    QCOMPARE(s.mensajeTexto(), "La contraseña debe tener al menos 8 caracteres.");
    QVERIFY(s.mensajeError());
    QCOMPARE(entrar.size(), 0);
}

void LoginPageStateTest::dosEntradasALaVez()
{
    Entorno e;
    // The first answer takes 400 ms and the second 50 ms, so they arrive in reverse order: the
    // refusal shows while the first sign-in is still running.
    e.servicio.encolar("POST", "/auth/login", ServicioFalso::json(entradaOk("tk-a"), 200, 400));
    e.servicio.encolar("POST", "/auth/login", ServicioFalso::json({{"error", "Cuenta bloqueada."}}, 403, 50));
    LoginPageState s(e.api);
    QSignalSpy entrar(&s, &LoginPageState::entrar);

    s.entrarConPassword();
    // Enter again in the password field while the first runs; the other actions wait.
    s.entrarConPassword();
    // Both calls are dropped, not put off: no request to /auth/solicitar is ever recorded and the
    // step does not move.
    s.pedirCodigo();
    s.primeraVez();
    QCOMPARE(s.paso(), Paso::Password);

    QTRY_COMPARE_WITH_TIMEOUT(s.mensajeTexto(), QString("Cuenta bloqueada."), 5000);
    // The refusal of the second sign-in must not cancel the first, whose token tk-a is the one
    // stored in the end.
    QTRY_COMPARE_WITH_TIMEOUT(entrar.size(), 1, 5000);
    QVERIFY(!s.ocupado());
    QCOMPARE(peticionesA(e.servicio, "/auth/login").size(), 2);
    QCOMPARE(peticionesA(e.servicio, "/auth/solicitar").size(), 0);
    QCOMPARE(e.api.token(), "tk-a");
}

void LoginPageStateTest::marca_data()
{
    // The last two columns are what the screen may show: tarjeta is the card with the name, logo
    // the picture on it. No row has a logo without a card.
    QTest::addColumn<bool>("conClienteId");
    QTest::addColumn<QByteArray>("respuesta");
    QTest::addColumn<bool>("tarjeta");
    QTest::addColumn<bool>("logo");
    const QString png = pngBase64();
    // The brand comes wrapped in a "data" object; the rows that break this wrapping write their
    // bytes directly.
    auto data = [](const QJsonObject &d) -> QByteArray { return QJsonDocument(QJsonObject{{"data", d}}).toJson(); };

    QTest::newRow("sin clienteId") << false << data(QJsonObject{{"nombre", "Demo"}}) << false << false;
    QTest::newRow("url de datos") << true
                                  << data(QJsonObject{{"nombre", "Demo"}, {"logo", "data:image/png;base64," + png}})
                                  << true << true;
    // The picture starts after the last marker. Cutting at the first would leave "!!!base64," in
    // front of the PNG data.
    QTest::newRow("último base64,") << true
                                    << data(QJsonObject{{"nombre", "Demo"}, {"logo", "xbase64,!!!base64," + png}})
                                    << true << true;
    // Valid picture data, but without the marker it is not taken as a logo; the card still shows
    // the name.
    QTest::newRow("logo sin base64,") << true << data(QJsonObject{{"nombre", "Demo"}, {"logo", png}}) << true << false;
    QTest::newRow("base64 inválido") << true << data(QJsonObject{{"nombre", "Demo"}, {"logo", "data:x;base64,%%%"}})
                                     << true << false;
    QTest::newRow("bytes que no son imagen")
        << true
        << data(QJsonObject{
               {"nombre", "Demo"}, {"logo", "data:x;base64," + QString::fromLatin1(QByteArray("hola").toBase64())}})
        << true << false;
    QTest::newRow("logo numérico") << true << data(QJsonObject{{"nombre", 77}, {"logo", 5}}) << true << false;
    // The name decides whether there is a card: a good logo alone shows nothing.
    QTest::newRow("sin nombre") << true << data(QJsonObject{{"logo", "data:image/png;base64," + png}}) << false
                                << false;
    QTest::newRow("nombre null") << true << data(QJsonObject{{"nombre", QJsonValue::Null}}) << false << false;
    QTest::newRow("data no es objeto") << true << QByteArray(R"({"data":"Demo"})") << false << false;
    QTest::newRow("cuerpo que no es objeto") << true << QByteArray("[]") << false << false;
}

void LoginPageStateTest::marca()
{
    QFETCH(bool, conClienteId);
    QFETCH(QByteArray, respuesta);
    QFETCH(bool, tarjeta);
    QFETCH(bool, logo);
    Entorno e;
    if (conClienteId) {
        // As after a sign-out: the client id outlives the session.
        esperar(e.api.guardarSesion("tk", "Ana", "Demo", QString("c-1")));
        esperar(e.api.cerrarSesion());
    }
    ServicioFalso::Respuesta r;
    r.cuerpo = respuesta;
    e.servicio.responder("GET", "/empresa/c-1", r);

    // The id must be in place by now, since the constructor is what asks for the brand; nothing
    // else in this test triggers the request.
    LoginPageState s(e.api);
    QSignalSpy marca(&s, &LoginPageState::marcaChanged);
    if (conClienteId)
        QTRY_COMPARE_WITH_TIMEOUT(e.servicio.peticiones().size(), 1, 5000);
    // The request being recorded does not mean its answer was handled, so this leaves time for
    // that. In the row without an id it gives an unwanted request the chance to appear.
    QTest::qWait(100);

    QCOMPARE(e.servicio.peticiones().size(), conClienteId ? 1 : 0);
    if (conClienteId)
        QCOMPARE(e.servicio.peticiones()[0].ruta, "/empresa/c-1");
    QCOMPARE(s.hayMarca(), tarjeta);
    QCOMPARE(!s.marcaLogo().isEmpty(), logo);
    // The brand is decoration: whatever is wrong with it, the sign-in screen shows no error.
    QVERIFY(!s.hayMensaje());
    if (tarjeta)
        QVERIFY(!s.marcaNombre().isEmpty());
    if (logo) {
        QVERIFY(s.marcaLogo().toString().startsWith("data:image/png;base64,"));
        // Everything after the first comma is the encoded picture. The decoded size is still 4 by
        // 4, so a small logo is not enlarged.
        const QByteArray bytes = QByteArray::fromBase64(s.marcaLogo().toString().section(',', 1).toLatin1());
        QCOMPARE(QImage::fromData(bytes).size(), QSize(4, 4));
    }
}

void LoginPageStateTest::pantallaCerradaALaMitad()
{
    Entorno e;
    e.servicio.responder("POST", "/auth/login", ServicioFalso::json(entradaOk(), 200, 200));
    {
        // Held by pointer in a scope of its own, so the screen is destroyed at a chosen moment:
        // after the request has reached the service and before its answer, delayed 200 ms, comes
        // back.
        auto s = std::make_unique<LoginPageState>(e.api);
        s->entrarConPassword();
        QTRY_COMPARE_WITH_TIMEOUT(e.servicio.peticiones().size(), 1, 5000);
    }
    // The answer arrives for a screen that is gone: nothing is stored, nothing breaks.
    QTest::qWait(400);
    QVERIFY(!e.api.sesion());

    // Gone while the employer choice is open: the waiting sign-in ends quietly.
    e.servicio.limpiar();
    e.servicio.responder("POST", "/auth/login",
        ServicioFalso::json({{"requiereEleccion", true}, {"opciones", QJsonArray{QJsonObject{{"empresa", "A"}, {"empleadoId", 1}}}}}));
    auto s = std::make_unique<LoginPageState>(e.api);
    QSignalSpy pedir(s.get(), &LoginPageState::pedirEmpresa);
    s->entrarConPassword();
    QVERIFY(pedir.wait(5000));
    // Here no request is pending: the sign-in is waiting for elegirOpcion or descartarEleccion,
    // which can no longer come. It must end without a repeated request and without a session.
    s.reset();
    QTest::qWait(100);
    QCOMPARE(e.servicio.peticiones().size(), 1);
    QVERIFY(!e.api.sesion());
}

void LoginPageStateTest::logoGrandeNoDetieneLaVentana()
{
    auto logo = [](const char *archivo) {
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(leerFixture(archivo).toBase64());
    };
    Entorno e;
    // Saving a session and closing it leaves only the client id, which is what makes the state ask
    // for the brand.
    esperar(e.api.guardarSesion("tk", "Ana", "Demo", QString("c-1")));
    esperar(e.api.cerrarSesion());

    // 5000 by 5000: the name shows at once, the window keeps turning while the logo decodes,
    // and the logo arrives scaled to the box it is shown in.
    e.servicio.responder("GET", "/empresa/c-1", ServicioFalso::json({{"data", QJsonObject{{"nombre", "Demo"}, {"logo", logo("logo_grande.png")}}}}));
    // A 1 ms timer counts turns of the event loop. Were the logo decoded on this thread, no tick
    // could fall between the two notices and both counts would be equal.
    int latidos = 0;
    QTimer latido;
    latido.setInterval(1);
    connect(&latido, &QTimer::timeout, [&latidos] { ++latidos; });
    latido.start();
    LoginPageState s(e.api);
    // The tick at which the name first showed and the tick at which a logo was there; empty means
    // it has not happened yet.
    std::optional<int> alNombre;
    std::optional<int> alLogo;
    connect(&s, &LoginPageState::marcaChanged, [&] {
        if (s.hayMarca() && !alNombre)
            alNombre = latidos;
        if (!s.marcaLogo().isEmpty())
            alLogo = latidos;
    });
    // Generous, because 25 million pixels have to be decoded and scaled, which can be slow on a
    // loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(alLogo.has_value(), 20000);
    QVERIFY(alNombre);
    QVERIFY2(*alLogo > *alNombre, "the event loop turned while the logo was decoded");
    const QByteArray bytes = QByteArray::fromBase64(s.marcaLogo().toString().section(',', 1).toLatin1());
    // The picture is square, so scaling it to the box gives kLadoLogo on both sides.
    QCOMPARE(QImage::fromData(bytes).size(), QSize(LoginPageState::kLadoLogo, LoginPageState::kLadoLogo));

    // 10000 by 10000 is past any logo: refused from its header, the card keeps the name.
    e.servicio.responder("GET", "/empresa/c-1", ServicioFalso::json({{"data", QJsonObject{{"nombre", "Enorme"}, {"logo", logo("logo_enorme.png")}}}}));
    // A fresh state, because the brand is requested on construction; the client id held by the api
    // is still c-1, so it gets the new answer.
    LoginPageState enorme(e.api);
    QTRY_VERIFY_WITH_TIMEOUT(enorme.hayMarca(), 5000);
    // The name arrives ahead of the logo, so hayMarca alone proves nothing about the picture; the
    // wait gives a logo time to turn up before checking that there is none.
    QTest::qWait(300);
    QCOMPARE(enorme.marcaNombre(), "Enorme");
    QVERIFY(enorme.marcaLogo().isEmpty());
}

// An application object is needed here, as the answers, timers and waits of these tests all run on
// its event loop.
QTEST_MAIN(LoginPageStateTest)
#include "login_page_state_test.moc"
