#pragma once

#include "base_datos.h"
#include "limite_intentos.h"
#include "opciones.h"
#include "reloj.h"

#include <mutex>

// What every route shares. The routes run one at a time under cerrojo, because the SQLite
// connection and the attempt limit are not thread-safe and the server answers on many threads.
struct Contexto {
    BaseDatos &db;
    const Opciones &opciones;
    const Reloj reloj;
    int puerto = 0;  // the port actually listened on, for absolute addresses
    LimiteIntentos intentos;
    std::mutex cerrojo;
};
