/*
 * Runs ChecarPageState against a fake HTTP service, a scripted location source and a clock moved
 * by hand. Pantalla scripts the usual answers, creates the state and normally waits for its first
 * load. A test then replaces some answers, runs an action to its end with correr or esperar, and
 * checks the view, the notice held by Tema and the requests that the service recorded. Answers
 * must be in place before the action or load that fetches them. Request counts add up from the
 * building of the Pantalla, so the first load is part of them.
 */
#include "core/json.h"
#include "core/reloj_servicio.h"
#include "core/tema.h"
#include "entorno.h"
#include "esperar.h"
#include "features/checar/checar_page_state.h"
#include "platform/ubicacion.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <ctime>
#include <memory>

using namespace std::chrono;
using Vista = ChecarPageState::Vista;

namespace {

// A location service whose answers the test scripts, counting what it was asked.
class UbicacionGuionada : public Ubicacion
{
public:
    // Posicion gives a fix, Acceso and Tiempo throw the same SinPosicion with its flag true or
    // false, and Error throws an exception of another type. The state has to tell the first two
    // failures apart and survive the third.
    enum class Fix { Posicion, Tiempo, Acceso, Error };

    // The defaults are the smooth path: services on, permission granted, a fix at once. A test
    // changes only what it wants to go wrong.
    bool activos = true;
    Permiso permisoActual = Permiso::Concedido;
    Permiso respuesta = Permiso::Concedido;
    Fix fix = Fix::Posicion;
    // Counts the questions about services and permission, but neither the prompts, which go to
    // pedidas, nor the request for a fix. Zero therefore means that the flow never began to look
    // at the location.
    int consultas = 0;
    int pedidas = 0;
    // Empty until a fix is asked for, then the time limit of the latest request. A test can so
    // check both that the source was reached and how long it was given.
    std::optional<milliseconds> limite;

    bool serviciosActivos() override
    {
        ++consultas;
        return activos;
    }
    Permiso permiso() override
    {
        ++consultas;
        return permisoActual;
    }
    QCoro::Task<Permiso> pedirPermiso() override
    {
        // The answer does not change permisoActual, so a permission that starts as Denegado is
        // asked for again at the next action, even after it was granted once.
        ++pedidas;
        co_return respuesta;
    }
    QCoro::Task<Posicion> posicionActual(milliseconds l) override
    {
        limite = l;
        switch (fix) {
        case Fix::Posicion:
            co_return Posicion{21.1219, -101.6829, 8.5};
        case Fix::Acceso:
            throw SinPosicion(true);
        case Fix::Tiempo:
            throw SinPosicion(false);
        case Fix::Error:
            throw std::runtime_error("fuente rota");
        }
        // Reached only if fix holds a value outside the enum; each named case returns or throws.
        co_return Posicion{};
    }
};

// An entry and an exit already on record. With "entrada" as the next step, this is what makes the
// state ask before it sends another one.
const QJsonArray kDosRegistros{
    QJsonObject{{"tipo", "entrada"}, {"hora", "08:02"}}, QJsonObject{{"tipo", "salida"}, {"hora", "14:00"}}};

// The exact bodies expected, compared byte by byte, so the order of the fields counts too. The
// coordinates are those of UbicacionGuionada and the time is the start value of Reloj; a change in
// either place has to be made here as well.
constexpr const char *kConPosicion
    = R"({"horaDispositivo":"2025-03-04T14:05:09.123456Z","latitud":21.1219,"longitud":-101.6829,"precisionM":8.5})";
constexpr const char *kSinPosicion = R"({"horaDispositivo":"2025-03-04T14:05:09.123456Z"})";

QJsonObject diaBase()
{
    // A valid day with nothing recorded, no QR and the location rule "no". With it a clocking goes
    // straight to its request, without question or location, and each test adds only the condition
    // it is about.
    return QJsonObject{{"siguiente", "entrada"}, {"checadas", QJsonArray{}}, {"estado", "sin_llegar"},
        {"ubicacionModo", "no"}, {"requiereQr", false}, {"enPausa", false},
        {"horario", QJsonObject{{"hoy", QJsonObject{{"entrada", "09:00"}, {"salida", "18:00"}}}}},
        {"tiempoTrabajado", "0 h 00 min"}};
}

// Works on its own copy of the day and replaces keys that exist. It cannot take a key out, so
// tests that need a field absent call remove() on the day themselves.
QJsonObject con(QJsonObject dia, const QJsonObject &cambios)
{
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        dia.insert(it.key(), it.value());
    return dia;
}

ServicioFalso::Respuesta hoy(const QJsonObject &dia, int retrasoMs = 0)
{
    return ServicioFalso::json({{"data", dia}}, 200, retrasoMs);
}

// The device clock of the tests: 2025-03-04 14:05:09.123456 UTC unless moved.
struct Reloj
{
    // QTime stops at milliseconds, so the last three digits are added apart: 123 ms plus 456 µs
    // gives .123456. The microseconds matter because the request and the offset are both checked
    // to that precision.
    jornada::Momento ahora{milliseconds(QDateTime(QDate(2025, 3, 4), QTime(14, 5, 9, 123), Qt::UTC).toMSecsSinceEpoch())
        + microseconds(456)};
};

struct Pantalla
{
    // The answers are registered before crear(), because the state starts loading as soon as it
    // exists. With esperarCarga false the test gets the state still loading, or can replace
    // answers and call crear() again.
    explicit Pantalla(const QJsonObject &dia = diaBase(), bool esperarCarga = true)
    {
        e.servicio.responder("GET", "/asistencia/hoy", hoy(dia));
        e.servicio.responder("GET", "/asistencia/historial", ServicioFalso::json({{"data", QJsonArray{}}}));
        e.servicio.responder("POST", "/asistencia/checar",
            ServicioFalso::json({{"data", QJsonObject{{"mensaje", "Entrada registrada"}, {"fueraDeZona", false}}}}));
        e.servicio.responder(
            "POST", "/asistencia/pausa", ServicioFalso::json({{"data", QJsonObject{{"mensaje", "Buen provecho"}}}}));
        crear(esperarCarga);
    }
    // May be called again to open the screen anew. The service, its recorded requests, the notices
    // and the clock are kept, so gets() and posts() go on counting, while the question spy and the
    // busy count start over.
    void crear(bool esperarCarga = true)
    {
        estado = std::make_unique<ChecarPageState>(e.api, tema, ubicacion, relojServicio);
        preguntas = std::make_unique<QSignalSpy>(estado.get(), &ChecarPageState::pedirConfirmacion);
        // Tasks start at once: the flag is watched from the start.
        vecesOcupado = 0;
        // Adds 1 for each change announced while the state is busy. A busy spell that starts and
        // ends inside one action is caught this way, where a look at ocupado() afterwards would
        // show only false.
        QObject::connect(estado.get(), &ChecarPageState::cambio, [this] { vecesOcupado += estado->ocupado(); });
        if (esperarCarga)
            QTRY_VERIFY(estado->vista() != Vista::Cargando);
    }
    // Copies the matching requests in the order they were recorded, so constFirst() is the
    // earliest POST to that route since the Pantalla was built.
    QList<ServicioFalso::Peticion> posts(const QString &ruta) const
    {
        QList<ServicioFalso::Peticion> r;
        for (const auto &p : e.servicio.peticiones())
            if (p.metodo == "POST" && p.ruta == ruta)
                r << p;
        return r;
    }
    int gets(const QString &ruta) const
    {
        // The first load counts too: 1 after an action means that the day was not read again, 2
        // that it was read again once.
        int n = 0;
        for (const auto &p : e.servicio.peticiones())
            n += p.metodo == "GET" && p.ruta == ruta;
        return n;
    }
    // Whether the busy flag was ever set since the screen was made.
    bool estuvoOcupado() const { return vecesOcupado > 0; }
    // Runs an action to its end.
    void correr(QCoro::Task<> tarea) { esperar(std::move(tarea)); }
    // Gives the empty string when no notice is visible, even if Tema still holds the text of an
    // earlier one. Comparing with "" thus checks that nothing is being shown.
    QString aviso() const { return tema.avisoVisible() ? tema.avisoTexto() : QString(); }

