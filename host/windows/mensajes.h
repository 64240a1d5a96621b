#pragma once
// The main window's messages that the host answers itself, once the UI engine has had its turn.
#include "tema_barra.h"

namespace win {

// A DPI change moves the window to the suggested rectangle and is answered (true, result 0); a
// colourisation or app-mode change applies the title-bar theme again and goes on to the default
// handling (false), as does every other message.
bool atenderMensaje(
    HWND ventana, UINT mensaje, WPARAM wParam, LPARAM lParam, const FijarAtributo &fijar = atributoDelEscritorio());

} // namespace win
