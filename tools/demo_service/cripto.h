#pragma once

#include <string>

// Secrets of the service: password hashes, session tokens and e-mailed codes.
namespace cripto {

// "pbkdf2_sha256$<iterations>$<salt>$<hash>", salt and hash in Base64.
[[nodiscard]] std::string hashClave(const std::string &clave);
// Constant-time check; a malformed stored hash never matches.
[[nodiscard]] bool claveCoincide(const std::string &clave, const std::string &guardado);
// Spends the time of one check, so an unknown address answers as slowly as a known one.
void gastarTiempoDeClave(const std::string &clave);

// 32 random bytes in URL-safe Base64 without padding.
[[nodiscard]] std::string tokenNuevo();
// Six random decimal digits.
[[nodiscard]] std::string codigoNuevo();
// "<salt>$<sha256 hex>": the codes are short-lived, a salted digest is enough.
[[nodiscard]] std::string hashCodigo(const std::string &codigo);
[[nodiscard]] bool codigoCoincide(const std::string &codigo, const std::string &guardado);

[[nodiscard]] std::string sha256Hex(const std::string &texto);

} // namespace cripto
