/*
 * Runs a dialog's single request from press to outcome. The busy flag is raised before the
 * coroutine starts and lowered only by a refusal, and both setters signal only real changes.
 */
#include "envio_dialogo.h"

#include "core/api.h"
#include "core/peticion.h"
#include "core/respuesta.h"

EnvioDialogo::EnvioDialogo(Api &api, QObject *parent)
    : QObject(parent)
    , api_(api)
{ }

void EnvioDialogo::enviar(QString ruta, QJsonObject cuerpo)
{
    if (ocupado_)
        return;
    fijarOcupado(true);
    fijarError(QString());
    sinEsperar(esperar(std::move(ruta), std::move(cuerpo)));
}

QCoro::Task<> EnvioDialogo::esperar(QString ruta, QJsonObject cuerpo)
{
    const std::optional<Respuesta> r = co_await pedir(this, api_.post(std::move(ruta), std::move(cuerpo)));
    // With no result the coroutine ends without touching a member.
    if (!r)
        co_return;
    if (!*r) {
        // Busy ends before the error is announced, so a listener to errorChanged already finds the
        // dialog ready for another send.
        fijarOcupado(false);
        fijarError(r->error());
        co_return;
    }
    emit enviado();
}

void EnvioDialogo::rechazar(const QString &error)
{
    fijarError(QString());
    fijarError(error);
}

void EnvioDialogo::fijarOcupado(bool ocupado)
{
    if (ocupado_ == ocupado)
        return;
    ocupado_ = ocupado;
    emit ocupadoChanged();
}

void EnvioDialogo::fijarError(const QString &error)
{
    if (error_ == error)
        return;
    error_ = error;
    emit errorChanged();
}