    // The order of these members matters. Tema and the state use e.api, and the state also uses
    // tema, ubicacion and relojServicio. As destruction runs backwards, the state goes before
    // everything it refers to.
    Entorno e;
    Tema tema{e.api};
    UbicacionGuionada ubicacion;
    Reloj reloj;
    // Reads reloj at each call, so setting reloj.ahora moves the device's time at once. The lambda
    // holds this, so a Pantalla has to stay at the address where it was built.
    RelojServicio relojServicio{[this] { return reloj.ahora; }};
    std::unique_ptr<ChecarPageState> estado;
    std::unique_ptr<QSignalSpy> preguntas;
    int vecesOcupado = 0;
};

} // namespace

// QTest needs both types as metatypes to carry them in data columns and hand them back through
// QFETCH. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ServicioFalso::Respuesta)
Q_DECLARE_METATYPE(UbicacionGuionada::Fix)

// The attendance state against the fake service: loading with the service's clock, the question
// before another entry, the QR and location rules with the request they send, the meal break,
// the agreement, and a busy flag that always ends clear.
class ChecarPageStateTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void carga();
    void relojDelServicio_data();
    void relojDelServicio();
    void relojAvanzaCadaSegundo();
    void historialFallido_data();
    void historialFallido();
    void primeraCargaFallida_data();
    void primeraCargaFallida();
    void recargaFallidaConservaElDia();
    void confirmacion_data();
    void confirmacion();
    void qrDespuesDeLaPregunta();
    void ubicacion_data();
    void ubicacion();
    void permisoConcedidoAlPedirlo();
    void mensajeFueraDeZona_data();
    void mensajeFueraDeZona();
    void ocupadoSiempreTermina_data();
    void ocupadoSiempreTermina();
    void ocupadoIgnoraOtraAccion();
    void resultadoIncierto_data();
    void resultadoIncierto();
    void respuestaIlegibleNoEsIncierta();
    void noRegistradoEsRechazo();
    void desfaseAlLlegarElDia();
    void recargaAlCaducar();
    void comida_data();
    void comida();
    void acuerdo();
    void acuerdoRechazado();
    void pantallaDesaparecida();
    void textosLargos();
};

// Runs once before all the tests. The texts show local time, so without a fixed zone they would
// depend on the machine: here 14:05:09 UTC is shown as 08:05:09.
void ChecarPageStateTest::initTestCase()
{
    // Six hours behind UTC, no daylight saving time.
    qputenv("TZ", "CST6");
    // Makes the C library read the TZ variable again, in case it had already taken in the
    // machine's zone. In this notation a positive number means west of Greenwich, so CST6 is
    // UTC-6.
    tzset();
}

void ChecarPageStateTest::carga()
{
    // Does not wait for the load, so that the loading view can be seen before the event loop
    // delivers the answers.
    Pantalla p(diaBase(), false);
    QCOMPARE(p.estado->vista(), Vista::Cargando);
    QTRY_COMPARE(p.estado->vista(), Vista::Principal);
    QCOMPARE(p.gets("/asistencia/hoy"), 1);
    QCOMPARE(p.gets("/asistencia/historial"), 1);
    QCOMPARE(p.estado->estadoEtiqueta(), "Aún sin llegar");
    QCOMPARE(p.estado->lineaHorario(), "Tu horario hoy: 09:00 a 18:00");
    QCOMPARE(p.estado->accion(), ChecarPageState::Accion::Entrada);
    QCOMPARE(p.estado->historial().size(), 0);

    // A history item, with a status not in the table; elements that are not objects are left out.
    p.e.servicio.responder("GET", "/asistencia/historial",
        ServicioFalso::json({{"data",
            QJsonArray{QJsonObject{{"fecha", "2025-03-03"}, {"entrada", "09:12"}, {"salida", "18:00"},
                           {"retardoMin", 12}, {"estado", "retardo"}, {"tiempoTrabajado", "8 h 48 min"}},
                7, QJsonObject{{"fecha", "2025-03-01"}, {"estado", "home_office"}}}}}));
    p.e.servicio.responder("GET", "/asistencia/hoy", hoy(con(diaBase(), {{"estado", "otro"}})));
    esperar(p.estado->cargarDia());
    const QVariantList h = p.estado->historial();
    // Three elements went in and the number 7 was dropped, so the item for 2025-03-01 is at index
    // 1.
    QCOMPARE(h.size(), 2);
    const QVariantMap primero = h.at(0).toMap();
    QCOMPARE(primero.value("titulo").toString(), "03/03/2025");
    QCOMPARE(primero.value("subtitulo").toString(), "Entrada 09:12 · Salida 18:00 · retardo 12 min");
    QCOMPARE(primero.value("etiqueta").toString(), "Retardo");
    QCOMPARE(primero.value("color").value<QColor>(), QColor(0xB4, 0x53, 0x09));
    QCOMPARE(primero.value("tiempo").toString(), "8 h 48 min");
    QCOMPARE(h.at(1).toMap().value("etiqueta").toString(), "home_office");
    // A status that the table does not know keeps its raw text as the label and gets this grey.
    // The day's own status follows the same rule below, with "otro".
    QCOMPARE(h.at(1).toMap().value("color").value<QColor>(), QColor(0x9E, 0x9E, 0x9E));
    QCOMPARE(p.estado->estadoEtiqueta(), "otro");
    QCOMPARE(p.estado->estadoColor(), QColor(0x9E, 0x9E, 0x9E));

    // No status at all: no chip, a dash in the figure.
    QJsonObject sinEstado = diaBase();
    sinEstado.remove("estado");
    p.e.servicio.responder("GET", "/asistencia/hoy", hoy(sinEstado));
    esperar(p.estado->cargarDia());
    QVERIFY(!p.estado->conEstado());
    QCOMPARE(p.estado->estadoEtiqueta(), "—");
}

