/*
 * Drives the dashboard state against a scripted service and checks what it publishes after good,
 * slow, refused and malformed answers. Pantalla holds the fake service, a recording launcher, a
 * clock and the state under test. A test first replaces the answers it cares about, then calls
 * abrir(), which starts the load, and waits for cargado() before reading the results. Later loads
 * run on the same objects, so a changed answer followed by cargar() shows what is kept and what is
 * replaced. The recorded request paths prove the order of a load and where it stopped. The tables
 * for initials, counters and contacts call their functions directly, without a Pantalla.
 */
#include "core/perfil.h"
#include "core/reloj_servicio.h"
#include "entorno.h"
#include "features/inicio/inicio_page_state.h"
#include "platform/lanzador.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Vista = InicioPageState::Vista;

// Wraps a payload in the "data" envelope that the scripted answers share. A null payload still
// gives a present key, {"data": null}, which is how "no photo" is answered.
QJsonObject data(const QJsonValue &d)
{
    return QJsonObject{{"data", d}};
}

// Builds a list of requests that carry nothing but their state. The tests expect "solicitada"
// alone to count as pending, so {"solicitada", "aprobada", "solicitada"} makes three objects and a
// counter of 2. Empty braces give an empty list, which counts as 0 and not as unavailable.
QJsonArray solicitudes(std::initializer_list<const char *> estados)
{
    QJsonArray r;
    for (const char *e : estados)
        r.append(QJsonObject{{"estado", e}});
    return r;
}

// Encodes a real 6×6 PNG in memory and returns its base64 text without a data-URL prefix, so that
// the rows of foto_data() can put a good prefix, an odd one or none before the same valid bytes.
QString fotoPng()
{
    QImage imagen(6, 6, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    QByteArray png;
    // The buffer writes straight into png, so the array holds the encoded bytes once save()
    // returns and must outlive the buffer.
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    imagen.save(&b, "PNG");
    return QString::fromLatin1(png.toBase64());
}

// Untidy on purpose: the repeated blanks must survive in nombre() yet still give the initials
// "AL", the phone must lose its punctuation and the mail its outer blanks. Tests that need one
// field changed take a copy first.
const QJsonObject kPerfil{{"nombre", "  Ana   López  Hernández "}, {"puesto", "Cajera"},
    {"empresa", "Comercializadora del Bajío"},
    {"contactoEmpresa", QJsonObject{{"telefono", "(55) 1234-5678"}, {"correo", " rh@bajio.mx "}}}};

// One dashboard with everything it is built from. The state is declared last and so destroyed
// first, while the service, launcher and clock handed to it still exist; keep that order when
// adding members.
struct Pantalla
{
    // Every answer of a whole load, scripted before the screen exists: it loads as it is created.
    explicit Pantalla(int retrasoMs = 0)
    {
        // The same delay goes on every default answer. Requests run one after the other, so 150 ms
        // stretches a load of six to about 900 ms, long enough to look at the steps in between.
        const auto r = [retrasoMs](const QJsonObject &o) { return ServicioFalso::json(o, 200, retrasoMs); };
        e.servicio.responder("GET", "/yo", r(data(kPerfil)));
        e.servicio.responder("GET", "/foto", r(data(QJsonValue::Null)));
        // One approved request among two pending ones: the expected counter is 2, so a plain count
        // of the list would fail.
        e.servicio.responder("GET", "/permisos", r(data(solicitudes({"solicitada", "aprobada", "solicitada"}))));
        // Neither state is pending, so a list with two elements must show 0.
        e.servicio.responder("GET", "/correcciones", r(data(solicitudes({"rechazada", "cancelada"}))));
        // Vacations nest their list under "solicitudes", whereas permits and corrections are the
        // list itself.
        e.servicio.responder("GET", "/vacaciones", r(data(QJsonObject{{"solicitudes", solicitudes({"solicitada"})}})));
        // Two notices, so that taking the last one instead of the first would be noticed.
        e.servicio.responder("GET", "/comunicados",
            r(data(QJsonArray{QJsonObject{{"tipo", "evento"}, {"titulo", "Posada"}, {"cuerpo", "El 18"}},
                QJsonObject{{"titulo", "Otro"}}})));
    }
    // Kept apart from the constructor so that a test can replace any default answer before the
    // load begins. The host passed here is the one expected later in the chat addresses.
    void abrir() { estado = std::make_unique<InicioPageState>(e.api, lanzador, "chat.example", reloj); }
    // A whole load has ended: the last request was answered and the counting is over.
    bool cargado() const { return estado->vista() == Vista::Panel && !estado->contando(); }
    // Paths in the order the service received them, counted from the start or from the last
    // limpiar(). Repeated loads add to the list, so two whole loads leave twelve entries.
    QStringList rutas() const
    {
        QStringList r;
        for (const auto &p : e.servicio.peticiones())
            r << p.ruta;
        return r;
    }

    Entorno e;
    LanzadorGrabador lanzador;
    RelojServicio reloj;
    std::unique_ptr<InicioPageState> estado;
};

} // namespace

