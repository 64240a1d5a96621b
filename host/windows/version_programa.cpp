/*
 * Reads the running program's own version from the resource in its executable. The path found by
 * rutaDelPrograma goes to campoVersion, which extracts one text field; that text is turned into
 * UTF-8 and split at the plus sign. A step that fails, or an empty field, ends in nullopt.
 */
#include "version_programa.h"

#include <cwchar>
#include <vector>
#include <windows.h>

namespace win {

VersionApp dividirVersion(std::string_view completa)
{
    // The first plus sign divides: "1.2+3+4" gives "1.2" and "3+4". Without one, the whole text is
    // the name and the build stays empty.
    const auto mas = completa.find('+');
    if (mas == std::string_view::npos)
        return {std::string(completa), {}};
    return {std::string(completa.substr(0, mas)), std::string(completa.substr(mas + 1))};
}

std::optional<std::wstring> campoVersion(const std::wstring &ruta, const wchar_t *campo)
{
    DWORD sinUso = 0;
    const DWORD tamano = GetFileVersionInfoSizeW(ruta.c_str(), &sinUso);
    if (tamano == 0)
        return std::nullopt;
    std::vector<char> bloque(tamano);
    if (!GetFileVersionInfoW(ruta.c_str(), 0, tamano, bloque.data()))
        return std::nullopt;

    struct Idioma
    {
        WORD idioma;
        WORD paginaCodigos;
    };
    Idioma *idiomas = nullptr;
    UINT largo = 0;
    if (!VerQueryValueW(bloque.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&idiomas), &largo)
        || largo < sizeof(Idioma))
        return std::nullopt;

    // The strings are filed under language and code page in four hex digits each, so 0x0409 and
    // 0x04B0 ask for \StringFileInfo\040904b0\ProductVersion. Only the first translation listed is
    // tried.
    wchar_t consulta[96];
    std::swprintf(consulta, std::size(consulta), L"\\StringFileInfo\\%04x%04x\\%ls", idiomas[0].idioma,
        idiomas[0].paginaCodigos, campo);
    // Points into bloque, so the text has to be copied before the function returns.
    wchar_t *valor = nullptr;
    UINT caracteres = 0;
    if (!VerQueryValueW(bloque.data(), consulta, reinterpret_cast<void **>(&valor), &caracteres) || !valor)
        return std::nullopt;
    // The count may or may not include the final null, depending on how the block was written.
    std::wstring texto(valor, caracteres);
    while (!texto.empty() && texto.back() == L'\0')
        texto.pop_back();
    return texto;
}

std::wstring rutaDelPrograma()
{
    std::wstring ruta(MAX_PATH, L'\0');
    for (;;) {
        const DWORD escritos = GetModuleFileNameW(nullptr, ruta.data(), static_cast<DWORD>(ruta.size()));
        if (escritos == 0)
            return {};
        // A path that does not fit is cut and reported as filling the whole buffer, so only a
        // smaller count proves it complete; otherwise the buffer doubles, 260 to 520, and the call
        // is repeated.
        if (escritos < ruta.size()) {
            ruta.resize(escritos);
            return ruta;
        }
        ruta.resize(ruta.size() * 2);
    }
}

std::optional<VersionApp> versionDelPrograma()
{
    const auto version = campoVersion(rutaDelPrograma(), L"ProductVersion");
    if (!version || version->empty())
        return std::nullopt;
    return dividirVersion(utf8(*version));
}

std::string utf8(std::wstring_view texto)
{
    if (texto.empty())
        return {};
    // The first call only measures. As the length is passed explicitly, no closing null is counted
    // or written.
    const int bytes
        = WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), nullptr, 0, nullptr, nullptr);
    std::string salida(bytes > 0 ? bytes : 0, '\0');
    if (bytes > 0)
        WideCharToMultiByte(
            CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), salida.data(), bytes, nullptr, nullptr);
    return salida;
}

} // namespace win
