#include "app_de_prueba.h"
#include "entrar_al_servicio.h"
#include "core/reloj_servicio.h"
#include "escritorio_falso.h"
#include "esperar.h"
#include "features/recordatorios/recordatorios.h"
#include "manejo.h"
#include "platform/memory_store.h"
#include "servicio_demo.h"
#include "ubicacion_en_el_centro.h"

#include <QFile>
#include <QQuickItem>
#include <QTest>

using namespace manejo;

// The reminders against the local service, with the desktop's notification service and
// notification area faked on a private session bus: an entry clocked before its reminder
// silences it, and an open night past its end gives one reminder, whose activation opens the
// attendance tab of the window the worker had closed.
class RecordatoriosE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void entradaSilenciada();
    void salidaNocturna();

private:
    QQuickItem *ver(const QString &nombre) { return visible(ventana_, nombre); }
    bool entrar(const QString &correo)
    {
        Tema::i().cerrarAviso();
        ventana_ = entrarAlServicio(*app_, almacen_, correo);
        return ventana_;
    }
    // Clocks in from the attendance tab.
    bool registrarEntrada()
    {
        QQuickItem *b = dispuesto(
            ventana_, "botonAccion", 100, [](QQuickItem *b) { return !b->property("bloqueado").toBool(); }, 10000);
        return b && b->property("text").toString() == QStringLiteral("Registrar entrada") && pulsar(ventana_, b)
            && QTest::qWaitFor(
                [this] { return Tema::i().avisoTexto().startsWith(QStringLiteral("Entrada registrada")); }, 10000);
    }

    // A Wednesday twenty seconds before Ana's entry reminder is due (09:00 and ten minutes).
    ServicioDemo servicio_{{"--ahora", "2026-12-16T09:09:40"}};
    MemoryStore almacen_;
    UbicacionEnElCentro ubicacion_;
    std::unique_ptr<Api> api_;
    std::unique_ptr<MotorApp> app_;
    escritorio_falso::Notificaciones notificaciones_;
    escritorio_falso::Vigia vigia_;
    QQuickWindow *ventana_ = nullptr;
};

void RecordatoriosE2eTest::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "sin bus de sesión: corre bajo dbus-run-session");
    QVERIFY(notificaciones_.registrar());
    QVERIFY(vigia_.registrar());
    QString error;
    QVERIFY2(servicio_.iniciar(&error), qPrintable(error));
    api_ = std::make_unique<Api>(almacen_, Api::Config{servicio_.host(), servicio_.ca()});
    app_ = std::make_unique<MotorApp>(*api_);
    // The desktop's own, on the private bus.
    app_->escritorioReal();
    Ubicacion::instalar(&ubicacion_);
}

void RecordatoriosE2eTest::entradaSilenciada()
{
    QVERIFY(entrar("ana.lopez@demo.mx"));
    // Started after the first frame: the icon registers and says the day's state.
    QTRY_COMPARE_WITH_TIMEOUT(vigia_.registrados.size(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(vigia_.pista(), QStringLiteral("Asistelo|Sin entrada"), 5000);
    QVERIFY(pulsar(ventana_, ver("pestana1")));
    QVERIFY(registrarEntrada());
    // What the reminders know of the day is the record before the entry: by the service's clock
    // the reminder falls due, and the day read again before it shows silences it.
    QTRY_VERIFY_WITH_TIMEOUT(RelojServicio::i().local().time() >= QTime(9, 10, 1), 30000);
    QVERIFY(esperar(Recordatorios::i().revisar()).valor);
    QVERIFY2(notificaciones_.recibidas.isEmpty(), qPrintable(notificaciones_.captura()));
    QCOMPARE(vigia_.pista().left(31), QStringLiteral("Asistelo|En jornada desde las 0"));
}

void RecordatoriosE2eTest::salidaNocturna()
{
    // Signed out, the icon leaves the bus; Diego's Tuesday night ended at 06:00.
    QVERIFY(esperar(api_->cerrarSesion()).valor);
    QTRY_VERIFY(!Bandeja::i().visible());
    QVERIFY(entrar("diego.torres@demo.mx"));
    QTRY_COMPARE_WITH_TIMEOUT(vigia_.registrados.size(), 2, 5000);
    QVERIFY(pulsar(ventana_, ver("pestana1")));
    QVERIFY(registrarEntrada());
    QVERIFY(pulsar(ventana_, ver("pestana0")));

    // Closed, the window hides: the notice once, then the night's exit reminder.
    ventana_->close();
    QTRY_VERIFY(!ventana_->isVisible());
    QVERIFY(app_->ventana());
    QTRY_COMPARE_WITH_TIMEOUT(notificaciones_.recibidas.size(), 2, 10000);
    QCOMPARE(notificaciones_.recibidas.at(0).cuerpo, Recordatorios::kAvisoBandeja);
    const auto &r = notificaciones_.recibidas.at(1);
    QCOMPARE(r.cuerpo, QStringLiteral("¿Olvidaste checar tu salida? Tu horario terminó a las 06:00."));
    QCOMPARE(r.acciones.first(), QStringLiteral("default"));
    QVERIFY(!r.cuerpo.contains(QStringLiteral("Diego")) && !r.titulo.contains(QStringLiteral("Diego")));
    QVERIFY(vigia_.pista().startsWith(QStringLiteral("Asistelo|En jornada desde las 09:")));

    // Once per day: the next check gives nothing more.
    QVERIFY(esperar(Recordatorios::i().revisar()).valor);
    QCOMPARE(notificaciones_.recibidas.size(), 2);

    QFile captura(QStringLiteral(CAPTURAS "/recordatorio_salida.txt"));
    QVERIFY(captura.open(QIODevice::WriteOnly | QIODevice::Truncate));
    captura.write((notificaciones_.captura() + QStringLiteral("Área de notificaciones: ") + vigia_.pista()
        + QStringLiteral("\nMenú: Abrir Asistelo, Checar, Salir\n"))
                      .toUtf8());
    captura.close();

    // Activated: the window comes back on the attendance tab.
    notificaciones_.activar(r.id);
    QTRY_VERIFY(ventana_->isVisible());
    QTRY_COMPARE(ver("pestanas") ? ver("pestanas")->property("currentIndex").toInt() : -1, 1);
    Tema::i().cerrarAviso();
    capturar(ventana_, "e2e_recordatorio_checar");
}

QTEST_MAIN(RecordatoriosE2eTest)
#include "recordatorios_e2e_test.moc"
