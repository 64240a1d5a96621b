#include "app_de_prueba.h"
#include "core/pin.h"
#include "lector.h"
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
    void initTestCase() { lector::activar(); }
    void init();
    void cleanup();
    void desbloquear();
    void teclasSinFoco();
    void conElTeclado();
    void conElLector();
    void bloqueoPorIntentos_data() { porTecladoOPantalla(); }
    void bloqueoPorIntentos();
    void usarMiPassword();
    void crear_data() { porTecladoOPantalla(); }
    void crear();
    void crearDesdeLaOfertaSoloConTeclado();
    void verificarActual();

private:
    QQuickItem *ver(const QString &nombre) { return visible(ventana_, nombre); }
    QString texto(const QString &nombre) { return ver(nombre) ? ver(nombre)->property("text").toString() : "<nada>"; }
    void teclas(const QString &digitos)
    {
        for (const QChar c : digitos)
            QVERIFY(pulsar(ventana_, ver(QStringLiteral("tecla") + c)));
    }
    // The PIN as the row of the test enters it: tapped on the pad or typed on the keyboard.
    void porTecladoOPantalla()
    {
        QTest::addColumn<bool>("porTeclado");
        QTest::newRow("tocado") << false;
        QTest::newRow("tecleado") << true;
    }
    // The captures are taken in the tapped row; the typed row shows the same.
    void capturarUnaVez(const QString &nombre, const QString &aviso = {})
    {
        if (QByteArray(QTest::currentDataTag()) == "tecleado")
            revision::avisoEsperado(aviso);
        else
            capturar(ventana_, nombre, aviso);
    }
    void entrar(const QString &digitos)
    {
        QFETCH(bool, porTeclado);
        if (porTeclado)
            teclear(ventana_, digitos);
        else
            teclas(digitos);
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
    revision::alEmpezar();
    app_.cerrar();
    app_.e.almacen.valores.clear();
    app_.e.servicio.limpiar();
}

void PinPageTest::cleanup()
{
    app_.revisar();
    revision::alTerminar(ventana_);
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

void PinPageTest::teclasSinFoco()
{
    bloqueada();
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    // A key clicked takes no keyboard focus: Space and Enter then repeat nothing.
    QVERIFY(pulsar(ventana_, ver("tecla1")));
    QTRY_COMPARE(ver("punto0")->property("color").value<QColor>(), QColor(0xFF, 0x79, 0x00));
    QVERIFY(!ver("tecla1")->hasActiveFocus());
    for (const auto tecla : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(ventana_, tecla);
    QTest::qWait(100);
    QCOMPARE(ver("punto1")->property("color").value<QColor>().alpha(), 0);
    // Tab reaches only "Usar mi contraseña", never a key; it changes no pixel away from it.
    const QImage antes = ventana_->grabWindow();
    QTest::keyClick(ventana_, Qt::Key_Tab);
    QCOMPARE(ventana_->activeFocusItem()->objectName(), "usarPassword");
    QVERIFY(visible(ver("usarPassword"), "anilloFoco"));
    QTest::qWait(300); // a highlight may fade in
    const QImage despues = ventana_->grabWindow();
    QQuickItem *boton = ver("usarPassword");
    const QRect suyo
        = boton->mapRectToScene(QRectF(0, 0, boton->width(), boton->height())).toAlignedRect().adjusted(-6, -6, 6, 6);
    for (int y = 0; y < antes.height(); ++y)
        for (int x = 0; x < antes.width(); ++x)
            if (!suyo.contains(x, y) && antes.pixel(x, y) != despues.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("(%1, %2) cambió").arg(x).arg(y)));
    capturar(ventana_, "pin_foco_usar_password");
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(ventana_, Qt::Key_Tab);
        const QString foco = ventana_->activeFocusItem()->objectName();
        QVERIFY2(foco == "usarPassword" || foco == "pinPage", qPrintable(foco));
    }
}

