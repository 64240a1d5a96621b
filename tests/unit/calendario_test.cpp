#include "core/calendario.h"

#include <QTest>

namespace {

// The days of a month by the Gregorian rule: the test's own count, not the calendar's.
int largo(int anio, int mes)
{
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
    return mes == 2 && bisiesto ? 29 : kDias[mes - 1];
}

} // namespace

// Where the date picker places each day of a month: under its weekday, Monday first.
class CalendarioTest : public QObject
{
    Q_OBJECT

private slots:
    void cadaMes_data();
    void cadaMes();
    void diciembreDe2026();
    void limitar();
};

// Every month from 2023 to 2030 (leap Februaries in 2024 and 2028), with the column of its first
// day counted on from Sunday 1 January 2023: 0 for Monday to 6 for Sunday.
void CalendarioTest::cadaMes_data()
{
    QTest::addColumn<int>("anio");
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("primero");
    int columna = 6;
    for (int anio = 2023; anio <= 2030; ++anio)
        for (int mes = 1; mes <= 12; ++mes) {
            QTest::addRow("%d-%02d", anio, mes) << anio << mes << columna;
            columna = (columna + largo(anio, mes)) % 7;
        }
}

// The first day's column is its weekday, the blanks before it as many; every day follows in
// the next cell, within the six rows, and the cells around the month are blank.
void CalendarioTest::cadaMes()
{
    QFETCH(int, anio);
    QFETCH(int, mes);
    QFETCH(int, primero);
    QCOMPARE(calendario::blancos(anio, mes), primero);
    const int dias = largo(anio, mes);
    QVERIFY(primero + dias <= calendario::kCeldas);
    for (int celda = 0; celda < calendario::kCeldas; ++celda) {
        const int numero = celda - primero + 1;
        const QDate dia = calendario::diaDeCelda(anio, mes, celda);
        if (numero < 1 || numero > dias) {
            QVERIFY2(!dia.isValid(), qPrintable(dia.toString(Qt::ISODate)));
            continue;
        }
        QCOMPARE(dia, QDate(anio, mes, numero));
        QCOMPARE(calendario::celda(dia), celda);
        QCOMPARE(calendario::columna(dia), celda % calendario::kColumnas);
    }
}

// The month that showed the fault: 1 December is a Tuesday, the 17th a Thursday.
void CalendarioTest::diciembreDe2026()
{
    QCOMPARE(calendario::blancos(2026, 12), 1);
    QCOMPARE(calendario::columna(QDate(2026, 12, 17)), 3);
    QCOMPARE(calendario::celda(QDate(2026, 12, 17)), 2 * 7 + 3);
    QCOMPARE(calendario::celda(QDate(2026, 12, 31)), 4 * 7 + 3);
}

void CalendarioTest::limitar()
{
    const QDate desde(2026, 11, 20);
    const QDate hasta(2027, 1, 5);
    QCOMPARE(calendario::limitar(QDate(2026, 12, 17), desde, hasta), QDate(2026, 12, 17));
    QCOMPARE(calendario::limitar(QDate(2026, 11, 19), desde, hasta), desde);
    QCOMPARE(calendario::limitar(QDate(2027, 2, 1), desde, hasta), hasta);
    QCOMPARE(calendario::limitar(desde, desde, hasta), desde);
    QCOMPARE(calendario::limitar(hasta, desde, hasta), hasta);
}

QTEST_GUILESS_MAIN(CalendarioTest)
#include "calendario_test.moc"