void ChecarPageStateTest::relojDelServicio_data()
{
    QTest::addColumn<QJsonValue>("horaServidor");
    QTest::addColumn<QString>("hora");
    QTest::addColumn<qint64>("desfaseUs");
    // The device: 14:05:09.123456 UTC, 08:05:09 local.
    QTest::newRow("90 s adelante") << QJsonValue("2025-03-04T14:06:39.123456Z") << "08:06:39" << qint64(90000000);
    // 15:06:39 at +01:00 is 14:06:39 UTC, 90 s ahead of the device's 14:05:09. The microseconds
    // are equal on both sides, so the offset is exactly 90,000,000 µs.
    QTest::newRow("desfase numérico") << QJsonValue("2025-03-04T15:06:39.123456+01:00") << "08:06:39"
                                      << qint64(90000000);
    // Without a zone the text is read as local time: 08:04:09 at UTC-6 is 14:04:09 UTC, one minute
    // behind the device, hence the negative offset.
    QTest::newRow("blanco, sin zona (local)")
        << QJsonValue("2025-03-04 08:04:09.123456") << "08:04:09" << qint64(-60000000);
    QTest::newRow("ilegible conserva cero") << QJsonValue("pronto") << "08:05:09" << qint64(0);
    QTest::newRow("ausente conserva cero") << QJsonValue(QJsonValue::Undefined) << "08:05:09" << qint64(0);
}

void ChecarPageStateTest::relojDelServicio()
{
    QFETCH(QJsonValue, horaServidor);
    QFETCH(QString, hora);
    QFETCH(qint64, desfaseUs);
    QJsonObject dia = diaBase();
    if (!horaServidor.isUndefined())
        dia.insert("horaServidor", horaServidor);
    Pantalla p(dia);
    // The offset is the service's time minus the device's, in microseconds. The hour shown is the
    // device's time plus that offset, as local time.
    QCOMPARE(p.estado->desfase().count(), desfaseUs);
    QCOMPARE(p.estado->hora(), hora);

    // A later load that cannot be read keeps the offset it had.
    p.e.servicio.responder(
        "GET", "/asistencia/hoy", hoy(con(diaBase(), {{"horaServidor", QJsonValue(QJsonValue::Null)}})));
    esperar(p.estado->cargarDia());
    QCOMPARE(p.estado->desfase().count(), desfaseUs);
    // This text has the right shape but names month 13. It must count as unreadable and leave the
    // offset alone, not roll over into the next year.
    p.e.servicio.responder("GET", "/asistencia/hoy", hoy(con(diaBase(), {{"horaServidor", "2025-13-04T14:05:09Z"}})));
    esperar(p.estado->cargarDia());
    QCOMPARE(p.estado->desfase().count(), desfaseUs);
}

void ChecarPageStateTest::relojAvanzaCadaSegundo()
{
    // The screen starts 90 s ahead of the device, at 08:06:39. Moving the device clock by 3 s must
    // therefore give 08:06:42.
    Pantalla p(con(diaBase(), {{"horaServidor", "2025-03-04T14:06:39.123456Z"}}));
    QSignalSpy horas(p.estado.get(), &ChecarPageState::horaCambio);
    QSignalSpy cambios(p.estado.get(), &ChecarPageState::cambio);
    p.reloj.ahora += seconds(3);
    // Nothing tells the state that the clock was moved; it finds out at its next tick. The limit
    // of 1500 ms leaves room for one tick of a second and some delay.
    QTRY_COMPARE_WITH_TIMEOUT(p.estado->hora(), QString("08:06:42"), 1500);
    // The tick touches the clock alone.
    QCOMPARE(cambios.count(), 0);
    // Long enough for another tick while the hand-moved clock stands still. That tick finds the
    // same text and must not announce it.
    QTest::qWait(1100);
    // Same second, same text: nothing to repaint.
    QCOMPARE(horas.count(), 1);
}

void ChecarPageStateTest::historialFallido_data()
{
    // Four ways for the history to fail: a refusal, data of the wrong type, no data, and no answer
    // at all. The state treats them alike.
    QTest::addColumn<ServicioFalso::Respuesta>("respuesta");
    QTest::newRow("rechazo") << ServicioFalso::json({{"error", "No"}}, 500);
    QTest::newRow("data no es lista") << ServicioFalso::json({{"data", QJsonObject{}}});
    QTest::newRow("sin data") << ServicioFalso::json({});
    ServicioFalso::Respuesta cortada;
    cortada.cortar = true;
    QTest::newRow("conexión cortada") << cortada;
}

void ChecarPageStateTest::historialFallido()
{
    QFETCH(ServicioFalso::Respuesta, respuesta);
    Pantalla p;
    QCOMPARE(p.estado->vista(), Vista::Principal);
    // Fills the list with one item first; otherwise an empty list after the failure would prove
    // nothing.
    p.e.servicio.responder("GET", "/asistencia/historial",
        ServicioFalso::json({{"data", QJsonArray{QJsonObject{{"fecha", "2025-03-03"}}}}}));
    esperar(p.estado->cargarDia());
    QCOMPARE(p.estado->historial().size(), 1);
    // A failed history empties the list, and the day still loads.
    p.e.servicio.responder("GET", "/asistencia/historial", respuesta);
    // The status changes in the same load in which the history fails, so "Puntual" below can only
    // come from the new day.
    p.e.servicio.responder("GET", "/asistencia/hoy", hoy(con(diaBase(), {{"estado", "puntual"}})));
    esperar(p.estado->cargarDia());
    QCOMPARE(p.estado->historial().size(), 0);
    QCOMPARE(p.estado->estadoEtiqueta(), "Puntual");
    QCOMPARE(p.estado->error(), "");
}

void ChecarPageStateTest::primeraCargaFallida_data()
{
    QTest::addColumn<ServicioFalso::Respuesta>("respuesta");
    QTest::addColumn<QString>("error");
    QTest::newRow("rechazo") << ServicioFalso::json({{"error", "Servicio en mantenimiento."}}, 503)
                             << "Servicio en mantenimiento.";
    QTest::newRow("sin data") << ServicioFalso::json({{"ok", true}})
                              << "Ocurrió un error inesperado. Intenta de nuevo.";
    QTest::newRow("data no es objeto") << ServicioFalso::json({{"data", QJsonArray{}}})
                                       << "Ocurrió un error inesperado. Intenta de nuevo.";
    ServicioFalso::Respuesta texto;
    texto.cuerpo = "hola";
    texto.tipo = "text/plain";
    QTest::newRow("cuerpo que no es JSON") << texto << "Ocurrió un error inesperado. Intenta de nuevo.";
    // A day record that is broken is no day: nothing is made up from its gaps.
    const auto roto = [](const QJsonObject &cambios) { return hoy(con(diaBase(), cambios)); };
    const QString inesperado = ApiError::kInesperado;
    QTest::newRow("data vacía") << hoy(QJsonObject{}) << inesperado;
    QTest::newRow("siguiente numérico") << roto({{"siguiente", 1}}) << inesperado;
    QTest::newRow("checadas objeto") << roto({{"checadas", QJsonObject{}}}) << inesperado;
    QTest::newRow("checada que no es objeto") << roto({{"checadas", QJsonArray{1}}}) << inesperado;
    QTest::newRow("checada sin hora") << roto({{"checadas", QJsonArray{QJsonObject{{"tipo", "entrada"}}}}})
                                      << inesperado;
    QTest::newRow("requiereQr texto") << roto({{"requiereQr", "no"}}) << inesperado;
    QTest::newRow("enPausa número") << roto({{"enPausa", 0}}) << inesperado;
    QTest::newRow("estado objeto") << roto({{"estado", QJsonObject{}}}) << inesperado;
    QTest::newRow("acuerdo sin texto") << roto({{"acuerdo", QJsonObject{}}}) << inesperado;
    // Two spaces count as no text. Without this rule the user would be asked to accept an
    // agreement with nothing in it.
    QTest::newRow("acuerdo en blanco") << roto({{"acuerdo", QJsonObject{{"texto", "  "}}}}) << inesperado;
    QTest::newRow("acuerdo lista") << roto({{"acuerdo", QJsonArray{}}}) << inesperado;
    QTest::newRow("horario texto") << roto({{"horario", "9 a 6"}}) << inesperado;
    QTest::newRow("turno sin salida") << roto({{"horario", QJsonObject{{"hoy", QJsonObject{{"entrada", "09:00"}}}}}})
                                      << inesperado;
    // A number here breaks the whole day, while a text that cannot be read, or null, only leaves
    // the clock's offset as it was (see relojDelServicio).
    QTest::newRow("horaServidor número") << roto({{"horaServidor", 1741097109}}) << inesperado;
}