// QTest keeps table cells by meta-type, so the optional column of contadores_data() needs this
// declaration. It must stand at global scope, outside the unnamed namespace, and before the type
// is used as a column.
Q_DECLARE_METATYPE(std::optional<int>)

// The dashboard's state: the six loads and their failure rules, the counters, the latest notice
// and the support contacts.
class InicioPageStateTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest pairs a slot ending in _data with the slot of the same name and runs that test once
    // per row. Tests that need a dashboard create their own Pantalla, so nothing carries over from
    // one to the next.
    void iniciales_data();
    void iniciales();
    void carga();
    void recargaAlCaducar();
    void contadores_data();
    void contadores();
    void mientrasCuenta();
    void fallosDeLosContadores();
    void primerYoFallido();
    void yoFallidoDespuesNoCambiaNada();
    void perfilRoto_data();
    void perfilRoto();
    void textosLargos();
    void soporteConEmpresaLarga();
    void foto_data();
    void foto();
    void contacto_data();
    void contacto();
    void soporteAbreLasDirecciones();
    void soporteSinContacto();
};

// The rule in these rows is the first letter of the first two words, in upper case, with any run
// of blanks as separator. A third word adds nothing, and a text without words gives an empty
// result.
void InicioPageStateTest::iniciales_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("iniciales");
    QTest::newRow("tres palabras con blancos") << "  ana   lópez \t hernández "
                                               << "AL";
    QTest::newRow("una palabra") << "elena"
                                 << "E";
    QTest::newRow("vacío") << ""
                           << "";
    QTest::newRow("sólo blancos") << "   "
                                  << "";
    QTest::newRow("acento inicial") << "úrsula ñuñez"
                                    << "ÚÑ";
    // This first letter takes two UTF-16 units, so taking a single QChar would cut it in half. It
    // has no upper-case form to change to and comes out as it went in.
    QTest::newRow("fuera del plano básico") << "𝒜na Ruiz"
                                            << "𝒜R";
}

void InicioPageStateTest::iniciales()
{
    QFETCH(QString, nombre);
    QFETCH(QString, iniciales);
    QCOMPARE(perfil::iniciales(nombre), iniciales);
}

