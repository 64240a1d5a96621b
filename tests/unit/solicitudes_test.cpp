#include "core/json.h"
#include "core/tema.h"
#include "entorno.h"
#include "features/correcciones/correcciones_state.h"
#include "features/solicitudes/permisos_state.h"

#include <QJsonArray>
#include <QTest>

#include <ctime>
#include <memory>

namespace {

// The fixed present of these tests: 15 December 2026, 10:30 local time.
const QDateTime kAhora(QDate(2026, 12, 15), QTime(10, 30));

QJsonObject data(const QJsonValue &d)
{
    return QJsonObject{{"data", d}};
}

// A tab over the fake service, its first load answered with `lista`.
template <typename Estado> struct Pestana
{
    Pestana(const QString &ruta, const QJsonArray &lista = {})
        : ruta(ruta)
    {
        e.servicio.responder("GET", ruta, ServicioFalso::json(data(lista)));
        estado = std::make_unique<Estado>(e.api, tema, [] { return kAhora; });
        // A list tab as the worker sees it, unless a test hides it.
        if constexpr (std::is_base_of_v<ListaSolicitudes, Estado>)
            estado->fijarMostrada(true);
    }
    [[nodiscard]] QString aviso() const { return tema.avisoVisible() ? tema.avisoTexto() : QString(); }
    [[nodiscard]] QString detalle(int i) const
    {
        return estado->solicitudesVista().at(i).toMap().value("detalle").toString();
    }
    [[nodiscard]] QString titulo(int i) const
    {
        return estado->solicitudesVista().at(i).toMap().value("titulo").toString();
    }
    [[nodiscard]] QList<ServicioFalso::Peticion> posts() const
    {
        QList<ServicioFalso::Peticion> r;
        for (const auto &p : e.servicio.peticiones())
            if (p.metodo == "POST")
                r << p;
        return r;
    }
    [[nodiscard]] int cargas() const
    {
        int n = 0;
        for (const auto &p : e.servicio.peticiones())
            n += p.metodo == "GET";
        return n;
    }

    QString ruta;
    Entorno e;
    Tema tema{e.api};
    std::unique_ptr<Estado> estado;
};

const QJsonObject kPendiente{{"id", 7}, {"tipo", "permiso_con_goce"}, {"estado", "solicitada"},
    {"fechaInicio", "2026-12-20"}, {"fechaFin", "2026-12-22"}, {"dias", 3}, {"motivo", "Boda de mi hermana"}};

} // namespace

// The leave and correction tabs: the shared date text and status vocabulary, the forms' rules
// and bodies, and the send, cancel and load flows with their notices.
class SolicitudesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void iso_data();
    void iso();
    void etiqueta_data();
    void etiqueta();
    void cuerpoPermisoEnOrden();
    void fechasDePermiso();
    void listaDePermisos();
    void enviarBienYMal();
    void unEnvioALaVez();
    void cancelar();
    void cancelarDosVeces();
    void cargaFallidaConservaLista();
    void cargaFallidaSinMostrar();
    void textoHora_data();
    void textoHora();
    void correccion();
    void listaDeCorrecciones();
    void textosLargos();
};

void SolicitudesTest::initTestCase()
{
    // Six hours behind UTC, no daylight saving time.
    qputenv("TZ", "CST6");
    tzset();
}

void SolicitudesTest::iso_data()
{
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<QString>("texto");
    QTest::newRow("relleno de mes y día") << QDate(2025, 3, 5) << "2025-03-05";
    QTest::newRow("dos cifras") << QDate(2026, 12, 31) << "2026-12-31";
    QTest::newRow("año de tres cifras, sin relleno") << QDate(987, 1, 9) << "987-01-09";
}

void SolicitudesTest::iso()
{
    QFETCH(QDate, fecha);
    QFETCH(QString, texto);
    QCOMPARE(solicitudes::iso(fecha), texto);
}

void SolicitudesTest::etiqueta_data()
{
    QTest::addColumn<QJsonValue>("estado");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("cancelable");
    const QColor gris(0x9E, 0x9E, 0x9E);
    QTest::newRow("solicitada") << QJsonValue("solicitada") << "Pendiente" << QColor(0xB4, 0x53, 0x09) << true;
    QTest::newRow("aprobada") << QJsonValue("aprobada") << "Aprobada" << QColor(0x15, 0x80, 0x3D) << false;
    QTest::newRow("rechazada") << QJsonValue("rechazada") << "Rechazada" << QColor(0xB9, 0x1C, 0x1C) << false;
    QTest::newRow("cancelada") << QJsonValue("cancelada") << "Cancelada" << gris << false;
    QTest::newRow("otro valor, tal cual") << QJsonValue("en_revision") << "en_revision" << gris << false;
    QTest::newRow("sin estado") << QJsonValue() << "" << gris << false;
}

