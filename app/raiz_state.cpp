#include "raiz_state.h"

#include "core/api.h"
#include "core/pin.h"

#include <QPointer>

RaizState::RaizState(QObject *parent)
    : RaizState(Api::i(), Pin::i(), parent)
{
}

RaizState::RaizState(Api &api, Pin &pin, QObject *parent)
    : QObject(parent)
    , api_(api)
    , pin_(pin)
    , sesion_(api.sesion())
    , bloqueada_(api.sesion() && pin.activo())
{
    api_.alExpirar = [yo = QPointer<RaizState>(this)] {
        if (yo)
            yo->fijar(false, false);
    };
}

QString RaizState::vista() const
{
    if (sesion_ && bloqueada_)
        return QStringLiteral("pin");
    return sesion_ ? QStringLiteral("home") : QStringLiteral("login");
}

void RaizState::fijar(bool sesion, bool bloqueada)
{
    const QString antes = vista();
    // Home and the lock stand on a held token, whatever callback arrives.
    sesion_ = sesion && api_.sesion();
    bloqueada_ = bloqueada;
    if (vista() != antes)
        emit vistaChanged();
}

void RaizState::entrar()
{
    fijar(true, bloqueada_);
}

void RaizState::salir()
{
    fijar(false, bloqueada_);
}

void RaizState::listo()
{
    fijar(sesion_, false);
}

void RaizState::usarPassword()
{
    [](QPointer<RaizState> yo, Api &api, Pin &pin) -> QCoro::Task<> {
        try {
            co_await pin.quitar();
            co_await api.cerrarSesion();
        } catch (const std::exception &) {
            // The store refused: the lock stays, the worker may try again.
            co_return;
        }
        if (yo)
            yo->fijar(false, false);
    }(this, api_, pin_);
}

void RaizState::alPausar()
{
    ultimaPausa_ = reloj();
}

void RaizState::alReanudar()
{
    // ultimaPausa is never cleared: each return measures from the latest pause.
    if (sesion_ && pin_.activo() && ultimaPausa_ && reloj() - *ultimaPausa_ > kPausaMaxima)
        fijar(sesion_, true);
}
