#pragma once
// The main window's messages that the host answers itself. The UI engine gets every one of them.
#include "ppp.h"
#include "tema_barra.h"

#include <optional>

namespace win {

// Seen before the UI engine has its turn. A colourisation or app-mode change applies the title-bar
// theme again. A DPI change returns the rectangle Windows suggests, for the host to apply with
// `atenderCambioPpp` only once the engine has handled the message: resized before, the engine would
// take the new size at the former scale.
[[nodiscard]] std::optional<RECT> atenderMensaje(
    HWND ventana, UINT mensaje, WPARAM wParam, LPARAM lParam, const FijarAtributo &fijar = atributoDelEscritorio());

} // namespace win
