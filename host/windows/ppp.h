#pragma once
// Placement in logical pixels (96 per inch) turned into the physical pixels of a monitor, and the
// answer to a change of DPI when the window moves to another monitor.
#include <windows.h>

namespace win {

struct Rectangulo
{
    int x;
    int y;
    int ancho;
    int alto;
    friend bool operator==(const Rectangulo &, const Rectangulo &) = default;
};

// The main window: origin and outer size, in logical pixels.
inline constexpr Rectangulo ventanaLogica{10, 10, 520, 900};

// Each value multiplied by ppp / 96 and truncated.
[[nodiscard]] Rectangulo escalar(const Rectangulo &logico, unsigned ppp);

// The DPI of the monitor nearest to the point (physical coordinates); 96 when it cannot be read.
[[nodiscard]] unsigned pppDelMonitorCercano(POINT punto);

// The main window's rectangle on the monitor nearest to its origin.
[[nodiscard]] Rectangulo rectanguloInicial(const Rectangulo &logico = ventanaLogica);

// Moves and resizes the window to the rectangle Windows suggests with a DPI change, keeping its
// place in the z-order and without activating it; after the UI engine has handled the change.
bool atenderCambioPpp(HWND ventana, const RECT &sugerido);

} // namespace win
