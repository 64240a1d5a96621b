#pragma once

#include "platform/ubicacion.h"

// A position at the demo work centre of Comercializadora del Bajío, with location on and allowed:
// the local service's location rule lets a clock entry through from here.
class UbicacionEnElCentro : public Ubicacion
{
public:
    bool serviciosActivos() override { return true; }
    Permiso permiso() override { return Permiso::Concedido; }
    QCoro::Task<Permiso> pedirPermiso() override { co_return Permiso::Concedido; }
    QCoro::Task<Posicion> posicionActual(std::chrono::milliseconds) override
    {
        co_return Posicion{21.1250, -101.6860, 10};
    }
};
