#include "components/selector_fecha_state.h"

#include <QTest>

namespace {

// The window of most cases: from 15 January 2024 to 10 March 2027.
const QDate kDesde(2024, 1, 15);
const QDate kHasta(2027, 3, 10);

QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

QVariantMap celda(const SelectorFechaState &s, int i)
{
    return s.celdas().at(i).toMap();
}

} // namespace

// The date picker's state: the month shown with its texts, the window, the month arrows and
// the keyboard.
class SelectorFechaStateTest : public QObject
{
    Q_OBJECT

private slots:
    void mesMostrado();
    void flechasDeMes();
    void teclas_data();
    void teclas();
    void elegir();
};

void SelectorFechaStateTest::mesMostrado()
{
    SelectorFechaState s;
    s.abrir(QDate(2026, 12, 17), QDate(2026, 12, 8), QDate(2027, 1, 5), QDate(2026, 12, 3));
    QCOMPARE(s.titulo(), "Diciembre de 2026");
    QCOMPARE(s.nombreElegido(), "jueves 17 de diciembre de 2026");
    QCOMPARE(s.enfocado(), "2026-12-17");
    QCOMPARE(s.celdaEnfocada(), 2 * 7 + 3);
    QCOMPARE(SelectorFechaState::diasSemana(), QStringList({"Lu", "Ma", "Mi", "Ju", "Vi", "Sá", "Do"}));
    QCOMPARE(s.celdas().size(), 42);
    // A blank under Monday, then the 1st under Tuesday; only the window's days can be picked.
    QCOMPARE(celda(s, 0).value("dia").toString(), "");
    const QVariantMap primero = celda(s, 1);
    QCOMPARE(primero.value("dia").toString(), "2026-12-01");
    QCOMPARE(primero.value("numero").toString(), "1");
    QCOMPARE(primero.value("nombre").toString(), "martes 1 de diciembre de 2026");
    QCOMPARE(primero.value("columna").toInt(), 1);
    QCOMPARE(primero.value("fila").toInt(), 0);
    QVERIFY(!primero.value("seleccionable").toBool());
    QVERIFY(primero.value("hoy").toBool() == false);
    QVERIFY(celda(s, 3).value("hoy").toBool());
    QVERIFY(!celda(s, 7).value("seleccionable").toBool());
    QVERIFY(celda(s, 8).value("seleccionable").toBool());
    QCOMPARE(celda(s, 31).value("dia").toString(), "2026-12-31");
    QCOMPARE(celda(s, 32).value("dia").toString(), "");
}

// The arrows keep the keyboard's day of the month where the month and the window have it, and
// are offered only while the window goes on.
void SelectorFechaStateTest::flechasDeMes()
{
    SelectorFechaState s;
    s.abrir(QDate(2026, 12, 31), QDate(2026, 11, 20), QDate(2027, 2, 5), QDate(2026, 12, 3));
    QVERIFY(s.puedeAnterior());
    QVERIFY(s.puedeSiguiente());
    s.moverMes(1);
    QCOMPARE(s.enfocado(), "2027-01-31");
    s.moverMes(1);
    QCOMPARE(s.titulo(), "Febrero de 2027");
    QCOMPARE(s.enfocado(), "2027-02-05");
    QVERIFY(!s.puedeSiguiente());
    s.moverMes(-3);
    QCOMPARE(s.titulo(), "Noviembre de 2026");
    QCOMPARE(s.enfocado(), "2026-11-20");
    QVERIFY(!s.puedeAnterior());
    QVERIFY(s.puedeSiguiente());
    // The picked day stays as it was.
    QCOMPARE(s.elegido(), "2026-12-31");
    // A window that ends on a month's last day offers no next month.
    s.abrir(QDate(2026, 12, 31), QDate(2026, 12, 1), QDate(2026, 12, 31), QDate(2026, 12, 3));
    QVERIFY(!s.puedeAnterior());
    QVERIFY(!s.puedeSiguiente());
}

