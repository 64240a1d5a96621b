#pragma once
// What the host does only on Windows, through the Qt-free layer in windows/: the console rule,
// COM, the version block, the window's placement in physical pixels and its title-bar theme.
#include <QString>

class QQuickWindow;

namespace ventana_windows {

// COM on this thread, apartment-threaded, for the life of the object.
class Com
{
public:
    Com();
    ~Com();
    Com(const Com &) = delete;
    Com &operator=(const Com &) = delete;

private:
    bool iniciado_;
};

// The console rule, before anything is written.
void prepararConsola();

// The program's version as its version block carries it ("name+build"); empty when unreadable.
QString versionDelBloque();

// Creates the native window, still hidden, at the origin and outer size scaled to the monitor
// nearest to the origin, applies the title-bar theme and keeps it, and the DPI, in step.
void prepararVentana(QQuickWindow *ventana);

} // namespace ventana_windows
