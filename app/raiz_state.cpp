#include "raiz_state.h"

#include "core/api.h"
#include "core/pin.h"
#include "core/respuesta.h"
#include "core/reloj_servicio.h"
#include "features/home/home_page_state.h"
#include "platform/secure_store.h"

#include <QPointer>

namespace {

// A PIN unlocks the session of the worker who made it. When a session ends without its worker
// (a 401), or a sign-in finds a PIN it did not make, the PIN goes, and so does the note that the
// PIN was offered, so whoever signs in next is offered one of their own.
QCoro::Task<> olvidarPinAjeno(Api &api, Pin &pin)
{
    const bool habia = pin.activo();
    co_await pin.quitar();
    if (habia)
        co_await api.almacen().escribir(HomePageState::kClaveOferta, QString());
}

} // namespace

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
        if (!yo)
            return;
        sinEsperar(olvidarPinAjeno(yo->api_, yo->pin_));
        yo->motivo_ = kSesionTerminada;
        yo->motivoError_ = true;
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
    motivo_.clear();
    // Whoever signs in now starts without a PIN, whatever an earlier session left behind.
    [](QPointer<RaizState> yo, Api &api, Pin &pin) -> QCoro::Task<> {
        try {
            co_await olvidarPinAjeno(api, pin);
        } catch (...) {
            // A PIN that might open this session for someone else cannot stay: nor can the session.
            sinEsperar(api.cerrarSesion());
            if (yo)
                emit yo->avisar(ApiError::kInesperado);
            co_return;
        }
        if (yo)
            yo->fijar(true, false);
    }(this, api_, pin_);
}

void RaizState::salir()
{
    motivo_.clear();
    fijar(false, bloqueada_);
}

void RaizState::cuentaEliminada()
{
    motivo_ = kCuentaEliminada;
    motivoError_ = false;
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

void RaizState::primerPlano(bool delante)
{
    RelojServicio &reloj = RelojServicio::i();
    if (delante)
        reloj.reanudar();
    else
        reloj.pausar();
}

void RaizState::alReanudar()
{
    // ultimaPausa is never cleared: each return measures from the latest pause.
    if (sesion_ && pin_.activo() && ultimaPausa_ && reloj() - *ultimaPausa_ > kPausaMaxima)
        fijar(sesion_, true);
}
