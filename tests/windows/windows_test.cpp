// The host's Windows layer against the real Win32 API (wine's, in the cross build). Prints only
// failures and a closing count; the exit code is the number of failures.
//   windows_test PROBE                       everything that needs no console of its own
//   windows_test PROBE consola-padre [REPORT]  started from a console: the probe joins it (report to REPORT)
#include "consola.h"
#include "icono_bandeja.h"
#include "inicio_sesion.h"
#include "lineas_sonda.h"
#include "mensajes.h"
#include "ppp.h"
#include "tema_barra.h"
#include "version_programa.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <shellapi.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// Where failures and the closing count are written. main swaps it for the report file before any
// check runs, so that with a report the results stay out of the console whose text consolaDelPadre
// reads back.
std::FILE *informe = stdout;
int revisadas = 0;
int fallos = 0;

// Counts the check and reports it if it failed, but does not stop the test: a caller whose next
// steps depend on the condition must test it again itself, as cambioDePpp does with its windows.
// The message is built on success too, so what it reads must be valid in both outcomes.
void revisar(bool condicion, const std::string &que)
{
    ++revisadas;
    if (!condicion) {
        ++fallos;
        std::fprintf(informe, "FALLA %s\n", que.c_str());
    }
}

std::string texto(const win::Rectangulo &r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.ancho) + "x"
        + std::to_string(r.alto);
}

// The probe's path, set by main from the first argument before any test starts; correrSonda puts
// it in quotes, so it is kept here without them.
std::wstring sonda;

// GetTempPathW returns the folder with its closing backslash, so the name is appended directly.
// The callers delete the file once it has been read.
std::wstring archivoTemporal(const wchar_t *nombre)
{
    wchar_t carpeta[MAX_PATH];
    GetTempPathW(MAX_PATH, carpeta);
    return std::wstring(carpeta) + nombre;
}

// Widens one char at a time, with no code page involved. That holds for ASCII text, which the
// probe's lines are; an accented letter would not survive it.
std::wstring ancho(const char *texto)
{
    return {texto, texto + std::strlen(texto)};
}

// Runs the probe with these arguments; its exit code, or -1. With `estandar`, its standard output
// and error are written to that file (wine would otherwise hand down the parent's console, which
// Windows does not give a window-subsystem program).
int correrSonda(const std::wstring &argumentos, DWORD banderas = 0, const std::wstring &estandar = {})
{
    // The line is kept in a string of its own because CreateProcessW may write into the buffer it
    // is given, so a literal or a const pointer would not do.
    std::wstring linea = L"\"" + sonda + L"\" " + argumentos;
    STARTUPINFOW inicio{sizeof(inicio)};
    HANDLE destino = nullptr;
    if (!estandar.empty()) {
        // The handle must be marked inheritable here and inheritance switched on in CreateProcessW
        // below; with either one missing, the probe would receive a handle number that means
        // nothing in its process.
        SECURITY_ATTRIBUTES heredable{sizeof(heredable), nullptr, TRUE};
        destino = CreateFileW(
            estandar.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &heredable, CREATE_ALWAYS, 0, nullptr);
        inicio.dwFlags = STARTF_USESTDHANDLES;
        inicio.hStdOutput = inicio.hStdError = destino;
    }
    PROCESS_INFORMATION proceso{};
    // Handles are inherited just when there is an output file. Without one, the probe gets none of
    // this program's handles.
    const bool creado = CreateProcessW(
        nullptr, linea.data(), nullptr, nullptr, destino != nullptr, banderas, nullptr, nullptr, &inicio, &proceso);
    // The child has its own copy by now, so this one is closed before the result is looked at;
    // that way it is released whether or not the process started.
    if (destino)
        CloseHandle(destino);
    if (!creado)
        return -1;
    // The wait is bounded so that a hung probe cannot hang the test. After a minute the code read
    // is 259, STILL_ACTIVE, and not one the probe returned. The relay mode waits 30 seconds for
    // its own child, well inside this limit.
    WaitForSingleObject(proceso.hProcess, 60000);
    DWORD codigo = 0;
    GetExitCodeProcess(proceso.hProcess, &codigo);
    CloseHandle(proceso.hThread);
    CloseHandle(proceso.hProcess);
    return static_cast<int>(codigo);
}

// ---- DPI placement

void escalado()
{
    struct Caso
    {
        unsigned ppp;
        win::Rectangulo logico;
        win::Rectangulo esperado;
    };
    // The 96 row is the identity, so it also pins the logical window at 10,10 520x900. At 120 the
    // factor is 120 / 96 = 1.25: 10 gives 12.5 and so 12, and 900 gives 1125. In the last row -3
    // gives -3.75 and so -3, where rounding down would give -4.
    const Caso casos[] = {
        {96, win::ventanaLogica, {10, 10, 520, 900}}, {120, win::ventanaLogica, {12, 12, 650, 1125}}, // 12.5 truncated
        {144, win::ventanaLogica, {15, 15, 780, 1350}}, {192, win::ventanaLogica, {20, 20, 1040, 1800}},
        {168, {3, 5, 7, 9}, {5, 8, 12, 15}}, // 5.25, 8.75, 12.25, 15.75: truncated, not rounded
        {120, {-10, -3, 520, 900}, {-12, -3, 650, 1125}}, // left of the main monitor: toward zero
    };
    for (const Caso &c : casos) {
        const auto r = win::escalar(c.logico, c.ppp);
        revisar(r == c.esperado,
            "escalar " + texto(c.logico) + " a " + std::to_string(c.ppp) + " ppp da " + texto(r) + ", se esperaba "
                + texto(c.esperado));
    }
}

