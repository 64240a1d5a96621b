/*
 * Collects the digits of a PIN from the pad or the keyboard and, when the last one is in, starts
 * the flow of the current mode: creation asks for the PIN twice and stores it, the other modes
 * check it against the store. ocupado_ shuts out input from that last digit until the row is
 * emptied for another entry. After success listo is emitted and the pad stays busy, so nothing
 * more can be typed while it closes.
 */
#include "pin_page_state.h"

#include "core/api.h"
#include "core/pin.h"
#include "core/respuesta.h"
#include "core/tema.h"

#include <QCoroTimer>
#include <QPointer>

PinPageState::PinPageState(QObject *parent)
    : PinPageState(Pin::i(), Api::i(), Tema::i(), parent)
{ }

PinPageState::PinPageState(Pin &pin, Api &api, Tema &tema, QObject *parent)
    : QObject(parent)
    , pin_(pin)
    , api_(api)
    , tema_(tema)
{ }

void PinPageState::setModo(ModoPin modo)
{
    if (modo_ == modo)
        return;
    modo_ = modo;
    emit modoChanged();
    emit cambio();
}

QString PinPageState::titulo() const
{
    switch (modo_) {
    case ModoPin::Desbloquear:
        return QStringLiteral("Escribe tu PIN");
    case ModoPin::Crear:
        // primero_ holds the first entry during creation, so its presence alone tells the repeat
        // from the start.
        return primero_ ? QStringLiteral("Repite tu PIN") : QStringLiteral("Crea tu PIN de 4 dígitos");
    case ModoPin::VerificarActual:
        return QStringLiteral("Escribe tu PIN actual");
    }
    return {};
}

QString PinPageState::textoPuntos() const
{
    return QStringLiteral("%1 de %2 dígitos").arg(llenos()).arg(kLargo);
}

void PinPageState::digito(int d)
{
    // Digits that arrive while a flow runs are dropped, not kept for the next entry.
    if (ocupado_ || digitos_.size() >= kLargo || d < 0 || d > 9)
        return;
    digitos_.append(QChar(u'0' + d));
    // The error message stays until the next digit. borrar has no need to clear it, as the row is
    // empty after an error and it returns early.
    leyenda_.reset();
    conError_ = false;
    emit cambio();
    emit progreso();
    if (digitos_.size() == kLargo)
        completar();
}

void PinPageState::borrar()
{
    if (ocupado_ || digitos_.isEmpty())
        return;
    digitos_.chop(1);
    emit cambio();
    emit progreso();
}

bool PinPageState::tecla(int tecla, int modificadores)
{
    // Shortcuts such as Ctrl+1 are not digits; false tells the caller that the key was not used.
    if (modificadores & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // The keypad's digits come as the main row's, with the keypad flag.
    if (tecla >= Qt::Key_0 && tecla <= Qt::Key_9)
        digito(tecla - Qt::Key_0);
    else if (tecla == Qt::Key_Backspace)
        borrar();
    else
        return false;
    // Also returned for a digit that was ignored because the pad is busy or full: the key still
    // counts as handled.
    return true;
}

void PinPageState::completar()
{
    // Set before the flow starts, because a coroutine may run on at once and reset the flag
    // itself. The flow gets its own copy of the digits, which outlasts the clearing of digitos_.
    ocupado_ = true;
    emit cambio();
    // The store's failures are not the worker's to fix here: the pad then stays busy, and the
    // lock screen still offers the password.
    if (modo_ == ModoPin::Crear)
        sinEsperar(completarCrear(digitos_));
    else
        sinEsperar(completarVerificar(digitos_));
}

void PinPageState::errorDeEntrada(QString leyenda)
{
    digitos_.clear();
    ocupado_ = false;
    conError_ = true;
    leyenda_ = std::move(leyenda);
    emit cambio();
}

QCoro::Task<> PinPageState::completarCrear(QString digitos)
{
    QPointer<PinPageState> yo(this);
    if (!primero_) {
        // The full row stays visible for this pause before it empties for the repeat; ocupado_ is
        // still set, so no digit slips in between.
        co_await QCoro::sleepFor(kPausaCrear);
        if (!yo)
            co_return;
        primero_ = digitos;
        digitos_.clear();
        ocupado_ = false;
        emit cambio();
    } else if (*primero_ == digitos) {
        co_await pin_.establecer(digitos);
        if (yo)
            emit listo();
    } else {
        // The first entry is forgotten as well: after 1234 and then 1243 the worker starts again
        // from "Crea tu PIN", not from the repeat.
        primero_.reset();
        errorDeEntrada(QStringLiteral("Los PIN no coinciden. Inténtalo de nuevo."));
    }
}

QCoro::Task<> PinPageState::completarVerificar(QString digitos)
{
    QPointer<PinPageState> yo(this);
    // Negative means the PIN was right, a positive number is how many attempts are left, and 0
    // means there are none.
    const int r = co_await pin_.verificar(digitos);
    if (!yo)
        co_return;
    if (r < 0) {
        emit listo();
    } else if (r > 0) {
        errorDeEntrada(QStringLiteral("PIN incorrecto. Te quedan %1 intento%2.")
                           .arg(r)
                           .arg(r == 1 ? QString() : QStringLiteral("s")));
    } else {
        // The PIN store has removed the PIN and ended the session.
        tema_.aviso(QStringLiteral("Demasiados intentos. Entra con tu contraseña."), true);
        // The handler may be unset, hence the test. No listo is emitted on this path and ocupado_
        // stays set, so the pad takes no further digits.
        if (api_.alExpirar)
            api_.alExpirar();
    }
}
