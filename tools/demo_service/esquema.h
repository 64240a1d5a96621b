#pragma once

#include "base_datos.h"

#include <QDateTime>

#include <string>

// What the demo data is made from: the demo accounts' password and the service's time at the
// database's creation, from which the history, the notices and the vacation periods are dated.
struct Semilla
{
    std::string claveDemo;
    QDateTime ahora;
};

// Creates the tables and the demo data on first start. The database's user_version tells which
// steps already ran, so a later step adds its tables to an existing database.
void prepararBase(BaseDatos &db, const Semilla &semilla);

// One step per group of screens, each in a file of its own.
void pasoComunicados(BaseDatos &db, const Semilla &semilla);
void pasoAsistencia(BaseDatos &db, const Semilla &semilla);
void pasoEnvioUnico(BaseDatos &db, const Semilla &semilla);
void pasoInformacion(BaseDatos &db, const Semilla &semilla);
void pasoSolicitudes(BaseDatos &db, const Semilla &semilla);
void pasoTurnoNocturno(BaseDatos &db, const Semilla &semilla);
