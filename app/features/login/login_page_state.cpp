#include "login_page_state.h"

#include "core/api.h"
#include "core/imagen.h"
#include "acceso.h"
#include "core/json.h"

#include <QPointer>

#include <coroutine>
#include <stdexcept>

namespace {

const QString kCodigoEnviado = QStringLiteral("Te enviamos un código.");
const QString kNoCoinciden = QStringLiteral("Las contraseñas no coinciden.");
const QString kLogin = QStringLiteral("/auth/login");
const QString kVerificar = QStringLiteral("/auth/verificar");
const QString kSolicitar = QStringLiteral("/auth/solicitar");
const QString kPassword = QStringLiteral("/password");

// A sign-in answer that lacks what the screen needs: shown as the unexpected-error message.
class RespuestaIncompleta : public std::runtime_error
{
public:
    RespuestaIncompleta()
        : std::runtime_error("respuesta de acceso incompleta")
    { }
};

// Waits for the answer to the employer choice. When the screen goes away first, it resumes
// with nothing (instead of leaving the waiting sign-in suspended for ever).
class EsperaEleccion
{
public:
    explicit EsperaEleccion(LoginPageState *estado)
        : estado_(estado)
    { }

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> espera)
    {
        auto terminar = [this, espera](std::optional<int> indice) {
            QObject::disconnect(respuesta_);
            QObject::disconnect(fin_);
            indice_ = indice;
            espera.resume();
        };
        respuesta_
            = QObject::connect(estado_, &LoginPageState::eleccionHecha, [terminar](int indice) { terminar(indice); });
        fin_ = QObject::connect(estado_, &QObject::destroyed, [terminar] { terminar(std::nullopt); });
    }

    std::optional<int> await_resume() const { return indice_; }

private:
    LoginPageState *estado_;
    QMetaObject::Connection respuesta_;
    QMetaObject::Connection fin_;
    std::optional<int> indice_;
};

} // namespace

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
    return ayudaOjo(verNueva_) + QStringLiteral(" repetida");
}

QString LoginPageState::correoPreparado() const
{
    return correo_.trimmed().toLower();
}

