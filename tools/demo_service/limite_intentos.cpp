/*
 * Counts failures per address in a sliding window; both public calls reach their list through
 * vigentes, which prunes first, so no timer is needed.
 */
#include "limite_intentos.h"

LimiteIntentos::LimiteIntentos(int maximo, Reloj::duration ventana)
    : maximo_(maximo)
    , ventana_(ventana)
{
}

bool LimiteIntentos::bloqueado(const std::string &direccion)
{
    // Strictly more: with the default of 5, the sixth failure within the window blocks.
    return static_cast<int>(vigentes(direccion).size()) > maximo_;
}

void LimiteIntentos::registrarFallo(const std::string &direccion)
{
    vigentes(direccion).push_back(Reloj::now());
}

std::deque<LimiteIntentos::Reloj::time_point> &LimiteIntentos::vigentes(const std::string &direccion)
{
    // Forgetting old failures here keeps the map from growing with every address ever seen.
    const auto limite = Reloj::now() - ventana_;
    for (auto it = fallos_.begin(); it != fallos_.end();) {
        auto &lista = it->second;
        // Times are appended in order, so the oldest is in front.
        while (!lista.empty() && lista.front() <= limite)
            lista.pop_front();
        it = lista.empty() && it->first != direccion ? fallos_.erase(it) : std::next(it);
    }
    return fallos_[direccion];
}