void PinPageTest::conElTeclado()
{
    bloqueada();
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    // Digits of the main row, one taken back; Backspace on no digits does nothing. Each change
    // of the count is announced.
    lector::Apariciones progreso(ver("puntos"));
    QCOMPARE(lector::de(ver("puntos"))->role(), QAccessible::Notification);
    teclear(ventana_, "12");
    QCOMPARE(lector::nombre(ver("puntos")), "2 de 4 dígitos");
    QTRY_COMPARE(ver("punto1")->property("color").value<QColor>(), QColor(0xFF, 0x79, 0x00));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(ventana_, Qt::Key_Backspace);
    QCOMPARE(lector::nombre(ver("puntos")), "0 de 4 dígitos");
    QCOMPARE(progreso.veces(), 4);
    // Shortcuts and letters are not digits.
    QTest::keyClick(ventana_, Qt::Key_5, Qt::ControlModifier);
    QTest::keyClick(ventana_, Qt::Key_A);
    QCOMPARE(lector::nombre(ver("puntos")), "0 de 4 dígitos");

    // The keypad's digits, with the focus on "Usar mi contraseña": a wrong PIN counts as a
    // tapped one, and the pad empties under its message without telling a count.
    QTest::keyClick(ventana_, Qt::Key_Tab);
    QCOMPARE(ventana_->activeFocusItem()->objectName(), "usarPassword");
    for (const auto tecla : {Qt::Key_1, Qt::Key_3, Qt::Key_4, Qt::Key_5})
        QTest::keyClick(ventana_, tecla, Qt::KeypadModifier);
    QTRY_COMPARE(texto("leyenda"), QString("PIN incorrecto. Te quedan 4 intentos."));
    QCOMPARE(app_.e.almacen.valores.value("pin_intentos"), "1");
    QCOMPARE(lector::nombre(ver("puntos")), "0 de 4 dígitos");
    QCOMPARE(progreso.veces(), 8);
    QVERIFY(ver("pinPage"));
    capturar(ventana_, "pin_teclado_error");

    for (const auto tecla : {Qt::Key_2, Qt::Key_5, Qt::Key_8, Qt::Key_0})
        QTest::keyClick(ventana_, tecla, Qt::KeypadModifier);
    QTRY_VERIFY(app_.buscar("homePage"));
    QCOMPARE(app_.e.almacen.valores.value("pin_intentos"), "0");
}

void PinPageTest::conElLector()
{
    bloqueada();
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    // The page is named by its title; the keys by their digit, "Borrar" and "Cancelar".
    QCOMPARE(lector::nombre(ver("pinPage")), "Escribe tu PIN");
    for (int d = 0; d <= 9; ++d)
        QCOMPARE(lector::nombre(ver(QStringLiteral("tecla%1").arg(d))), QString::number(d));
    QCOMPARE(lector::nombre(ver("borrar")), "Borrar");
    QCOMPARE(lector::nombre(ver("usarPassword")), "Usar mi contraseña");
    QCOMPARE(lector::nombre(ver("puntos")), "0 de 4 dígitos");

    // Pressed by the accessibility action: digits, backspace, a wrong PIN announced.
    lector::Apariciones anuncios(ver("pinPage")->findChild<QQuickItem *>("leyenda"));
    for (const char *tecla : {"tecla9", "tecla9", "borrar", "tecla1"})
        QVERIFY(lector::presionar(ver(QString::fromLatin1(tecla))));
    QCOMPARE(lector::nombre(ver("puntos")), "2 de 4 dígitos");
    for (const char *tecla : {"tecla2", "tecla3"})
        QVERIFY(lector::presionar(ver(QString::fromLatin1(tecla))));
    QTRY_COMPARE(lector::nombre(ver("leyenda")), QString("PIN incorrecto. Te quedan 4 intentos."));
    QCOMPARE(lector::de(ver("leyenda"))->role(), QAccessible::Notification);
    QCOMPARE(anuncios.veces(), 1);
    QCOMPARE(app_.e.almacen.valores.value("pin_intentos"), "1");
    for (const char *tecla : {"tecla2", "tecla5", "tecla8", "tecla0"})
        QVERIFY(lector::presionar(ver(QString::fromLatin1(tecla))));
    QTRY_VERIFY(app_.buscar("homePage"));

    // Outside the lock screen, "Cancelar" is named and pressed the same way.
    ventana_ = solo(1 /* ModoPin.Crear */, true);
    QVERIFY(ventana_);
    QCOMPARE(lector::nombre(ver("cancelar")), "Cancelar");
    QVERIFY(lector::presionar(ver("cancelar")));
    QCOMPARE(ventana_->property("cancelados").toInt(), 1);
}

