// asistelo_ridira: the program the worker starts. It opens the window, starts the Qt Quick
// engine with the app from the "data" folder beside it and shows the window once the app
// is ready to draw its first frame. All behaviour lives in the app.
#include "dibujo.h"
#include "instancia.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuickStyle>
#include <QQuickWindow>
#ifdef Q_OS_WIN
#include "ventana_windows.h"
#endif

#include <cstdio>

namespace {

// Shows the window once the app reports that it can draw its first frame.
class Mostrador : public QObject
{
    Q_OBJECT

public:
    explicit Mostrador(QQuickWindow *ventana)
        : QObject(ventana)
        , ventana_(ventana)
        , listo_(ventana, QStringLiteral("listo"))
    {
        listo_.connectNotifySignal(this, SLOT(revisar()));
        revisar();
    }

public slots:
    void revisar()
    {
        if (!listo_.read().toBool() || ventana_->isVisible())
            return;
#ifdef Q_OS_WIN
        // Placed and sized, frame included, when the native window was created.
        ventana_->show();
        return;
#endif
        exterior_ = ventana_->size();
        ventana_->setFramePosition(QPoint(10, 10));
        ventana_->installEventFilter(this);
        ventana_->show();
    }

protected:
    // The window's size is its outer size, frame included. The frame is known only once the
    // window manager has framed the shown window; then the inside is shrunk by it, once.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == ventana_ && (evento->type() == QEvent::Expose || evento->type() == QEvent::Move)) {
            const QMargins marco = ventana_->frameMargins();
            if (!marco.isNull()) {
                ventana_->removeEventFilter(this);
                ventana_->resize(exterior_.shrunkBy(marco));
                ventana_->setFramePosition(QPoint(10, 10));
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QQuickWindow *ventana_;
    QQmlProperty listo_;
    QSize exterior_;
};

} // namespace

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    ventana_windows::prepararConsola();
    const ventana_windows::Com com;
#endif
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Asistelo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Asistelo"));
    // Wayland names the window by its desktop entry, so the desktop groups it under that entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(ASISTELO_ID));
#ifdef Q_OS_WIN
    QString version = ventana_windows::versionDelBloque();
    QGuiApplication::setApplicationVersion(version.isEmpty() ? QStringLiteral(ASISTELO_VERSION) : version);
#else
    QGuiApplication::setApplicationVersion(QStringLiteral(ASISTELO_VERSION));
#endif
    // A second start brings the running copy forward and ends.
    const std::unique_ptr<InstanciaUnica> instancia = InstanciaUnica::delUsuario();
    switch (instancia->tomar()) {
    case InstanciaUnica::Resultado::Primera:
        break;
    case InstanciaUnica::Resultado::Avisada:
        return 0;
    case InstanciaUnica::Resultado::SinRespuesta:
        std::fputs("Asistelo ya está abierto, pero no responde.\n", stderr);
        return 1;
    }
    QQuickStyle::setStyle(QStringLiteral("Material"));
    dibujo::elegir();

    QQmlApplicationEngine motor;
    motor.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    motor.loadData("import Asistelo\nRidiraApp {}\n");

    auto *ventana
        = motor.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(motor.rootObjects().constFirst());
    if (!ventana)
        return 1;
#ifdef Q_OS_WIN
    ventana_windows::prepararVentana(ventana);
#endif
    new Mostrador(ventana);
    QObject::connect(instancia.get(), &InstanciaUnica::mostrar, ventana, [ventana] {
        if (ventana->visibility() == QWindow::Minimized || !ventana->isVisible())
            ventana->showNormal();
        ventana->raise();
        ventana->requestActivate();
    });
    return QGuiApplication::exec();
}

#include "main.moc"
