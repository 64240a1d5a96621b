#include "bandeja_windows.h"
#include "bandeja.h"
#include "icono_bandeja.h"
#include "notificaciones.h"

namespace {

class BandejaWindows : public Bandeja
{
public:
    explicit BandejaWindows(win::IconoBandeja &icono)
        : icono_(icono)
    { }

    void mostrar() override { icono_.mostrar(); }
    void ocultar() override { icono_.ocultar(); }
    [[nodiscard]] bool visible() const override { return icono_.visible(); }
    void fijarEstado(const QString &texto) override { icono_.fijarEstado(texto.toStdWString()); }

private:
    win::IconoBandeja &icono_;
};

// A balloon needs the icon up: with no icon (reminders off, or no area) the notice is dropped.
class NotificacionesWindows : public Notificaciones
{
public:
    explicit NotificacionesWindows(win::IconoBandeja &icono)
        : icono_(icono)
    { }

    void mostrar(const QString &titulo, const QString &texto) override
    {
        icono_.avisar(titulo.toStdWString(), texto.toStdWString());
    }

private:
    win::IconoBandeja &icono_;
};

// The shell's messages reach the icon's window through Qt's event loop, which dispatches every
// message of the thread; the actions then come as the signals.
struct AreaWindows
{
    win::IconoBandeja icono{{
        [this] { emit bandeja.abrir(); },
        [this] { emit bandeja.checar(); },
        [this] { emit bandeja.salir(); },
        // A balloon is a notification: it opens on the attendance tab, as one on Linux does.
        [this] { emit notificaciones.activada(); },
        [this] { emit bandeja.visibleChanged(); },
    }};
    BandejaWindows bandeja{icono};
    NotificacionesWindows notificaciones{icono};
};

AreaWindows &areaWindows()
{
    static AreaWindows area;
    return area;
}

} // namespace

Bandeja &bandejaWindows()
{
    return areaWindows().bandeja;
}

Notificaciones &notificacionesWindows()
{
    return areaWindows().notificaciones;
}
