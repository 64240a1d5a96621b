#include "instalador.h"

namespace {

Instalador *instalado = nullptr;

} // namespace

Instalador &Instalador::i()
{
    if (!instalado)
        instalado = &instaladorDelSistema();
    return *instalado;
}

void Instalador::instalar(Instalador *instalador)
{
    instalado = instalador;
}
