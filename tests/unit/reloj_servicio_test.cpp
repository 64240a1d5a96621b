#include "core/reloj_servicio.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace std::chrono;
using Momento = RelojServicio::Momento;

namespace {

Momento utc(int y, int m, int d, int h, int min, int s = 0)
{
    return Momento(milliseconds(QDateTime(QDate(y, m, d), QTime(h, min, s), QTimeZone::utc()).toMSecsSinceEpoch()));
}

} // namespace

// The service's clock: its date in its own offset, and when today's screens go stale.
class RelojServicioTest : public QObject
{
    Q_OBJECT

private slots:
    void hoyEnLaZonaDelServicio();
    void caducaALaMedianocheDelServicio();
    void caducaTrasUnaAusencia();
};

void RelojServicioTest::hoyEnLaZonaDelServicio()
{
    Momento dispositivo = utc(2026, 12, 31, 23, 30);
    RelojServicio reloj([&] { return dispositivo; });
    // The service runs 40 minutes ahead of the device: its 00:10 on New Year's Day, UTC.
    reloj.ajustar(utc(2027, 1, 1, 0, 10), dispositivo, 0);
    QCOMPARE(reloj.hoy(), QDate(2027, 1, 1));
    // Six hours behind UTC it is still the 31st there.
    reloj.ajustar(utc(2027, 1, 1, 0, 10), dispositivo, -6 * 3600);
    QCOMPARE(reloj.hoy(), QDate(2026, 12, 31));
    QCOMPARE(reloj.desfase(), minutes(40));
    QVERIFY(reloj.ahora() == utc(2027, 1, 1, 0, 10));
}

void RelojServicioTest::caducaALaMedianocheDelServicio()
{
    // The real clock, moved so that the service's midnight (UTC-6) is 1.5 s away.
    const Momento inicio = system_clock::now();
    const auto corrimiento = utc(2027, 1, 1, 5, 59, 58) + milliseconds(500) - inicio;
    RelojServicio reloj([&] { return system_clock::now() + corrimiento; });
    reloj.ajustar(reloj.dispositivo(), reloj.dispositivo(), -6 * 3600);
    QCOMPARE(reloj.hoy(), QDate(2026, 12, 31));
    QSignalSpy caducado(&reloj, &RelojServicio::caducado);
    QTest::qWait(1000);
    QCOMPARE(caducado.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(caducado.count(), 1, 4000);
    QCOMPARE(reloj.hoy(), QDate(2027, 1, 1));
}

void RelojServicioTest::caducaTrasUnaAusencia()
{
    Momento dispositivo = utc(2026, 12, 19, 15, 0);
    RelojServicio reloj([&] { return dispositivo; });
    reloj.ajustar(dispositivo, dispositivo, -6 * 3600);
    QSignalSpy caducado(&reloj, &RelojServicio::caducado);

    reloj.pausar();
    dispositivo += minutes(4) + seconds(59);
    reloj.reanudar();
    QCOMPARE(caducado.count(), 0);

    reloj.pausar();
    dispositivo += minutes(5);
    reloj.reanudar();
    QCOMPARE(caducado.count(), 1);

    // Back without having left (the first activation): nothing is stale.
    reloj.reanudar();
    QCOMPARE(caducado.count(), 1);

    // A short absence across the service's midnight (a machine that slept with the timer not yet
    // due): the date turned, so today's screens are stale too.
    dispositivo = utc(2026, 12, 20, 5, 59);
    reloj.ajustar(dispositivo, dispositivo, -6 * 3600);
    reloj.pausar();
    dispositivo += minutes(2);
    reloj.reanudar();
    QCOMPARE(caducado.count(), 2);
}

QTEST_GUILESS_MAIN(RelojServicioTest)
#include "reloj_servicio_test.moc"
