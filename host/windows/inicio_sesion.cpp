/*
 * Keeps the start at sign-in as one string value under the current user's Run key: one function
 * asks whether it exists, another writes the quoted command line or deletes it.
 */
#include "inicio_sesion.h"

#include <windows.h>

namespace win {

namespace {

constexpr wchar_t kClaveRun[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

} // namespace

std::wstring lineaDeInicio(const std::wstring &programa)
{
    // A path never holds a quote, so quoting is enough for one with spaces.
    return L"\"" + programa + L"\"";
}

bool inicioConSesion(const std::wstring &nombre)
{
    // Only the presence of a string value counts; its data is not compared, so an entry holding
    // another path also answers true.
    return RegGetValueW(HKEY_CURRENT_USER, kClaveRun, nombre.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, nullptr)
        == ERROR_SUCCESS;
}

bool fijarInicioConSesion(const std::wstring &nombre, const std::wstring &programa, bool activo)
{
    HKEY clave = nullptr;
    if (RegCreateKeyExW(
            HKEY_CURRENT_USER, kClaveRun, 0, nullptr, 0, KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &clave, nullptr)
        != ERROR_SUCCESS)
        return false;
    LSTATUS hecho;
    if (activo) {
        const std::wstring linea = lineaDeInicio(programa);
        // The size is in bytes and includes the closing null: a line of 10 characters takes 22.
        hecho = RegSetValueExW(clave, nombre.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(linea.c_str()),
            static_cast<DWORD>((linea.size() + 1) * sizeof(wchar_t)));
    } else {
        hecho = RegDeleteValueW(clave, nombre.c_str());
        if (hecho == ERROR_FILE_NOT_FOUND)
            hecho = ERROR_SUCCESS;
    }
    RegCloseKey(clave);
    return hecho == ERROR_SUCCESS;
}

} // namespace win