void PinPageTest::bloqueoPorIntentos()
{
    bloqueada();
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    for (int intento = 1; intento <= 5; ++intento) {
        QTRY_VERIFY(ver("tecla1"));
        entrar("1111");
        if (intento < 5)
            QTRY_COMPARE(app_.e.almacen.valores.value("pin_intentos"), QString::number(intento));
    }
    // Back to sign-in under the red notice, which a tap closes for good.
    QTRY_VERIFY(ver("loginPage"));
    // The notice fades in after the page changes.
    QTRY_VERIFY(ver("aviso"));
    QQuickItem *aviso = ver("aviso");
    QCOMPARE(visible(aviso, "avisoTexto")->property("text").toString(), "Demasiados intentos. Entra con tu contraseña.");
    QTRY_COMPARE(aviso->opacity(), 1.0);
    capturarUnaVez("pin_bloqueo_aviso", "Demasiados intentos. Entra con tu contraseña.");
    QVERIFY(pulsar(ventana_, aviso));
    QTRY_VERIFY(!aviso->isVisible());
    QCOMPARE(aviso->opacity(), 0.0);
    QTest::qWait(300);
    QVERIFY(!aviso->isVisible());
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
    capturarUnaVez("pin_crear");

    entrar("1357");
    QTRY_COMPARE(texto("titulo"), QString("Repite tu PIN"));
    capturarUnaVez("pin_crear_repite");
    entrar("1358");
    QTRY_COMPARE(texto("leyenda"), QString("Los PIN no coinciden. Inténtalo de nuevo."));
    QCOMPARE(texto("titulo"), "Crea tu PIN de 4 dígitos");
    capturarUnaVez("pin_crear_no_coinciden");

    entrar("1357");
    QTRY_COMPARE(texto("titulo"), QString("Repite tu PIN"));
    entrar("1357");
    QTRY_COMPARE(ventana_->property("listos").toInt(), 1);
    QVERIFY(Pin::i().activo());
    QCOMPARE(esperar(Pin::i().verificar("1357")).valor, -1);

    // Outside the lock screen Escape and "Cancelar" both go back.
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QCOMPARE(ventana_->property("cancelados").toInt(), 1);
    QVERIFY(pulsar(ventana_, ver("cancelar")));
    QCOMPARE(ventana_->property("cancelados").toInt(), 2);
}

void PinPageTest::crearDesdeLaOfertaSoloConTeclado()
{
    app_.e.almacen.valores.insert({{"token", "tk"}, {"nombre", "Ana López"}, {"empresa", "Demo"}});
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    const auto foco = [this] { return ventana_->activeFocusItem() ? ventana_->activeFocusItem()->objectName() : ""; };
    // The offer's "Crear mi PIN" by Tab and Enter, then the new PIN typed twice on the pad that
    // rises over the shell.
    QTRY_COMPARE(foco(), QString("ofertaPinNo"));
    QTest::keyClick(ventana_, Qt::Key_Tab);
    QCOMPARE(foco(), "ofertaPinSi");
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_VERIFY(ver("pinPage"));
    teclear(ventana_, "2468");
    QTRY_COMPARE(texto("titulo"), QString("Repite tu PIN"));
    teclear(ventana_, "2468");
    QTRY_VERIFY(!app_.buscar("pinPage"));
    QTRY_COMPARE(Tema::i().avisoTexto(), QString("PIN activado. La próxima vez abrirás la app con él."));
    QCOMPARE(esperar(Pin::i().verificar("2468")).valor, -1);
    Tema::i().cerrarAviso();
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
