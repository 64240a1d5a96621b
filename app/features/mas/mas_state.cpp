/*
 * Runs the PIN flows of the menu as coroutines: a flow asks the view for something by signal,
 * waits for the signal that carries the answer and goes on from there. The options sheet leads to
 * the PIN pad, and only a pad that ended well leads to creating, changing or removing the PIN.
 * hojaAbierta_ and pinAbierto_ hold back a second sheet or pad while one is up. The object can be
 * destroyed during a wait, so a QPointer to it is checked before its members are used again.
 */
#include "mas_state.h"

#include "core/ajustes.h"
#include "core/api_error.h"
#include "core/pin.h"
#include "core/respuesta.h"
#include "core/tema.h"
#include "features/pin/pin_page_state.h"
#include "platform/inicio_con_sesion.h"

#include <QPointer>

namespace {

// These values travel in opcionPinElegida from the elegir functions to flujoOpcionesPin. Closing
// the sheet sends a null QString, which matches none of them, so no flow follows.
const QString kCrear = QStringLiteral("crear");
const QString kCambiar = QStringLiteral("cambiar");
const QString kQuitar = QStringLiteral("quitar");

} // namespace

MasState::MasState(QObject *parent)
    : MasState(Pin::i(), Tema::i(), ajustes::versionActual(), parent)
{ }

MasState::MasState(Pin &pin, Tema &tema, QString version, QObject *parent)
    : QObject(parent)
    , pin_(pin)
    , tema_(tema)
    , version_(textoVersion(version))
{
    connect(&pin_, &Pin::activoChanged, this, &MasState::pinChanged);
    relojMensaje_.setSingleShot(true);
    relojMensaje_.setInterval(kDuracionMensaje);
    connect(&relojMensaje_, &QTimer::timeout, this, [this] {
        mensaje_.clear();
        emit mensajeChanged();
    });
}

QString MasState::subtituloPin() const
{
    return pin_.activo() ? QStringLiteral("Activado: abres la app con 4 dígitos")
                         : QStringLiteral("Abre la app con un PIN de 4 dígitos");
}

QString MasState::hojaTitulo() const
{
    // Goes by the state saved when the sheet opened, not by pin_.activo(), so the title keeps
    // agreeing with the option that elegirPinPrincipal sends.
    return hojaConPin_ ? QStringLiteral("Cambiar mi PIN") : QStringLiteral("Crear mi PIN");
}

QString MasState::textoVersion(const QString &version)
{
    const QStringList partes = version.split(u'+');
    // "1.1.1" gives one part, "1.1.1+" an empty second one and "1+2+3" three; each of them ends as
    // an empty text.
    if (partes.size() != 2 || partes[0].isEmpty() || partes[1].isEmpty())
        return {};
    // Both values go into one arg call, so a "%2" inside the first part would not be taken for a
    // placeholder.
    return QStringLiteral(" · versión %1 (%2)").arg(partes[0], partes[1]);
}

void MasState::opcionesPin()
{
    sinEsperar(flujoOpcionesPin());
}

QCoro::Task<> MasState::flujoOpcionesPin()
{
    QPointer<MasState> yo(this);
    if (hojaAbierta_)
        co_return;
    // The sheet offers what was true when it opened.
    hojaConPin_ = pin_.activo();
    hojaAbierta_ = true;
    emit hojaChanged();
    EsperaRespuesta espera(this, &MasState::opcionPinElegida, [this] { emit pedirOpcionesPin(); });
    const std::optional<QString> opcion = co_await espera;
    if (!yo)
        co_return;
    // Cleared before the chosen flow starts, so the sheet can be opened again while the pad is up;
    // mostrarPin then turns a second pad away. A wait that ended without an answer leaves opcion
    // empty, which equals none of the constants below.
    hojaAbierta_ = false;
    // The continuations are named before the wait: g++ 12 destroys a temporary of a co_await
    // expression twice, and a QPointer destroyed twice corrupts the object's weak count.
    if (opcion == kCrear) {
        co_await abrirCreacionPin();
    } else if (opcion == kCambiar) {
        // The new PIN replaces the old one once the current one was right.
        std::function<void()> crear = [yo] {
            if (yo)
                yo->crearPin();
        };
        co_await pedirPinActual(std::move(crear));
    } else if (opcion == kQuitar) {
        // The continuation is a plain function and cannot be awaited, so it starts the removal and
        // returns. It holds a QPointer because the menu may be gone when it is called.
        std::function<void()> quitar = [yo] {
            if (yo)
                sinEsperar(yo->quitarPin());
        };
        co_await pedirPinActual(std::move(quitar));
    }
}