QString LoginPageState::codigoPreparado() const
{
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

void LoginPageState::entrarConPassword()
{
    ejecutar(&LoginPageState::accionEntrarConPassword);
}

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

void LoginPageState::ejecutar(Accion accion)
{
    fijarOcupado(true);
    limpiarMensaje();
    [](QPointer<LoginPageState> yo, Accion accion) -> QCoro::Task<> {
        std::optional<QString> error;
        try {
            co_await (yo->*accion)();
        } catch (const ApiError &e) {
            error = e.texto;
        } catch (...) {
            error = ApiError::kInesperado;
        }
        if (!yo)
            co_return;
        if (error)
            yo->mensaje(*error, true);
        yo->fijarOcupado(false);
    }(this, accion);
}

QCoro::Task<> LoginPageState::accionEntrarConPassword()
{
    QPointer<LoginPageState> yo(this);
    const QJsonObject respuesta = co_await api_.post(kLogin, cuerpoEntrada(kLogin));
    if (!yo)
        co_return;
    // Kept apart from the test above: g++ 12 evaluates a co_await inside || too eagerly.
    const bool entro = co_await manejarEntrada(kLogin, respuesta);
    if (!entro || !yo)
        co_return;
    emit entrar();
}

QCoro::Task<> LoginPageState::accionPedirCodigo()
{
    QPointer<LoginPageState> yo(this);
    // Built before the wait: g++ 12 cannot keep string literals alive across a co_await.
    const QJsonObject cuerpo{{QStringLiteral("correo"), correoPreparado()}};
    const QJsonObject respuesta = co_await api_.post(kSolicitar, cuerpo);
    if (!yo)
        co_return;
    fijarPaso(Paso::Codigo);
    mensaje(json::leible(respuesta.value(QStringLiteral("mensaje"))).value_or(kCodigoEnviado));
}

QCoro::Task<> LoginPageState::accionVerificarCodigo()
{
    QPointer<LoginPageState> yo(this);
    const QJsonObject respuesta = co_await api_.post(kVerificar, cuerpoEntrada(kVerificar));
    if (!yo)
        co_return;
    // Kept apart from the test above: g++ 12 evaluates a co_await inside || too eagerly.
    const bool entro = co_await manejarEntrada(kVerificar, respuesta);
    if (!entro || !yo)
        co_return;
    // The session exists from here on; the worker enters through the password creation.
    fijarPaso(Paso::NuevaPass);
}

QCoro::Task<> LoginPageState::accionGuardarPassword()
{
    QPointer<LoginPageState> yo(this);
    const QJsonObject cuerpo{{QStringLiteral("password"), nuevaPassword_}};
    co_await api_.post(kPassword, cuerpo);
    if (yo)
        emit entrar();
}

QJsonObject LoginPageState::cuerpoEntrada(const QString &ruta) const
{
    QJsonObject cuerpo{{QStringLiteral("correo"), correoPreparado()}};
    if (ruta == kLogin)
        cuerpo.insert(QStringLiteral("password"), password_);
    else
        cuerpo.insert(QStringLiteral("codigo"), codigoPreparado());
    return cuerpo;
}

QCoro::Task<bool> LoginPageState::manejarEntrada(QString ruta, QJsonObject respuesta)
{
    QPointer<LoginPageState> yo(this);
    if (respuesta.value(QStringLiteral("requiereEleccion")) == QJsonValue(true)) {
        const std::optional<QString> empleadoId = co_await elegirEmpresa(respuesta.value(QStringLiteral("opciones")));
        if (!empleadoId || !yo)
            co_return false;
        // The fields are read again: the worker may have edited them while choosing.
        QJsonObject cuerpo = cuerpoEntrada(ruta);
        cuerpo.insert(QStringLiteral("empleadoId"), *empleadoId);
        respuesta = co_await api_.post(ruta, cuerpo);
        if (!yo)
            co_return false;
    }

    const std::optional<acceso::Sesion> sesion = acceso::sesionDe(respuesta);
    if (!sesion)
        throw RespuestaIncompleta();
    co_await api_.guardarSesion(sesion->token, sesion->nombre, sesion->empresa, sesion->clienteId);
    co_return static_cast<bool>(yo);
}

QCoro::Task<std::optional<QString>> LoginPageState::elegirEmpresa(QJsonValue valor)
{
    const std::optional<QList<acceso::Opcion>> opciones = acceso::opcionesDe(valor);
    if (!opciones)
        throw RespuestaIncompleta();
    QStringList empresas;
    for (const acceso::Opcion &opcion : *opciones)
        empresas << opcion.empresa;

    eleccionAbierta_ = true;
    emit pedirEmpresa(empresas);
    const std::optional<int> indice = co_await EsperaEleccion(this);
    if (!indice || *indice < 0 || *indice >= opciones->size())
        co_return std::nullopt;
    co_return opciones->at(*indice).empleadoId;
}

void LoginPageState::elegirOpcion(int indice)
{
    if (!eleccionAbierta_)
        return;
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

void LoginPageState::cargarMarca()
{
    const std::optional<QString> clienteId = api_.clienteId();
    if (!clienteId)
        return;
    [](QPointer<LoginPageState> yo, Api &api, QString ruta) -> QCoro::Task<> {
        try {
            const QJsonObject respuesta = co_await api.get(ruta);
            const QJsonValue data = respuesta.value(QStringLiteral("data"));
            if (yo && data.isObject())
                yo->fijarMarca(data.toObject());
        } catch (...) {
            // Branding is decoration: without it the screen simply shows no brand card.
        }
    }(this, api_, QStringLiteral("/empresa/") + *clienteId);
}

void LoginPageState::fijarMarca(const QJsonObject &data)
{
    marcaNombre_ = json::leible(data.value(QStringLiteral("nombre")));
    marcaLogo_.clear();
    emit marcaChanged();
    // Without a name there is no brand card, and so no logo either.
    if (!marcaNombre_)
        return;
    // Decoded apart: a large logo must not stall the window; the card shows the name meanwhile.
    imagen::desdeBase64Aparte(json::textoOVacio(data.value(QStringLiteral("logo"))), QSize(kLadoLogo, kLadoLogo), this,
                              [this](const QUrl &url) {
                                  if (url.isEmpty())
                                      return;
                                  marcaLogo_ = url;
                                  emit marcaChanged();
                              });
}
