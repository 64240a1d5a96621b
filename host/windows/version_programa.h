#pragma once
// The program's version as its version block carries it: "name+build", e.g. "1.1.1+12". The name
// is what the self-updater compares, the build number what the about screen shows.
#include <optional>
#include <string>
#include <string_view>

namespace win {

struct VersionApp
{
    std::string nombre;
    std::string build;
    friend bool operator==(const VersionApp &, const VersionApp &) = default;
};

// Split at the first "+"; without one, all of it is the name and the build number is empty.
[[nodiscard]] VersionApp dividirVersion(std::string_view completa);

// A text field ("ProductVersion", "CompanyName"…) of the version block of the file at `ruta`, in
// the block's first language; empty when the file has no block or the block no such field.
[[nodiscard]] std::optional<std::wstring> campoVersion(const std::wstring &ruta, const wchar_t *campo);

// The full path of the running program.
[[nodiscard]] std::wstring rutaDelPrograma();

// The running program's ProductVersion, split.
[[nodiscard]] std::optional<VersionApp> versionDelPrograma();

[[nodiscard]] std::string utf8(std::wstring_view texto);

} // namespace win
