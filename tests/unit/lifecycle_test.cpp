#include "platform/lifecycle.h"

#include <QSignalSpy>
#include <QTest>

class LifecycleTest : public QObject
{
    Q_OBJECT

private slots:
    void movimientos();
};

void LifecycleTest::movimientos()
{
    Lifecycle ciclo;
    QSignalSpy pausas(&ciclo, &Lifecycle::pausada);
    QSignalSpy regresos(&ciclo, &Lifecycle::reanudada);
    QSignalSpy delante(&ciclo, &Lifecycle::primerPlanoCambio);
    // The foreground moves so far, as "+" (came to the front) and "-" (left it).
    const auto frente = [&] {
        QString r;
        for (const QList<QVariant> &s : delante)
            r += s.constFirst().toBool() ? u'+' : u'-';
        return r;
    };
    const auto paso = [&](QWindow::Visibility v, bool activa, int p, int r, const char *f) {
        ciclo.actualizar(v, activa);
        return pausas.count() == p && regresos.count() == r && frente() == QLatin1String(f);
    };
    QVERIFY(paso(QWindow::Windowed, true, 0, 0, "+"));      // active from the start: nothing to resume
    QVERIFY(paso(QWindow::Windowed, false, 0, 0, "+-"));    // merely inactive is not paused, but behind
    QVERIFY(paso(QWindow::Minimized, false, 1, 0, "+-"));
    QVERIFY(paso(QWindow::Hidden, false, 1, 0, "+-"));       // still the same pause
    QVERIFY(paso(QWindow::Windowed, false, 1, 0, "+-"));     // shown but not yet active
    QVERIFY(paso(QWindow::Maximized, true, 1, 1, "+-+"));
    QVERIFY(paso(QWindow::FullScreen, true, 1, 1, "+-+"));
    QVERIFY(paso(QWindow::Hidden, false, 2, 1, "+-+-"));
    QVERIFY(paso(QWindow::Windowed, true, 2, 2, "+-+-+"));
}

QTEST_GUILESS_MAIN(LifecycleTest)
#include "lifecycle_test.moc"