// Follows one state through a first load and two refreshes, to separate what a refresh replaces
// from what it leaves alone.
void InicioPageStateTest::carga()
{
    Pantalla p;
    p.abrir();
    QCOMPARE(p.estado->vista(), Vista::Cargando);
    QTRY_VERIFY(p.cargado());
    // One after the other, in this order.
    QCOMPARE(p.rutas(), (QStringList{"/yo", "/foto", "/permisos", "/correcciones", "/vacaciones", "/comunicados"}));
    // The name is published exactly as sent, blanks included; it is split into words just for the
    // initials.
    QCOMPARE(p.estado->nombre(), "  Ana   López  Hernández ");
    QCOMPARE(p.estado->iniciales(), "AL");
    QCOMPARE(p.estado->puesto(), "Cajera");
    QCOMPARE(p.estado->empresa(), "Comercializadora del Bajío");
    QCOMPARE(p.estado->permisos().cifra, "2");
    QCOMPARE(p.estado->correcciones().cifra, "0");
    QCOMPARE(p.estado->vacaciones().cifra, "1");
    // A counter at 0 is a good answer, so no retry is offered; fallosDeLosContadores() shows the
    // case where it is.
    QVERIFY(!p.estado->reintentarContadores());
    // The first notice of the list, an event.
    QVERIFY(p.estado->hayAviso());
    QVERIFY(p.estado->avisoEsEvento());
    QCOMPARE(p.estado->avisoTitulo(), "Posada");
    QCOMPARE(p.estado->avisoCuerpo(), "El 18");

    // Pull-to-refresh keeps what shows; an empty notice list leaves the old notice.
    p.e.servicio.responder("GET", "/comunicados", ServicioFalso::json(data(QJsonArray())));
    // The counterpart of the empty notice list: an empty list of requests is a real result and
    // must replace the earlier 2 with 0.
    p.e.servicio.responder("GET", "/permisos", ServicioFalso::json(data(solicitudes({}))));
    p.estado->cargar();
    // Read without waiting, because a refresh must not go back to the spinner even for a moment.
    QCOMPARE(p.estado->vista(), Vista::Panel);
    // cargado() could still hold from the first load, since the view stays on Panel. Waiting for
    // the twelfth request, two loads of six, makes sure that the second load has run before the
    // figures are read.
    QTRY_COMPARE(p.rutas().size(), 12);
    QTRY_VERIFY(p.cargado());
    QCOMPARE(p.estado->permisos().cifra, "0");
    QCOMPARE(p.estado->avisoTitulo(), "Posada");

    // Any "tipo" but "evento" is an announcement.
    p.e.servicio.responder(
        "GET", "/comunicados", ServicioFalso::json(data(QJsonArray{QJsonObject{{"tipo", "Evento"}}})));
    p.estado->cargar();
    // The comparison is case-sensitive, so "Evento" is not an event. The flag was true until now,
    // which makes its change the sign that the new notice has arrived.
    QTRY_VERIFY(!p.estado->avisoEsEvento());
    // The new notice has no title, and "Posada" must not be left over from the old one.
    QCOMPARE(p.estado->avisoTitulo(), "");
}

// Left open overnight, or back after a while away: the dashboard loads again.
void InicioPageStateTest::recargaAlCaducar()
{
    Pantalla p;
    p.abrir();
    QTRY_VERIFY(p.cargado());
    // "/yo" opens a load, so one more of them means that exactly one new load has begun. The count
    // is taken after the first load has ended, so that its own request is not mistaken for the new
    // one.
    const int antes = p.rutas().count("/yo");
    // The signal is raised by hand, so the test does not have to wait for any real time to pass.
    emit p.reloj.caducado();
    QTRY_COMPARE(p.rutas().count("/yo"), antes + 1);
    QTRY_VERIFY(p.cargado());
}

// A missing count leaves the choice of note to the flag: "Cargando…" while counting, "No
// disponible" afterwards. A known count wins over the flag, so a 0 shown during a refresh keeps
// saying "Sin pendientes" instead of flickering back to loading.
void InicioPageStateTest::contadores_data()
{
    QTest::addColumn<std::optional<int>>("cuenta");
    QTest::addColumn<bool>("contando");
    QTest::addColumn<QString>("cifra");
    QTest::addColumn<QColor>("colorCifra");
    QTest::addColumn<QString>("nota");
    QTest::addColumn<QColor>("colorPunto");
    // Figure and dot are coloured separately: zero has a navy figure with a green dot, a positive
    // count uses amber for both, and without a figure the dot is transparent.
    const QColor gris(0x9C, 0xA3, 0xAF), navy(0x0F, 0x27, 0x42), verde(0x15, 0x80, 0x3D), ambar(0xB4, 0x53, 0x09);
    QTest::newRow("cargando") << std::optional<int>() << true << "—" << gris << "Cargando…" << QColor(Qt::transparent);
    QTest::newRow("no disponible") << std::optional<int>() << false << "—" << gris << "No disponible"
                                   << QColor(Qt::transparent);
    QTest::newRow("cero") << std::optional<int>(0) << false << "0" << navy << "Sin pendientes" << verde;
    QTest::newRow("cero mientras cuenta") << std::optional<int>(0) << true << "0" << navy << "Sin pendientes" << verde;
    QTest::newRow("uno") << std::optional<int>(1) << false << "1" << ambar << "En proceso" << ambar;
    QTest::newRow("doce") << std::optional<int>(12) << true << "12" << ambar << "En proceso" << ambar;
}