void ChecarPageStateTest::primeraCargaFallida()
{
    QFETCH(ServicioFalso::Respuesta, respuesta);
    QFETCH(QString, error);
    // This first screen loads well and asks for the history once. The failing answer is then set
    // and crear() opens a second screen, so a history count that stays at 1 shows that the second
    // never asked.
    Pantalla p;
    p.e.servicio.responder("GET", "/asistencia/hoy", respuesta);
    p.crear();
    QCOMPARE(p.estado->vista(), Vista::Error);
    QCOMPARE(p.estado->error(), error);
    // Without a day record the history is not asked for.
    QCOMPARE(p.gets("/asistencia/historial"), 1);
    // Nothing to act on.
    p.correr(p.estado->checarDia());
    p.correr(p.estado->pausa());
    // The count was reset by crear(), so this covers the second screen alone: with no day loaded,
    // neither action even begins.
    QVERIFY(!p.estuvoOcupado());
    QVERIFY(p.posts("/asistencia/checar").isEmpty());

    // Retry keeps the error view until the load ends, then the day shows.
    p.e.servicio.responder("GET", "/asistencia/hoy", hoy(diaBase(), 200));
    // The answer is held back 200 ms, which leaves time to see that the retry does not fall back
    // to the loading view.
    p.estado->cargar();
    QCOMPARE(p.estado->vista(), Vista::Error);
    QTRY_COMPARE(p.estado->vista(), Vista::Principal);
    QCOMPARE(p.estado->error(), "");
}

void ChecarPageStateTest::recargaFallidaConservaElDia()
{
    Pantalla p(con(diaBase(), {{"estado", "puntual"}}));
    // The day is already on screen when this load fails. A first load that fails shows the error
    // view; a later one keeps the day and marks it as possibly old.
    p.e.servicio.responder("GET", "/asistencia/hoy", ServicioFalso::json({{"error", "Sin servicio"}}, 500));
    esperar(p.estado->cargarDia());
    QCOMPARE(p.estado->vista(), Vista::Principal);
    QCOMPARE(p.estado->estadoEtiqueta(), "Puntual");
    QCOMPARE(p.estado->error(), "Sin servicio");
    QVERIFY(!p.tema.avisoVisible());
    // The screen says that what it shows may be old; a broken day record is a failed load too.
    QCOMPARE(p.estado->lineaDesactualizada(), ChecarPageState::kNoActualizado);
    // A status alone is no complete day, so this 200 answer is refused as a whole. If it were
    // accepted in part, the label would already say "Falta" here.
    p.e.servicio.responder("GET", "/asistencia/hoy", hoy(QJsonObject{{"estado", "falta"}}));
    esperar(p.estado->cargarDia());
    QCOMPARE(p.estado->estadoEtiqueta(), "Puntual");
    QCOMPARE(p.estado->lineaDesactualizada(), ChecarPageState::kNoActualizado);
    p.e.servicio.responder("GET", "/asistencia/hoy", hoy(con(diaBase(), {{"estado", "falta"}})));
    esperar(p.estado->cargarDia());
    QCOMPARE(p.estado->estadoEtiqueta(), "Falta");
    QCOMPARE(p.estado->lineaDesactualizada(), "");
}

void ChecarPageStateTest::confirmacion_data()
{
    // The question needs both conditions: an entry comes next and something is already recorded
    // today. An absent list counts as an empty one, and a due exit asks nothing, however much is
    // recorded.
    QTest::addColumn<QString>("siguiente");
    QTest::addColumn<QJsonValue>("checadas");
    // The answer when asked (a dismissed dialog answers no: the view's part).
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<bool>("pregunta");
    QTest::addColumn<bool>("enviado");
    QTest::newRow("entrada sin registros") << "entrada" << QJsonValue(QJsonArray{}) << 0 << false << true;
    QTest::newRow("entrada, checadas ausente") << "entrada" << QJsonValue(QJsonValue::Undefined) << 0 << false << true;
    QTest::newRow("salida con registros") << "salida" << QJsonValue(kDosRegistros) << 0 << false << true;
    QTest::newRow("otra entrada: sí") << "entrada" << QJsonValue(kDosRegistros) << 1 << true << true;
    QTest::newRow("otra entrada: no") << "entrada" << QJsonValue(kDosRegistros) << 0 << true << false;
}

void ChecarPageStateTest::confirmacion()
{
    QFETCH(QString, siguiente);
    QFETCH(QJsonValue, checadas);
    QFETCH(int, respuesta);
    QFETCH(bool, pregunta);
    QFETCH(bool, enviado);
    QJsonObject dia = con(diaBase(), {{"siguiente", siguiente}});
    dia.remove("checadas");
    if (!checadas.isUndefined())
        dia.insert("checadas", checadas);
    Pantalla p(dia);
    bool libreAlPreguntar = true;
    // The answer goes through the event queue because the action may begin to wait for
    // confirmacionRespondida only after it has emitted the question. Answered directly inside that
    // signal, the reply could come before anyone listens, and the action would wait on.
    QObject::connect(
        p.estado.get(), &ChecarPageState::pedirConfirmacion, p.estado.get(),
        [&] {
            // The busy flag is not set while the question is open.
            libreAlPreguntar = !p.estado->ocupado();
            emit p.estado->confirmacionRespondida(respuesta == 1);
        },
        Qt::QueuedConnection);
    p.correr(p.estado->checarDia());
    QCOMPARE(p.preguntas->count(), pregunta ? 1 : 0);
    QVERIFY(libreAlPreguntar);
    if (pregunta)
        QCOMPARE(p.preguntas->constFirst().constFirst().toString(),
            "Hoy ya registraste: entrada 08:02 · salida 14:00.\n\n¿Quieres agregar otra entrada?");
    QCOMPARE(p.posts("/asistencia/checar").size(), enviado ? 1 : 0);
    // Busy follows the sending, not the asking: after a "no" the flag must never have been set.
    QCOMPARE(p.estuvoOcupado(), enviado);
    QVERIFY(!p.estado->ocupado());
    if (enviado) {
        QCOMPARE(p.aviso(), "Entrada registrada");
        // Reloaded after the action.
        QCOMPARE(p.gets("/asistencia/hoy"), 2);
    }
}