// The monitor's DPI as Windows reports it to a new process: the prefix's 96, then the user's 144.
void pppDelMonitor()
{
    // These two checks run in this process before the registry is touched, and they need a user
    // with the default 96 DPI.
    revisar(win::pppDelMonitorCercano({10, 10}) == 96, "el monitor del prefijo tiene 96 ppp");
    revisar(win::rectanguloInicial() == win::Rectangulo{10, 10, 520, 900}, "a 96 ppp la ventana es 520x900 en 10,10");

    HKEY escritorio = nullptr;
    RegCreateKeyExW(
        HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &escritorio, nullptr);
    DWORD anterior = 0;
    DWORD tamano = sizeof(anterior);
    // Remembers whether the value was there at all, because restoring an absent value means
    // deleting it, not writing zero.
    const bool habia
        = RegQueryValueExW(escritorio, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE *>(&anterior), &tamano)
        == ERROR_SUCCESS;
    const DWORD ppp = 144;
    RegSetValueExW(escritorio, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&ppp), sizeof(ppp));

    const std::wstring archivo = archivoTemporal(L"asistelo_ppp.txt");
    // The probe is a new process, so it reads the 144 just written; this process has already been
    // given its DPI and would not show the change.
    const int codigo = correrSonda(L"ppp \"" + archivo + L"\"");
    int x = 0, y = 0, ancho = 0, alto = 0;
    if (std::FILE *f = _wfopen(archivo.c_str(), L"r")) {
        // Anything short of four numbers becomes an empty rectangle, so a half-written file cannot
        // match by chance. A file that was never created leaves the same zeros.
        if (std::fscanf(f, "%d %d %d %d", &x, &y, &ancho, &alto) != 4)
            x = y = ancho = alto = 0;
        std::fclose(f);
    }
    DeleteFileW(archivo.c_str());
    const win::Rectangulo r{x, y, ancho, alto};
    // The factor is 144 / 96 = 1.5, so 10 becomes 15, 520 becomes 780 and 900 becomes 1350. The
    // exit code is checked too, since the probe returns 1 when it cannot open the file.
    revisar(codigo == 0 && r == win::Rectangulo{15, 15, 780, 1350},
        "a 144 ppp el programa crea la ventana en 15,15 780x1350, no en " + texto(r));

    // Reached even when the check above fails, because revisar does not leave the function; the
    // user's setting is put back in both cases.
    if (habia)
        RegSetValueExW(
            escritorio, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&anterior), sizeof(anterior));
    else
        RegDeleteValueW(escritorio, L"LogPixels");
    RegCloseKey(escritorio);
}

// The attribute calls recorded so far, in order, shared by every recorder that registrarAtributo
// returns. A test clears it before the action whose calls it wants to count.
std::vector<std::pair<DWORD, BOOL>> atributosFijados;

// Takes the place of the desktop window manager's call and reports success. A value whose size is
// not that of a BOOL is noted as -1, which equals neither TRUE nor FALSE, so a call with the wrong
// size fails the comparison.
win::FijarAtributo registrarAtributo()
{
    return [](HWND, DWORD atributo, const void *valor, DWORD tamano) {
        atributosFijados.emplace_back(atributo, tamano == sizeof(BOOL) ? *static_cast<const BOOL *>(valor) : -1);
        return S_OK;
    };
}

// Stands for Qt: it scales by the DPI that the last DPI message told it, and notes the window's
// rectangle when that message came and each client size it was given, with its DPI then.
struct Motor
{
    HWND ventana = nullptr;
    unsigned ppp = 96;
    std::optional<RECT> rectanguloAlCambiar;
    std::vector<std::pair<unsigned, SIZE>> tamanos;

    // Messages of other windows are ignored, so with two windows open just the one under test is
    // recorded. While ventana is null nothing is recorded.
    void atender(HWND de, UINT mensaje, WPARAM wParam, LPARAM lParam)
    {
        if (de != ventana)
            return;
        if (mensaje == WM_DPICHANGED) {
            // The high word carries the vertical DPI and the low word the horizontal one. The new
            // scale is stored before any later WM_SIZE, so each size is noted with the scale in
            // force when it arrived.
            ppp = HIWORD(wParam);
            RECT r{};
            GetWindowRect(de, &r);
            // The rectangle is taken at this moment, not at the end, because the test has to know
            // whether the window had already been resized when the message came.
            rectanguloAlCambiar = r;
        } else if (mensaje == WM_SIZE) {
            tamanos.push_back({ppp, {LOWORD(lParam), HIWORD(lParam)}});
        }
    }
} motor;

// As the host has it: the layer sees the message first, then Qt, then comes what follows Qt's turn.
LRESULT CALLBACK procedimiento(HWND ventana, UINT mensaje, WPARAM wParam, LPARAM lParam)
{
    // The recorder is passed on every message, so theme calls set off by a setting change also end
    // up in atributosFijados. The result is kept and acted on after the engine's turn: resizing
    // first would send WM_SIZE while the engine still held the old scale.
    const auto sugerido = win::atenderMensaje(ventana, mensaje, wParam, lParam, registrarAtributo());
    motor.atender(ventana, mensaje, wParam, lParam);
    if (sugerido)
        win::atenderCambioPpp(ventana, *sugerido);
    return DefWindowProcW(ventana, mensaje, wParam, lParam);
}

