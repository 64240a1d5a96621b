/*
 * Keeps the installer in use as an unowned pointer; after instalar(nullptr) the next i() takes the
 * system's again.
 */
#include "instalador.h"

namespace {

Instalador *instaladorPuesto = nullptr;

} // namespace

Instalador &Instalador::i()
{
    if (!instaladorPuesto)
        instaladorPuesto = &instaladorDelSistema();
    return *instaladorPuesto;
}

void Instalador::instalar(Instalador *instalador)
{
    instaladorPuesto = instalador;
}