void ChecarPageStateTest::qrDespuesDeLaPregunta()
{
    // Sets all three hurdles at once to fix their order: first the question, then the QR rule,
    // then the location. The refusal comes at the second, so the location source is not consulted
    // although the rule is "obligatoria".
    Pantalla p(con(diaBase(), {{"checadas", kDosRegistros}, {"requiereQr", true}, {"ubicacionModo", "obligatoria"}}));
    QObject::connect(
        p.estado.get(), &ChecarPageState::pedirConfirmacion, p.estado.get(),
        [&] { emit p.estado->confirmacionRespondida(true); }, Qt::QueuedConnection);
    p.correr(p.estado->checarDia());
    QCOMPARE(p.preguntas->count(), 1);
    QCOMPARE(p.aviso(), ChecarPageState::kQrEnEscritorio);
    QVERIFY(p.tema.avisoError());
    QVERIFY(p.posts("/asistencia/checar").isEmpty());
    QVERIFY(!p.estuvoOcupado());
    QCOMPARE(p.ubicacion.consultas, 0);

    // An exit due asks nothing; the QR rule still holds.
    p.tema.cerrarAviso();
    // The earlier notice was closed just above, since the same text is expected again and a
    // leftover would pass for a new one.
    p.e.servicio.responder(
        "GET", "/asistencia/hoy", hoy(con(diaBase(), {{"siguiente", "salida"}, {"requiereQr", true}})));
    esperar(p.estado->cargarDia());
    p.correr(p.estado->checarDia());
    // Still 1, from the first action: the spy is not reset, so a second question would make it 2.
    QCOMPARE(p.preguntas->count(), 1);
    QCOMPARE(p.aviso(), ChecarPageState::kQrEnEscritorio);
    QVERIFY(p.posts("/asistencia/checar").isEmpty());
}

void ChecarPageStateTest::ubicacion_data()
{
    using Fix = UbicacionGuionada::Fix;
    // The rule decides what a failure means. "no" never looks, "obligatoria" refuses to send
    // without a position, and an absent, null or "opcional" rule tries for one but sends the
    // request without it if that fails.
    QTest::addColumn<QJsonValue>("regla");
    QTest::addColumn<bool>("activos");
    QTest::addColumn<int>("permiso");
    QTest::addColumn<Fix>("fix");
    QTest::addColumn<bool>("consultada");
    // "" when the request goes out; else the error notice.
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("conPosicion");
    const int concedido = int(Ubicacion::Permiso::Concedido);
    const int siempre = int(Ubicacion::Permiso::DenegadoSiempre);
    // This notice is for what the user can turn on: services off, permission denied, or access
    // refused while asking for the fix. The other one is for a fix that did not come, be it by
    // time-out or by a broken source.
    const QString activa = ChecarPageState::kActivaUbicacion;
    const QString sin = ChecarPageState::kSinUbicacion;
    const QJsonValue ausente(QJsonValue::Undefined);

    QTest::newRow("no: nunca consulta") << QJsonValue("no") << true << concedido << Fix::Posicion << false << ""
                                        << false;
    QTest::newRow("obligatoria: posición")
        << QJsonValue("obligatoria") << true << concedido << Fix::Posicion << true << "" << true;
    QTest::newRow("obligatoria: permiso negado")
        << QJsonValue("obligatoria") << true << siempre << Fix::Posicion << true << activa << false;
    QTest::newRow("obligatoria: servicios apagados")
        << QJsonValue("obligatoria") << false << concedido << Fix::Posicion << true << activa << false;
    QTest::newRow("obligatoria: sin fix a tiempo")
        << QJsonValue("obligatoria") << true << concedido << Fix::Tiempo << true << sin << false;
    QTest::newRow("obligatoria: acceso negado al pedir")
        << QJsonValue("obligatoria") << true << concedido << Fix::Acceso << true << activa << false;
    QTest::newRow("obligatoria: fuente rota")
        << QJsonValue("obligatoria") << true << concedido << Fix::Error << true << sin << false;
    QTest::newRow("ausente: posición") << ausente << true << concedido << Fix::Posicion << true << "" << true;
    QTest::newRow("ausente: permiso negado") << ausente << true << siempre << Fix::Posicion << true << "" << false;
    QTest::newRow("ausente: servicios apagados")
        << ausente << false << concedido << Fix::Posicion << true << "" << false;
    QTest::newRow("ausente: sin fix a tiempo") << ausente << true << concedido << Fix::Tiempo << true << "" << false;
    QTest::newRow("opcional: fuente rota")
        << QJsonValue("opcional") << true << concedido << Fix::Error << true << "" << false;
    QTest::newRow("null: posición") << QJsonValue(QJsonValue::Null) << true << concedido << Fix::Posicion << true << ""
                                    << true;
}

void ChecarPageStateTest::ubicacion()
{
    QFETCH(QJsonValue, regla);
    QFETCH(bool, activos);
    QFETCH(int, permiso);
    QFETCH(UbicacionGuionada::Fix, fix);
    QFETCH(bool, consultada);
    QFETCH(QString, error);
    QFETCH(bool, conPosicion);
    QJsonObject dia = diaBase();
    dia.remove("ubicacionModo");
    if (!regla.isUndefined())
        dia.insert("ubicacionModo", regla);
    Pantalla p(dia);
    p.ubicacion.activos = activos;
    p.ubicacion.permisoActual = Ubicacion::Permiso(permiso);
    // The prompt gives the same answer as the current permission, so a row's outcome does not
    // depend on whether the state asks again.
    p.ubicacion.respuesta = Ubicacion::Permiso(permiso);
    p.ubicacion.fix = fix;
    p.correr(p.estado->checarDia());

    QCOMPARE(p.ubicacion.consultas > 0, consultada);
    // Checked only where a fix was obtained, since limite stays empty when the flow stops before
    // asking for one.
    if (conPosicion)
        QCOMPARE(p.ubicacion.limite, std::optional(milliseconds(12000)));
    // The search for a position is already part of the busy time, so the flag was set even when
    // the action ended in a refusal and nothing was sent.
    QVERIFY(p.estuvoOcupado());
    QVERIFY(!p.estado->ocupado());
    const auto enviadas = p.posts("/asistencia/checar");
    if (!error.isEmpty()) {
        QVERIFY(enviadas.isEmpty());
        QCOMPARE(p.aviso(), error);
        QVERIFY(p.tema.avisoError());
        // A refusal reloads nothing.
        QCOMPARE(p.gets("/asistencia/hoy"), 1);
        return;
    }
    QCOMPARE(enviadas.size(), 1);
    const QByteArray cuerpo = enviadas.constFirst().cuerpo;
    // The fields in their order; the device time with its microseconds.
    const QByteArray esperado = conPosicion ? QByteArray(kConPosicion) : QByteArray(kSinPosicion);
    QCOMPARE(cuerpo, esperado);
}

void ChecarPageStateTest::permisoConcedidoAlPedirlo()
{
    Pantalla p(con(diaBase(), {{"ubicacionModo", "obligatoria"}}));
    p.ubicacion.permisoActual = Ubicacion::Permiso::Denegado;
    p.ubicacion.respuesta = Ubicacion::Permiso::Concedido;
    // Exactly 120 ms with no microseconds, to see the short form of the time. The fraction has
    // three digits here and six when microseconds are present, as in kConPosicion.
    p.reloj.ahora = jornada::Momento(
        milliseconds(QDateTime(QDate(2025, 3, 4), QTime(14, 5, 9, 120), Qt::UTC).toMSecsSinceEpoch()));
    p.correr(p.estado->checarDia());
    QCOMPARE(p.ubicacion.pedidas, 1);
    const auto enviadas = p.posts("/asistencia/checar");
    QCOMPARE(enviadas.size(), 1);
    // Whole milliseconds: three digits only.
    QCOMPARE(enviadas.constFirst().json().value("horaDispositivo").toString(), "2025-03-04T14:05:09.120Z");
    QCOMPARE(enviadas.constFirst().json().value("latitud").toDouble(), 21.1219);

    // Refused again at the request: under "obligatoria", nothing goes out.
    p.ubicacion.respuesta = Ubicacion::Permiso::Denegado;
    p.correr(p.estado->checarDia());
    // The grant of the first action did not stick in the fake, whose permisoActual is still
    // Denegado, so the state had to ask a second time.
    QCOMPARE(p.ubicacion.pedidas, 2);
    QCOMPARE(p.posts("/asistencia/checar").size(), 1);
    QCOMPARE(p.aviso(), ChecarPageState::kActivaUbicacion);
}

