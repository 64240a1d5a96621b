#pragma once

#include "contexto.h"

#include <httplib.h>

#include <cstdint>
#include <string>

[[nodiscard]] std::int64_t ahoraMs();

// Issues a session for the worker; only the token's SHA-256 is stored.
[[nodiscard]] std::string crearSesion(Contexto &ctx, std::int64_t trabajadorId);

// The worker of the request's bearer token; a missing, unknown or expired token is a 401 Rechazo.
[[nodiscard]] std::int64_t trabajadorDeLaPeticion(Contexto &ctx, const httplib::Request &req);
