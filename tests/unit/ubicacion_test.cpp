#include "esperar.h"
#include "platform/ubicacion.h"

#include <QDBusConnection>
#include <QFile>
#include <QNmeaPositionInfoSource>
#include <QTest>

using namespace std::chrono;

namespace {

// The real Qt Positioning NMEA source replaying a recorded log, as the location service.
UbicacionQt::Fabrica registro(const QString &archivo, QString *faltante)
{
    return [archivo, faltante](QObject *padre) -> QGeoPositionInfoSource * {
        auto *fuente = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, padre);
        auto *log = new QFile(QStringLiteral(FIXTURES "/") + archivo, fuente);
        if (!log->open(QIODevice::ReadOnly))
            *faltante = archivo;
        fuente->setDevice(log);
        // Metres per unit of HDOP: gives the fix its horizontal accuracy.
        fuente->setUserEquivalentRangeError(5.0);
        return fuente;
    };
}

} // namespace

// The Qt Positioning location service over recorded NMEA logs: a fix with its accuracy, and a
// log without a fix that runs out the limit.
class UbicacionTest : public QObject
{
    Q_OBJECT

private slots:
    void fix()
    {
        QString faltante;
        UbicacionQt ubicacion(registro(QStringLiteral("nmea_fix.txt"), &faltante));
        QVERIFY(ubicacion.serviciosActivos());
        QVERIFY2(faltante.isEmpty(), qPrintable(faltante));
        QCOMPARE(ubicacion.permiso(), Ubicacion::Permiso::Concedido);
        const auto r = esperar(ubicacion.posicionActual(seconds(5)));
        QVERIFY(r.valor);
        QVERIFY(qAbs(r.valor->latitud - 21.1219) < 1e-6);
        QVERIFY(qAbs(r.valor->longitud + 101.6829) < 1e-6);
        QVERIFY(r.valor->precisionM);
        QCOMPARE(*r.valor->precisionM, 15.0);
        // Qt reports twice HDOP × UERE (a 95 % radius): 2 × 1.5 × 5.
    }

    void sinFixSeAcabaElPlazo()
    {
        QString faltante;
        UbicacionQt ubicacion(registro(QStringLiteral("nmea_sin_fix.txt"), &faltante));
        QVERIFY(ubicacion.serviciosActivos());
        QVERIFY2(faltante.isEmpty(), qPrintable(faltante));
        QElapsedTimer reloj;
        reloj.start();
        const auto r = esperar(ubicacion.posicionActual(milliseconds(400)));
        const auto sin = r.errorComo<SinPosicion>();
        QVERIFY(sin);
        QVERIFY(!sin->accesoNegado);
        // It waited for the limit, not for ever.
        QVERIFY(reloj.elapsed() >= 350);
        QVERIFY(reloj.elapsed() < 3000);
    }

    // A bus without the desktop's location service has none; one where it is registered has it.
    // The private session bus of the test stands in for the system bus.
    void servicioEnElBus()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY2(bus.isConnected(), "la prueba corre en una sesión de D-Bus propia");
        QVERIFY(!UbicacionQt::servicioEnBus(bus));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.GeoClue2")));
        QVERIFY(UbicacionQt::servicioEnBus(bus));
        QVERIFY(bus.unregisterService(QStringLiteral("org.freedesktop.GeoClue2")));
        QVERIFY(!UbicacionQt::servicioEnBus(QDBusConnection(QStringLiteral("ninguna"))));
    }

    void sinFuente()
    {
        UbicacionQt ubicacion([](QObject *) -> QGeoPositionInfoSource * { return nullptr; });
        QVERIFY(!ubicacion.serviciosActivos());
        QVERIFY(esperar(ubicacion.posicionActual(seconds(1))).errorComo<SinPosicion>());
    }
};

QTEST_GUILESS_MAIN(UbicacionTest)
#include "ubicacion_test.moc"
