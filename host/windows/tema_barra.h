#pragma once
// The title bar follows the Windows app mode (light or dark), whatever theme the app itself shows.
#include <functional>
#include <windows.h>

namespace win {

enum class BarraTitulo {
    SinCambio, // the setting could not be read: the system's default stays
    Oscura,
    Clara,
};

// The bar the current user's "AppsUseLightTheme" asks for: 0 dark, any other DWORD light.
[[nodiscard]] BarraTitulo barraSegunRegistro();

// The desktop window manager's attribute call (window, attribute, value, size); tests record it.
using FijarAtributo = std::function<HRESULT(HWND, DWORD, const void *, DWORD)>;
[[nodiscard]] FijarAtributo atributoDelEscritorio();

// The immersive dark mode attribute.
inline constexpr DWORD atributoModoOscuro = 20;

// Reads the setting and sets the window's dark mode attribute to match; returns what it applied.
BarraTitulo aplicarTemaBarra(HWND ventana, const FijarAtributo &fijar = atributoDelEscritorio());

// Whether the message tells that the colourisation or the app mode may have changed.
[[nodiscard]] bool esCambioDeTema(UINT mensaje, LPARAM lParam);

} // namespace win
