/*
 * Scales the logical rectangle by the DPI of the monitor nearest to its origin for the first
 * placement; a later DPI change uses the suggested rectangle as it comes.
 */
#include "ppp.h"

#include <shellscalingapi.h>

namespace win {

namespace {
constexpr long long pppLogicos = 96;

// At 144 ppp a width of 520 becomes 520 * 144 / 96 = 780. The product is taken in long long so
// that it cannot overflow an int.
int escalarValor(int valor, unsigned ppp)
{
    // Integer division truncates toward zero, as the conversion of the scaled value does.
    return static_cast<int>(valor * static_cast<long long>(ppp) / pppLogicos);
}
} // namespace

Rectangulo escalar(const Rectangulo &logico, unsigned ppp)
{
    return {escalarValor(logico.x, ppp), escalarValor(logico.y, ppp), escalarValor(logico.ancho, ppp),
        escalarValor(logico.alto, ppp)};
}

unsigned pppDelMonitorCercano(POINT punto)
{
    UINT x = 0;
    UINT y = 0;
    HMONITOR monitor = MonitorFromPoint(punto, MONITOR_DEFAULTTONEAREST);
    // With 96 as the fallback, escalar leaves the logical values unchanged.
    if (!monitor || FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y)) || x == 0)
        return pppLogicos;
    return x;
}

Rectangulo rectanguloInicial(const Rectangulo &logico)
{
    return escalar(logico, pppDelMonitorCercano({logico.x, logico.y}));
}

bool atenderCambioPpp(HWND ventana, const RECT &sugerido)
{
    return SetWindowPos(ventana, nullptr, sugerido.left, sugerido.top, sugerido.right - sugerido.left,
               sugerido.bottom - sugerido.top, SWP_NOZORDER | SWP_NOACTIVATE)
        != 0;
}

} // namespace win
