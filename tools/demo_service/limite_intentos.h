#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <string>

// Failed sign-ins per remote address within a sliding window, kept in memory only.
// Not thread-safe: the routes run one at a time.
class LimiteIntentos
{
public:
    using Reloj = std::chrono::steady_clock;

    LimiteIntentos() = default;
    LimiteIntentos(int maximo, Reloj::duration ventana);

    // True once the address has more than the allowed failures within the window.
    [[nodiscard]] bool bloqueado(const std::string &direccion);
    void registrarFallo(const std::string &direccion);

private:
    std::deque<Reloj::time_point> &vigentes(const std::string &direccion);

    int maximo_ = 5;
    Reloj::duration ventana_ = std::chrono::minutes(15);
    std::map<std::string, std::deque<Reloj::time_point>> fallos_;
};
