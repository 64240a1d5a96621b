#include "ventana_windows.h"

#include "consola.h"
#include "mensajes.h"
#include "ppp.h"
#include "tema_barra.h"
#include "version_programa.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QQuickWindow>
#include <objbase.h>
#include <windows.h>

namespace ventana_windows {

namespace {

// Offers the main window's messages to the layer before Qt handles them: a colourisation or
// app-mode change applies the title-bar theme again. Qt still gets every message. On a DPI change it
// rescales first; the move to the suggested rectangle is queued behind its handling of the message.
class FiltroMensajes : public QAbstractNativeEventFilter
{
public:
    explicit FiltroMensajes(HWND ventana)
        : ventana_(ventana)
    { }

    bool nativeEventFilter(const QByteArray &tipo, void *mensaje, qintptr *) override
    {
        if (tipo != "windows_generic_MSG")
            return false;
        const auto *msg = static_cast<const MSG *>(mensaje);
        if (msg->hwnd != ventana_)
            return false;
        if (const auto sugerido = win::atenderMensaje(msg->hwnd, msg->message, msg->wParam, msg->lParam)) {
            QMetaObject::invokeMethod(
                qApp, [ventana = ventana_, rectangulo = *sugerido] { win::atenderCambioPpp(ventana, rectangulo); },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    HWND ventana_;
};

} // namespace

Com::Com()
    : iniciado_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
{ }

Com::~Com()
{
    if (iniciado_)
        CoUninitialize();
}

void prepararConsola()
{
    // Qt writes through the C streams, which the rule reopens: there is nothing more to resync.
    win::prepararConsola();
}

QString versionDelBloque()
{
    const auto version = win::versionDelPrograma();
    if (!version)
        return {};
    return QString::fromStdString(version->nombre + "+" + version->build);
}

void prepararVentana(QQuickWindow *ventana)
{
    ventana->create();
    const auto hwnd = reinterpret_cast<HWND>(ventana->winId());
    const win::Rectangulo r = win::rectanguloInicial();
    SetWindowPos(hwnd, nullptr, r.x, r.y, r.ancho, r.alto, SWP_NOZORDER | SWP_NOACTIVATE);
    win::aplicarTemaBarra(hwnd);
    static FiltroMensajes filtro(hwnd);
    qApp->installNativeEventFilter(&filtro);
}

} // namespace ventana_windows