void InicioPageStateTest::contadores()
{
    QFETCH(std::optional<int>, cuenta);
    QFETCH(bool, contando);
    QFETCH(QString, cifra);
    QFETCH(QColor, colorCifra);
    QFETCH(QString, nota);
    QFETCH(QColor, colorPunto);
    QCOMPARE(InicioPageState::contador(cuenta, contando), (Contador{cifra, colorCifra, nota, colorPunto}));
}

void InicioPageStateTest::mientrasCuenta()
{
    // Each request takes a while: the dashboard shows once the profile is in, the rest fills in.
    Pantalla p(150);
    p.abrir();
    QTRY_COMPARE(p.estado->vista(), Vista::Panel);
    // The panel needs the profile alone; the other five answers are still to come, so the counting
    // flag must be on.
    QVERIFY(p.estado->contando());
    QCOMPARE(p.estado->permisos().nota, "Cargando…");
    QCOMPARE(p.estado->vacaciones().nota, "Cargando…");
    // No figure is known yet, but waiting is not failing, so the retry stays hidden.
    QVERIFY(!p.estado->reintentarContadores());
    QVERIFY(!p.estado->hayAviso());
    // Permits are the third request and vacations the fifth. Once this figure shows, two answers
    // of 150 ms are still due, which leaves about 300 ms in which the next check finds vacations
    // waiting.
    QTRY_COMPARE(p.estado->permisos().cifra, "2");
    // Later counters still wait.
    QCOMPARE(p.estado->vacaciones().nota, "Cargando…");
    QTRY_VERIFY(p.cargado());
    QCOMPARE(p.estado->vacaciones().cifra, "1");
}

// A failed counter affects itself and the retry button, not the requests behind it: vacations come
// after two failures and still get their figure.
void InicioPageStateTest::fallosDeLosContadores()
{
    Pantalla p;
    // A refusal, a list that is not a list, and vacations without "solicitudes" (none pending).
    p.e.servicio.responder("GET", "/permisos", 500, QJsonObject{{"error", "caído"}});
    // The request succeeds but "data" is a text where a list belongs, which must end as "No
    // disponible" and not as 0.
    p.e.servicio.responder("GET", "/correcciones", ServicioFalso::json(data("no")));
    p.e.servicio.responder("GET", "/vacaciones", ServicioFalso::json(data(QJsonObject{{"saldo", 3}})));
    // A refused notice request leaves hayAviso() false, and the load still reaches its end.
    p.e.servicio.responder("GET", "/comunicados", 500, QJsonObject());
    p.abrir();
    QTRY_VERIFY(p.cargado());
    QCOMPARE(p.estado->permisos().nota, "No disponible");
    QCOMPARE(p.estado->correcciones().nota, "No disponible");
    QCOMPARE(p.estado->vacaciones().cifra, "0");
    QVERIFY(p.estado->reintentarContadores());
    QVERIFY(!p.estado->hayAviso());

    // "Reintentar" runs the whole load again; while it counts the button goes.
    p.e.servicio.responder("GET", "/permisos", ServicioFalso::json(data(solicitudes({"solicitada"})), 200, 150));
    p.e.servicio.responder("GET", "/correcciones", ServicioFalso::json(data(solicitudes({}))));
    p.estado->cargar();
    // The 150 ms on the permits answer hold this load in its counting phase long enough to be
    // seen. The check waits because the flag need not be on as soon as cargar() returns.
    QTRY_VERIFY(p.estado->contando());
    QVERIFY(!p.estado->reintentarContadores());
    // The earlier "No disponible" must give way to the loading note while the counter is asked for
    // again.
    QCOMPARE(p.estado->permisos().nota, "Cargando…");
    QTRY_VERIFY(p.cargado());
    QCOMPARE(p.estado->permisos().cifra, "1");
    QCOMPARE(p.estado->correcciones().cifra, "0");
    QVERIFY(!p.estado->reintentarContadores());
}

