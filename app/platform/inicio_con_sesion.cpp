/*
 * Resolves i() through an unowned pointer, filled from delSistema() when null, so
 * instalar(nullptr) restores the platform's own.
 */
#include "inicio_con_sesion.h"

namespace {

InicioConSesion *inicioInstalado = nullptr;

} // namespace

InicioConSesion &InicioConSesion::i()
{
    if (!inicioInstalado)
        inicioInstalado = &delSistema();
    return *inicioInstalado;
}

void InicioConSesion::instalar(InicioConSesion *inicio)
{
    inicioInstalado = inicio;
}