void SolicitudesTest::etiqueta()
{
    QFETCH(QJsonValue, estado);
    QFETCH(QString, texto);
    QFETCH(QColor, color);
    QFETCH(bool, cancelable);
    const solicitudes::Etiqueta e = solicitudes::etiqueta(estado);
    QCOMPARE(e.texto, texto);
    QCOMPARE(e.color, color);
    QCOMPARE(solicitudes::cancelable(estado), cancelable);
}

void SolicitudesTest::cuerpoPermisoEnOrden()
{
    Pestana<PermisosState> p("/permisos");
    p.estado->elegirTipo(2);
    p.estado->elegirDesde("2026-12-18");
    p.estado->fijarTexto("Cita \"médica\"\n");
    QCOMPARE(p.estado->cuerpo(),
        QByteArray("{\"tipo\":\"incapacidad\",\"fechaInicio\":\"2026-12-18\",\"fechaFin\":\"2026-12-18\",\"motivo\":"
                   "\"Cita \\\"médica\\\"\\n\"}"));
    // A kind outside the table is not taken.
    p.estado->elegirTipo(3);
    QCOMPARE(p.estado->tipo(), 2);
}

void SolicitudesTest::fechasDePermiso()
{
    Pestana<PermisosState> p("/permisos");
    QCOMPARE(p.estado->desde(), "2026-12-15");
    QCOMPARE(p.estado->hasta(), "2026-12-15");
    QCOMPARE(p.estado->desdeTexto(), "Desde 15/12/2026");
    // The window: 30 days of 24 h back, 365 ahead.
    QCOMPARE(p.estado->primerDia(), "2026-11-15");
    QCOMPARE(p.estado->ultimoDia(), "2027-12-15");
    // The start carries the end along; the end is taken as picked, even before the start.
    p.estado->elegirDesde("2026-12-20");
    QCOMPARE(p.estado->hasta(), "2026-12-20");
    p.estado->elegirHasta("2026-12-24");
    p.estado->elegirDesde("2026-12-21");
    QCOMPARE(p.estado->hasta(), "2026-12-24");
    p.estado->elegirHasta("2026-12-01");
    QCOMPARE(p.estado->desde(), "2026-12-21");
    QCOMPARE(p.estado->hasta(), "2026-12-01");
    QCOMPARE(p.estado->hastaTexto(), "Hasta 01/12/2026");
    // Not a day: nothing changes.
    p.estado->elegirDesde("ayer");
    QCOMPARE(p.estado->desde(), "2026-12-21");
}

void SolicitudesTest::listaDePermisos()
{
    Pestana<PermisosState> p("/permisos",
        {kPendiente,
            QJsonObject{{"id", "a/b"}, {"tipo", "permiso_paternidad"}, {"estado", "en_revision"},
                {"fechaInicio", "2026-11-02T00:00:00"}, {"fechaFin", "2026-11-02T00:00:00"}, {"dias", 1.5},
                {"motivo", "Nacimiento"}, {"respuesta", QJsonValue::Null}},
            QJsonObject{{"tipo", "incapacidad"}, {"estado", "rechazada"}, {"fechaInicio", "2026-10-01"},
                {"fechaFin", "2026-10-01"}, {"dias", 1}, {"motivo", "Gripe"}, {"respuesta", "Falta el certificado"}},
            QJsonValue(3)});
    QTRY_COMPARE(p.estado->solicitudesVista().size(), 3);
    QCOMPARE(p.titulo(0), "Permiso con goce de sueldo");
    QCOMPARE(p.detalle(0), "20/12/2026 al 22/12/2026 · 3 día(s)\nBoda de mi hermana");
    const QVariantMap primera = p.estado->solicitudesVista().at(0).toMap();
    QCOMPARE(primera.value("estadoTexto").toString(), "Pendiente");
    QVERIFY(primera.value("puedeCancelar").toBool());
    // A kind and a status outside the tables show as they came; one date when both are the same.
    QCOMPARE(p.titulo(1), "permiso_paternidad");
    QCOMPARE(p.detalle(1), "02/11/2026 · 1.5 día(s)\nNacimiento");
    QVERIFY(!p.estado->solicitudesVista().at(1).toMap().value("puedeCancelar").toBool());
    QCOMPARE(p.titulo(2), "Incapacidad (médica)");
    QCOMPARE(p.detalle(2), "01/10/2026 · 1 día(s)\nGripe\nRespuesta: Falta el certificado");
}