// Returns a visible window, or null when the class or the window cannot be made. The caller
// destroys it.
HWND crearVentana(const wchar_t *titulo)
{
    // Registered once, on the first call, and the result kept: registering the same class name
    // again would fail, and the tests create several windows.
    static const bool registrada = [] {
        WNDCLASSW clase{};
        clase.lpfnWndProc = procedimiento;
        clase.hInstance = GetModuleHandleW(nullptr);
        clase.lpszClassName = L"AsisteloPrueba";
        return RegisterClassW(&clase) != 0;
    }();
    if (!registrada)
        return nullptr;
    HWND ventana = CreateWindowExW(0, L"AsisteloPrueba", titulo, WS_OVERLAPPEDWINDOW, 10, 10, 520, 900, nullptr,
        nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(ventana, SW_SHOWNORMAL);
    return ventana;
}

// Converts edges to position and size, so {15, 15, 534, 765} reads as 15,15 519x750.
std::string texto(const RECT &r)
{
    return texto(win::Rectangulo{r.left, r.top, r.right - r.left, r.bottom - r.top});
}

// Moving from a monitor at 96 DPI to one at 144: Qt rescales before the window is resized, so every
// size it is told is at the new scale, and the window ends at the suggested rectangle; it stays where
// it was in the z-order and does not take the activation from the window in front.
void cambioDePpp()
{
    // Created in this order so that the second window ends in front and active; the checks on
    // z-order and activation need one window behind and another in front of it.
    HWND detras = crearVentana(L"detras");
    HWND delante = crearVentana(L"delante");
    revisar(detras && delante, "se crean dos ventanas (error " + std::to_string(GetLastError()) + ")");
    if (!detras || !delante)
        return;
    // Sizes that fit on wine's screen of 1024 by 768 at both scales.
    SetWindowPos(detras, nullptr, 10, 10, 346, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    SetActiveWindow(delante);
    revisar(GetWindow(delante, GW_HWNDNEXT) == detras, "la segunda ventana queda delante de la primera");
    const HWND activa = GetActiveWindow();
    RECT antes{};
    GetWindowRect(detras, &antes);

    // Recording starts here, after the window was created and resized, so those earlier sizes do
    // not count. The scale starts again at 96: a WM_SIZE that arrives before the DPI message is
    // noted with 96 and fails the check below.
    motor = {detras};
    // One and a half times the 346x500 given above: 519x750. With the corner at 15 the bottom edge
    // is 765, still inside the 768 rows of the screen.
    RECT sugerido{15, 15, 15 + 519, 15 + 750};
    // SendMessageW returns after the window procedure has finished, so the resize and its WM_SIZE
    // are complete when the rectangles are read below.
    const LRESULT resultado
        = SendMessageW(detras, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&sugerido));
    RECT ahora{};
    GetWindowRect(detras, &ahora);
    RECT cliente{};
    GetClientRect(detras, &cliente);
    revisar(motor.rectanguloAlCambiar && EqualRect(&*motor.rectanguloAlCambiar, &antes),
        "Qt recibe el cambio de ppp antes de que la ventana cambie de tamaño ("
            + (motor.rectanguloAlCambiar ? texto(*motor.rectanguloAlCambiar) : std::string("no lo recibe")) + ")");
    const bool aEscalaNueva
        = std::all_of(motor.tamanos.begin(), motor.tamanos.end(), [](const auto &t) { return t.first == 144; });
    // The list must be non-empty as well, since all_of is true for an empty one and a window that
    // was never resized would pass.
    revisar(!motor.tamanos.empty() && aEscalaNueva, "Qt no ve tamaño alguno a la escala anterior");
    // GetClientRect starts at 0,0, so its right and bottom edges are the client width and height
    // that WM_SIZE carries.
    revisar(!motor.tamanos.empty() && motor.tamanos.back().second.cx == cliente.right
            && motor.tamanos.back().second.cy == cliente.bottom,
        "el último tamaño que Qt ve es el del área cliente final");
    revisar(resultado == 0 && EqualRect(&ahora, &sugerido),
        "con el cambio de ppp la ventana toma el rectángulo sugerido (" + texto(ahora) + ")");
    revisar(GetWindow(delante, GW_HWNDNEXT) == detras, "el cambio de ppp no cambia el orden de las ventanas");
    revisar(GetActiveWindow() == activa, "el cambio de ppp no activa la ventana");
    // Detaches the recorder before the windows go, so neither their destruction nor the windows of
    // later tests are recorded.
    motor = {};
    DestroyWindow(delante);
    DestroyWindow(detras);
}

// ---- Title-bar theme

constexpr wchar_t clavePersonalizar[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// The user's setting as it was, raw, to put back after the test (on a real machine it is the user's).
struct ValorGuardado
{
    // Tells an absent value from one that holds zero bytes; temaBarra uses it to choose between
    // writing back and deleting.
    bool existia = false;
    DWORD tipo = 0;
    std::vector<BYTE> datos;
};

// Reads in two steps: the first call has no buffer and gives the size, the second fills the
// buffer. Any registry type is accepted, so a value of an unexpected type comes back as it was.
// existia becomes true when the second read works too.
ValorGuardado guardarAjuste()
{
    ValorGuardado g;
    DWORD tamano = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, clavePersonalizar, L"AppsUseLightTheme", RRF_RT_ANY, &g.tipo, nullptr, &tamano)
        == ERROR_SUCCESS) {
        g.datos.resize(tamano);
        g.existia = RegGetValueW(HKEY_CURRENT_USER, clavePersonalizar, L"AppsUseLightTheme", RRF_RT_ANY, &g.tipo,
                        g.datos.data(), &tamano)
            == ERROR_SUCCESS;
    }
    return g;
}

// Without a value it deletes the setting. Otherwise it writes the bytes under the given type
// unchecked, which lets the test store a setting of the wrong type.
void fijarAjuste(std::optional<std::pair<DWORD, std::vector<BYTE>>> valor)
{
    if (!valor) {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, clavePersonalizar, L"AppsUseLightTheme");
        return;
    }
    RegSetKeyValueW(HKEY_CURRENT_USER, clavePersonalizar, L"AppsUseLightTheme", valor->first, valor->second.data(),
        static_cast<DWORD>(valor->second.size()));
}

// Gives the number in the form that fijarAjuste takes: its type together with a copy of its four
// bytes.
std::pair<DWORD, std::vector<BYTE>> dword(DWORD v)
{
    const auto *b = reinterpret_cast<const BYTE *>(&v);
    return {REG_DWORD, {b, b + sizeof(v)}};
}

