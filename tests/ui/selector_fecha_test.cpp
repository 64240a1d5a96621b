#include "app_de_prueba.h"
#include "lector.h"
#include "manejo.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

using namespace manejo;

// The date picker as drawn, on its own over a window with fixed days, so that what it shows
// holds on any date: each day under its weekday, the days and month arrows that cannot be
// used reported disabled, and the keyboard.
class SelectorFechaTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void diasBajoSuDia_data();
    void diasBajoSuDia();
    void conElTeclado();

private:
    QQuickItem *ver(const QString &nombre) { return visible(ventana_.get(), nombre); }
    QString foco() const { return ventana_->activeFocusItem() ? ventana_->activeFocusItem()->objectName() : QString(); }
    // Opens the picker on `inicial` with the window [primero, ultimo] and waits until it is in.
    void abrir(const QString &inicial, const QString &primero, const QString &ultimo)
    {
        QMetaObject::invokeMethod(
            selector_, "abrir", Q_ARG(QVariant, inicial), Q_ARG(QVariant, primero), Q_ARG(QVariant, ultimo));
        QTRY_VERIFY(selector_->property("opened").toBool());
    }
    void cerrar()
    {
        QTest::keyClick(ventana_.get(), Qt::Key_Escape);
        QTRY_VERIFY(!selector_->property("visible").toBool());
    }

    AppDePrueba &app_ = AppDePrueba::instalar();
    QQmlEngine motor_;
    std::unique_ptr<QQuickWindow> ventana_;
    QObject *selector_ = nullptr;
};

void SelectorFechaTest::initTestCase()
{
    lector::activar();
    motor_.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent componente(&motor_);
    componente.setData(R"(
        import QtQuick
        import QtQuick.Controls
        import QtQuick.Controls.Material
        import Asistelo
        ApplicationWindow {
            property string elegida
            width: 520
            height: 900
            color: Colores.fondo
            Material.theme: Tema.oscuro ? Material.Dark : Material.Light
            Material.primary: Colores.primario
            Material.accent: Colores.primario
            Material.foreground: Colores.texto
            SelectorFecha {
                objectName: "selectorFecha"
                onElegida: dia => parent.Window.window.elegida = dia
            }
        })",
        QUrl());
    ventana_.reset(qobject_cast<QQuickWindow *>(componente.create()));
    QVERIFY2(ventana_, qPrintable(componente.errorString()));
    selector_ = ventana_->findChild<QObject *>("selectorFecha");
    QVERIFY(selector_);
    ventana_->show();
    QVERIFY(QTest::qWaitForWindowExposed(ventana_.get()));
}

void SelectorFechaTest::init()
{
    revision::alEmpezar();
}

void SelectorFechaTest::cleanup()
{
    revision::alTerminar(ventana_.get());
    if (selector_->property("visible").toBool())
        cerrar();
}

// A month that starts on a Tuesday and one that starts on a Sunday: every day sits in the column
// of its weekday's head, a week under the same day of the week before. The window starts on the
// 8th: the days before it, and the month before, cannot be picked, and a reader is told so.
void SelectorFechaTest::diasBajoSuDia_data()
{
    QTest::addColumn<QDate>("inicial");
    QTest::newRow("martes") << QDate(2026, 12, 17);
    QTest::newRow("domingo") << QDate(2026, 3, 17);
}

void SelectorFechaTest::diasBajoSuDia()
{
    QFETCH(QDate, inicial);
    const QDate primero(inicial.year(), inicial.month(), 8);
    abrir(inicial.toString(Qt::ISODate), primero.toString(Qt::ISODate), primero.addMonths(1).toString(Qt::ISODate));
    const auto centro
        = [](QQuickItem *item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); };
    QQuickItem *grilla = ver("mesGrilla");
    QVERIFY(grilla);
    int dias = 0;
    for (QQuickItem *celda : grilla->childItems()) {
        if (!celda->isVisible() || !celda->objectName().startsWith("dia_"))
            continue;
        ++dias;
        const QDate dia = QDate::fromString(celda->objectName().mid(4), Qt::ISODate);
        QQuickItem *cabeza = ver(QStringLiteral("cabeza%1").arg(dia.dayOfWeek() - 1));
        QVERIFY(cabeza);
        QVERIFY2(qAbs(centro(celda).x() - centro(cabeza).x()) < 1, qPrintable(celda->objectName()));
        if (dia.day() > 7) {
            QQuickItem *antes = ver("dia_" + dia.addDays(-7).toString(Qt::ISODate));
            QCOMPARE(centro(celda).x(), centro(antes).x());
            QVERIFY(centro(celda).y() > centro(antes).y());
        }
        QCOMPARE(lector::estado(celda).disabled, dia < primero);
        QCOMPARE(celda->isEnabled(), dia >= primero);
    }
    QCOMPARE(dias, inicial.daysInMonth());
    QVERIFY(lector::estado(ver("mesAnterior")).disabled);
    QVERIFY(!lector::estado(ver("mesSiguiente")).disabled);
    capturar(ventana_.get(), QStringLiteral("selector_fecha_") + QTest::currentDataTag());
}