// With no earlier profile to fall back on, a refused first "/yo" turns the whole view into an
// error that carries the service's own text.
void InicioPageStateTest::primerYoFallido()
{
    Pantalla p;
    p.e.servicio.responder("GET", "/yo", 500, QJsonObject{{"error", "Servicio en mantenimiento"}});
    p.abrir();
    QTRY_COMPARE(p.estado->vista(), Vista::Error);
    QCOMPARE(p.estado->error(), "Servicio en mantenimiento");
    // Nothing else was asked for, and the counting flag was left as it was.
    QCOMPARE(p.rutas(), QStringList{"/yo"});
    // contando() on its own therefore does not tell that a load is running: here none is, and it
    // is still true. This is why cargado() looks at the view as well.
    QVERIFY(p.estado->contando());

    // The retry shows the spinner again, then the dashboard.
    p.e.servicio.responder("GET", "/yo", ServicioFalso::json(data(kPerfil), 200, 100));
    // Unlike cargar(), which leaves the view as it is, reintentar() must go back to the spinner at
    // once, so the view is read on the next line without waiting.
    p.estado->reintentar();
    QCOMPARE(p.estado->vista(), Vista::Cargando);
    QTRY_VERIFY(p.cargado());
    QCOMPARE(p.estado->error(), "");

    // A profile that is not an object is an unexpected failure, never a blank dashboard.
    Pantalla roto;
    roto.e.servicio.responder("GET", "/yo", ServicioFalso::json(data(QJsonArray{1})));
    roto.abrir();
    QTRY_COMPARE(roto.estado->vista(), Vista::Error);
    // The service sent no error text here, so the general message for unexpected answers stands
    // in.
    QCOMPARE(roto.estado->error(), ApiError::kInesperado);
}

// After one good load, a refused "/yo" must leave the profile, counters and notice as they were
// and do no more than set the line that says the data may be old.
void InicioPageStateTest::yoFallidoDespuesNoCambiaNada()
{
    Pantalla p;
    p.abrir();
    QTRY_VERIFY(p.cargado());
    // Clears the recorded requests, so the next load is counted from zero and not on top of the
    // first six.
    p.e.servicio.limpiar();
    p.e.servicio.responder("GET", "/yo", 503, QJsonObject{{"error", "caído"}});
    QSignalSpy cambio(p.estado.get(), &InicioPageState::cambio);
    p.estado->cargar();
    // Waits in three steps: the request has arrived, its answer is no longer in flight, and
    // another 50 ms have passed. Without that last pause, a wrongly sent "/foto" could come after
    // the check and go unnoticed.
    QTRY_COMPARE(p.e.servicio.peticiones().size(), 1);
    QTRY_VERIFY(p.e.api.enVuelo() == 0);
    QTest::qWait(50);
    QCOMPARE(p.rutas(), QStringList{"/yo"});
    QCOMPARE(p.estado->vista(), Vista::Panel);
    QCOMPARE(p.estado->nombre(), "  Ana   López  Hernández ");
    QCOMPARE(p.estado->permisos().cifra, "2");
    QCOMPARE(p.estado->avisoTitulo(), "Posada");
    // The flag must not be left on by the failed refresh, or the dashboard would seem to be
    // counting with no request under way.
    QVERIFY(!p.estado->contando());
    // It says that it could not be updated; the next load that works clears it.
    QCOMPARE(p.estado->lineaDesactualizada(), "No se pudo actualizar tu inicio. Lo que ves puede haber cambiado.");
    p.e.servicio.responder("GET", "/yo", ServicioFalso::json(data(kPerfil)));
    p.estado->cargar();
    QTRY_COMPARE(p.estado->lineaDesactualizada(), QString());
}

