#include "core/reloj_servicio.h"
#include "entorno.h"
#include "esperar.h"
#include "features/recordatorios/recordatorios.h"
#include "platform/bandeja.h"
#include "platform/notificaciones.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace {

QJsonObject conDatos(const QJsonValue &v)
{
    return QJsonObject{{"data", v}};
}

const QJsonObject kMiTrabajo{{"horario",
    QJsonObject{{"nombre", "Oficina"}, {"toleranciaMin", 10},
        {"dias",
            QJsonArray{QJsonObject{
                {"dia", 1}, {"entrada", "09:00"}, {"salida", "18:00"}, {"nocturno", false}, {"descansoMin", 60}}}}}}};

// Monday 14 December 2026 in the service's offset, at hh:mm; an open day unless `como` says.
QJsonObject dia(const char *hhmm, const QString &como = QStringLiteral("abierta"))
{
    const bool abierta = como == QStringLiteral("abierta");
    QJsonArray checadas{QJsonObject{{"tipo", "entrada"}, {"hora", "09:02"}}};
    if (!abierta)
        checadas.append(QJsonObject{{"tipo", "salida"}, {"hora", "18:10"}});
    return QJsonObject{{"siguiente", abierta ? "salida" : "entrada"}, {"checadas", checadas}, {"enPausa", false},
        {"jornadaCerrada", !abierta}, {"estado", abierta ? "en_jornada" : "puntual"},
        {"horario", QJsonObject{{"hoy", QJsonObject{{"entrada", "09:00"}, {"salida", "18:00"}}}}},
        {"horaServidor", QStringLiteral("2026-12-14T%1:00-06:00").arg(QString::fromLatin1(hhmm))}};
}

} // namespace

// The reminders' loop against the fake service, with recording stand-ins for the desktop's
// notifications and icon: what is shown and when nothing is.
class RecordatoriosTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> e;
    std::unique_ptr<RelojServicio> reloj;
    std::unique_ptr<NotificacionesDeRegistro> avisos;
    std::unique_ptr<BandejaDeRegistro> bandeja;
    std::unique_ptr<Recordatorios> r;

    int lecturasDelDia() const
    {
        int n = 0;
        for (const auto &p : e->servicio.peticiones())
            n += p.ruta == QStringLiteral("/asistencia/hoy");
        return n;
    }

