#pragma once

#include "contexto.h"

#include <httplib.h>

#include <functional>
#include <string>

using Manejador = std::function<void(const httplib::Request &, httplib::Response &)>;

// Registers routes with the shared handling: one route at a time, a Rechazo answered as
// {"error": ...}, and any other failure as a 500 without crashing the service.
class Rutas
{
public:
    Rutas(httplib::Server &servidor, Contexto &ctx);

    // Paths after "/api/trabajador"; regex groups reach the handler in req.matches.
    void get(const std::string &ruta, Manejador m);
    void post(const std::string &ruta, Manejador m);
    // Paths of the maker's web site, outside the API.
    void web(const std::string &ruta, Manejador m);

    Contexto &ctx;

private:
    [[nodiscard]] httplib::Server::Handler envolver(Manejador m);

    httplib::Server &servidor_;
};

// One function per group of routes; registrarTodas calls each of them.
void registrarEmpresa(Rutas &rutas);
void registrarSesion(Rutas &rutas);
void registrarCuenta(Rutas &rutas);
void registrarComunicados(Rutas &rutas);
void registrarAsistencia(Rutas &rutas);
void registrarInformacion(Rutas &rutas);
void registrarSolicitudes(Rutas &rutas);
void registrarWeb(Rutas &rutas);
void registrarTodas(Rutas &rutas);

// Prints one line on the service's console, at once.
void escribirEnConsola(const std::string &linea);
