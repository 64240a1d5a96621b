#pragma once

#include <filesystem>
#include <string>

// A private CA and a localhost server certificate for the local HTTPS services.
// Clients trust caPem; the server presents certPem with llavePem.
namespace tls {

struct Certificados {
    std::string caPem;
    std::string certPem;
    std::string llavePem;
};

// A fresh CA (10 years) and a server certificate for localhost, 127.0.0.1 and ::1 signed by it
// (2 years, inside the 825-day limit that clients enforce). EC P-256 keys, random serials.
// Throws std::runtime_error when OpenSSL fails.
[[nodiscard]] Certificados generar();

// Reads ca.pem, servidor.pem and servidor.key from dir; when any is missing, generates a new set
// and writes it (the key readable by its owner only), creating dir if needed.
[[nodiscard]] Certificados cargarOGenerar(const std::filesystem::path &dir);

} // namespace tls
