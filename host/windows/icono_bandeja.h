#pragma once
// The program's icon in the taskbar's notification area, with its tooltip, its menu ("Abrir Asistelo",
// "Checar", "Salir") and its balloons (the notifications). Plain wide strings and callbacks, and no
// <windows.h> here: the Qt host's sources include this header on every platform.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace win {

// What the worker did with the icon. Each may be empty.
struct AccionesBandeja
{
    std::function<void()> abrir; // the icon clicked or chosen with Enter, or "Abrir Asistelo"
    std::function<void()> checar;
    std::function<void()> salir;
    std::function<void()> avisoActivado; // a balloon clicked
    std::function<void()> visibleCambio; // the area took the icon up or lost it
};

// The menu's entries, as their command ids.
enum class OpcionBandeja : unsigned {
    Abrir = 1,
    Checar = 2,
    Salir = 3,
};

// The sizes, with the closing null, of the shell's text fields.
inline constexpr std::size_t kCapacidadPista = 128;
inline constexpr std::size_t kCapacidadTituloAviso = 64;
inline constexpr std::size_t kCapacidadAviso = 256;

// The text cut to fit a field of that capacity (closing null included), never between the two
// halves of a surrogate pair.
[[nodiscard]] std::wstring recortar(std::wstring_view texto, std::size_t capacidad);

// A menu with the three entries, "Abrir Asistelo" the default; the caller destroys it (an HMENU).
[[nodiscard]] void *crearMenuBandeja();

class IconoBandeja
{
public:
    // Shell_NotifyIconW's call (message, NOTIFYICONDATAW); tests record it instead.
    using LlamadaShell = std::function<bool(unsigned long mensaje, const void *datos)>;
    // Shows the menu (an HMENU) at a screen point and returns the chosen command id, 0 for none.
    // TrackPopupMenu by default; it waits for the worker, so tests answer in its place.
    using MostrarMenu = std::function<unsigned(void *menu, int x, int y)>;

    explicit IconoBandeja(AccionesBandeja acciones, LlamadaShell shell = {}, MostrarMenu menu = {});
    ~IconoBandeja();
    IconoBandeja(const IconoBandeja &) = delete;
    IconoBandeja &operator=(const IconoBandeja &) = delete;

    // Puts the icon up, now or when the taskbar (re)appears; ocultar takes it down.
    void mostrar();
    void ocultar();
    // The area shows the icon.
    [[nodiscard]] bool visible() const { return visible_; }
    // The tooltip: the program's name and, under it, this line.
    void fijarEstado(const std::wstring &estado);
    // A balloon from the icon; false when no icon shows or the shell refused it.
    bool avisar(const std::wstring &titulo, const std::wstring &texto);

    // The hidden window the shell sends the icon's messages to (an HWND).
    [[nodiscard]] void *ventana() const { return ventana_; }

private:
    friend struct VentanaBandeja;
    bool atender(unsigned mensaje, std::uintptr_t wParam, std::intptr_t lParam);
    bool agregar();
    void fijarVisible(bool visible);
    void elegir(unsigned id);

    AccionesBandeja acciones_;
    LlamadaShell shell_;
    MostrarMenu menu_;
    void *ventana_ = nullptr;
    void *icono_ = nullptr;
    void *iconoGrande_ = nullptr;
    std::wstring pista_;
    bool pedido_ = false;
    bool visible_ = false;
};

} // namespace win
