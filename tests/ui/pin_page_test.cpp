#include "app_de_prueba.h"
#include "core/pin.h"
#include "manejo.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

using namespace manejo;

// The PIN pad in the real app (the lock screen) and on its own in the modes the more menu uses.
class PinPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void desbloquear();
    void usarMiPassword();
    void crear();
    void verificarActual();

private:
    QQuickItem *ver(const QString &nombre) { return visible(ventana_, nombre); }
    QString texto(const QString &nombre) { return ver(nombre) ? ver(nombre)->property("text").toString() : "<nada>"; }
    void teclas(const QString &digitos)
    {
        for (const QChar c : digitos)
            QVERIFY(pulsar(ventana_, ver(QStringLiteral("tecla") + c)));
    }
    void bloqueada()
    {
        app_.e.almacen.valores.insert({{"token", "tk"}, {"nombre", "Ana López"}, {"empresa", "Demo"}});
        app_.e.almacen.valores.insert({{"pin_sal", "s"}, {"pin_hash", Pin::hash("2580", "s")}});
    }
    // The pad alone, as the more menu opens it.
    QQuickWindow *solo(int modo, bool conCancelar);

    AppDePrueba &app_ = AppDePrueba::instalar();
    QQuickWindow *ventana_ = nullptr;
    std::unique_ptr<QQmlEngine> motor_;
    std::unique_ptr<QObject> raiz_;
};

void PinPageTest::init()
{
    app_.cerrar();
    app_.e.almacen.valores.clear();
    app_.e.servicio.limpiar();
}

void PinPageTest::cleanup()
{
    raiz_.reset();
    motor_.reset();
}

QQuickWindow *PinPageTest::solo(int modo, bool conCancelar)
{
    // The app's entry loads the stored state; here the test does it.
    esperar(Api::i().cargar());
    esperar(Pin::i().cargar());
    motor_ = std::make_unique<QQmlEngine>();
    motor_->addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent componente(motor_.get());
    componente.setData(R"(
        import QtQuick
        import QtQuick.Controls
        import QtQuick.Controls.Material
        import Asistelo
        ApplicationWindow {
            property int modo
            property bool conCancelar
            property int cancelados: 0
            property int listos: 0
            width: 520
            height: 900
            color: Colores.fondo
            Material.theme: Tema.oscuro ? Material.Dark : Material.Light
            Material.primary: Colores.primario
            Material.accent: Colores.primario
            Material.foreground: Colores.texto
            PinPage {
                anchors.fill: parent
                modo: parent.Window.window.modo
                conCancelar: parent.Window.window.conCancelar
                onCancelar: parent.Window.window.cancelados++
                onListo: parent.Window.window.listos++
            }
        })",
        QUrl());
    raiz_.reset(componente.createWithInitialProperties({{"modo", modo}, {"conCancelar", conCancelar}}));
    if (!raiz_) {
        qWarning() << componente.errors();
        return nullptr;
    }
    auto *ventana = qobject_cast<QQuickWindow *>(raiz_.get());
    ventana->show();
    return QTest::qWaitForWindowExposed(ventana) ? ventana : nullptr;
}

void PinPageTest::desbloquear()
{
    bloqueada();
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    QVERIFY(ver("pinPage"));
    QCOMPARE(texto("titulo"), "Escribe tu PIN");
    QVERIFY(ver("usarPassword"));
    // No "Cancelar" key, but its place stays: "0" sits under "8".
    QVERIFY(!ver("cancelar"));
    QCOMPARE(ver("tecla0")->mapToScene({}).x(), ver("tecla8")->mapToScene({}).x());
    // No way back from the lock screen.
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QTest::qWait(100);
    QVERIFY(ver("pinPage"));
    capturar(ventana_, "pin_desbloquear");

    teclas("12");
    QTRY_COMPARE(ver("punto1")->property("color").value<QColor>(), QColor(0xFF, 0x79, 0x00));
    QCOMPARE(ver("punto2")->property("color").value<QColor>().alpha(), 0);
    capturar(ventana_, "pin_desbloquear_dos");
    teclas("34");
    QTRY_COMPARE(texto("leyenda"), QString("PIN incorrecto. Te quedan 4 intentos."));
    QCOMPARE(ver("leyenda")->property("color").value<QColor>(), QColor(0xB9, 0x1C, 0x1C));
    QTRY_COMPARE(ver("punto0")->property("border").value<QObject *>()->property("color").value<QColor>(),
        QColor(0xB9, 0x1C, 0x1C));
    capturar(ventana_, "pin_desbloquear_error");

    teclas("2580");
    QTRY_VERIFY(app_.buscar("homePage"));
    QVERIFY(!app_.buscar("pinPage"));
    QCOMPARE(app_.e.almacen.valores.value("pin_intentos"), "0");
}

void PinPageTest::usarMiPassword()
{
    bloqueada();
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    QVERIFY(pulsar(ventana_, ver("usarPassword")));
    QTRY_VERIFY(app_.buscar("loginPage"));
    QVERIFY(!Pin::i().activo());
    QVERIFY(!Api::i().sesion());
    QCOMPARE(app_.e.almacen.valores.value("pin_hash"), "");
    QVERIFY(!app_.e.almacen.valores.contains("token"));
}

void PinPageTest::crear()
{
    app_.e.almacen.valores.insert({{"token", "tk"}, {"nombre", "Ana López"}, {"empresa", "Demo"}});
    ventana_ = solo(1 /* ModoPin.Crear */, true);
    QVERIFY(ventana_);
    QCOMPARE(texto("titulo"), "Crea tu PIN de 4 dígitos");
    QVERIFY(!ver("usarPassword"));
    QVERIFY(ver("cancelar"));
    capturar(ventana_, "pin_crear");

    teclas("1357");
    QTRY_COMPARE(texto("titulo"), QString("Repite tu PIN"));
    capturar(ventana_, "pin_crear_repite");
    teclas("1358");
    QTRY_COMPARE(texto("leyenda"), QString("Los PIN no coinciden. Inténtalo de nuevo."));
    QCOMPARE(texto("titulo"), "Crea tu PIN de 4 dígitos");
    capturar(ventana_, "pin_crear_no_coinciden");

    teclas("1357");
    QTRY_COMPARE(texto("titulo"), QString("Repite tu PIN"));
    teclas("1357");
    QTRY_COMPARE(ventana_->property("listos").toInt(), 1);
    QVERIFY(Pin::i().activo());
    QCOMPARE(esperar(Pin::i().verificar("1357")).valor, -1);

    // Outside the lock screen Escape and "Cancelar" both go back.
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QCOMPARE(ventana_->property("cancelados").toInt(), 1);
    QVERIFY(pulsar(ventana_, ver("cancelar")));
    QCOMPARE(ventana_->property("cancelados").toInt(), 2);
}

void PinPageTest::verificarActual()
{
    bloqueada();
    ventana_ = solo(2 /* ModoPin.VerificarActual */, true);
    QVERIFY(ventana_);
    QCOMPARE(texto("titulo"), "Escribe tu PIN actual");
    QVERIFY(!ver("usarPassword"));
    capturar(ventana_, "pin_verificar_actual");
    teclas("2580");
    QTRY_COMPARE(ventana_->property("listos").toInt(), 1);
}

QTEST_MAIN(PinPageTest)
#include "pin_page_test.moc"
