#include "login_page_state.h"

#include "core/api.h"
#include "core/json.h"

#include <QPointer>

// The sign-in with a code sent by e-mail (a first sign-in, or a forgotten password), and the
// creation of the password that follows it.

namespace {

const QString kCodigoEnviado = QStringLiteral("Te enviamos un código.");
const QString kNoCoinciden = QStringLiteral("Las contraseñas no coinciden.");

} // namespace

void LoginPageState::pedirCodigo()
{
    if (!ocupado_)
        ejecutar(&LoginPageState::accionPedirCodigo);
}

void LoginPageState::verificarCodigo()
{
    if (!ocupado_)
        ejecutar(&LoginPageState::accionVerificarCodigo);
}

void LoginPageState::guardarPassword()
{
    if (ocupado_)
        return;
    if (nuevaPassword_ != repitePassword_) {
        mensaje(kNoCoinciden, true);
        return;
    }
    ejecutar(&LoginPageState::accionGuardarPassword);
}

QCoro::Task<> LoginPageState::accionPedirCodigo()
{
    const QJsonObject cuerpo{{QStringLiteral("correo"), correoPreparado()}};
    const std::optional<QJsonObject> respuesta = co_await enviar(QStringLiteral("/auth/solicitar"), cuerpo);
    if (!respuesta)
        co_return;
    fijarPaso(Paso::Codigo);
    mensaje(json::leible(respuesta->value(QStringLiteral("mensaje"))).value_or(kCodigoEnviado));
}

QCoro::Task<> LoginPageState::accionVerificarCodigo()
{
    QPointer<LoginPageState> yo(this);
    const QString ruta = QStringLiteral("/auth/verificar");
    const std::optional<QJsonObject> respuesta = co_await enviar(ruta, cuerpoEntrada(ruta));
    if (!respuesta)
        co_return;
    const bool entro = co_await manejarEntrada(ruta, *respuesta);
    if (!entro || !yo)
        co_return;
    // The session exists from here on; the worker enters through the password creation.
    fijarPaso(Paso::NuevaPass);
}

QCoro::Task<> LoginPageState::accionGuardarPassword()
{
    const QJsonObject cuerpo{{QStringLiteral("password"), nuevaPassword_}};
    const std::optional<QJsonObject> respuesta = co_await enviar(QStringLiteral("/password"), cuerpo);
    if (respuesta)
        emit entrar();
}