void ChecarPageStateTest::mensajeFueraDeZona_data()
{
    QTest::addColumn<QJsonValue>("fuera");
    QTest::addColumn<QString>("aviso");
    // The addition depends on the JSON value true alone. Absent, false or the text "true" all
    // leave the service's message as it came.
    QTest::newRow("fuera") << QJsonValue(true) << "Entrada registrada (fuera del centro de trabajo)";
    QTest::newRow("dentro") << QJsonValue(false) << "Entrada registrada";
    QTest::newRow("ausente") << QJsonValue(QJsonValue::Undefined) << "Entrada registrada";
    QTest::newRow("texto no es verdadero") << QJsonValue("true") << "Entrada registrada";
}

void ChecarPageStateTest::mensajeFueraDeZona()
{
    QFETCH(QJsonValue, fuera);
    QFETCH(QString, aviso);
    Pantalla p;
    QJsonObject data{{"mensaje", "Entrada registrada"}};
    if (!fuera.isUndefined())
        data.insert("fueraDeZona", fuera);
    p.e.servicio.responder("POST", "/asistencia/checar", ServicioFalso::json({{"data", data}}));
    p.correr(p.estado->checarDia());
    QCOMPARE(p.aviso(), aviso);
    QVERIFY(!p.tema.avisoError());
}

void ChecarPageStateTest::ocupadoSiempreTermina_data()
{
    QTest::addColumn<ServicioFalso::Respuesta>("respuesta");
    QTest::addColumn<QString>("aviso");
    // Whether the day is loaded again: the service took the request, or may have.
    QTest::addColumn<bool>("recarga");
    const QString inesperado = "Ocurrió un error inesperado. Intenta de nuevo.";
    QTest::newRow("rechazo") << ServicioFalso::json({{"error", "Ya registraste tu salida."}}, 409)
                             << "Ya registraste tu salida." << false;
    ServicioFalso::Respuesta cortada;
    cortada.cortar = true;
    QTest::newRow("conexión cortada") << cortada
                                      << "Sin conexión con el servidor. Revisa tu internet e intenta de nuevo." << true;
    QTest::newRow("falla del servicio") << ServicioFalso::json({{"error", "Error interno."}}, 503) << "Error interno."
                                        << true;
    QTest::newRow("sin data") << ServicioFalso::json({{"mensaje", "ok"}}) << inesperado << true;
    QTest::newRow("data no es objeto") << ServicioFalso::json({{"data", "ok"}}) << inesperado << true;
    ServicioFalso::Respuesta lista;
    lista.cuerpo = "[1,2]";
    QTest::newRow("cuerpo que no es objeto") << lista << inesperado << true;
}

void ChecarPageStateTest::ocupadoSiempreTermina()
{
    QFETCH(ServicioFalso::Respuesta, respuesta);
    QFETCH(QString, aviso);
    QFETCH(bool, recarga);
    // The three actions must all end with the flag clear, whatever the answer. Each gets its own
    // Pantalla, so counts and notices do not carry over from one route to the next.
    for (const QString ruta : {QStringLiteral("/asistencia/checar"), QStringLiteral("/asistencia/pausa"),
             QStringLiteral("/asistencia/acuerdo")}) {
        Pantalla p;
        p.e.servicio.responder("POST", ruta, respuesta);
        if (ruta.endsWith("checar"))
            p.correr(p.estado->checarDia());
        else if (ruta.endsWith("pausa"))
            p.correr(p.estado->pausa());
        else
            p.correr(p.estado->acuerdo());
        QVERIFY2(p.estuvoOcupado(), qPrintable(ruta));
        QVERIFY2(!p.estado->ocupado(), qPrintable(ruta));
        // (The client itself resends over a dropped connection.)
        QVERIFY(!p.posts(ruta).isEmpty());
        // Only the acceptance carries no data, so a bare answer is fine there.
        if (ruta.endsWith("acuerdo") && !respuesta.cortar && respuesta.estado == 200
            && respuesta.cuerpo.startsWith('{')) {
            QCOMPARE(p.aviso(), "");
            continue;
        }
        QCOMPARE(p.aviso(), aviso);
        QVERIFY(p.tema.avisoError());
        // The reload is checked for clocking and break only: 2 is the first load plus one reload,
        // 1 is the first load alone.
        if (!ruta.endsWith("acuerdo"))
            QCOMPARE(p.gets("/asistencia/hoy"), recarga ? 2 : 1);
    }
}

void ChecarPageStateTest::ocupadoIgnoraOtraAccion()
{
    Pantalla p;
    // Held back 300 ms so that the other three actions arrive while the first is still waiting.
    p.e.servicio.responder("POST", "/asistencia/checar",
        ServicioFalso::json({{"data", QJsonObject{{"mensaje", "Entrada registrada"}}}}, 200, 300));
    // checar(), comida() and aceptarAcuerdo() start an action and return at once, as the screen
    // would call them. The test therefore has to watch the flag, where checarDia() can be awaited
    // with correr.
    p.estado->checar();
    QTRY_VERIFY(p.estado->ocupado());
    p.estado->checar();
    p.estado->comida();
    p.estado->aceptarAcuerdo();
    QTRY_VERIFY(!p.estado->ocupado());
    // Ignored means dropped, not queued: if one of the actions had been kept for later, its
    // request would arrive in this pause.
    QTest::qWait(100);
    QCOMPARE(p.posts("/asistencia/checar").size(), 1);
    QVERIFY(p.posts("/asistencia/pausa").isEmpty());
    QVERIFY(p.posts("/asistencia/acuerdo").isEmpty());
}

void ChecarPageStateTest::resultadoIncierto_data()
{
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<ServicioFalso::Respuesta>("respuesta");
    ServicioFalso::Respuesta cortada;
    cortada.cortar = true;
    // A cut connection and a 502 leave the same doubt, whether the service recorded the action or
    // not. Both must be handled alike, for the clocking and for the break.
    for (const char *ruta : {"/asistencia/checar", "/asistencia/pausa"}) {
        QTest::addRow("%s cortada", ruta) << QString(ruta) << cortada;
        QTest::addRow("%s 502", ruta) << QString(ruta) << ServicioFalso::json({{"error", "Puerta de enlace."}}, 502);
    }
}

