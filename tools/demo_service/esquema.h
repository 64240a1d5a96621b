#pragma once

#include "base_datos.h"

#include <string>

// Creates the tables and the demo data on first start. The database's user_version tells which
// steps already ran, so a later step adds its tables to an existing database.
void prepararBase(BaseDatos &db, const std::string &claveDemo);

// One step per group of screens, each in a file of its own.
void pasoComunicados(BaseDatos &db, const std::string &claveDemo);
void pasoAsistencia(BaseDatos &db, const std::string &claveDemo);
void pasoEnvioUnico(BaseDatos &db, const std::string &claveDemo);
void pasoInformacion(BaseDatos &db, const std::string &claveDemo);
void pasoSolicitudes(BaseDatos &db, const std::string &claveDemo);
