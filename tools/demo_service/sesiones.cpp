/*
 * Issues bearer tokens for workers and later turns a request's token back into the worker's id,
 * through the sesiones table. Both directions hash the token before touching the database, so a
 * lookup compares digests and the plain token exists only in crearSesion's return value and the
 * client's header.
 */
#include "sesiones.h"

#include "cripto.h"
#include "http_json.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string_view>

std::int64_t ahoraMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string crearSesion(Contexto &ctx, std::int64_t trabajadorId)
{
    // One reading serves both the purge and the new expiry: a lifetime of 3600 s is stored as
    // ahora + 3,600,000 ms.
    const std::int64_t ahora = ahoraMs();
    ctx.db.cambiar("DELETE FROM sesiones WHERE expira_ms <= ?", ahora);
    const std::string token = cripto::tokenNuevo();
    ctx.db.cambiar("INSERT INTO sesiones (token_hash, trabajador_id, expira_ms) VALUES (?, ?, ?)",
                   cripto::sha256Hex(token), trabajadorId, ahora + ctx.opciones.vidaTokenSeg * 1000);
    return token;
}

std::int64_t trabajadorDeLaPeticion(Contexto &ctx, const httplib::Request &req)
{
    const std::string cabecera = req.get_header_value("Authorization");
    constexpr std::string_view kEsquema = "bearer ";
    // Strictly longer, so a bare "Bearer " is refused and std::equal stays within the header.
    const bool conEsquema = cabecera.size() > kEsquema.size()
                            && std::equal(kEsquema.begin(), kEsquema.end(), cabecera.begin(),
                                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    if (!conEsquema)
        throw Rechazo{401, QStringLiteral("Inicia sesión para continuar.")};

    auto sesion = ctx.db.consulta("SELECT trabajador_id FROM sesiones WHERE token_hash = ? AND expira_ms > ?",
                                  cripto::sha256Hex(cabecera.substr(kEsquema.size())), ahoraMs());
    if (!sesion.paso())
        throw Rechazo{401, QStringLiteral("Tu sesión expiró. Inicia sesión de nuevo.")};
    return sesion.entero(0);
}