void SolicitudesTest::enviarBienYMal()
{
    Pestana<PermisosState> p("/permisos");
    QTRY_COMPARE(p.cargas(), 1);
    p.estado->elegirTipo(1);
    p.estado->elegirDesde("2026-12-28");
    p.estado->fijarTexto("Trámite");

    // Refused: the notice in red, the form as it was, no reload.
    p.e.servicio.responder("POST", "/permisos", 400, QJsonObject{{"error", "Indica el motivo"}});
    p.estado->enviar();
    QVERIFY(p.estado->enviando());
    QTRY_VERIFY(!p.estado->enviando());
    QCOMPARE(p.aviso(), "Indica el motivo");
    QVERIFY(p.tema.avisoError());
    QCOMPARE(p.estado->texto(), "Trámite");
    QCOMPARE(p.cargas(), 1);

    // Accepted: the reason emptied, kind and dates kept, the notice, then the list reloaded.
    p.e.servicio.responder("POST", "/permisos", 201, QJsonObject{{"ok", true}});
    p.e.servicio.responder("GET", "/permisos", ServicioFalso::json(data(QJsonArray{kPendiente})));
    p.estado->enviar();
    QTRY_VERIFY(!p.estado->enviando());
    QCOMPARE(p.aviso(), FormularioSolicitud::kEnviada);
    QVERIFY(!p.tema.avisoError());
    QCOMPARE(p.estado->texto(), "");
    QCOMPARE(p.estado->tipo(), 1);
    QCOMPARE(p.estado->desde(), "2026-12-28");
    QCOMPARE(p.estado->solicitudesVista().size(), 1);
    QCOMPARE(p.cargas(), 2);
    QCOMPARE(p.posts().at(1).cuerpo,
        QByteArray("{\"tipo\":\"permiso_sin_goce\",\"fechaInicio\":\"2026-12-28\",\"fechaFin\":\"2026-12-28\","
                   "\"motivo\":\"Trámite\"}"));
}

void SolicitudesTest::unEnvioALaVez()
{
    Pestana<PermisosState> p("/permisos");
    p.e.servicio.responder("POST", "/permisos", ServicioFalso::json(QJsonObject(), 200, 200));
    p.estado->enviar();
    p.estado->enviar();
    QTRY_VERIFY(!p.estado->enviando());
    QCOMPARE(p.posts().size(), 1);
    // A broken answer to a send still ends it, with a notice.
    p.e.servicio.responder("POST", "/permisos", ServicioFalso::Respuesta{200, "[1]"});
    p.estado->fijarTexto("Otra vez");
    p.estado->enviar();
    QTRY_VERIFY(!p.estado->enviando());
    QCOMPARE(p.aviso(), ApiError::kInesperado);
    QCOMPARE(p.estado->texto(), "Otra vez");
}

void SolicitudesTest::cancelar()
{
    Pestana<PermisosState> p("/permisos", {kPendiente});
    QTRY_COMPARE(p.estado->solicitudesVista().size(), 1);
    QJsonObject cancelada = kPendiente;
    cancelada["estado"] = "cancelada";
    p.e.servicio.responder("POST", "/permisos/7/cancelar", 200, QJsonObject());
    p.e.servicio.responder("GET", "/permisos", ServicioFalso::json(data(QJsonArray{cancelada})));
    p.estado->cancelar("7");
    QVERIFY(!p.estado->enviando());
    QTRY_COMPARE(p.estado->solicitudesVista().at(0).toMap().value("estadoTexto").toString(), "Cancelada");
    QCOMPARE(p.posts().at(0).ruta, "/permisos/7/cancelar");
    QCOMPARE(p.posts().at(0).cuerpo, "{}");

    // Refused: the notice, the list unchanged and not reloaded. An id is one path segment.
    p.e.servicio.responder("POST", "/permisos/a%2Fb/cancelar", 409, QJsonObject{{"error", "Ya fue aprobada"}});
    const int cargas = p.cargas();
    p.estado->cancelar("a/b");
    QTRY_COMPARE(p.aviso(), "Ya fue aprobada");
    QVERIFY(p.tema.avisoError());
    QCOMPARE(p.cargas(), cargas);
    QCOMPARE(p.posts().at(1).ruta, "/permisos/a%2Fb/cancelar");
}

