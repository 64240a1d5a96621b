// A window-subsystem program, as the host is, started by windows_test:
//   regla                 applies the console rule; exit code 10 × outcome + 1 if a console is then usable,
//                         and with one it writes the lines of lineas_sonda.h
//   relevo [depurar]      started without a console: runs "regla" (under itself as debugger with
//                         "depurar") and ends with its exit code
//   ppp FILE              writes the main window's initial rectangle on the nearest monitor to FILE
#include "consola.h"
#include "lineas_sonda.h"
#include "ppp.h"
#include "version_programa.h"

#include <cstdio>
#include <iostream>
#include <shellapi.h>
#include <string>
#include <windows.h>

namespace {

bool consolaUsable(bool escribir)
{
    HANDLE salida = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_EXISTING, 0, nullptr);
    if (salida == INVALID_HANDLE_VALUE)
        return false;
    DWORD modo = 0;
    const bool usable = GetConsoleMode(salida, &modo) != 0;
    if (usable && escribir) {
        DWORD escritos = 0;
        const std::wstring linea = std::wstring(lineas_sonda::lineaConsola) + L"\r\n";
        WriteConsoleW(salida, linea.data(), static_cast<DWORD>(linea.size()), &escritos, nullptr);
    }
    CloseHandle(salida);
    return usable;
}

int regla()
{
    const auto resultado = win::prepararConsola();
    const bool usable = consolaUsable(true);
    std::printf("%s\n", lineas_sonda::lineaPrintf);
    std::fprintf(stderr, "%s\n", lineas_sonda::lineaStderr);
    std::cout << lineas_sonda::lineaCout << std::endl;
    std::cerr << lineas_sonda::lineaCerr << std::endl;
    return 10 * static_cast<int>(resultado.consola) + (usable ? 1 : 0);
}

// Runs this program with "regla" and returns its exit code; as its debugger if asked.
int relevo(bool depurar)
{
    std::wstring linea = L"\"" + win::rutaDelPrograma() + L"\" regla";
    STARTUPINFOW inicio{sizeof(inicio)};
    PROCESS_INFORMATION proceso{};
    if (!CreateProcessW(nullptr, linea.data(), nullptr, nullptr, FALSE, depurar ? DEBUG_ONLY_THIS_PROCESS : 0, nullptr,
            nullptr, &inicio, &proceso))
        return 99;
    if (depurar) {
        DEBUG_EVENT evento{};
        while (WaitForDebugEvent(&evento, INFINITE)) {
            const bool fin = evento.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT;
            if (evento.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT && evento.u.LoadDll.hFile)
                CloseHandle(evento.u.LoadDll.hFile);
            if (evento.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT && evento.u.CreateProcessInfo.hFile)
                CloseHandle(evento.u.CreateProcessInfo.hFile);
            // Exceptions (the first breakpoint included) are handed back to the program.
            const DWORD continuar = evento.dwDebugEventCode == EXCEPTION_DEBUG_EVENT
                    && evento.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT
                ? DBG_EXCEPTION_NOT_HANDLED
                : DBG_CONTINUE;
            ContinueDebugEvent(evento.dwProcessId, evento.dwThreadId, continuar);
            if (fin)
                break;
        }
    }
    WaitForSingleObject(proceso.hProcess, 30000);
    DWORD codigo = 98;
    GetExitCodeProcess(proceso.hProcess, &codigo);
    CloseHandle(proceso.hThread);
    CloseHandle(proceso.hProcess);
    return static_cast<int>(codigo);
}

int ppp(const wchar_t *archivo)
{
    const win::Rectangulo r = win::rectanguloInicial();
    std::FILE *f = _wfopen(archivo, L"w");
    if (!f)
        return 1;
    std::fprintf(f, "%d %d %d %d\n", r.x, r.y, r.ancho, r.alto);
    std::fclose(f);
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::wstring modo = argc > 1 ? argv[1] : L"";
    if (modo == L"regla")
        return regla();
    if (modo == L"relevo")
        return relevo(argc > 2 && std::wstring(argv[2]) == L"depurar");
    if (modo == L"ppp" && argc > 2)
        return ppp(argv[2]);
    return 97;
}
