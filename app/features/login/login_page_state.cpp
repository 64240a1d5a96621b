/*
 * Holds what the sign-in card shows: the typed fields, the current step, the busy flag, the
 * message line and the employer's branding. Setters and helpers change this state and emit the
 * signal the view listens to, while the network actions defined elsewhere in the class move it
 * through fijarPaso, fijarOcupado and mensaje. The step changes here are refused while an action
 * is running. The branding loads on its own from construction and never blocks the sign-in.
 */
#include "login_page_state.h"

#include "core/api.h"
#include "core/imagen.h"
#include "core/json.h"
#include "core/peticion.h"
#include "core/respuesta.h"

LoginPageState::LoginPageState(QObject *parent)
    : LoginPageState(Api::i(), parent)
{ }

LoginPageState::LoginPageState(Api &api, QObject *parent)
    : QObject(parent)
    , api_(api)
{
    cargarMarca();
}

void LoginPageState::fijarCampo(QString &campo, const QString &v)
{
    // An unchanged value emits nothing, which keeps a two-way binding from echoing; all five
    // fields share one signal.
    if (campo == v)
        return;
    campo = v;
    emit camposChanged();
}

void LoginPageState::setCorreo(const QString &v)
{
    fijarCampo(correo_, v);
}

void LoginPageState::setPassword(const QString &v)
{
    fijarCampo(password_, v);
}

void LoginPageState::setCodigo(const QString &v)
{
    fijarCampo(codigo_, v);
}

void LoginPageState::setNuevaPassword(const QString &v)
{
    fijarCampo(nuevaPassword_, v);
}

void LoginPageState::setRepitePassword(const QString &v)
{
    fijarCampo(repitePassword_, v);
}

namespace {
QString ayudaOjo(bool visible)
{
    // Names what a press will do, not the present state: a visible password gives "Ocultar
    // contraseña".
    return visible ? QStringLiteral("Ocultar contraseña") : QStringLiteral("Mostrar contraseña");
}
} // namespace

QString LoginPageState::ayudaVerPassword() const
{
    return ayudaOjo(verPassword_);
}

QString LoginPageState::ayudaVerNueva() const
{
    return ayudaOjo(verNueva_);
}

QString LoginPageState::nombreOjoNueva() const
{
    return ayudaOjo(verNueva_) + QStringLiteral(" nueva");
}

QString LoginPageState::nombreOjoRepite() const
{
    // Reads the same flag as nombreOjoNueva, so the two names differ only in their ending:
    // "Mostrar contraseña nueva" and "Mostrar contraseña repetida".
    return ayudaOjo(verNueva_) + QStringLiteral(" repetida");
}

QString LoginPageState::correoPreparado() const
{
    // Applied to the request alone; the field keeps what was typed.
    return correo_.trimmed().toLower();
}

QString LoginPageState::codigoPreparado() const
{
    // Only the ends are trimmed: " 12 34 " is sent as "12 34".
    return codigo_.trimmed();
}

void LoginPageState::fijarPaso(Paso paso)
{
    if (paso_ != paso) {
        paso_ = paso;
        emit pasoChanged();
    }
}

void LoginPageState::fijarOcupado(bool ocupado)
{
    if (ocupado_ != ocupado) {
        ocupado_ = ocupado;
        emit ocupadoChanged();
    }
}

void LoginPageState::mensaje(const QString &texto, bool error)
{
    mensaje_ = texto;
    mensajeError_ = error;
    // Emitted even when the text is the same as before, unlike the step and busy setters.
    emit mensajeChanged();
}

void LoginPageState::limpiarMensaje()
{
    if (!mensaje_ && !mensajeError_)
        return;
    mensaje_.reset();
    mensajeError_ = false;
    emit mensajeChanged();
}

void LoginPageState::alternarVerPassword()
{
    verPassword_ = !verPassword_;
    emit verChanged();
}

void LoginPageState::alternarVerNueva()
{
    verNueva_ = !verNueva_;
    emit verChanged();
}

void LoginPageState::primeraVez()
{
    // Changing step during a request would be undone or confused by the step that its answer sets.
    if (ocupado_)
        return;
    fijarPaso(Paso::Correo);
    limpiarMensaje();
}

void LoginPageState::yaTengoPassword()
{
    if (ocupado_)
        return;
    fijarPaso(Paso::Password);
    limpiarMensaje();
}

void LoginPageState::usarOtroCorreo()
{
    if (ocupado_)
        return;
    fijarPaso(Paso::Correo);
    limpiarMensaje();
}

// Skips the password creation. The code sign-in has already stored a session, so entering needs no
// further request.
void LoginPageState::ahoraNo()
{
    if (ocupado_)
        return;
    // The session of the code sign-in may have ended meanwhile (a 401): sign in again instead.
    if (!api_.sesion()) {
        fijarPaso(Paso::Password);
        return;
    }
    emit entrar();
}

void LoginPageState::cargarMarca()
{
    const std::optional<QString> clienteId = api_.clienteId();
    // The branding is asked for by client id, so without a stored one there is no request and no
    // brand card.
    if (!clienteId)
        return;
    sinEsperar(leerMarca(QStringLiteral("/empresa/") + *clienteId));
}

// The route is taken by value: a reference to the caller's temporary string would dangle once the
// coroutine suspends.
QCoro::Task<> LoginPageState::leerMarca(QString ruta)
{
    const std::optional<Respuesta> r = co_await pedir(this, api_.get(std::move(ruta)));
    // Branding is decoration: without it the screen simply shows no brand card.
    if (r && r->data().isObject())
        fijarMarca(r->data().toObject());
}

void LoginPageState::fijarMarca(const QJsonObject &data)
{
    marcaNombre_ = json::leible(data.value(QStringLiteral("nombre")));
    // Dropped before the signal, so a new name never appears beside the previous logo.
    marcaLogo_.clear();
    emit marcaChanged();
    // Without a name there is no brand card, and so no logo either.
    if (!marcaNombre_)
        return;
    // Decoded apart: a large logo must not stall the window; the card shows the name meanwhile.
    imagen::desdeBase64Aparte(json::textoOVacio(data.value(QStringLiteral("logo"))), QSize(kLadoLogo, kLadoLogo), this,
        [this](const QUrl &url) {
            // An empty URL means there is no usable logo; the card stays with the name alone.
            if (url.isEmpty())
                return;
            marcaLogo_ = url;
            // A second signal, since the first one announced the name before the logo was ready.
            emit marcaChanged();
        });
}