void SelectorFechaTest::conElTeclado()
{
    abrir("2026-12-17", "2026-12-08", "2027-01-05");
    QCOMPARE(foco(), "dia_2026-12-17");
    QCOMPARE(lector::nombre(lector::foco(ventana_.get())), "jueves 17 de diciembre de 2026");
    // A day, a week, across the year's end; never out of the window.
    const QList<QPair<Qt::Key, QString>> pasos{{Qt::Key_Right, "dia_2026-12-18"}, {Qt::Key_Down, "dia_2026-12-25"},
        {Qt::Key_Down, "dia_2027-01-01"}, {Qt::Key_Down, "dia_2027-01-05"}, {Qt::Key_Left, "dia_2027-01-04"},
        {Qt::Key_PageUp, "dia_2026-12-08"}, {Qt::Key_Up, "dia_2026-12-08"}, {Qt::Key_PageDown, "dia_2027-01-05"},
        {Qt::Key_PageUp, "dia_2026-12-08"}};
    for (const auto &[tecla, dia] : pasos) {
        QTest::keyClick(ventana_.get(), tecla);
        QCOMPARE(foco(), dia);
    }
    QCOMPARE(ver("mesActual")->property("text").toString(), "Diciembre de 2026");
    QCOMPARE(lector::nombre(lector::foco(ventana_.get())), "martes 8 de diciembre de 2026");
    // Moving does not pick; Space does.
    QCOMPARE(ver("fechaElegida")->property("text").toString(), "jueves 17 de diciembre de 2026");
    QTest::keyClick(ventana_.get(), Qt::Key_Space);
    QCOMPARE(ver("fechaElegida")->property("text").toString(), "martes 8 de diciembre de 2026");
    QVERIFY(lector::estado(ver("dia_2026-12-08")).checked);
    QVERIFY(visible(ver("dia_2026-12-08"), "anilloFoco"));
    capturar(ventana_.get(), "selector_fecha_teclado");

    // Tab reaches one day only, then the buttons; back to the month arrows, the next month's
    // arrow leads to January, where it can go no further and hands the keyboard to the day.
    QTest::keyClick(ventana_.get(), Qt::Key_Tab);
    QVERIFY2(!foco().startsWith("dia_"), qPrintable(foco()));
    for (int i = 0; i < 8 && foco() != "mesSiguiente"; ++i)
        QTest::keyClick(ventana_.get(), Qt::Key_Backtab);
    QCOMPARE(foco(), "mesSiguiente");
    QTest::keyClick(ventana_.get(), Qt::Key_Space);
    QCOMPARE(ver("mesActual")->property("text").toString(), "Enero de 2027");
    QVERIFY(!ver("mesSiguiente")->isEnabled());
    QCOMPARE(foco(), "dia_2027-01-05");

    // Enter on "Aceptar" hands over the day picked.
    for (int i = 0; i < 8 && foco() != "aceptarFecha"; ++i)
        QTest::keyClick(ventana_.get(), Qt::Key_Tab);
    QCOMPARE(foco(), "aceptarFecha");
    QTest::keyClick(ventana_.get(), Qt::Key_Return);
    QTRY_VERIFY(!selector_->property("visible").toBool());
    QCOMPARE(ventana_->property("elegida").toString(), "2026-12-08");
}

QTEST_MAIN(SelectorFechaTest)
#include "selector_fecha_test.moc"
