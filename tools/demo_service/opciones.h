#pragma once

#include <QDateTime>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

struct Opciones {
    std::filesystem::path datos = "demo";    // certificates and database
    int puerto = 8443;                       // 0 picks a free port
    std::string claveDemo = "Asistelo2026";  // password of the demo accounts, used when seeding
    std::int64_t vidaTokenSeg = 30LL * 24 * 60 * 60;
    // What the update manifest offers: "ninguna" (the app's own version), "nueva" (a newer one),
    // "huella-mala" (a newer one whose digest does not match) or "sin-tamano" (a newer one whose
    // installer is sent without its size).
    std::string actualizacion = "ninguna";
    // The moment the service's clock starts at, local unless it names its offset; none: the system's.
    std::optional<QDateTime> ahora;
    bool ayuda = false;
};

// Reads the command line; on a bad option writes why to error and yields nothing.
[[nodiscard]] std::optional<Opciones> leerOpciones(int argc, char **argv, std::ostream &error);

void escribirUso(std::ostream &salida);