void MasState::elegirPinPrincipal()
{
    emit opcionPinElegida(hojaConPin_ ? kCambiar : kCrear);
}

void MasState::elegirQuitarPin()
{
    // With no PIN when the sheet opened, the call is ignored and the flow goes on waiting for an
    // answer.
    if (hojaConPin_)
        emit opcionPinElegida(kQuitar);
}

void MasState::cerrarOpcionesPin()
{
    emit opcionPinElegida(QString());
}

QCoro::Task<bool> MasState::mostrarPin(int modo)
{
    QPointer<MasState> yo(this);
    // A second request gets the same answer as a cancelled pad and leaves the flag alone, since
    // the first flow still owns it and clears it.
    if (pinAbierto_)
        co_return false;
    pinAbierto_ = true;
    EsperaRespuesta espera(this, &MasState::paginaPinCerrada, [this, modo] { emit abrirPaginaPin(modo); });
    const std::optional<bool> listo = co_await espera;
    if (!yo)
        co_return false;
    pinAbierto_ = false;
    // A wait that ended without an answer counts as cancelled.
    co_return listo.value_or(false);
}

void MasState::cerrarPaginaPin(bool listo)
{
    // Queued: the view answers from inside the closing pad's own signal, and what follows (a
    // new pad over the shell) must not make the view drop that pad while its handler runs.
    QMetaObject::invokeMethod(
        this, [this, listo] { emit paginaPinCerrada(listo); }, Qt::QueuedConnection);
}

QCoro::Task<> MasState::abrirCreacionPin()
{
    QPointer<MasState> yo(this);
    const bool listo = co_await mostrarPin(static_cast<int>(ModoPin::Crear));
    if (listo && yo)
        tema_.aviso(QStringLiteral("PIN activado. La próxima vez abrirás la app con él."));
}

void MasState::crearPin()
{
    sinEsperar(abrirCreacionPin());
}

QCoro::Task<> MasState::pedirPinActual(std::function<void()> luego)
{
    QPointer<MasState> yo(this);
    const bool listo = co_await mostrarPin(static_cast<int>(ModoPin::VerificarActual));
    if (listo && yo)
        luego();
}

QCoro::Task<> MasState::quitarPin()
{
    QPointer<MasState> yo(this);
    Pin &pin = pin_;
    Tema &tema = tema_;
    try {
        co_await pin.quitar();
    } catch (...) {
        // Any exception from the store ends here as the general error notice; the success notice
        // is then skipped.
        if (yo)
            tema.aviso(ApiError::kInesperado, true);
        co_return;
    }
    if (yo)
        tema.aviso(QStringLiteral("PIN quitado."));
}

void MasState::passwordActualizada()
{
    mensaje_ = QStringLiteral("Contraseña actualizada");
    emit mensajeChanged();
    // Starting a running timer restarts it: a second change 3 seconds after the first keeps the
    // message for a full 4 seconds more.
    relojMensaje_.start();
}

bool MasState::inicioConSesion() const
{
    return InicioConSesion::i().activo();
}

void MasState::alternarInicioConSesion()
{
    if (!InicioConSesion::i().fijar(!inicioConSesion()))
        tema_.aviso(kSinInicioConSesion, true);
    // Emitted after a refusal too, so a switch that has already flipped in the view reads the real
    // state again.
    emit inicioConSesionChanged();
}
