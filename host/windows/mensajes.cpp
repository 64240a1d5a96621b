/*
 * Sorts a message: a DPI change returns a copy of its rectangle, a theme change is applied at
 * once.
 */
#include "mensajes.h"

namespace win {

std::optional<RECT> atenderMensaje(HWND ventana, UINT mensaje, WPARAM, LPARAM lParam, const FijarAtributo &fijar)
{
    if (mensaje == WM_DPICHANGED && lParam)
        return *reinterpret_cast<const RECT *>(lParam);
    if (esCambioDeTema(mensaje, lParam))
        aplicarTemaBarra(ventana, fijar);
    return std::nullopt;
}

} // namespace win