private slots:
    void init()
    {
        e = std::make_unique<Entorno>();
        reloj = std::make_unique<RelojServicio>();
        avisos = std::make_unique<NotificacionesDeRegistro>();
        bandeja = std::make_unique<BandejaDeRegistro>();
        QVERIFY(
            esperar(e->api.guardarSesion(QStringLiteral("tok"), QStringLiteral("Ana"), QStringLiteral("Demo"))).valor);
        r = std::make_unique<Recordatorios>(e->api, *reloj, *avisos, *bandeja);
        e->servicio.responder("GET", "/mi-trabajo", ServicioFalso::json(conDatos(kMiTrabajo)));
    }
    void cleanup()
    {
        r.reset();
        e.reset();
    }

    // An open day past its end: the day is read again before the reminder, which comes once, and
    // the icon's tooltip says the day's state. Nothing in it names the worker.
    void salidaUnaVez()
    {
        e->servicio.responder("GET", "/asistencia/hoy", ServicioFalso::json(conDatos(dia("18:20"))));
        bandeja->hayArea = true;
        QSignalSpy enBandeja(r.get(), &Recordatorios::enBandejaChanged);
        QVERIFY(esperar(r->iniciar()).valor);
        QTRY_COMPARE(avisos->textos.size(), 1);
        QCOMPARE(avisos->textos.first(),
            QStringLiteral("Asistelo|¿Olvidaste checar tu salida? Tu horario terminó a las 18:00."));
        QVERIFY(!avisos->textos.first().contains(QStringLiteral("Ana")));
        QCOMPARE(lecturasDelDia(), 2);
        QCOMPARE(bandeja->estado, QStringLiteral("En jornada desde las 09:02"));
        QVERIFY(bandeja->pedida);
        QVERIFY(r->enBandeja());
        QVERIFY(!enBandeja.isEmpty());
        QVERIFY(esperar(r->revisar()).valor);
        QCOMPARE(avisos->textos.size(), 1);
    }

    // The day read again shows the exit clocked on the phone: no reminder, and none later.
    void checadaEnOtroLadoLoSilencia()
    {
        e->servicio.encolar("GET", "/asistencia/hoy", ServicioFalso::json(conDatos(dia("18:20"))));
        e->servicio.responder("GET", "/asistencia/hoy", ServicioFalso::json(conDatos(dia("18:21", "cerrada"))));
        QVERIFY(esperar(r->iniciar()).valor);
        QTRY_COMPARE(lecturasDelDia(), 2);
        QVERIFY(esperar(r->revisar()).valor);
        QVERIFY(avisos->textos.isEmpty());
        QCOMPARE(bandeja->estado, QStringLiteral("Jornada cerrada"));
    }

    // Off, signed out, or with a schedule the service does not give: nothing is asked or shown.
    void nadaSinRecordatorios()
    {
        e->servicio.responder("GET", "/asistencia/hoy", ServicioFalso::json(conDatos(dia("18:20"))));
        QVERIFY(esperar(e->almacen.escribir(Recordatorios::kClave, QStringLiteral("no"))).valor);
        QVERIFY(esperar(r->iniciar()).valor);
        QVERIFY(!r->activo());
        QVERIFY(esperar(r->revisar()).valor);
        QVERIFY(avisos->textos.isEmpty());
        QVERIFY(!bandeja->pedida);
        QVERIFY(e->servicio.peticiones().isEmpty());

        // Turned on, it is stored and starts at once.
        r->alternar();
        QTRY_COMPARE(avisos->textos.size(), 1);
        QCOMPARE(esperar(e->almacen.leer(Recordatorios::kClave)).valor, std::optional(QStringLiteral("si")));

        // Signed out: the icon goes and the checks stop.
        QVERIFY(esperar(e->api.cerrarSesion()).valor);
        QVERIFY(!bandeja->pedida);
        const int antes = e->servicio.peticiones().size();
        QVERIFY(esperar(r->revisar()).valor);
        QCOMPARE(e->servicio.peticiones().size(), antes);

        // Without a schedule assigned, the day is read for the icon but nothing is due.
        e->servicio.responder(
            "GET", "/mi-trabajo", ServicioFalso::json(conDatos(QJsonObject{{"horario", QJsonValue::Null}})));
        QVERIFY(
            esperar(e->api.guardarSesion(QStringLiteral("tok"), QStringLiteral("Ana"), QStringLiteral("Demo"))).valor);
        Recordatorios otro(e->api, *reloj, *avisos, *bandeja);
        QVERIFY(esperar(otro.iniciar()).valor);
        QTRY_VERIFY(!bandeja->estado.isEmpty());
        QVERIFY(esperar(otro.revisar()).valor);
        QCOMPARE(avisos->textos.size(), 1);
    }

    // Nothing is asked of the service or the desktop before the shell's first frame is drawn.
    void trasElPrimerCuadro()
    {
        e->servicio.responder("GET", "/asistencia/hoy", ServicioFalso::json(conDatos(dia("12:00"))));
        bandeja->hayArea = true;
        QQuickWindow ventana;
        QQuickItem vista(ventana.contentItem());
        r->iniciarTrasPrimerCuadro(&vista);
        QTest::qWait(300);
        QVERIFY(!bandeja->pedida);
        QVERIFY(e->servicio.peticiones().isEmpty());
        ventana.resize(100, 100);
        ventana.show();
        QTRY_VERIFY(bandeja->pedida);
        QTRY_COMPARE(bandeja->estado, QStringLiteral("En jornada desde las 09:02"));
    }

    // Closing the window: kept in the notification area only where one shows the icon, said once;
    // a reminder's activation asks for the attendance tab and the window.
    void cerrarYActivar()
    {
        e->servicio.responder("GET", "/asistencia/hoy", ServicioFalso::json(conDatos(dia("12:00"))));
        QVERIFY(esperar(r->iniciar()).valor);
        QVERIFY(!r->alCerrar());
        bandeja->hayArea = true;
        QVERIFY(r->alCerrar());
        QVERIFY(r->alCerrar());
        QCOMPARE(avisos->textos, QList<QString>{QStringLiteral("Asistelo|") + Recordatorios::kAvisoBandeja});
        QTRY_COMPARE(esperar(e->almacen.leer(Recordatorios::kClaveAvisoBandeja)).valor->has_value(), true);

        QSignalSpy ventana(r.get(), &Recordatorios::mostrarVentana);
        avisos->activar();
        QCOMPARE(ventana.size(), 1);
        QVERIFY(r->pedidoChecar());
        r->checarAtendido();
        emit bandeja->abrir();
        QCOMPARE(ventana.size(), 2);
        QVERIFY(!r->pedidoChecar());
        emit bandeja->checar();
        QVERIFY(r->pedidoChecar());

        // The notice is not given again in a later run.
        Recordatorios otro(e->api, *reloj, *avisos, *bandeja);
        QVERIFY(esperar(otro.iniciar()).valor);
        QVERIFY(otro.alCerrar());
        QCOMPARE(avisos->textos.size(), 1);
    }
};

QTEST_MAIN(RecordatoriosTest)
#include "recordatorios_test.moc"