// A profile without the worker's name, or with fields of the wrong types, is broken: the load-error
// view, not a greeting made up from the gaps.
void InicioPageStateTest::perfilRoto_data()
{
    QTest::addColumn<QJsonValue>("perfil");
    QTest::newRow("vacío") << QJsonValue(QJsonObject{});
    // Blanks alone count as no name, and a valid company beside them does not save the profile.
    QTest::newRow("nombre en blanco") << QJsonValue(QJsonObject{{"nombre", "  "}, {"empresa", "Demo"}});
    QTest::newRow("nombre numérico") << QJsonValue(QJsonObject{{"nombre", 7}});
    // The name is good here: a single optional field of the wrong type is enough to reject the
    // profile. Leaving such a field out is accepted, as soporteSinContacto() shows.
    QTest::newRow("empresa objeto") << QJsonValue(QJsonObject{{"nombre", "Ana"}, {"empresa", QJsonObject{}}});
    QTest::newRow("contacto texto") << QJsonValue(QJsonObject{{"nombre", "Ana"}, {"contactoEmpresa", "x"}});
    QTest::newRow("lista") << QJsonValue(QJsonArray{});
}

// The answer itself arrives, so the failure must come from reading the profile. The load has to
// stop there, before "/foto" is asked for.
void InicioPageStateTest::perfilRoto()
{
    QFETCH(QJsonValue, perfil);
    Pantalla p;
    p.e.servicio.responder("GET", "/yo", ServicioFalso::json(data(perfil)));
    p.abrir();
    QTRY_COMPARE(p.estado->vista(), Vista::Error);
    QCOMPARE(p.estado->error(), ApiError::kInesperado);
    QCOMPARE(p.rutas(), QStringList{"/yo"});
}

// A text from the service far longer than its place is cut, and says so.
void InicioPageStateTest::textosLargos()
{
    Pantalla p;
    QJsonObject perfil = kPerfil;
    // 1 << 20 is 1,048,576 characters, far past any of the sizes checked below.
    perfil["nombre"] = QString(1 << 20, u'a');
    p.e.servicio.responder("GET", "/yo", ServicioFalso::json(data(perfil)));
    p.e.servicio.responder("GET", "/comunicados",
        ServicioFalso::json(
            data(QJsonArray{QJsonObject{{"titulo", QString(1 << 20, u't')}, {"cuerpo", QString(1 << 20, u'c')}}})));
    p.abrir();
    // Cutting is not a failure: the load must end normally and show the panel.
    QTRY_VERIFY(p.cargado());
    QVERIFY(p.estado->nombre().endsWith("… (texto recortado)"));
    // These are upper bounds with the cut mark included, not the exact limits. The body may be
    // much longer than the name or the title.
    QVERIFY(p.estado->nombre().size() < 300);
    QVERIFY(p.estado->avisoTitulo().size() < 300);
    QVERIFY(p.estado->avisoCuerpo().endsWith("… (texto recortado)"));
    QVERIFY(p.estado->avisoCuerpo().size() < 30000);
}

// The support sheet names the company cut for its place too: the ID card's and the dashboard's
// profile is one answer, and neither lays out a megabyte.
void InicioPageStateTest::soporteConEmpresaLarga()
{
    Pantalla p;
    QJsonObject perfil = kPerfil;
    perfil["empresa"] = QString(1 << 20, u'e');
    p.e.servicio.responder("GET", "/yo", ServicioFalso::json(data(perfil)));
    p.abrir();
    QTRY_VERIFY(p.cargado());
    // The fixed sentence takes 95 characters around the company name, so the bound leaves about
    // 300 for the name and its cut mark.
    QVERIFY(p.estado->soporteTexto().size() < 400);
    // The company closes the sentence, so the full stop follows the cut mark.
    QVERIFY(p.estado->soporteTexto().endsWith("… (texto recortado)."));
}

