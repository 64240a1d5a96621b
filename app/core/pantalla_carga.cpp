/*
 * Runs a screen's load and keeps its error: the request is awaited, the screen's own callback
 * judges the data, and error_ is cleared or set before the caller resumes.
 */
#include "pantalla_carga.h"

#include "core/api.h"
#include "core/peticion.h"

PantallaCarga::PantallaCarga(Api &api, QObject *parent)
    : QObject(parent)
    , api_(api)
{ }

void PantallaCarga::reintentar()
{
    error_.reset();
    emit cambio();
    cargar();
}

QCoro::Task<std::optional<bool>> PantallaCarga::pedirContenido(QString ruta, Toma tomar)
{
    return esperarContenido(std::move(ruta), std::move(tomar));
}

QCoro::Task<std::optional<bool>> PantallaCarga::esperarContenido(QString ruta, Toma tomar)
{
    const std::optional<Respuesta> r = co_await pedir(this, api_.get(std::move(ruta)));
    // Nothing here means this object is gone, so no member may be touched on this path.
    if (!r)
        co_return std::nullopt;
    if (*r && tomar(r->data())) {
        error_.reset();
        co_return true;
    }
    // Data the screen cannot show is a broken answer: a failed load all the same.
    error_ = *r ? ApiError::kInesperado : r->error();
    co_return false;
}
