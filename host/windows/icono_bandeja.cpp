#include "icono_bandeja.h"

#include <algorithm>
#include <windows.h>

#include <shellapi.h>

namespace win {

namespace {

constexpr wchar_t kClase[] = L"AsisteloBandeja";
constexpr wchar_t kNombre[] = L"Asistelo";
constexpr UINT kMensajeIcono = WM_APP + 1;
constexpr UINT kIdIcono = 1;
// The program's icon group (recursos.rc.in).
constexpr WORD kRecursoIcono = 101;

// Sent to every top-level window when the taskbar starts, Explorer's restart included.
UINT mensajeTaskbarCreated()
{
    static const UINT mensaje = RegisterWindowMessageW(L"TaskbarCreated");
    return mensaje;
}

HICON cargarIcono(int lado)
{
    auto *icono = static_cast<HICON>(LoadImageW(
        GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kRecursoIcono), IMAGE_ICON, lado, lado, LR_DEFAULTCOLOR));
    return icono ? icono : static_cast<HICON>(CopyIcon(LoadIconW(nullptr, IDI_APPLICATION)));
}

// The icon's identity for the shell: its window and its id.
NOTIFYICONDATAW datosDelIcono(void *ventana)
{
    NOTIFYICONDATAW datos{sizeof(datos)};
    datos.hWnd = static_cast<HWND>(ventana);
    datos.uID = kIdIcono;
    return datos;
}

template <std::size_t N> void copiar(wchar_t (&campo)[N], std::wstring_view texto)
{
    const std::wstring cortado = recortar(texto, N);
    cortado.copy(campo, N - 1);
    campo[cortado.size()] = L'\0';
}

} // namespace

struct VentanaBandeja
{
    static LRESULT CALLBACK procedimiento(HWND ventana, UINT mensaje, WPARAM wParam, LPARAM lParam)
    {
        if (mensaje == WM_NCCREATE) {
            const auto *creacion = reinterpret_cast<const CREATESTRUCTW *>(lParam);
            SetWindowLongPtrW(ventana, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creacion->lpCreateParams));
        } else if (auto *icono = reinterpret_cast<IconoBandeja *>(GetWindowLongPtrW(ventana, GWLP_USERDATA))) {
            if (icono->atender(mensaje, wParam, lParam))
                return 0;
        }
        return DefWindowProcW(ventana, mensaje, wParam, lParam);
    }
};

std::wstring recortar(std::wstring_view texto, std::size_t capacidad)
{
    if (capacidad == 0)
        return {};
    std::size_t largo = std::min(texto.size(), capacidad - 1);
    // A high surrogate left alone at the cut would be a broken character.
    if (largo < texto.size() && largo > 0 && texto[largo - 1] >= 0xD800 && texto[largo - 1] <= 0xDBFF)
        --largo;
    return std::wstring(texto.substr(0, largo));
}

void *crearMenuBandeja()
{
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(OpcionBandeja::Abrir), L"Abrir Asistelo");
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(OpcionBandeja::Checar), L"Checar");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(OpcionBandeja::Salir), L"Salir");
    // Bold, as the entry a click on the icon does.
    SetMenuDefaultItem(menu, static_cast<UINT>(OpcionBandeja::Abrir), FALSE);
    return menu;
}

IconoBandeja::IconoBandeja(AccionesBandeja acciones, LlamadaShell shell, MostrarMenu menu)
    : acciones_(std::move(acciones))
    , shell_(std::move(shell))
    , menu_(std::move(menu))
    , pista_(kNombre)
{
    if (!shell_)
        shell_ = [](unsigned long mensaje, const void *datos) {
            return Shell_NotifyIconW(mensaje, static_cast<NOTIFYICONDATAW *>(const_cast<void *>(datos))) != FALSE;
        };
    if (!menu_)
        menu_ = [this](void *menu, int x, int y) {
            // Without the foreground the menu would not close on a click elsewhere.
            SetForegroundWindow(static_cast<HWND>(ventana_));
            const UINT id = static_cast<UINT>(TrackPopupMenu(static_cast<HMENU>(menu),
                TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, x, y, 0, static_cast<HWND>(ventana_),
                nullptr));
            PostMessageW(static_cast<HWND>(ventana_), WM_NULL, 0, 0);
            return id;
        };
    const HINSTANCE instancia = GetModuleHandleW(nullptr);
    WNDCLASSEXW clase{sizeof(clase)};
    if (!GetClassInfoExW(instancia, kClase, &clase)) {
        clase.lpfnWndProc = &VentanaBandeja::procedimiento;
        clase.hInstance = instancia;
        clase.lpszClassName = kClase;
        RegisterClassExW(&clase);
    }
    // A hidden top-level window, never shown and without a taskbar button: a message-only
    // window would not get the taskbar's broadcast when Explorer restarts.
    ventana_
        = CreateWindowExW(WS_EX_TOOLWINDOW, kClase, kNombre, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instancia, this);
    icono_ = cargarIcono(GetSystemMetrics(SM_CXSMICON));
    iconoGrande_ = cargarIcono(GetSystemMetrics(SM_CXICON));
}