void InicioPageStateTest::foto_data()
{
    QTest::addColumn<QJsonValue>("foto");
    QTest::addColumn<bool>("imagen");
    const QString png = fotoPng();
    QTest::newRow("url de datos") << QJsonValue("data:image/png;base64," + png) << true;
    // The marker appears twice, and what follows the first is not valid base64, so the row passes
    // only if the text after the last one is decoded.
    QTest::newRow("el último base64,") << QJsonValue("data:x;base64,!!;base64," + png) << true;
    QTest::newRow("base64 inválido") << QJsonValue("data:image/png;base64,@@@") << false;
    // The bytes are good but the marker is missing, so there is nothing to tell where the data
    // begins and no picture is shown.
    QTest::newRow("sin base64,") << QJsonValue(png) << false;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
}

void InicioPageStateTest::foto()
{
    QFETCH(QJsonValue, foto);
    QFETCH(bool, imagen);
    Pantalla p;
    p.e.servicio.responder("GET", "/foto", ServicioFalso::json(data(foto)));
    p.abrir();
    QTRY_VERIFY(p.cargado());
    // The picture is waited for on its own, as it need not be ready when the load ends. Where none
    // is expected there is no event to wait for, so 100 ms go by before checking that it is still
    // empty.
    if (imagen)
        QTRY_VERIFY(p.estado->foto().toString().startsWith("data:image/png;base64,"));
    else
        QTest::qWait(100);
    QCOMPARE(!p.estado->foto().isEmpty(), imagen);
    // The initials must be there with or without a picture, since they are what remains when the
    // photo cannot be read.
    QCOMPARE(p.estado->iniciales(), "AL");
}

// The phone loses blanks, brackets and hyphens but keeps a leading "+", and the call address uses
// it in that form. The chat address takes digits alone: ten digits get 52 in front, other lengths
// go without the "+" but otherwise unchanged.
void InicioPageStateTest::contacto_data()
{
    QTest::addColumn<QJsonValue>("contacto");
    QTest::addColumn<QString>("telefono");
    QTest::addColumn<QString>("correo");
    QTest::addColumn<QString>("llamada");
    QTest::addColumn<QString>("chat");
    // "(55) 1234-5678" becomes 5512345678, ten digits, so the chat address gets 525512345678 while
    // the call keeps the ten.
    QTest::newRow("nacional con blancos, paréntesis y guion")
        << QJsonValue(QJsonObject{{"telefono", "(55) 1234-5678"}}) << "5512345678"
        << ""
        << "tel:5512345678"
        << "https://chat.example/525512345678";
    QTest::newRow("con +52 y blancos") << QJsonValue(QJsonObject{{"telefono", "+52 55 1234 5678"}}) << "+525512345678"
                                       << ""
                                       << "tel:+525512345678"
                                       << "https://chat.example/525512345678";
    // Twelve digits are taken as complete, so 044551234567 gets no 52 in front.
    QTest::newRow("12 dígitos sin +") << QJsonValue(QJsonObject{{"telefono", "044 55 1234 567"}}) << "044551234567"
                                      << ""
                                      << "tel:044551234567"
                                      << "https://chat.example/044551234567";
    QTest::newRow("correo con blancos") << QJsonValue(QJsonObject{{"correo", "  rh@bajio.mx \n"}}) << ""
                                        << "rh@bajio.mx"
                                        << ""
                                        << "";
    // A JSON number is accepted as a phone and must be written out as plain digits, without
    // exponent or decimals. The LL suffix makes the literal 64 bits wide, as it does not fit in
    // 32.
    QTest::newRow("teléfono numérico") << QJsonValue(QJsonObject{{"telefono", 5512345678LL}}) << "5512345678"
                                       << ""
                                       << "tel:5512345678"
                                       << "https://chat.example/525512345678";
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << ""
                          << ""
                          << ""
                          << "";
    // On its own, Contacto::de() turns a text into an empty contact. A whole profile carrying a
    // text there is rejected instead, as perfilRoto_data() shows.
    QTest::newRow("no es objeto") << QJsonValue("55 1234 5678") << ""
                                  << ""
                                  << ""
                                  << "";
}

