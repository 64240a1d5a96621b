#include "mensajes.h"

#include "ppp.h"

namespace win {

bool atenderMensaje(HWND ventana, UINT mensaje, WPARAM, LPARAM lParam, const FijarAtributo &fijar)
{
    if (mensaje == WM_DPICHANGED && lParam) {
        atenderCambioPpp(ventana, *reinterpret_cast<const RECT *>(lParam));
        return true;
    }
    if (esCambioDeTema(mensaje, lParam))
        aplicarTemaBarra(ventana, fijar);
    return false;
}

} // namespace win
