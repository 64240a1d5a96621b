#include "consola.h"

#include <io.h>
#include <iostream>
#include <windows.h>

namespace win {

namespace {

// Output the parent sent to a file or a pipe: reopening it on the console would lose it.
bool redirigido(std::FILE *flujo)
{
    const HANDLE destino = GetStdHandle(flujo == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (!destino || destino == INVALID_HANDLE_VALUE)
        return false;
    const DWORD tipo = GetFileType(destino);
    return tipo == FILE_TYPE_DISK || tipo == FILE_TYPE_PIPE;
}

template <typename... Flujos> void limpiar(Flujos &...flujos)
{
    (flujos.clear(), ...);
}

// Reopens both standard streams; where that fails, the descriptor of standard output stands in.
bool reabrirSalida(const OperacionesConsola &ops)
{
    const bool salida = ops.reabrir(stdout);
    if (!salida)
        ops.duplicar(_fileno(stdout), 1);
    const bool error = ops.reabrir(stderr);
    if (!error)
        ops.duplicar(_fileno(stdout), 2);
    return salida && error;
}

} // namespace

OperacionesConsola operacionesConsola()
{
    return {
        // A program already given its parent's console is refused with "access denied": it has it.
        [] { return AttachConsole(ATTACH_PARENT_PROCESS) != 0 || GetLastError() == ERROR_ACCESS_DENIED; },
        [] { return IsDebuggerPresent() != 0; },
        [] { return AllocConsole() != 0; },
        [](std::FILE *flujo) { return redirigido(flujo) || std::freopen("CONOUT$", "w", flujo) != nullptr; },
        [](int origen, int destino) { return _dup2(origen, destino); },
        [] {
            // The C++ streams write through the C ones; a write that failed before, with nowhere to
            // go, left them failed for good.
            std::ios::sync_with_stdio(true);
            limpiar(std::cout, std::cerr, std::clog, std::wcout, std::wcerr, std::wclog);
        },
    };
}

ResultadoConsola prepararConsola(const std::function<void()> &resincronizarMotor, const OperacionesConsola &ops)
{
    Consola consola = Consola::DelPadre;
    if (!ops.unirseAlPadre()) {
        if (!ops.depurador())
            return {Consola::Ninguna};
        ops.crearConsola();
        consola = Consola::Nueva;
    }
    // A window-subsystem program starts without standard output or error, console or not.
    const bool reabierta = reabrirSalida(ops);
    ops.sincronizar();
    if (resincronizarMotor)
        resincronizarMotor();
    return {consola, reabierta};
}

} // namespace win