void SelectorFechaStateTest::teclas_data()
{
    QTest::addColumn<QDate>("desde");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<bool>("tomada");
    QTest::addColumn<QDate>("hacia");

    const int nada = Qt::NoModifier;
    QTest::newRow("izquierda, al mes anterior")
        << QDate(2026, 12, 1) << int(Qt::Key_Left) << nada << true << QDate(2026, 11, 30);
    QTest::newRow("derecha, al año siguiente")
        << QDate(2026, 12, 31) << int(Qt::Key_Right) << nada << true << QDate(2027, 1, 1);
    QTest::newRow("arriba, una semana") << QDate(2026, 12, 17) << int(Qt::Key_Up) << nada << true
                                        << QDate(2026, 12, 10);
    QTest::newRow("abajo, al mes siguiente")
        << QDate(2026, 12, 28) << int(Qt::Key_Down) << nada << true << QDate(2027, 1, 4);
    QTest::newRow("Re Pág, al 29 de febrero")
        << QDate(2024, 3, 31) << int(Qt::Key_PageUp) << nada << true << QDate(2024, 2, 29);
    QTest::newRow("Av Pág, a un mes más corto")
        << QDate(2026, 1, 31) << int(Qt::Key_PageDown) << nada << true << QDate(2026, 2, 28);
    QTest::newRow("flecha del teclado numérico")
        << QDate(2026, 12, 17) << int(Qt::Key_Right) << int(Qt::KeypadModifier) << true << QDate(2026, 12, 18);
    QTest::newRow("no antes del primer día") << QDate(2024, 1, 17) << int(Qt::Key_Up) << nada << true << kDesde;
    QTest::newRow("no después del último") << QDate(2027, 3, 8) << int(Qt::Key_PageDown) << nada << true << kHasta;
    QTest::newRow("en el primer día se queda") << kDesde << int(Qt::Key_Left) << nada << true << kDesde;
    QTest::newRow("Ctrl+izquierda no es suya")
        << QDate(2026, 12, 17) << int(Qt::Key_Left) << int(Qt::ControlModifier) << false << QDate(2026, 12, 17);
    QTest::newRow("Inicio no es suya") << QDate(2026, 12, 17) << int(Qt::Key_Home) << nada << false
                                       << QDate(2026, 12, 17);
}

void SelectorFechaStateTest::teclas()
{
    QFETCH(QDate, desde);
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(bool, tomada);
    QFETCH(QDate, hacia);
    SelectorFechaState s;
    s.abrir(desde, kDesde, kHasta, kDesde);
    QCOMPARE(s.tecla(tecla, modificadores), tomada);
    QCOMPARE(s.enfocado(), iso(hacia));
    // The month shown follows the keyboard; the picked day does not.
    QCOMPARE(s.anio(), hacia.year());
    QCOMPARE(s.mes(), hacia.month());
    QCOMPARE(s.elegido(), iso(desde));
}

void SelectorFechaStateTest::elegir()
{
    SelectorFechaState s;
    s.abrir(QDate(2026, 12, 17), QDate(2026, 12, 8), QDate(2027, 1, 5), QDate(2026, 12, 3));
    s.elegir("2027-01-04");
    QCOMPARE(s.elegido(), "2027-01-04");
    QCOMPARE(s.enfocado(), "2027-01-04");
    QCOMPARE(s.titulo(), "Enero de 2027");
    // Outside the window, or no day: nothing changes.
    for (const char *dia : {"2026-12-07", "2027-01-06", "", "2026-13-01"})
        s.elegir(dia);
    QCOMPARE(s.elegido(), "2027-01-04");
    // A picked day the window has left behind opens on the window's nearer end, and stays
    // picked until another is.
    s.abrir(QDate(2026, 11, 30), QDate(2026, 12, 8), QDate(2027, 1, 5), QDate(2026, 12, 3));
    QCOMPARE(s.enfocado(), "2026-12-08");
    QCOMPARE(s.elegido(), "2026-11-30");
}

QTEST_GUILESS_MAIN(SelectorFechaStateTest)
#include "selector_fecha_state_test.moc"
