/*
 * Mounts handlers on the HTTP server inside one common shell: envolver takes the lock, runs the
 * handler and turns its exceptions into JSON errors. The constructor installs the server-wide
 * hooks for answers that no handler wrote. The wrapped handlers keep a pointer to this Rutas, so
 * it must live as long as the server is answering.
 */
#include "rutas.h"

#include "http_json.h"

#include <iostream>

namespace {

const std::string kBaseApi = "/api/trabajador";

QString mensajeDeEstado(int estado)
{
    switch (estado) {
    case 404: return QStringLiteral("Recurso no encontrado.");
    case 413: return QStringLiteral("La petición es demasiado grande.");
    case 400: return QStringLiteral("La petición no es válida.");
    default: return estado < 500 ? QStringLiteral("La petición no es válida.")
                                 : QStringLiteral("Ocurrió un error en el servicio. Intenta de nuevo.");
    }
}

} // namespace

Rutas::Rutas(httplib::Server &servidor, Contexto &contexto)
    : ctx(contexto)
    , servidor_(servidor)
{
    // Unknown paths and requests the server itself refuses still answer in JSON.
    servidor_.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request &, httplib::Response &res) {
            // A handler's own refusal, such as a 409 with its message, already has a body that the
            // generic text must not replace.
            if (!res.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            responderError(res, res.status, mensajeDeEstado(res.status));
            return httplib::Server::HandlerResponse::Handled;
        }));
    // Backstop for what envolver does not catch, such as a thrown value that is not a
    // std::exception.
    servidor_.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
        responderError(res, 500, mensajeDeEstado(500));
    });
    // 1 MiB; a larger body is refused with 413, which the error handler above puts into words.
    servidor_.set_payload_max_length(1024 * 1024);
    servidor_.set_logger([](const httplib::Request &req, const httplib::Response &res) {
        std::cerr << req.method << ' ' << req.path << " → " << res.status << std::endl;
    });
}

void Rutas::get(const std::string &ruta, Manejador m)
{
    servidor_.Get(kBaseApi + ruta, envolver(std::move(m)));
}

void Rutas::post(const std::string &ruta, Manejador m)
{
    servidor_.Post(kBaseApi + ruta, envolver(std::move(m)));
}

void Rutas::web(const std::string &ruta, Manejador m)
{
    servidor_.Get(ruta, envolver(std::move(m)));
}

httplib::Server::Handler Rutas::envolver(Manejador m)
{
    return [this, m = std::move(m)](const httplib::Request &req, httplib::Response &res) {
        // Held until the answer is built, error answers included, so a handler's read and the
        // write based on it cannot interleave with another route.
        std::lock_guard bloqueo(ctx.cerrojo);
        try {
            m(req, res);
        } catch (const Rechazo &r) {
            // Rechazo does not derive from std::exception, so without its own catch its status and
            // message would be lost.
            responderError(res, r.estado, r.mensaje);
        } catch (const std::exception &e) {
            std::cerr << "Error en " << req.path << ": " << e.what() << std::endl;
            responderError(res, 500, mensajeDeEstado(500));
        }
    };
}

void registrarTodas(Rutas &rutas)
{
    registrarEmpresa(rutas);
    registrarSesion(rutas);
    registrarCuenta(rutas);
    registrarComunicados(rutas);
    registrarAsistencia(rutas);
    registrarInformacion(rutas);
    registrarSolicitudes(rutas);
    registrarWeb(rutas);
}

void escribirEnConsola(const std::string &linea)
{
    std::cout << linea << std::endl;
}
