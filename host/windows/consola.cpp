#include "consola.h"

#include <io.h>
#include <ios>
#include <windows.h>

namespace win {

OperacionesConsola operacionesConsola()
{
    return {
        // A program already given its parent's console is refused with "access denied": it has it.
        [] { return AttachConsole(ATTACH_PARENT_PROCESS) != 0 || GetLastError() == ERROR_ACCESS_DENIED; },
        [] { return IsDebuggerPresent() != 0; },
        [] { return AllocConsole() != 0; },
        [](std::FILE *flujo) { return std::freopen("CONOUT$", "w", flujo) != nullptr; },
        [](int origen, int destino) { return _dup2(origen, destino); },
        [] { std::ios::sync_with_stdio(); },
    };
}

ResultadoConsola prepararConsola(const std::function<void()> &resincronizarMotor, const OperacionesConsola &ops)
{
    if (ops.unirseAlPadre())
        return {Consola::DelPadre};
    if (!ops.depurador())
        return {Consola::Ninguna};
    ops.crearConsola();
    // Where reopening fails, the descriptor of standard output stands in for the stream.
    const bool salida = ops.reabrir(stdout);
    if (!salida)
        ops.duplicar(_fileno(stdout), 1);
    const bool error = ops.reabrir(stderr);
    if (!error)
        ops.duplicar(_fileno(stdout), 2);
    ops.sincronizar();
    if (resincronizarMotor)
        resincronizarMotor();
    return {Consola::Nueva, salida && error};
}

} // namespace win