IconoBandeja::~IconoBandeja()
{
    // Its owner is going too: no word of the icon leaving.
    acciones_ = {};
    ocultar();
    if (ventana_) {
        SetWindowLongPtrW(static_cast<HWND>(ventana_), GWLP_USERDATA, 0);
        DestroyWindow(static_cast<HWND>(ventana_));
    }
    DestroyIcon(static_cast<HICON>(icono_));
    DestroyIcon(static_cast<HICON>(iconoGrande_));
}

void IconoBandeja::mostrar()
{
    if (pedido_)
        return;
    pedido_ = true;
    fijarVisible(agregar());
}

bool IconoBandeja::agregar()
{
    NOTIFYICONDATAW datos = datosDelIcono(ventana_);
    datos.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
    datos.uCallbackMessage = kMensajeIcono;
    datos.hIcon = static_cast<HICON>(icono_);
    copiar(datos.szTip, pista_);
    bool hecho = ventana_ && shell_(NIM_ADD, &datos);
    if (hecho) {
        // Version 4: NIN_SELECT for a click or Enter, WM_CONTEXTMENU with the point in wParam.
        datos.uVersion = NOTIFYICON_VERSION_4;
        hecho = shell_(NIM_SETVERSION, &datos);
        if (!hecho)
            shell_(NIM_DELETE, &datos);
    }
    return hecho;
}

void IconoBandeja::ocultar()
{
    if (!pedido_)
        return;
    pedido_ = false;
    if (visible_) {
        NOTIFYICONDATAW datos = datosDelIcono(ventana_);
        shell_(NIM_DELETE, &datos);
    }
    fijarVisible(false);
}

void IconoBandeja::fijarVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    if (acciones_.visibleCambio)
        acciones_.visibleCambio();
}

void IconoBandeja::fijarEstado(const std::wstring &estado)
{
    std::wstring pista = estado.empty() ? std::wstring(kNombre) : std::wstring(kNombre) + L'\n' + estado;
    if (pista == pista_)
        return;
    pista_ = std::move(pista);
    if (!visible_)
        return;
    NOTIFYICONDATAW datos = datosDelIcono(ventana_);
    datos.uFlags = NIF_TIP | NIF_SHOWTIP;
    copiar(datos.szTip, pista_);
    shell_(NIM_MODIFY, &datos);
}

bool IconoBandeja::avisar(const std::wstring &titulo, const std::wstring &texto)
{
    if (!visible_)
        return false;
    NOTIFYICONDATAW datos = datosDelIcono(ventana_);
    datos.uFlags = NIF_INFO;
    copiar(datos.szInfoTitle, titulo);
    // An empty text would take the balloon down instead of showing it.
    copiar(datos.szInfo, texto.empty() ? titulo : texto);
    datos.dwInfoFlags = NIIF_USER | NIIF_LARGE_ICON;
    datos.hBalloonIcon = static_cast<HICON>(iconoGrande_);
    return shell_(NIM_MODIFY, &datos);
}

bool IconoBandeja::atender(unsigned mensaje, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (mensaje == mensajeTaskbarCreated()) {
        // The icon went with the former taskbar; one still there (some shells send the message
        // on other changes too) would make adding it fail, so it goes first.
        if (pedido_) {
            NOTIFYICONDATAW datos = datosDelIcono(ventana_);
            shell_(NIM_DELETE, &datos);
            fijarVisible(agregar());
        }
        return true;
    }
    if (mensaje != kMensajeIcono || HIWORD(lParam) != kIdIcono)
        return false;
    switch (LOWORD(lParam)) {
    case NIN_SELECT:
    case NIN_KEYSELECT:
        if (acciones_.abrir)
            acciones_.abrir();
        break;
    case NIN_BALLOONUSERCLICK:
        if (acciones_.avisoActivado)
            acciones_.avisoActivado();
        break;
    case WM_CONTEXTMENU: {
        // The point where the menu belongs, in screen coordinates.
        const int x = static_cast<short>(LOWORD(wParam));
        const int y = static_cast<short>(HIWORD(wParam));
        HMENU menu = static_cast<HMENU>(crearMenuBandeja());
        const unsigned id = menu_(menu, x, y);
        DestroyMenu(menu);
        elegir(id);
        break;
    }
    default:
        // WM_LBUTTONUP and the like come along with NIN_SELECT: acting on both would open twice.
        break;
    }
    return true;
}

void IconoBandeja::elegir(unsigned id)
{
    const std::function<void()> *accion = nullptr;
    switch (static_cast<OpcionBandeja>(id)) {
    case OpcionBandeja::Abrir:
        accion = &acciones_.abrir;
        break;
    case OpcionBandeja::Checar:
        accion = &acciones_.checar;
        break;
    case OpcionBandeja::Salir:
        accion = &acciones_.salir;
        break;
    }
    if (accion && *accion)
        (*accion)();
}

} // namespace win
