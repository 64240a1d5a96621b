#include "app_de_prueba.h"
#include "core/tema.h"
#include "lector.h"
#include "manejo.h"

#include <QQuickItem>
#include <QSGRendererInterface>
#include <QTest>

using namespace manejo;

// The drop-down list of the leave form, by keyboard and as drawn: the keys that open it leave
// it open, the option the arrows reach is the reader's focus and named, and the open list lies
// on an opaque card of the card's colour under the renderer of the run: the software one (a
// computer without a GPU) or OpenGL.
class DesplegableTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { lector::activar(); }
    void init();
    void cleanup();
    void seAbreYSeQueda_data();
    void seAbreYSeQueda();
    void moverseYElegir();
    void fondoOpaco();

private:
    QQuickItem *ver(const QString &nombre) { return visible(ventana_, nombre); }
    [[nodiscard]] QObject *lista() const { return campo_->property("popup").value<QObject *>(); }
    [[nodiscard]] bool abierta() const { return lista()->property("opened").toBool(); }
    [[nodiscard]] bool cerrada() const { return !lista()->property("visible").toBool(); }
    [[nodiscard]] QString enfocado() const { return lector::nombre(lector::foco(ventana_)); }
    // The drop-down's field with the keyboard's focus.
    void enfocarCampo()
    {
        campo_->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(campo_->hasActiveFocus());
    }

    AppDePrueba &app_ = AppDePrueba::instalar();
    QQuickWindow *ventana_ = nullptr;
    QQuickItem *campo_ = nullptr;
};

void DesplegableTest::init()
{
    revision::alEmpezar();
    app_.cerrar();
    app_.e.almacen.valores.clear();
    app_.e.servicio.limpiar();
    app_.e.almacen.valores.insert(
        {{"token", "tk"}, {"nombre", "Ana López Hernández"}, {"empresa", "Demo SA"}, {"pin_ofrecido", "1"}});
    esperar(app_.e.api.cargar());
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    QVERIFY(pulsar(ventana_, dispuesto(ventana_, "pestana2", 20)));
    campo_ = dispuesto(ventana_, "tipoPermiso");
    QVERIFY(campo_);
    QTRY_VERIFY(!app_.buscar("pila")->property("busy").toBool());
}

void DesplegableTest::cleanup()
{
    app_.revisar();
}

void DesplegableTest::seAbreYSeQueda_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::newRow("Intro") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Intro del teclado numérico") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Espacio") << int(Qt::Key_Space) << int(Qt::NoModifier);
    // No key: the reader's press action.
    QTest::newRow("acción de presionar") << 0 << 0;
}

// Opened, the list stays open once the key is released, with the reader on the option chosen;
// Escape closes it with nothing changed and the keyboard back on the field.
void DesplegableTest::seAbreYSeQueda()
{
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    enfocarCampo();
    if (tecla)
        QTest::keyClick(ventana_, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    else
        QVERIFY(lector::presionar(campo_));
    QTRY_VERIFY(abierta());
    QTest::qWait(200);
    QVERIFY(abierta());
    QCOMPARE(enfocado(), "Permiso con goce de sueldo");
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QTRY_VERIFY(cerrada());
    QCOMPARE(campo_->property("currentIndex").toInt(), 0);
    QVERIFY(campo_->hasActiveFocus());
}

// Each option the arrows reach is the reader's focus, named by its text; Enter chooses it and
// gives the keyboard back to the field, which is then named by the choice.
void DesplegableTest::moverseYElegir()
{
    enfocarCampo();
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_VERIFY(abierta());
    QTest::keyClick(ventana_, Qt::Key_Down);
    QCOMPARE(enfocado(), "Permiso sin goce de sueldo");
    QCOMPARE(lector::de(lector::foco(ventana_))->role(), QAccessible::ListItem);
    QTest::keyClick(ventana_, Qt::Key_Down);
    QCOMPARE(enfocado(), "Incapacidad (médica)");
    QTest::keyClick(ventana_, Qt::Key_Up);
    QCOMPARE(enfocado(), "Permiso sin goce de sueldo");
    // Nothing is chosen by moving.
    QCOMPARE(lector::nombre(campo_), "¿Qué necesitas?: Permiso con goce de sueldo");
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_VERIFY(cerrada());
    QCOMPARE(campo_->property("currentIndex").toInt(), 1);
    QVERIFY(campo_->hasActiveFocus());
    QCOMPARE(lector::nombre(campo_), "¿Qué necesitas?: Permiso sin goce de sueldo");
    auto *estado = ver("permisosTab")->property("estado").value<QObject *>();
    QCOMPARE(estado->property("tipo").toInt(), 1);
    // Opened again, the reader starts on the option chosen.
    QTest::keyClick(ventana_, Qt::Key_Space);
    QTRY_VERIFY(abierta());
    QCOMPARE(enfocado(), "Permiso sin goce de sueldo");
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QTRY_VERIFY(cerrada());
}

// Every pixel between the options, in light and in dark, is the card's colour: nothing of the
// form under the list shows through.
void DesplegableTest::fondoOpaco()
{
    const bool software = ventana_->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    enfocarCampo();
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_VERIFY(abierta());
    QQuickItem *fondo = ver("fondoOpciones");
    QVERIFY(fondo);
    QQuickItem *opciones = ver("opciones");
    QVERIFY(opciones);
    const auto revisarFondo = [&] {
        QTest::qWait(300); // the theme eases its colours
        const QImage imagen = ventana_->grabWindow();
        const qreal escala = imagen.devicePixelRatio();
        const QColor tarjeta = Tema::i().estilo().tarjeta;
        const QRectF caja = fondo->mapRectToScene(QRectF(0, 0, fondo->width(), fondo->height()));
        // The option under the keyboard is tinted; the others leave their start bare.
        QRectF actual;
        for (QQuickItem *opcion : opciones->property("contentItem").value<QQuickItem *>()->childItems())
            if (opcion->property("highlighted").toBool())
                actual = opcion->mapRectToScene(QRectF(0, 0, opcion->width(), opcion->height()));
        QVERIFY(!actual.isEmpty());
        int revisados = 0;
        for (int y = int(caja.top()) + 14; y < int(caja.bottom()) - 14; ++y) {
            if (y >= actual.top() - 1 && y <= actual.bottom() + 1)
                continue;
            for (int x = int(caja.left()) + 3; x < int(caja.left()) + 10; ++x) {
                const QColor pixel = imagen.pixelColor(QPoint(int(x * escala), int(y * escala)));
                QVERIFY2(pixel == tarjeta,
                    qPrintable(QStringLiteral("(%1, %2): %3 en vez de %4")
                                   .arg(x)
                                   .arg(y)
                                   .arg(pixel.name(QColor::HexArgb), tarjeta.name(QColor::HexArgb))));
                ++revisados;
            }
        }
        QVERIFY2(revisados > 300, qPrintable(QString::number(revisados)));
    };
    revisarFondo();
    if (QTest::currentTestFailed())
        return;
    esperar(Tema::i().alternar());
    revisarFondo();
    esperar(Tema::i().alternar());
    if (QTest::currentTestFailed())
        return;
    capturar(ventana_, software ? "desplegable_abierto_software" : "desplegable_abierto_opengl");
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QTRY_VERIFY(cerrada());
}

QTEST_MAIN(DesplegableTest)
#include "desplegable_test.moc"