// The user's own setting is read first and written back last, and no check in between returns
// early. Each step writes the setting before it asks the layer to apply it, because the layer
// reads the registry at that moment.
void temaBarra()
{
    const ValorGuardado original = guardarAjuste();
    HWND ventana = crearVentana(L"tema");
    struct Caso
    {
        const char *que;
        std::optional<std::pair<DWORD, std::vector<BYTE>>> valor;
        win::BarraTitulo esperada;
    };
    // With its closing null this text takes four bytes, the same as a DWORD, so the size alone
    // does not give it away: the type has to be checked for the case to be left unchanged.
    const wchar_t cero[] = L"0";
    const auto *bytesCero = reinterpret_cast<const BYTE *>(cero);
    const Caso casos[] = {
        {"modo oscuro (0)", dword(0), win::BarraTitulo::Oscura},
        {"modo claro (1)", dword(1), win::BarraTitulo::Clara},
        {"otro valor (2)", dword(2), win::BarraTitulo::Clara},
        {"valor ausente", std::nullopt, win::BarraTitulo::SinCambio},
        {"texto \"0\"", std::pair{DWORD(REG_SZ), std::vector<BYTE>(bytesCero, bytesCero + sizeof(cero))},
            win::BarraTitulo::SinCambio},
        {"QWORD 0", std::pair{DWORD(REG_QWORD), std::vector<BYTE>(8, 0)}, win::BarraTitulo::SinCambio},
    };
    for (const Caso &c : casos) {
        fijarAjuste(c.valor);
        atributosFijados.clear();
        const auto barra = win::aplicarTemaBarra(ventana, registrarAtributo());
        revisar(barra == c.esperada, std::string("tema de la barra con ") + c.que);
        // When the setting cannot be used, the layer must make no call at all, rather than one
        // that forces the light bar. The other cases need exactly one call, and the sense is
        // inverted: setting 0 means dark, so the attribute is TRUE.
        if (c.esperada == win::BarraTitulo::SinCambio)
            revisar(atributosFijados.empty(), std::string("sin ajuste legible nada se cambia: ") + c.que);
        else
            revisar(atributosFijados.size() == 1 && atributosFijados[0].first == 20
                    && atributosFijados[0].second == (c.esperada == win::BarraTitulo::Oscura ? TRUE : FALSE),
                std::string("el atributo 20 del modo oscuro sigue al ajuste: ") + c.que);
    }

    // The setting changes while the window is open: the colourisation and app-mode messages apply
    // it again; other setting changes do not.
    fijarAjuste(dword(1));
    // The text Windows sends along with WM_SETTINGCHANGE when the colours or the app mode change.
    // The layer must compare the text, not the pointer.
    const wchar_t *modo = L"ImmersiveColorSet";
    const wchar_t *otro = L"Environment";
    atributosFijados.clear();
    SendMessageW(ventana, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(otro));
    // The text pointer may be null, as it is here, so the layer has to test it before reading.
    SendMessageW(ventana, WM_SETTINGCHANGE, 0, 0);
    revisar(atributosFijados.empty(), "otros cambios de ajustes no tocan la barra");
    fijarAjuste(dword(0));
    SendMessageW(ventana, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(modo));
    fijarAjuste(dword(1));
    SendMessageW(ventana, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    // The whole list is compared, which checks both the order and that each message caused a
    // single call: dark after the setting message, light after the colourisation one.
    revisar(atributosFijados == std::vector<std::pair<DWORD, BOOL>>{{20, TRUE}, {20, FALSE}},
        "al cambiar el modo de Windows la barra pasa a oscura y vuelve a clara");

    // The real call of the desktop window manager takes the attribute without harm.
    fijarAjuste(dword(0));
    revisar(win::aplicarTemaBarra(ventana) == win::BarraTitulo::Oscura, "el tema se aplica con la llamada real");
    DestroyWindow(ventana);

    if (original.existia)
        fijarAjuste(std::pair{original.tipo, original.datos});
    else
        fijarAjuste(std::nullopt);
}

// ---- Version block and resources

void version()
{
    struct Caso
    {
        const char *completa;
        win::VersionApp esperada;
    };
    // The split is at the first plus sign, so "1.0+5+6" gives "1.0" and "5+6". Without a plus the
    // build is empty, and an empty text gives two empty parts.
    const Caso casos[] = {
        {"1.1.1+12", {"1.1.1", "12"}},
        {"2.0.0", {"2.0.0", ""}},
        {"1.0+5+6", {"1.0", "5+6"}},
        {"", {"", ""}},
    };
    for (const Caso &c : casos)
        revisar(win::dividirVersion(c.completa) == c.esperada, std::string("dividir la versión ") + c.completa);

    const auto propia = win::versionDelPrograma();
    const auto esperada = win::dividirVersion(ASISTELO_VERSION);
    // The literals repeat the current version on purpose, as a check independent of
    // dividirVersion; they have to change together with ASISTELO_VERSION.
    revisar(propia && *propia == esperada && esperada.nombre == "1.1.1" && esperada.build == "12",
        "el programa lee su versión de su bloque: " + (propia ? propia->nombre + "+" + propia->build : "nada"));

    const std::wstring ruta = win::rutaDelPrograma();
    const std::wstring version = std::wstring(ASISTELO_VERSION, ASISTELO_VERSION + std::strlen(ASISTELO_VERSION));
    // Read from this test's own executable, so its version resource must carry the same fields as
    // the program's. Both version fields hold the full text, with the plus sign and the build.
    const std::pair<const wchar_t *, std::wstring> campos[] = {
        {L"ProductName", L"Asistelo"},
        {L"FileDescription", L"Asistelo para Windows"},
        {L"CompanyName", L"Asistelo"},
        {L"InternalName", L"asistelo_ridira"},
        {L"OriginalFilename", L"asistelo_ridira.exe"},
        {L"FileVersion", version},
        {L"ProductVersion", version},
    };
    for (const auto &[campo, valor] : campos) {
        const auto leido = win::campoVersion(ruta, campo);
        revisar(leido && *leido == valor,
            "campo " + win::utf8(campo)
                + " del bloque de versión: " + (leido ? win::utf8(*leido) : std::string("ausente")));
    }
    revisar(!win::campoVersion(ruta, L"Comments"), "un campo que el bloque no tiene no se lee");
    revisar(!win::campoVersion(L"C:\\no\\existe.exe", L"ProductVersion"), "un archivo que no existe no tiene versión");
}

// Copies a resource of this executable, or returns an empty string if it is missing. The length is
// given explicitly because the data is binary and may contain zeros. LockResource needs no
// matching release.
std::string recurso(LPCWSTR nombre, LPCWSTR tipo)
{
    HRSRC hallado = FindResourceW(nullptr, nombre, tipo);
    HGLOBAL cargado = hallado ? LoadResource(nullptr, hallado) : nullptr;
    if (!cargado)
        return {};
    return {static_cast<const char *>(LockResource(cargado)), SizeofResource(nullptr, hallado)};
}

// An icon group of the program: each size as its entry tells it, with the image itself.
struct Icono
{
    int lado;
    WORD bits;
    std::string imagen;
    // Compares the image bytes as well, so two groups are equal when their contents are, even if
    // their entries refer to different image ids.
    friend bool operator==(const Icono &, const Icono &) = default;
};

// Empty when the program has no such group, or not a whole one.
std::vector<Icono> grupoDeIconos(LPCWSTR nombre)
{
#pragma pack(push, 2)
    // Laid out as in the resource, 14 bytes per entry. The packing above is needed: with default
    // alignment the DWORD would round the size up to 16, and the second and later entries would be
    // read from the wrong place.
    struct Entrada
    {
        BYTE ancho, alto, colores, reservado;
        WORD planos, bits;
        DWORD bytes;
        WORD id;
    };
    struct Grupo
    {
        WORD reservado, tipo, cuantas;
    };
#pragma pack(pop)
    // Type 14 is the icon group, which holds just the directory; each image is a separate resource
    // of type 3, looked up below by the entry's id.
    const std::string grupo = recurso(nombre, MAKEINTRESOURCEW(14));
    const auto *cabecera = reinterpret_cast<const Grupo *>(grupo.data());
    // The length is tested first, so the header is not read from a shorter resource. The total
    // must then match exactly: with seven entries, 6 + 7 × 14 = 104 bytes.
    if (grupo.size() < sizeof(Grupo) || cabecera->tipo != 1
        || grupo.size() != sizeof(Grupo) + cabecera->cuantas * sizeof(Entrada))
        return {};
    std::vector<Icono> iconos;
    const auto *entradas = reinterpret_cast<const Entrada *>(grupo.data() + sizeof(Grupo));
    // The width is a single byte and cannot hold 256, so the format writes that size as 0.
    for (int i = 0; i < cabecera->cuantas; ++i)
        iconos.push_back({entradas[i].ancho == 0 ? 256 : entradas[i].ancho, entradas[i].bits,
            recurso(MAKEINTRESOURCEW(entradas[i].id), MAKEINTRESOURCEW(3))});
    return iconos;
}

// The width of the icon that Windows loads from the program's group, or 0.
int anchoDelIcono(LPCWSTR nombre, int lado, UINT banderas)
{
    HICON icono = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), nombre, IMAGE_ICON, lado, lado, banderas));
    ICONINFO info{};
    BITMAP mapa{};
    // Each step runs if the previous one worked. info starts zeroed, so the clean-up below deals
    // just with what was really created.
    const bool cargado = icono && GetIconInfo(icono, &info) && GetObjectW(info.hbmColor, sizeof(mapa), &mapa);
    // GetIconInfo hands over new copies of both bitmaps, which belong to the caller and are not
    // freed by DestroyIcon.
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    if (icono)
        DestroyIcon(icono);
    return cargado ? mapa.bmWidth : 0;
}