// The service records the entry and the answer is lost: nothing more is offered until the day has
// been read again, and then what it offers follows the record.
void ChecarPageStateTest::resultadoIncierto()
{
    QFETCH(QString, ruta);
    QFETCH(ServicioFalso::Respuesta, respuesta);
    Pantalla p(con(diaBase(),
        {{"siguiente", "salida"}, {"puedeIniciarPausa", true},
            {"checadas", QJsonArray{QJsonObject{{"tipo", "entrada"}, {"hora", "09:02"}}}}}));
    // With an exit due and a break possible, the screen offers both. This is the choice that must
    // stay visible, but inactive, while the result is uncertain.
    QCOMPARE(p.estado->accion(), ChecarPageState::Accion::SalidaComidaOSalida);
    p.e.servicio.responder("POST", ruta, respuesta);
    // What the service now holds, slow to come, and then refused once.
    const QJsonObject registrado = con(diaBase(),
        {{"siguiente", "salida"}, {"enPausa", true}, {"comida", QJsonObject{{"inicio", "13:00"}}},
            {"estado", "en_jornada"}});
    // The queued answer is used up first, so the reload after the action fails with 503. The
    // answer set on the next line then serves the later cargar().
    p.e.servicio.encolar("GET", "/asistencia/hoy", ServicioFalso::json({{"error", "No disponible."}}, 503, 200));
    p.e.servicio.responder("GET", "/asistencia/hoy", hoy(registrado, 200));
    ruta.endsWith("checar") ? p.estado->checar() : p.estado->comida();
    QTRY_VERIFY(!p.posts(ruta).isEmpty());
    // The reload failed: the old day stays, says so, and takes no action.
    QTRY_VERIFY(!p.estado->ocupado());
    QCOMPARE(p.estado->lineaDesactualizada(), ChecarPageState::kSinConfirmar);
    QVERIFY(!p.estado->accionesActivas());
    QCOMPARE(p.estado->accion(), ChecarPageState::Accion::SalidaComidaOSalida);
    // Taken as a number to compare with, not assumed to be 1, because the client may send again by
    // itself after a dropped connection. For the clocking route the same requests are counted
    // twice, on both sides of the comparison alike.
    const int enviadas = p.posts(ruta).size() + p.posts("/asistencia/checar").size();
    p.estado->checar();
    p.estado->comida();
    QTest::qWait(100);
    QCOMPARE(p.posts(ruta).size() + p.posts("/asistencia/checar").size(), enviadas);

    // Read again, the day shows the break that the service recorded, and the actions come back.
    p.estado->cargar();
    // The second reading gets the recorded day with enPausa true, so the offer changes from
    // starting the break or leaving to coming back from it.
    QTRY_VERIFY(p.estado->accionesActivas());
    QCOMPARE(p.estado->accion(), ChecarPageState::Accion::RegresoComida);
    QCOMPARE(p.estado->lineaDesactualizada(), "");
}

// A 2xx answer that cannot be read means the service took the request: the day is read again,
// and a failure of that reload only says that the day may be old, holding no action back.
void ChecarPageStateTest::respuestaIlegibleNoEsIncierta()
{
    Pantalla p;
    ServicioFalso::Respuesta ilegible;
    ilegible.cuerpo = "[1,2]";
    p.e.servicio.responder("POST", "/asistencia/checar", ilegible);
    // The reload fails as well, to compare with resultadoIncierto: there the actions are held back
    // until a day has been read, here they stay active because the request is known to have
    // arrived.
    p.e.servicio.responder("GET", "/asistencia/hoy", ServicioFalso::json({{"error", "No disponible."}}, 503));
    p.correr(p.estado->checarDia());
    QCOMPARE(p.gets("/asistencia/hoy"), 2);
    QCOMPARE(p.estado->lineaDesactualizada(), ChecarPageState::kNoActualizado);
    QVERIFY(p.estado->accionesActivas());
}

void ChecarPageStateTest::noRegistradoEsRechazo()
{
    Pantalla p;
    // A 200 answer may still be a refusal: registrado false counts for more than the message
    // beside it, and the error text is what the user sees. The day is read again, unlike after a
    // 409.
    p.e.servicio.responder("POST", "/asistencia/checar",
        ServicioFalso::json({{"data",
            QJsonObject{{"registrado", false}, {"error", "No registrado: fuera de horario."},
                {"mensaje", "Salida registrada"}}}}));
    p.correr(p.estado->checarDia());
    QCOMPARE(p.aviso(), "No registrado: fuera de horario.");
    QVERIFY(p.tema.avisoError());
    QCOMPARE(p.gets("/asistencia/hoy"), 2);
}

// The service's time is measured against the device's as the day arrives, not once the history
// (which may lag it by up to the answer's time-out) has come too.
void ChecarPageStateTest::desfaseAlLlegarElDia()
{
    Pantalla p(con(diaBase(), {{"horaServidor", "2025-03-04T14:06:39.123456Z"}}));
    QCOMPARE(p.estado->desfase(), seconds(90));
    p.e.servicio.responder("GET", "/asistencia/historial", ServicioFalso::json({{"data", QJsonArray{}}}, 200, 200));
    // Moves the device 30 s on at the moment the history is asked for, when the day has already
    // arrived. An offset measured only after the history would come out as 60 s instead of 90.
    QObject::connect(&p.e.servicio, &ServicioFalso::peticionRecibida, [&] {
        if (p.e.servicio.peticiones().constLast().ruta == "/asistencia/historial")
            p.reloj.ahora += seconds(30);
    });
    esperar(p.estado->cargarDia());
    QCOMPARE(p.estado->desfase(), seconds(90));
}

void ChecarPageStateTest::recargaAlCaducar()
{
    Pantalla p;
    QCOMPARE(p.gets("/asistencia/hoy"), 1);
    p.e.servicio.responder("GET", "/asistencia/hoy", hoy(con(diaBase(), {{"estado", "falta"}})));
    // Emitted by hand, so the test does not have to make the clock expire. The state must answer
    // with one reload of the day, without any action by the user.
    emit p.relojServicio.caducado();
    QTRY_COMPARE(p.estado->estadoEtiqueta(), QString("Falta"));
    QCOMPARE(p.gets("/asistencia/hoy"), 2);
}

void ChecarPageStateTest::comida_data()
{
    QTest::addColumn<QJsonValue>("enPausa");
    QTest::addColumn<QString>("accion");
    // The action sent is the opposite of the present state: on a break it ends it, otherwise it
    // starts one. An absent flag counts as not being on a break.
    QTest::newRow("en pausa") << QJsonValue(true) << "fin";
    QTest::newRow("sin pausa") << QJsonValue(false) << "inicio";
    QTest::newRow("ausente") << QJsonValue(QJsonValue::Undefined) << "inicio";
}

void ChecarPageStateTest::comida()
{
    QFETCH(QJsonValue, enPausa);
    QFETCH(QString, accion);
    QJsonObject dia = con(diaBase(), {{"siguiente", "salida"}, {"puedeIniciarPausa", true}});
    dia.remove("enPausa");
    if (!enPausa.isUndefined())
        dia.insert("enPausa", enPausa);
    Pantalla p(dia);
    p.correr(p.estado->pausa());
    const auto enviadas = p.posts("/asistencia/pausa");
    QCOMPARE(enviadas.size(), 1);
    const QByteArray esperado = "{\"accion\":\"" + accion.toUtf8() + "\"}";
    QCOMPARE(enviadas.constFirst().cuerpo, esperado);
    QCOMPARE(p.aviso(), "Buen provecho");
    QCOMPARE(p.gets("/asistencia/hoy"), 2);
    QVERIFY(p.estuvoOcupado());
    QVERIFY(!p.estado->ocupado());
}

