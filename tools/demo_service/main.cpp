// The local worker service for development, demos and end-to-end tests.
#include "base_datos.h"
#include "certificados.h"
#include "contexto.h"
#include "esquema.h"
#include "opciones.h"
#include "rutas.h"

#include <httplib.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#ifndef _WIN32
#include <netinet/tcp.h>
#include <pthread.h>
#endif

namespace {

const char *const kHost = "127.0.0.1"; // never reachable from other machines

#ifdef _WIN32
httplib::Server *gServidor = nullptr;
void alRecibirSenal(int)
{
    if (gServidor)
        gServidor->stop();
}
#endif

// SIGINT and SIGTERM end listen() so the database closes normally.
void detenerConSenales(httplib::Server &servidor)
{
#ifdef _WIN32
    gServidor = &servidor;
    std::signal(SIGINT, alRecibirSenal);
    std::signal(SIGTERM, alRecibirSenal);
#else
    sigset_t senales;
    sigemptyset(&senales);
    sigaddset(&senales, SIGINT);
    sigaddset(&senales, SIGTERM);
    // Blocked before the server's threads exist, so only the waiting thread receives them.
    pthread_sigmask(SIG_BLOCK, &senales, nullptr);
    std::thread([&servidor, senales] {
        int senal = 0;
        sigwait(&senales, &senal);
        // A stop before the server's loop runs would be lost and the loop would run on: a signal
        // right after the start waits for the loop first.
        while (!servidor.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        servidor.stop();
    }).detach();
#endif
}

} // namespace

int main(int argc, char **argv)
{
    const auto opciones = leerOpciones(argc, argv, std::cerr);
    if (!opciones) {
        escribirUso(std::cerr);
        return 2;
    }
    if (opciones->ayuda) {
        escribirUso(std::cout);
        return 0;
    }

    try {
        const auto &dir = opciones->datos;
        static_cast<void>(tls::cargarOGenerar(dir));
        const Reloj reloj = opciones->ahora ? Reloj(*opciones->ahora) : Reloj();
        BaseDatos db(dir / "asistelo.db");
        prepararBase(db, Semilla{opciones->claveDemo, reloj.ahora()});

        httplib::SSLServer servidor((dir / "servidor.pem").string().c_str(), (dir / "servidor.key").string().c_str());
        if (!servidor.is_valid()) {
            std::cerr << "No se pudo cargar el certificado de " << dir << "\n";
            return 1;
        }
        Contexto ctx{db, *opciones, reloj};
        Rutas rutas(servidor, ctx);
        registrarTodas(rutas);
        detenerConSenales(servidor);
        // Address reuse only: the library's default also shares the port, so a second service
        // started by mistake would split the requests with the first instead of failing.
        // No Nagle delay (inherited by every accepted connection): an answer written in two parts
        // would otherwise wait for the client's delayed acknowledgement, 40 ms per request.
        servidor.set_socket_options([](socket_t sock) {
            int si = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &si, sizeof(si));
            setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &si, sizeof(si));
        });

        ctx.puerto = opciones->puerto == 0 ? servidor.bind_to_any_port(kHost)
                                           : (servidor.bind_to_port(kHost, opciones->puerto) ? opciones->puerto : -1);
        if (ctx.puerto <= 0) {
            std::cerr << "No se pudo escuchar en el puerto " << opciones->puerto << "\n";
            return 1;
        }
        std::cout << "Escuchando en https://localhost:" << ctx.puerto << std::endl;
        if (!servidor.listen_after_bind()) {
            std::cerr << "El servicio se detuvo por un error.\n";
            return 1;
        }
        std::cout << "Servicio detenido." << std::endl;
        return 0;
    } catch (const std::exception &e) {
        std::cerr << "No se pudo iniciar el servicio: " << e.what() << "\n";
        return 1;
    }
}
