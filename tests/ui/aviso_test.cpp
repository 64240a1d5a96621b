#include "app_de_prueba.h"
#include "core/tema.h"
#include "lector.h"
#include "manejo.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

using namespace manejo;

// The floating notice as drawn, over a button that fills the window: what the worker sees
// and where a click goes, while Tema shows, replaces and closes notices.
class AvisoTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void initTestCase();
    void init();
    void seCierraSolo();
    void unToqueLoCierraYLuegoDejaPasar();
    void dosSeguidos();

private:
    [[nodiscard]] QQuickItem *aviso() const { return ventana_->findChild<QQuickItem *>("aviso"); }
    [[nodiscard]] QString texto() const
    {
        return ventana_->findChild<QQuickItem *>("avisoTexto")->property("text").toString();
    }
    [[nodiscard]] int toques() const { return ventana_->property("toques").toInt(); }

    AppDePrueba &app_ = AppDePrueba::instalar();
    QQmlEngine motor_;
    std::unique_ptr<QQuickWindow> ventana_;
};

void AvisoTest::initTestCase()
{
    lector::activar();
    motor_.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent componente(&motor_);
    componente.setData(R"(
        import QtQuick
        import QtQuick.Controls
        import Asistelo
        ApplicationWindow {
            property int toques: 0
            width: 520
            height: 400
            Button {
                anchors.fill: parent
                onClicked: parent.Window.window.toques++
            }
            Aviso {}
        })",
        QUrl());
    ventana_.reset(qobject_cast<QQuickWindow *>(componente.create()));
    QVERIFY2(ventana_, qPrintable(componente.errorString()));
    ventana_->show();
    QVERIFY(QTest::qWaitForWindowExposed(ventana_.get()));
}

void AvisoTest::init()
{
    revision::alEmpezar();
    Tema::i().cerrarAviso();
    QTRY_VERIFY(!aviso()->isVisible());
    ventana_->setProperty("toques", 0);
}

void AvisoTest::seCierraSolo()
{
    // After its time the notice is gone from the screen, the second one as the first.
    for (const char *mensaje : {"Solicitud enviada.", "Solicitud cancelada."}) {
        Tema::i().aviso(QString::fromUtf8(mensaje));
        QTRY_COMPARE(aviso()->opacity(), 1.0);
        QVERIFY(aviso()->isVisible());
        QCOMPARE(texto(), QString::fromUtf8(mensaje));
        QCOMPARE(aviso()->property("color").value<QColor>(), QColor(0x0B, 0x1D, 0x33));
        QTRY_VERIFY_WITH_TIMEOUT(!aviso()->isVisible(), Tema::kDuracionAviso + 1000);
        QCOMPARE(aviso()->opacity(), 0.0);
    }
}

void AvisoTest::unToqueLoCierraYLuegoDejaPasar()
{
    Tema::i().aviso(QStringLiteral("Demasiados intentos. Entra con tu contraseña."), true);
    QTRY_COMPARE(aviso()->opacity(), 1.0);
    QCOMPARE(aviso()->property("color").value<QColor>(), QColor(0xB9, 0x1C, 0x1C));
    ventana_->grabWindow().save(QStringLiteral(CAPTURAS "/aviso_error.png"));

    // The tap closes the notice and goes no further.
    QVERIFY(pulsar(ventana_.get(), aviso()));
    QTRY_VERIFY(!aviso()->isVisible());
    QCOMPARE(toques(), 0);
    // Closed, it lets the next click through to what lies under it.
    const QPoint donde = aviso()->mapToScene(QPointF(aviso()->width() / 2, aviso()->height() / 2)).toPoint();
    QTest::mouseClick(ventana_.get(), Qt::LeftButton, Qt::NoModifier, donde);
    QCOMPARE(toques(), 1);
    QVERIFY(!aviso()->isVisible());
}

void AvisoTest::dosSeguidos()
{
    lector::Apariciones anuncios(ventana_->findChild<QQuickItem *>("avisoTexto"));
    Tema::i().aviso(QStringLiteral("Primero"));
    Tema::i().aviso(QStringLiteral("Segundo"), true);
    QTRY_COMPARE(aviso()->opacity(), 1.0);
    // Only the second is visible: one notice, in its colour, with its text.
    QList<QQuickItem *> avisos;
    for (QQuickItem *item : ventana_->findChildren<QQuickItem *>("aviso"))
        if (item->isVisible())
            avisos.append(item);
    QCOMPARE(avisos.size(), 1);
    QCOMPARE(texto(), "Segundo");
    QCOMPARE(aviso()->property("color").value<QColor>(), QColor(0xB9, 0x1C, 0x1C));
    QCOMPARE(lector::nombre(ventana_->findChild<QQuickItem *>("avisoTexto")), "Segundo");
    QCOMPARE(anuncios.veces(), 1);

    // A notice that replaces a shown one is announced anew, even with the same text.
    Tema::i().aviso(QStringLiteral("Segundo"), true);
    QCOMPARE(anuncios.veces(), 2);
    QCOMPARE(lector::de(ventana_->findChild<QQuickItem *>("avisoTexto"))->role(), QAccessible::Notification);
    QVERIFY(aviso()->isVisible());
}

void AvisoTest::cleanup()
{
    app_.revisar();
    revision::alTerminar(ventana_.get());
}

QTEST_MAIN(AvisoTest)
#include "aviso_test.moc"