void ChecarPageStateTest::acuerdo()
{
    QJsonObject conAcuerdo = con(diaBase(), {{"acuerdo", QJsonObject{{"texto", "Acepto el registro."}}}});
    Pantalla p(conAcuerdo);
    QCOMPARE(p.estado->vista(), Vista::Acuerdo);
    QCOMPARE(p.estado->acuerdoTexto(), "Acepto el registro.");
    p.estado->setAcuerdoMarcado(true);
    p.e.servicio.responder("POST", "/asistencia/acuerdo", ServicioFalso::json({{"ok", true}}));
    // Set before the action, because accepting loads the day again. A null agreement means that
    // there is none to accept and leads to the main view, while an object without text would make
    // the day unreadable.
    p.e.servicio.responder("GET", "/asistencia/hoy", hoy(con(diaBase(), {{"acuerdo", QJsonValue(QJsonValue::Null)}})));
    p.correr(p.estado->acuerdo());
    QCOMPARE(p.posts("/asistencia/acuerdo").constFirst().cuerpo, "{\"acepto\":true}");
    QCOMPARE(p.estado->vista(), Vista::Principal);
    QCOMPARE(p.aviso(), "");
    QVERIFY(p.estuvoOcupado());
    QVERIFY(!p.estado->ocupado());
}

void ChecarPageStateTest::acuerdoRechazado()
{
    // A number is accepted as the text and shown as "5"; only a missing or blank text breaks the
    // day.
    Pantalla p(con(diaBase(), {{"acuerdo", QJsonObject{{"texto", 5}}}}));
    QCOMPARE(p.estado->acuerdoTexto(), "5");
    p.e.servicio.responder("POST", "/asistencia/acuerdo", ServicioFalso::json({{"error", "No se pudo guardar."}}, 422));
    p.correr(p.estado->acuerdo());
    QCOMPARE(p.aviso(), "No se pudo guardar.");
    QCOMPARE(p.estado->vista(), Vista::Acuerdo);
    // The refusal reads nothing again: the agreement stays on screen and can be tried once more.
    QCOMPARE(p.gets("/asistencia/hoy"), 1);
}

void ChecarPageStateTest::pantallaDesaparecida()
{
    // Gone while its request was out: no notice, and nothing touches it afterwards.
    Pantalla p;
    p.e.servicio.responder("POST", "/asistencia/checar",
        ServicioFalso::json({{"data", QJsonObject{{"mensaje", "Entrada registrada"}}}}, 200, 200));
    p.estado->checar();
    // Waits until the service has the request, so that the screen is destroyed with the answer
    // still pending and not before anything was sent.
    QTRY_COMPARE(p.posts("/asistencia/checar").size(), 1);
    p.estado.reset();
    // Longer than the 200 ms of the answer, which therefore arrives while the state is already
    // gone. The service and Tema live on in the Pantalla, so a late notice would be seen.
    QTest::qWait(400);
    QCOMPARE(p.aviso(), "");

    // Gone with the question open: the flow ends and sends nothing.
    p.e.servicio.responder("GET", "/asistencia/hoy", hoy(con(diaBase(), {{"checadas", kDosRegistros}})));
    p.crear();
    p.estado->checar();
    // crear() made a new spy for the new state, so this count begins at zero.
    QTRY_COMPARE(p.preguntas->count(), 1);
    p.estado.reset();
    QTest::qWait(100);
    // The 1 is the request of the first half; the open question added none.
    QCOMPARE(p.posts("/asistencia/checar").size(), 1);
}

// Every text of the day, of its history and of the service's messages is cut for its place.
void ChecarPageStateTest::textosLargos()
{
    // 1,048,576 characters, far beyond any length that the checks below allow.
    const QString mega(1 << 20, u'a');
    const QJsonObject dia = con(diaBase(),
        {{"estado", mega}, {"tiempoTrabajado", mega}, {"acuerdo", QJsonObject{{"texto", mega}}},
            {"checadas", QJsonArray{QJsonObject{{"tipo", "entrada"}, {"hora", mega}}}},
            {"comida", QJsonObject{{"inicio", mega}, {"fin", mega}}},
            {"horario", QJsonObject{{"hoy", QJsonObject{{"entrada", mega}, {"salida", "18:00"}}}}}});
    // Only prepares the service. This first state is replaced by crear() below, once the long
    // history has been scripted too.
    Pantalla p(dia, false);
    p.e.servicio.responder("GET", "/asistencia/historial",
        ServicioFalso::json({{"data",
            QJsonArray{QJsonObject{{"fecha", "2025-03-03"}, {"estado", mega}, {"entrada", mega}, {"salida", mega},
                {"tiempoTrabajado", mega}}}}}));
    p.crear();
    // crear() waits only until the view leaves loading; the history is a separate request and may
    // come after that.
    QTRY_COMPARE(p.estado->historial().size(), 1);
    const auto corto = [](const QString &t) { return t.size() < 500; };
    QVERIFY(corto(p.estado->estadoEtiqueta()));
    QVERIFY(p.estado->estadoEtiqueta().endsWith("… (texto recortado)"));
    QVERIFY(corto(p.estado->tiempoTrabajado()));
    QVERIFY(corto(p.estado->lineaComida()));
    // An hour that is too long is replaced by a dash, not cut, since the beginning of it would say
    // nothing. The valid exit beside it stays.
    QCOMPARE(p.estado->lineaHorario(), "Tu horario hoy: — a 18:00");
    QVERIFY(corto(p.estado->registros().constFirst().toMap().value("entrada").toString()));
    // The limit applies to the text itself and the 19 characters of the mark come on top, so the
    // result is longer than kMaxLargo by exactly that much.
    QCOMPARE(p.estado->acuerdoTexto().size(), json::kMaxLargo + QString("… (texto recortado)").size());
    const QVariantMap historia = p.estado->historial().constFirst().toMap();
    // The bound is wider than that of corto because the subtitle joins several texts, each cut by
    // itself.
    for (const char *clave : {"subtitulo", "etiqueta", "tiempo"})
        QVERIFY2(historia.value(clave).toString().size() < 700, clave);

    // The service's message after a clocking, and its refusal, are notices of a line or two.
    p.estado->setAcuerdoMarcado(true);
    // Puts the ordinary day back, without agreement or long texts, so that the notices below are
    // long only because of the service's message.
    p.e.servicio.responder("GET", "/asistencia/hoy", hoy(diaBase()));
    p.correr(p.estado->cargarDia());
    p.e.servicio.responder(
        "POST", "/asistencia/checar", ServicioFalso::json({{"data", QJsonObject{{"mensaje", mega}}}}));
    p.correr(p.estado->checarDia());
    QVERIFY(p.aviso().endsWith("… (texto recortado)"));
    QVERIFY(corto(p.aviso()));
    // The refusal takes the error path and not that of the success message, so the cut has to be
    // checked on both.
    p.e.servicio.responder("POST", "/asistencia/checar", ServicioFalso::json({{"error", mega}}, 422));
    p.correr(p.estado->checarDia());
    QVERIFY(p.tema.avisoError());
    QVERIFY(corto(p.aviso()));
}

QTEST_MAIN(ChecarPageStateTest)
#include "checar_page_state_test.moc"