// A second press while the first cancellation is on its way sends nothing, and the button is off
// meanwhile; the success is not turned into the refusal the second request would get.
void SolicitudesTest::cancelarDosVeces()
{
    Pestana<PermisosState> p("/permisos", {kPendiente});
    QTRY_COMPARE(p.estado->solicitudesVista().size(), 1);
    QJsonObject cancelada = kPendiente;
    cancelada["estado"] = "cancelada";
    p.e.servicio.responder("POST", "/permisos/7/cancelar", ServicioFalso::json({}, 200, 200));
    p.e.servicio.responder("GET", "/permisos", ServicioFalso::json(data(QJsonArray{cancelada})));
    const auto puede = [&] { return p.estado->solicitudesVista().at(0).toMap().value("puedeCancelar").toBool(); };
    QVERIFY(puede());
    p.estado->cancelar("7");
    QVERIFY(!puede());
    p.estado->cancelar("7");
    QTRY_COMPARE(p.estado->solicitudesVista().at(0).toMap().value("estadoTexto").toString(), "Cancelada");
    QTest::qWait(100);
    QCOMPARE(p.posts().size(), 1);
    QVERIFY(!p.tema.avisoError() || !p.tema.avisoVisible());
}

void SolicitudesTest::cargaFallidaConservaLista()
{
    Pestana<PermisosState> p("/permisos", {kPendiente});
    QTRY_COMPARE(p.estado->solicitudesVista().size(), 1);
    p.e.servicio.responder("GET", "/permisos", 500, QJsonObject{{"error", "Mantenimiento"}});
    p.estado->cargar();
    QTRY_COMPARE(p.aviso(), "Mantenimiento");
    QCOMPARE(p.estado->solicitudesVista().size(), 1);
    // A list that is no list is a failed load too.
    p.tema.cerrarAviso();
    p.e.servicio.responder("GET", "/permisos", ServicioFalso::json(data(QJsonObject{{"a", 1}})));
    p.estado->cargar();
    QTRY_COMPARE(p.aviso(), ApiError::kInesperado);
    QCOMPARE(p.titulo(0), "Permiso con goce de sueldo");
}

// A tab that is not shown keeps its failed load to itself until it is: its notice never covers
// another page.
void SolicitudesTest::cargaFallidaSinMostrar()
{
    Pestana<CorreccionesState> p("/correcciones");
    p.estado->fijarMostrada(false);
    QTRY_VERIFY(p.cargas() == 1);
    p.e.servicio.responder("GET", "/correcciones", 500, QJsonObject{{"error", "Mantenimiento"}});
    p.estado->cargar();
    QTRY_COMPARE(p.cargas(), 2);
    QTest::qWait(100);
    QCOMPARE(p.aviso(), "");
    p.estado->fijarMostrada(true);
    QCOMPARE(p.aviso(), "Mantenimiento");
    QVERIFY(p.tema.avisoError());
    // Shown once: hidden and shown again, it is not repeated.
    p.tema.cerrarAviso();
    p.estado->fijarMostrada(false);
    p.estado->fijarMostrada(true);
    QCOMPARE(p.aviso(), "");
    // A load that succeeds meanwhile drops the error.
    p.estado->fijarMostrada(false);
    p.estado->cargar();
    QTRY_COMPARE(p.cargas(), 3);
    p.e.servicio.responder("GET", "/correcciones", ServicioFalso::json(data(QJsonArray())));
    p.estado->cargar();
    QTRY_COMPARE(p.cargas(), 4);
    QTest::qWait(100);
    p.estado->fijarMostrada(true);
    QCOMPARE(p.aviso(), "");
}

void SolicitudesTest::textoHora_data()
{
    QTest::addColumn<int>("hora");
    QTest::addColumn<int>("minuto");
    QTest::addColumn<QString>("texto");
    QTest::newRow("mañana") << 7 << 5 << "07:05";
    QTest::newRow("medianoche") << 0 << 0 << "00:00";
    QTest::newRow("tarde") << 18 << 15 << "18:15";
}

void SolicitudesTest::textoHora()
{
    QFETCH(int, hora);
    QFETCH(int, minuto);
    QFETCH(QString, texto);
    QCOMPARE(CorreccionesState::textoHora(hora, minuto), texto);
}

