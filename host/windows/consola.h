#pragma once
// The console rule at start: a program built for the window subsystem has no console of its own,
// nor standard output or error. Started from a command prompt it writes its diagnostics to that
// console; under a debugger without one it opens a console of its own; otherwise none appears.
// Output the parent redirected to a file or a pipe stays there.
#include <cstdio>
#include <functional>

namespace win {

enum class Consola {
    DelPadre, // attached to the console of the process that started the program
    Nueva, // under a debugger: a new console
    Ninguna, // no parent console and no debugger: nothing is opened
};

// The system calls the rule makes, replaceable in tests.
struct OperacionesConsola
{
    std::function<bool()> unirseAlPadre; // AttachConsole(ATTACH_PARENT_PROCESS)
    std::function<bool()> depurador; // IsDebuggerPresent
    std::function<bool()> crearConsola; // AllocConsole
    std::function<bool(std::FILE *)> reabrir; // reopened for writing on "CONOUT$", unless redirected
    std::function<int(int, int)> duplicar; // _dup2
    std::function<void()> sincronizar; // the standard stream objects follow the reopened streams
};

[[nodiscard]] OperacionesConsola operacionesConsola();

struct ResultadoConsola
{
    Consola consola;
    bool salidaReabierta = false; // both standard streams write to the console (or where redirected)
};

// Applies the rule. resincronizarMotor asks the UI engine to follow the reopened streams.
ResultadoConsola prepararConsola(
    const std::function<void()> &resincronizarMotor = {}, const OperacionesConsola &ops = operacionesConsola());

} // namespace win