void recursos()
{
    // Type 24 is the manifest, and 1 is the id under which an executable carries its own. The
    // pieces are searched as plain text, so a change of quotes or spacing in the manifest makes
    // the check fail.
    const std::string manifiesto = recurso(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    for (const char *parte : {"level=\"asInvoker\"", ">PerMonitorV2<", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        revisar(manifiesto.find(parte) != std::string::npos, std::string("el manifiesto declara ") + parte);

    const auto iconos = grupoDeIconos(MAKEINTRESOURCEW(101));
    std::vector<int> lados;
    for (const Icono &icono : iconos) {
        lados.push_back(icono.lado);
        revisar(!icono.imagen.empty(), "cada tamaño del icono está en el programa");
    }
    // The group's order is not part of the requirement, so the sizes are sorted before the
    // comparison. A repeated size would still show, as one element too many.
    std::sort(lados.begin(), lados.end());
    revisar(lados == std::vector<int>{16, 24, 32, 48, 64, 128, 256},
        "el grupo de iconos 101 tiene siete tamaños, de 16 a 256");
    // Qt's window class takes the icon named "IDI_ICON1" (the title bar's, the taskbar's, Alt-Tab's).
    revisar(!iconos.empty() && grupoDeIconos(L"IDI_ICON1") == iconos, "el icono IDI_ICON1 es el grupo 101");

    // Windows picks a size out of the group: one asked for, and the two that Qt's window class loads.
    struct Carga
    {
        const char *que;
        LPCWSTR nombre;
        int lado;
        UINT banderas;
        int esperado;
    };
    // The window class sizes depend on the system, so the expected widths are asked of it and not
    // written as numbers. A side of 0 with LR_DEFAULTSIZE makes Windows use its standard icon
    // width.
    const Carga cargas[] = {
        {"de 48 del grupo 101", MAKEINTRESOURCEW(101), 48, 0, 48},
        {"de la clase de ventana, por su nombre", L"IDI_ICON1", 0, LR_DEFAULTSIZE, GetSystemMetrics(SM_CXICON)},
        {"pequeño de la clase de ventana, por su nombre", L"IDI_ICON1", GetSystemMetrics(SM_CXSMICON), 0,
            GetSystemMetrics(SM_CXSMICON)},
    };
    for (const Carga &c : cargas) {
        const int ancho = anchoDelIcono(c.nombre, c.lado, c.banderas);
        revisar(ancho == c.esperado,
            std::string("Windows carga el icono ") + c.que + " (" + std::to_string(ancho) + " de ancho)");
    }
}

// ---- Console rule

void reglaDeConsola()
{
    // The log that all the fake operations write to, and the engine callback too, so the order
    // across both can be compared. It is cleared before each case.
    struct Registro
    {
        std::vector<std::string> llamadas;
    } r;
    // Builds a set of console operations that record their call and answer as told. The answers
    // are captured by value because the functions outlive this call; the log is held by reference,
    // so all the copies write to the same one.
    auto operaciones = [&r](bool padre, bool depurador, bool reabre) {
        auto anotar = [&r](std::string s) { r.llamadas.push_back(std::move(s)); };
        return win::OperacionesConsola{
            [=] {
                anotar("unirse");
                return padre;
            },
            [=] {
                anotar("depurador");
                return depurador;
            },
            [=] {
                anotar("crear");
                return true;
            },
            [=](std::FILE *f) {
                anotar(f == stdout ? "reabrir salida" : "reabrir error");
                return reabre;
            },
            [=](int origen, int destino) {
                // Descriptor 1 is standard output and 2 standard error. A source other than
                // standard output shows as "?", which matches none of the expected entries.
                anotar("duplicar " + std::string(origen == _fileno(stdout) ? "salida" : "?") + " en "
                    + std::to_string(destino));
                return 0;
            },
            [=] { anotar("sincronizar"); },
        };
    };
    struct Caso
    {
        const char *que;
        bool padre, depurador, reabre;
        win::Consola consola;
        bool reabierta;
        std::vector<std::string> llamadas;
    };
    // The debugger is asked about just when joining the parent's console fails: the first row has
    // one present, yet its log does not mention it. When a stream cannot be reopened, standard
    // output's descriptor is duplicated onto 1 and 2 instead. The engine callback comes last, and
    // not at all when there is no console.
    const Caso casos[] = {
        {"con consola del padre", true, true, true, win::Consola::DelPadre, true,
            {"unirse", "reabrir salida", "reabrir error", "sincronizar", "motor"}},
        {"sin consola ni depurador", false, false, true, win::Consola::Ninguna, false, {"unirse", "depurador"}},
        {"con depurador", false, true, true, win::Consola::Nueva, true,
            {"unirse", "depurador", "crear", "reabrir salida", "reabrir error", "sincronizar", "motor"}},
        {"con depurador, sin poder reabrir", false, true, false, win::Consola::Nueva, false,
            {"unirse", "depurador", "crear", "reabrir salida", "duplicar salida en 1", "reabrir error",
                "duplicar salida en 2", "sincronizar", "motor"}},
    };
    for (const Caso &c : casos) {
        r.llamadas.clear();
        const auto resultado = win::prepararConsola(
            [&r] { r.llamadas.push_back("motor"); }, operaciones(c.padre, c.depurador, c.reabre));
        revisar(resultado.consola == c.consola && resultado.salidaReabierta == c.reabierta && r.llamadas == c.llamadas,
            std::string("regla de la consola ") + c.que);
    }

    // C++ streams that failed before the reopening, when there was nowhere to write, write again.
    std::cout.setstate(std::ios::badbit);
    std::wcerr.setstate(std::ios::failbit);
    // Calls this one operation of the real set, so the streams are repaired without the test's own
    // console or descriptors being changed.
    win::operacionesConsola().sincronizar();
    revisar(
        std::cout.good() && std::wcerr.good(), "los flujos de C++ que fallaron antes de reabrir vuelven a escribir");

    // The real rule in a window-subsystem program started without a console: from the shell,
    // nothing appears; under a debugger, it takes the path of a console of its own.
    const int sinConsola = correrSonda(L"relevo", DETACHED_PROCESS);
    revisar(sinConsola == 10 * static_cast<int>(win::Consola::Ninguna),
        "sin consola ni depurador no aparece consola (código " + std::to_string(sinConsola) + ")");
    const int depurado = correrSonda(L"relevo depurar", DETACHED_PROCESS);
    // The division drops the last digit, which tells whether the console was usable: codes 20 and
    // 21 both give outcome 2. Here just the path taken is checked.
    revisar(depurado / 10 == static_cast<int>(win::Consola::Nueva),
        "bajo un depurador se abre una consola propia (código " + std::to_string(depurado) + ")");
}

// Started from a console: the probe joins it and its output shows there.
void consolaDelPadre()
{
    // CONOUT$ opens the console's screen buffer itself, so this works even when the test's own
    // standard output is redirected.
    HANDLE pantalla = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO datos{};
    const bool tiene = pantalla != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(pantalla, &datos);
    revisar(tiene, "la prueba corre con una consola");
    if (!tiene)
        return;
    // Its standard output and error lead nowhere, as a window-subsystem program's do (Windows gives
    // it none; wine cannot reopen a stream that has no descriptor, hence the null device here).
    const int codigo = correrSonda(L"regla", 0, L"NUL");
    revisar(codigo == 10 * static_cast<int>(win::Consola::DelPadre) + 1,
        "el programa se une a la consola que lo inició (código " + std::to_string(codigo) + ")");
    // Read again because the probe's lines have moved the cursor since the first reading.
    GetConsoleScreenBufferInfo(pantalla, &datos);
    // Covers from the top of the buffer through the cursor's row: with 80 columns and the cursor
    // on row 5, 80 × 6 = 480 cells. The rows come one after another without line breaks, so a line
    // that wraps is still found whole.
    const DWORD celdas = static_cast<DWORD>(datos.dwSize.X) * static_cast<DWORD>(datos.dwCursorPosition.Y + 1);
    std::wstring contenido(celdas, L' ');
    DWORD leidas = 0;
    ReadConsoleOutputCharacterW(pantalla, contenido.data(), celdas, {0, 0}, &leidas);
    revisar(contenido.find(lineas_sonda::lineaConsola) != std::wstring::npos,
        "lo que el programa escribe aparece en esa consola");
    for (const char *linea : lineas_sonda::lineasEstandar)
        revisar(contenido.find(ancho(linea)) != std::wstring::npos,
            std::string("los flujos estándar del programa llegan a esa consola: ") + linea);
    CloseHandle(pantalla);

    // Its output redirected to a file by the parent: it stays in the file.
    const std::wstring archivo = archivoTemporal(L"asistelo_salida.txt");
    // The outcome is the same as with the null device, since the console is joined either way.
    // What differs is where the standard streams write: a file chosen by the parent must not be
    // replaced by the console.
    const int redirigido = correrSonda(L"regla", 0, archivo);
    std::string escrito;
    if (std::FILE *f = _wfopen(archivo.c_str(), L"rb")) {
        char bloque[512];
        // Reads in blocks until fread returns 0. The file is opened as binary, so its bytes arrive
        // unchanged, and the search below works whatever the line endings are.
        for (size_t leido; (leido = std::fread(bloque, 1, sizeof(bloque), f)) > 0;)
            escrito.append(bloque, leido);
        std::fclose(f);
    }
    DeleteFileW(archivo.c_str());
    revisar(redirigido == 10 * static_cast<int>(win::Consola::DelPadre) + 1,
        "redirigido, el programa se une igual a la consola (código " + std::to_string(redirigido) + ")");
    for (const char *linea : lineas_sonda::lineasEstandar)
        revisar(escrito.find(linea) != std::string::npos,
            std::string("la salida redirigida del programa queda en el archivo: ") + linea);
}

} // namespace

// The start at sign-in: the user's Run key holds the program's quoted path under its name, and
// switching it off removes the value; another program's value is never touched.
void inicioConSesion()
{
    const wchar_t *run = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    // A name of the test's own, so the entry of an installed copy is neither read nor changed.
    const std::wstring nombre = L"AsisteloPrueba";
    // The path has spaces, which is why the value must be quoted, and a percent sign, which has to
    // come back as it was written.
    const std::wstring programa = L"C:\\Program Files\\Asistelo 100%\\asistelo_ridira.exe";
    // A neighbour in the same key, to show that the removals below take away one value and not the
    // key's contents. The size includes the closing null.
    RegSetKeyValueW(HKEY_CURRENT_USER, run, L"OtroPrograma", REG_SZ, L"otro.exe", sizeof(L"otro.exe"));
    // Clears what an interrupted earlier run may have left, so that the next check starts from a
    // known state.
    win::fijarInicioConSesion(nombre, programa, false);
    revisar(!win::inicioConSesion(nombre), "sin el valor, el inicio con sesión está apagado");
    revisar(win::fijarInicioConSesion(nombre, programa, true), "se escribe el valor de Run");
    revisar(win::inicioConSesion(nombre), "con el valor, el inicio con sesión está encendido");
    wchar_t leido[MAX_PATH * 2] = {};
    DWORD tamano = sizeof(leido);
    DWORD tipo = 0;
    const LSTATUS r = RegGetValueW(HKEY_CURRENT_USER, run, nombre.c_str(), RRF_RT_ANY, &tipo, leido, &tamano);
    revisar(r == ERROR_SUCCESS && tipo == REG_SZ, "el valor es una cadena");
    revisar(std::wstring(leido) == L"\"" + programa + L"\"", "el valor es la ruta del programa entre comillas");
    revisar(win::fijarInicioConSesion(nombre, programa, false), "se quita el valor");
    revisar(!win::inicioConSesion(nombre), "quitado, el inicio con sesión está apagado");
    revisar(win::fijarInicioConSesion(nombre, programa, false), "quitar lo que no está también es éxito");
    // Checked after three removals under the test's own name. The null buffer asks whether the
    // value exists and is a string, without reading it.
    revisar(RegGetValueW(HKEY_CURRENT_USER, run, L"OtroPrograma", RRF_RT_REG_SZ, nullptr, nullptr, nullptr)
            == ERROR_SUCCESS,
        "el valor de otro programa sigue ahí");
    RegDeleteKeyValueW(HKEY_CURRENT_USER, run, L"OtroPrograma");
}

// The notification-area icon against a recording shell: what is added, changed and removed, the
// icon's messages routed to the right action, the menu, texts cut to the shell's fields, and the
// icon put back when the taskbar starts again. Then once with the real shell.
void iconoBandeja()
{
    // Keeps a copy of the whole structure, since the pointer is valid just during the call. The
    // copied icon handles are not owned here, so they are good while the icon keeps its images.
    struct Llamada
    {
        unsigned long mensaje;
        NOTIFYICONDATAW datos;
    };
    std::vector<Llamada> llamadas;
    // Captured by reference, so setting it to false makes the shell refuse from then on, as when
    // there is no notification area.
    bool aceptar = true;
    const auto shell = [&](unsigned long mensaje, const void *datos) {
        llamadas.push_back({mensaje, *static_cast<const NOTIFYICONDATAW *>(datos)});
        return aceptar;
    };
    std::vector<std::wstring> menuVisto;
    POINT puntoMenu{};
    unsigned respuestaMenu = 0;
    // Takes the place of showing the menu: it notes the labels and the position, and answers at
    // once with respuestaMenu as the chosen option. 0 means that nothing was chosen, and a
    // separator shows as an empty label.
    const auto menu = [&](void *m, int x, int y) {
        menuVisto.clear();
        for (int i = 0; i < GetMenuItemCount(static_cast<HMENU>(m)); ++i) {
            wchar_t etiqueta[64] = {};
            GetMenuStringW(static_cast<HMENU>(m), i, etiqueta, 64, MF_BYPOSITION);
            menuVisto.emplace_back(etiqueta);
        }
        puntoMenu = {x, y};
        return respuestaMenu;
    };
    // Each action adds its word and a space, so one string shows which actions ran, in what order
    // and how many times.
    std::string hechas;
    win::AccionesBandeja acciones{[&] { hechas += "abrir "; }, [&] { hechas += "checar "; },
        [&] { hechas += "salir "; }, [&] { hechas += "aviso "; }, [&] { hechas += "visible "; }};
    // Held in an optional so that reset can destroy the icon at a chosen point further down while
    // the recorder is still there to see its last calls.
    std::optional<win::IconoBandeja> icono(std::in_place, acciones, shell, menu);
    const auto ventana = static_cast<HWND>(icono->ventana());
    revisar(IsWindow(ventana) && !IsWindowVisible(ventana), "el icono tiene una ventana oculta");
    revisar(llamadas.empty() && !icono->visible(), "sin mostrar, nada se pide al shell");

    // Set before the icon is shown: it must be remembered without a call to the shell, so just the
    // two calls made by mostrar are counted below. The version request comes after the add because
    // it applies to an icon that already exists.
    icono->fijarEstado(L"Sin entrada");
    icono->mostrar();
    revisar(llamadas.size() == 2 && llamadas[0].mensaje == NIM_ADD && llamadas[1].mensaje == NIM_SETVERSION
            && llamadas[1].datos.uVersion == NOTIFYICON_VERSION_4,
        "se agrega el icono y se pide la versión 4");
    // An empty structure when nothing was recorded, so the checks that follow fail and do not read
    // past the end of the list.
    const NOTIFYICONDATAW alta = llamadas.empty() ? NOTIFYICONDATAW{} : llamadas[0].datos;
    revisar(alta.hWnd == ventana && alta.hIcon && alta.uCallbackMessage
            && (alta.uFlags & (NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP))
                == (NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP),
        "el icono se agrega con su ventana, su imagen, su mensaje y su pista");
    // The program's own icon (the stock one is 32 pixels), at the small icons' size.
    const auto lado = [](HICON icono) {
        ICONINFO info{};
        BITMAP mapa{};
        if (!icono || !GetIconInfo(icono, &info))
            return 0;
        // A monochrome icon has no colour bitmap, so its mask is measured instead. Both bitmaps
        // are copies that must be deleted here.
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(mapa), &mapa);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        return static_cast<int>(mapa.bmWidth);
    };
    revisar(lado(alta.hIcon) == GetSystemMetrics(SM_CXSMICON), "el icono es el del programa, en tamaño pequeño");
    revisar(std::wstring(alta.szTip) == L"Asistelo\nSin entrada", "la pista es el nombre y el estado del día");
    revisar(icono->visible() && hechas == "visible ", "agregado, el icono es visible y lo avisa");

    llamadas.clear();
    icono->fijarEstado(L"En jornada desde las 09:02");
    // The same text again: it must not lead to a second call, which is why one recorded call is
    // expected.
    icono->fijarEstado(L"En jornada desde las 09:02");
    revisar(llamadas.size() == 1 && llamadas[0].mensaje == NIM_MODIFY && llamadas[0].datos.uFlags & NIF_TIP
            && std::wstring(llamadas[0].datos.szTip) == L"Asistelo\nEn jornada desde las 09:02",
        "un estado nuevo cambia la pista, una vez");

    llamadas.clear();
    revisar(icono->avisar(L"Asistelo", L"¿Ya checaste tu entrada?"), "el aviso se muestra");
    revisar(llamadas.size() == 1 && llamadas[0].mensaje == NIM_MODIFY && llamadas[0].datos.uFlags & NIF_INFO
            && std::wstring(llamadas[0].datos.szInfoTitle) == L"Asistelo"
            && std::wstring(llamadas[0].datos.szInfo) == L"¿Ya checaste tu entrada?"
            && (llamadas[0].datos.dwInfoFlags & NIIF_ICON_MASK) == NIIF_USER,
        "el aviso es el globo del icono con su título y su texto");
    revisar(!llamadas.empty() && lado(llamadas[0].datos.hBalloonIcon) == GetSystemMetrics(SM_CXICON),
        "el globo lleva el icono del programa en tamaño grande");

    // Long texts: each field keeps what fits and its closing null.
    const std::wstring largo(400, L'x');
    llamadas.clear();
    icono->fijarEstado(largo);
    icono->avisar(largo, largo);
    revisar(llamadas.size() == 2 && std::wcslen(llamadas[0].datos.szTip) == 127
            && std::wcslen(llamadas[1].datos.szInfoTitle) == 63 && std::wcslen(llamadas[1].datos.szInfo) == 255,
        "los textos largos se cortan al tamaño de cada campo");
    const std::wstring par = L"\U0001F600"; // two wchar_t
    // The capacity counts wchar_t and includes the closing null, so 128 leaves room for 127. With
    // 126 letters and a pair the cut would fall between its halves, so the whole pair goes; with
    // 125 letters the pair ends exactly at 127 and stays. Capacity 0 gives an empty text.
    const struct
    {
        std::wstring texto;
        std::size_t capacidad;
        std::wstring esperado;
    } cortes[] = {
        {L"corto", 128, L"corto"},
        {std::wstring(127, L'a'), 128, std::wstring(127, L'a')},
        {std::wstring(128, L'a'), 128, std::wstring(127, L'a')},
        {std::wstring(126, L'a') + par, 128, std::wstring(126, L'a')},
        {std::wstring(125, L'a') + par + L"b", 128, std::wstring(125, L'a') + par},
        {L"abc", 0, L""},
    };
    for (const auto &c : cortes)
        revisar(win::recortar(c.texto, c.capacidad) == c.esperado,
            "cortar " + std::to_string(c.texto.size()) + " a " + std::to_string(c.capacidad) + " deja "
                + std::to_string(c.esperado.size()) + ", sin partir un par sustituto");

    // The icon's messages, as the shell sends them with version 4.
    const UINT avisoDelIcono = alta.uCallbackMessage;
    // With version 4 a click arrives as NIN_SELECT as well as WM_LBUTTONUP, so the button message
    // must do nothing or the window would be opened twice. WM_CONTEXTMENU with answer 0 is a menu
    // closed without choosing.
    const struct
    {
        WORD evento;
        unsigned respuesta;
        const char *esperado;
    } mensajesIcono[] = {
        {NIN_SELECT, 0, "abrir "},
        {NIN_KEYSELECT, 0, "abrir "},
        {NIN_BALLOONUSERCLICK, 0, "aviso "},
        {WM_LBUTTONUP, 0, ""},
        {WM_MOUSEMOVE, 0, ""},
        {NIN_BALLOONTIMEOUT, 0, ""},
        {WM_CONTEXTMENU, 0, ""},
        {WM_CONTEXTMENU, static_cast<unsigned>(win::OpcionBandeja::Abrir), "abrir "},
        {WM_CONTEXTMENU, static_cast<unsigned>(win::OpcionBandeja::Checar), "checar "},
        {WM_CONTEXTMENU, static_cast<unsigned>(win::OpcionBandeja::Salir), "salir "},
    };
    for (const auto &m : mensajesIcono) {
        hechas.clear();
        respuestaMenu = m.respuesta;
        // In version 4 the position travels in wParam, and lParam holds the event in its low word
        // and the icon's id, 1 here, in the high one.
        SendMessageW(ventana, avisoDelIcono, MAKEWPARAM(300, 700), MAKELPARAM(m.evento, 1));
        revisar(hechas == m.esperado,
            "el evento " + std::to_string(m.evento) + " con respuesta " + std::to_string(m.respuesta) + " hace \""
                + m.esperado + "\" (hizo \"" + hechas + "\")");
    }
    revisar(menuVisto == std::vector<std::wstring>{L"Abrir Asistelo", L"Checar", L"", L"Salir"} && puntoMenu.x == 300
            && puntoMenu.y == 700,
        "el menú ofrece Abrir Asistelo, Checar y Salir en el punto del clic");
    HMENU hecho = static_cast<HMENU>(win::crearMenuBandeja());
    // The FALSE asks for the option's identifier and not its position, so the comparison does not
    // depend on the order of the menu.
    revisar(GetMenuDefaultItem(hecho, FALSE, 0) == static_cast<UINT>(win::OpcionBandeja::Abrir),
        "Abrir Asistelo es la opción por omisión del menú");
    DestroyMenu(hecho);
    hechas.clear();
    // The same event with id 2, which is not this icon's: the high word has to be checked before
    // acting.
    SendMessageW(ventana, avisoDelIcono, 0, MAKELPARAM(NIN_SELECT, 2));
    revisar(hechas.empty(), "el mensaje de otro icono no hace nada");

    // Explorer starts again: the icon goes back with its current tooltip.
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    llamadas.clear();
    hechas.clear();
    icono->fijarEstado(L"En comida");
    SendMessageW(ventana, taskbarCreated, 0, 0);
    // The first of the four calls is the tooltip change from fijarEstado. The new taskbar then
    // causes a delete, an add and the version request, in that order, and the add already carries
    // the new text.
    revisar(llamadas.size() == 4 && llamadas[1].mensaje == NIM_DELETE && llamadas[2].mensaje == NIM_ADD
            && std::wstring(llamadas[2].datos.szTip) == L"Asistelo\nEn comida" && llamadas[3].mensaje == NIM_SETVERSION,
        "cuando la barra vuelve, el icono se agrega de nuevo con la pista del momento");
    revisar(icono->visible() && hechas.empty(), "vuelto a agregar, sigue visible sin aviso de cambio");
    aceptar = false;
    SendMessageW(ventana, taskbarCreated, 0, 0);
    // The owner is told when visibility changes, not on each attempt: the successful re-add above
    // gave no notice, while the refusal gives one and the later return gives another.
    revisar(!icono->visible() && hechas == "visible ", "si la barra nueva no lo acepta, deja de ser visible");
    revisar(!icono->avisar(L"Asistelo", L"texto"), "sin icono visible, el aviso no se muestra");
    aceptar = true;
    hechas.clear();
    SendMessageW(ventana, taskbarCreated, 0, 0);
    revisar(icono->visible() && hechas == "visible ", "con la siguiente barra vuelve a ser visible");

    llamadas.clear();
    icono->ocultar();
    revisar(llamadas.size() == 1 && llamadas[0].mensaje == NIM_DELETE && !icono->visible(), "ocultar quita el icono");
    llamadas.clear();
    SendMessageW(ventana, taskbarCreated, 0, 0);
    icono->fijarEstado(L"Jornada cerrada");
    // Hiding also withdraws the request to be shown, so a new taskbar does not bring the icon
    // back.
    revisar(llamadas.empty(), "oculto, ni la barra nueva ni el estado llaman al shell");

    // No area when shown: not visible, and the icon goes up as soon as a taskbar starts.
    aceptar = false;
    // A refused add leaves the icon wanted but not visible; that is why the next taskbar message
    // is enough to show it, with no second call to mostrar.
    icono->mostrar();
    revisar(!icono->visible(), "sin área, el icono no es visible");
    aceptar = true;
    SendMessageW(ventana, taskbarCreated, 0, 0);
    revisar(icono->visible(), "el icono pedido aparece cuando llega la barra");
    llamadas.clear();
    hechas.clear();
    // Destroys the icon while it is visible, so its removal from the shell can be seen.
    icono.reset();
    revisar(llamadas.size() == 1 && llamadas[0].mensaje == NIM_DELETE && !IsWindow(ventana),
        "al destruirse quita el icono y su ventana");
    revisar(hechas.empty(), "al destruirse no llama a su dueño, que también se va");

    // The real shell: wine's has no notification area without a desktop, and then nothing breaks.
    hechas.clear();
    // An empty shell function selects the real one. The result depends on the machine, so the
    // checks compare the icon's answers with one another and do not demand that it be visible.
    win::IconoBandeja real(acciones, {}, menu);
    real.mostrar();
    real.fijarEstado(L"Sin entrada");
    const bool avisado = real.avisar(L"Asistelo", L"Prueba");
    revisar(avisado == real.visible() && hechas == (real.visible() ? "visible " : ""),
        "con el shell real, el aviso se muestra si y sólo si el icono es visible");
    real.ocultar();
    revisar(!real.visible(), "con el shell real, el icono se quita");
}

// Runs either the console test or all the others, in sequence and in one process. A wrong command
// line or a report that cannot be opened ends with 2 before any test starts.
int main(int argc, char **argv)
{
    int argcW = 0;
    // The paths are taken from the wide arguments, which keep characters that the narrow argv may
    // lose; argv serves just to recognise the mode.
    wchar_t **argvW = CommandLineToArgvW(GetCommandLineW(), &argcW);
    if (argcW < 2) {
        std::fprintf(stderr, "uso: windows_test SONDA [consola-padre INFORME]\n");
        return 2;
    }
    sonda = argvW[1];
    if (argc > 2 && std::strcmp(argv[2], "consola-padre") == 0) {
        if (argc > 3 && !(informe = _wfopen(argvW[3], L"w")))
            return 2;
        consolaDelPadre();
    } else {
        escalado();
        pppDelMonitor();
        cambioDePpp();
        temaBarra();
        version();
        recursos();
        reglaDeConsola();
        inicioConSesion();
        iconoBandeja();
    }
    std::fprintf(informe, "%s: %d de %d comprobaciones fallaron\n", fallos ? "FALLA" : "ok", fallos, revisadas);
    return fallos;
}
