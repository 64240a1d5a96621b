/*
 * Runs the card's actions and carries a sign-in from the typed fields to a stored session.
 * ejecutar wraps an action with the busy state and the message line; the action posts through
 * enviar and passes the answer to manejarEntrada, which may first need an employer chosen in a
 * dialog. That dialog is a signal out and a signal back, with eleccionAbierta_ marking the time in
 * which an answer counts. Since the screen can go away during a wait, code that uses it afterwards
 * checks a QPointer or an empty result first.
 */
#include "login_page_state.h"

#include "acceso.h"
#include "core/api.h"
#include "core/respuesta.h"

#include <QPointer>

// The sign-in itself: each action of the card with its busy state and message line, the
// password sign-in, and what every sign-in answer leads to (the employer choice, the session).

namespace {

const QString kLogin = QStringLiteral("/auth/login");

} // namespace

void LoginPageState::entrarConPassword()
{
    ejecutar(&LoginPageState::accionEntrarConPassword);
}

void LoginPageState::ejecutar(Accion accion)
{
    fijarOcupado(true);
    limpiarMensaje();
    // The lambda captures nothing: its parameters are copied into the coroutine's frame, whereas
    // captures would die with the temporary lambda at the first suspension.
    [](QPointer<LoginPageState> yo, Accion accion) -> QCoro::Task<> {
        std::optional<QString> error;
        try {
            co_await (yo->*accion)();
        } catch (...) {
            // The session could not be stored: each action shows the service's failures itself.
            error = ApiError::textoDe(std::current_exception());
        }
        // Checked before the message and the busy flag, which both belong to the screen; the error
        // text was kept in a local for this reason.
        if (!yo)
            co_return;
        if (error)
            yo->mensaje(*error, true);
        yo->fijarOcupado(false);
    }(this, accion);
}

QCoro::Task<std::optional<QJsonObject>> LoginPageState::enviar(QString ruta, QJsonObject cuerpo)
{
    return aceptada(pedir(this, api_.post(std::move(ruta), std::move(cuerpo))));
}

QCoro::Task<std::optional<QJsonObject>> LoginPageState::aceptada(QCoro::Task<std::optional<Respuesta>> peticion)
{
    const std::optional<Respuesta> r = co_await std::move(peticion);
    if (!r)
        co_return std::nullopt;
    if (!*r)
        mensaje(r->error(), true);
    co_return r->cuerpo;
}

QCoro::Task<> LoginPageState::accionEntrarConPassword()
{
    QPointer<LoginPageState> yo(this);
    const std::optional<QJsonObject> respuesta = co_await enviar(kLogin, cuerpoEntrada(kLogin));
    if (!respuesta)
        co_return;
    const bool entro = co_await manejarEntrada(kLogin, *respuesta);
    // False needs no message here: manejarEntrada has shown the failure, or the worker dismissed
    // the choice.
    if (!entro || !yo)
        co_return;
    emit entrar();
}

QJsonObject LoginPageState::cuerpoEntrada(const QString &ruta) const
{
    QJsonObject cuerpo{{QStringLiteral("correo"), correoPreparado()}};
    // The route decides the credential: the password for kLogin, the e-mailed code for any other.
    if (ruta == kLogin)
        cuerpo.insert(QStringLiteral("password"), password_);
    else
        cuerpo.insert(QStringLiteral("codigo"), codigoPreparado());
    return cuerpo;
}

QCoro::Task<bool> LoginPageState::manejarEntrada(QString ruta, QJsonObject respuesta)
{
    QPointer<LoginPageState> yo(this);
    // Only a JSON true asks for the choice; a missing value, a 1 or the text "true" goes straight
    // on to the session check.
    if (respuesta.value(QStringLiteral("requiereEleccion")) == QJsonValue(true)) {
        const std::optional<QString> empleadoId = co_await elegirEmpresa(respuesta.value(QStringLiteral("opciones")));
        if (!empleadoId || !yo)
            co_return false;
        // The fields are read again: the worker may have edited them while choosing.
        QJsonObject cuerpo = cuerpoEntrada(ruta);
        cuerpo.insert(QStringLiteral("empleadoId"), *empleadoId);
        const std::optional<QJsonObject> elegida = co_await enviar(ruta, cuerpo);
        if (!elegida)
            co_return false;
        // The second answer takes the place of the first and must carry the session itself; no
        // second choice is offered.
        respuesta = *elegida;
    }

    const std::optional<acceso::Sesion> sesion = acceso::sesionDe(respuesta);
    // A sign-in answer that lacks what the screen needs is a broken one.
    if (!sesion) {
        mensaje(ApiError::kInesperado, true);
        co_return false;
    }
    // A failure to store the session leaves as an exception, which ejecutar catches and shows.
    co_await api_.guardarSesion(sesion->token, sesion->nombre, sesion->empresa, sesion->clienteId);
    // The screen may have gone while the session was being stored; callers touch it only on true.
    co_return static_cast<bool>(yo);
}

QCoro::Task<std::optional<QString>> LoginPageState::elegirEmpresa(QJsonValue valor)
{
    const std::optional<QList<acceso::Opcion>> opciones = acceso::opcionesDe(valor);
    if (!opciones) {
        mensaje(ApiError::kInesperado, true);
        co_return std::nullopt;
    }
    QStringList empresas;
    for (const acceso::Opcion &opcion : *opciones)
        empresas << opcion.empresa;

    // Set before the dialog is requested, so that an answer given at once is not ignored.
    eleccionAbierta_ = true;
    EsperaRespuesta espera(this, &LoginPageState::eleccionHecha, [this, empresas] { emit pedirEmpresa(empresas); });
    const std::optional<int> indice = co_await espera;
    // A dismissal arrives as -1 and fails the range check like any bad index: with 3 options only
    // 0 to 2 pass.
    if (!indice || *indice < 0 || *indice >= opciones->size())
        co_return std::nullopt;
    co_return opciones->at(*indice).empleadoId;
}

void LoginPageState::elegirOpcion(int indice)
{
    if (!eleccionAbierta_)
        return;
    // Cleared before the signal, so a second tap, even one during the emit, finds the choice
    // closed.
    eleccionAbierta_ = false;
    emit eleccionHecha(indice);
}

void LoginPageState::descartarEleccion()
{
    if (!eleccionAbierta_)
        return;
    eleccionAbierta_ = false;
    emit eleccionHecha(-1);
}
