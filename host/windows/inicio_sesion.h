#pragma once
// Starting the program when the user signs in to Windows: a value of the user's Run key, named
// after the program, holding its quoted path. Written and removed on request only.
#include <string>

namespace win {

// The command line the Run key holds for this program: its path in quotes, as the shell reads it.
[[nodiscard]] std::wstring lineaDeInicio(const std::wstring &programa);

// Whether the user's Run key names this value.
[[nodiscard]] bool inicioConSesion(const std::wstring &nombre);

// Writes the value (the program's command line) or removes it; false when the registry refused.
// Removing a value that is not there succeeds.
bool fijarInicioConSesion(const std::wstring &nombre, const std::wstring &programa, bool activo);

} // namespace win