void InicioPageStateTest::contacto()
{
    QFETCH(QJsonValue, contacto);
    QFETCH(QString, telefono);
    QFETCH(QString, correo);
    QFETCH(QString, llamada);
    QFETCH(QString, chat);
    const Contacto c = Contacto::de(contacto);
    QCOMPARE(c.telefono, telefono);
    QCOMPARE(c.correo, correo);
    // Rows without a phone leave these cells empty, and the call and chat addresses are not asked
    // for.
    if (!llamada.isEmpty()) {
        QCOMPARE(c.llamada().toString(), llamada);
        QCOMPARE(c.chat("chat.example").toString(), chat);
    }
}

void InicioPageStateTest::soporteAbreLasDirecciones()
{
    Pantalla p;
    p.abrir();
    QTRY_VERIFY(p.cargado());
    QCOMPARE(p.estado->soporteTexto(),
        "¿Dudas con tu checado, tus recibos o tus vacaciones? Contacta a quien "
        "administra tu nómina en Comercializadora del Bajío.");
    QCOMPARE(p.estado->telefono(), "5512345678");
    QCOMPARE(p.estado->correo(), "rh@bajio.mx");
    p.estado->llamar();
    p.estado->escribirChat();
    p.estado->escribirCorreo();
    // The launcher records addresses instead of opening them, so this list proves both their form
    // and that each call opened exactly one, in order.
    QCOMPARE(p.lanzador.abiertas,
        (QList<QUrl>{QUrl("tel:5512345678"), QUrl("https://chat.example/525512345678"), QUrl("mailto:rh@bajio.mx")}));

    // An address with "?" stays one address: nothing of it becomes a header of the message.
    QJsonObject raro = kPerfil;
    raro["contactoEmpresa"] = QJsonObject{{"correo", "rh@bajio.mx?bcc=otro@x.mx"}};
    p.e.servicio.responder("GET", "/yo", ServicioFalso::json(data(raro)));
    p.estado->cargar();
    // Waits for the new mail itself, because cargado() may still be true from the first load.
    QTRY_COMPARE(p.estado->correo(), "rh@bajio.mx?bcc=otro@x.mx");
    p.estado->escribirCorreo();
    // After an unescaped "?", a URL starts its query, which in a mailto address holds message
    // headers. An empty query and a path with the whole text show that the address was kept in one
    // piece.
    QCOMPARE(p.lanzador.abiertas.last().query(), "");
    QCOMPARE(p.lanzador.abiertas.last().path(), "rh@bajio.mx?bcc=otro@x.mx");
    // Lets the refresh finish before the Pantalla is destroyed.
    QTRY_VERIFY(p.cargado());
}

// A name is all a profile needs. The other fields come out empty, and the support text says "tu
// empresa" where the company would stand.
void InicioPageStateTest::soporteSinContacto()
{
    Pantalla p;
    p.e.servicio.responder("GET", "/yo", ServicioFalso::json(data(QJsonObject{{"nombre", "Elena"}})));
    p.abrir();
    QTRY_VERIFY(p.cargado());
    QCOMPARE(p.estado->soporteTexto(),
        "¿Dudas con tu checado, tus recibos o tus vacaciones? Contacta a quien "
        "administra tu nómina en tu empresa.");
    QCOMPARE(p.estado->telefono(), "");
    QCOMPARE(p.estado->correo(), "");
    QCOMPARE(p.estado->puesto(), "");
    // Nothing to open.
    p.estado->llamar();
    p.estado->escribirChat();
    p.estado->escribirCorreo();
    // With no phone and no mail, the three calls must return without asking the launcher for
    // anything.
    QVERIFY(p.lanzador.abiertas.isEmpty());
}

// Generates main() with an application object and runs the slots. The .moc file has to be included
// below because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(InicioPageStateTest)
#include "inicio_page_state_test.moc"