void SolicitudesTest::correccion()
{
    Pestana<CorreccionesState> p("/correcciones");
    // The default form: the entry, today, 09:00.
    QCOMPARE(p.estado->cuerpo(),
        QByteArray("{\"tipo\":\"entrada\",\"fecha\":\"2026-12-15\",\"hora\":\"09:00\",\"motivo\":\"\"}"));
    QCOMPARE(p.estado->diaTexto(), "15/12/2026");
    // The day picker: 30 days back to today, no later.
    QCOMPARE(p.estado->primerDia(), "2026-11-15");
    QCOMPARE(p.estado->ultimoDia(), "2026-12-15");
    p.estado->elegirTipo(1);
    p.estado->elegirDia("2026-12-12");
    p.estado->elegirHora(18, 15);
    p.estado->elegirHora(24, 0);
    p.estado->fijarTexto("Olvidé checar");
    QCOMPARE(p.estado->cuerpo(),
        QByteArray("{\"tipo\":\"salida\",\"fecha\":\"2026-12-12\",\"hora\":\"18:15\",\"motivo\":\"Olvidé checar\"}"));

    // Kind, day and time stay after a good send; the reason goes.
    p.e.servicio.responder("POST", "/correcciones", 201, QJsonObject());
    p.estado->enviar();
    QTRY_VERIFY(!p.estado->enviando());
    QCOMPARE(p.aviso(), FormularioSolicitud::kEnviada);
    QCOMPARE(p.estado->cuerpo(),
        QByteArray("{\"tipo\":\"salida\",\"fecha\":\"2026-12-12\",\"hora\":\"18:15\",\"motivo\":\"\"}"));
    QCOMPARE(p.posts().at(0).ruta, "/correcciones");
}

void SolicitudesTest::listaDeCorrecciones()
{
    Pestana<CorreccionesState> p("/correcciones",
        {QJsonObject{{"id", 4}, {"tipo", "entrada"}, {"hora", "9:05"}, {"estado", "solicitada"},
             {"fecha", "2026-12-10"}, {"motivo", "Sin red"}},
            QJsonObject{{"id", 5}, {"tipo", "comida"}, {"hora", "14:00"}, {"estado", "aprobada"},
                {"fecha", "2026-12-09T00:00:00Z"}, {"motivo", "Olvido"}, {"respuesta", "Listo"}},
            QJsonObject{{"id", 6}, {"tipo", "salida"}, {"hora", "18:00"}, {"estado", "rechazada"},
                {"fecha", "2026-12-08"}, {"motivo", "x"}, {"respuesta", QJsonValue::Null}}});
    QTRY_COMPARE(p.estado->solicitudesVista().size(), 3);
    QCOMPARE(p.titulo(0), "Entrada 9:05");
    QCOMPARE(p.detalle(0), "10/12/2026 · Sin red");
    QVERIFY(p.estado->solicitudesVista().at(0).toMap().value("puedeCancelar").toBool());
    // Anything but the entry is titled as the exit.
    QCOMPARE(p.titulo(1), "Salida 14:00");
    QCOMPARE(p.detalle(1), "09/12/2026 · Olvido\nRespuesta: Listo");
    QCOMPARE(p.detalle(2), "08/12/2026 · x");
    p.e.servicio.responder("POST", "/correcciones/4/cancelar", 200, QJsonObject());
    p.estado->cancelar("4");
    QTRY_COMPARE(p.cargas(), 2);
}

// The texts of the request lists are cut for their places: reasons and answers as bodies, the
// rest as names.
void SolicitudesTest::textosLargos()
{
    const QString mega(1 << 20, u'a');
    const QJsonObject registro{{"id", 1}, {"tipo", mega}, {"estado", mega}, {"fechaInicio", mega}, {"fechaFin", mega},
        {"fecha", mega}, {"hora", mega}, {"dias", mega}, {"motivo", mega}, {"respuesta", mega}};
    Pestana<PermisosState> permisos("/permisos", {registro});
    Pestana<CorreccionesState> correcciones("/correcciones", {registro});
    QTRY_COMPARE(permisos.estado->solicitudesVista().size(), 1);
    QTRY_COMPARE(correcciones.estado->solicitudesVista().size(), 1);
    for (const QVariant &v : permisos.estado->solicitudesVista() + correcciones.estado->solicitudesVista()) {
        const QVariantMap vista = v.toMap();
        QVERIFY(vista.value("titulo").toString().size() < 300);
        QVERIFY(vista.value("estadoTexto").toString().size() < 300);
        // A reason and an answer, each a body at most, and the rest.
        QVERIFY(vista.value("detalle").toString().size() < 2 * json::kMaxLargo + 1000);
        QVERIFY(vista.value("detalle").toString().endsWith("… (texto recortado)"));
    }
}

QTEST_MAIN(SolicitudesTest)
#include "solicitudes_test.moc"
