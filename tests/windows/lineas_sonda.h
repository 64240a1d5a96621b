#pragma once
// What the probe writes after the console rule: one line through the console itself, which shows
// that a console is there, and one through each of the program's standard streams, which shows
// that its diagnostics reach it.
namespace lineas_sonda {

inline constexpr wchar_t lineaConsola[] = L"sonda: salida en la consola";
inline constexpr const char *lineaPrintf = "sonda: printf en stdout";
inline constexpr const char *lineaStderr = "sonda: fprintf en stderr";
inline constexpr const char *lineaCout = "sonda: std::cout";
inline constexpr const char *lineaCerr = "sonda: std::cerr";
inline constexpr const char *lineasEstandar[] = {lineaPrintf, lineaStderr, lineaCout, lineaCerr};

} // namespace lineas_sonda
