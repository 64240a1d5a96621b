#include "tema_barra.h"

#include <cwchar>
#include <dwmapi.h>

namespace win {

BarraTitulo barraSegunRegistro()
{
    DWORD valor = 0;
    DWORD tamano = sizeof(valor);
    // Only a DWORD counts: a value of another type is as unreadable as a missing one.
    const LSTATUS leido
        = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
            L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &valor, &tamano);
    if (leido != ERROR_SUCCESS)
        return BarraTitulo::SinCambio;
    return valor == 0 ? BarraTitulo::Oscura : BarraTitulo::Clara;
}

FijarAtributo atributoDelEscritorio()
{
    return [](HWND ventana, DWORD atributo, const void *valor, DWORD tamano) {
        return DwmSetWindowAttribute(ventana, atributo, valor, tamano);
    };
}

BarraTitulo aplicarTemaBarra(HWND ventana, const FijarAtributo &fijar)
{
    const BarraTitulo barra = barraSegunRegistro();
    if (barra != BarraTitulo::SinCambio) {
        const BOOL oscura = barra == BarraTitulo::Oscura ? TRUE : FALSE;
        fijar(ventana, atributoModoOscuro, &oscura, sizeof(oscura));
    }
    return barra;
}

bool esCambioDeTema(UINT mensaje, LPARAM lParam)
{
    if (mensaje == WM_DWMCOLORIZATIONCOLORCHANGED)
        return true;
    // A change of the app mode is announced as a setting change of "ImmersiveColorSet".
    const auto *area = reinterpret_cast<const wchar_t *>(lParam);
    return mensaje == WM_SETTINGCHANGE && area && std::wcscmp(area, L"ImmersiveColorSet") == 0;
}

} // namespace win
