#include "api.h"

#include "core/ajustes.h"
#include "core/respuesta.h"
#include "platform/keychain_store.h"

#include <QCoroNetworkReply>
#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <cstring>
#include <memory>

namespace {

const QString kSinConexion = QStringLiteral("Sin conexión con el servidor. Revisa tu internet e intenta de nuevo.");
// No worker answer comes near this; past it the body is refused rather than held in memory.
constexpr qint64 kCuerpoMaximo = 32 * 1024 * 1024;
// The TLS context of the connections keeps every session the service hands out (two for each new
// connection, a few KB each) until it expires, two hours later. A service closes its connections
// after a few requests or seconds, so in long use that memory kept growing: every so many new
// connections the pool is dropped, its context with it, once nothing is using them.
constexpr int kConexionesPorContexto = 32;
constexpr int kRedireccionesMaximas = 5;

Api *instancia = nullptr;

// A request body that reads once only. The network layer sends a request again by itself when its
// connection drops before an answer; a body it cannot rewind makes that a failure instead. A POST
// that went out may already be carried out by the service (a clock entry), and the same request
// again would be a second entry.
class CuerpoDeUnaVez : public QIODevice
{
public:
    explicit CuerpoDeUnaVez(QByteArray datos)
        : datos_(std::move(datos))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return datos_.size() - leidos_ + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return leidos_ == datos_.size() && QIODevice::bytesAvailable() == 0; }
    bool reset() override { return false; }

protected:
    qint64 readData(char *destino, qint64 maximo) override
    {
        const qint64 n = std::min<qint64>(maximo, datos_.size() - leidos_);
        std::memcpy(destino, datos_.constData() + leidos_, size_t(n));
        leidos_ += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray datos_;
    qint64 leidos_ = 0;
};

Api::Config configIntegrada()
{
    Api::Config config;
    config.host = QString::fromUtf8(ajustes::hostServicio);
    config.casExtra = QString::fromUtf8(ajustes::caExtra);
    return config;
}

// Failures without an answer that mean the service could not be reached.
bool esFaltaDeConexion(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    // The connection dropped under a request that must not be sent again by itself.
    case QNetworkReply::ContentReSendError:
        return true;
    default:
        return false;
    }
}

// Credentials and bodies go to the service's own origin only.
bool mismoOrigen(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port(443) == b.port(443);
}

// The session's keys in the protected store.
const QString kToken = QStringLiteral("token");
const QString kNombre = QStringLiteral("nombre");
const QString kEmpresa = QStringLiteral("empresa");
const QString kClienteId = QStringLiteral("clienteId");

} // namespace

Api::Api(SecureStore &almacen, Config config, QObject *parent)
    : QObject(parent)
    , almacen_(almacen)
    , config_(std::move(config))
    , confianza_(config_.casExtra, QUrl(QStringLiteral("https://") + config_.host).host())
{
}

Api &Api::i()
{
    if (!instancia) {
        static KeychainStore almacen;
        static Api api(almacen, configIntegrada());
        instancia = &api;
    }
    return *instancia;
}

void Api::instalar(Api *api)
{
    instancia = api;
}

Api *Api::create(QQmlEngine *, QJSEngine *)
{
    Api *api = &i();
    QJSEngine::setObjectOwnership(api, QJSEngine::CppOwnership);
    return api;
}

QUrl Api::url(const QString &ruta) const
{
    QString resto = config_.host + QStringLiteral("/api/trabajador") + ruta;
    const qsizetype consulta = resto.indexOf(u'?');
    QString camino = consulta < 0 ? resto : resto.left(consulta);
    static const QRegularExpression barras(QStringLiteral("/{2,}"));
    camino.replace(barras, QStringLiteral("/"));
    return QUrl(QStringLiteral("https://") + camino + (consulta < 0 ? QString() : resto.mid(consulta)));
}

QCoro::Task<QJsonObject> Api::get(QString ruta)
{
    return enviar("GET", std::move(ruta), {});
}

QCoro::Task<QJsonObject> Api::post(QString ruta, std::optional<QJsonObject> cuerpo)
{
    return enviar(
        "POST", std::move(ruta), QJsonDocument(cuerpo.value_or(QJsonObject())).toJson(QJsonDocument::Compact));
}

QCoro::Task<QJsonObject> Api::postTexto(QString ruta, QByteArray cuerpoJson)
{
    return enviar("POST", std::move(ruta), std::move(cuerpoJson));
}

QCoro::Task<QJsonObject> Api::enviar(QByteArray metodo, QString ruta, QByteArray cuerpo)
{
    // Redirects are followed here, not by the network layer: only within the service's own origin,
    // so the token and the body never reach another host.
    const QUrl origen = url(ruta);
    QUrl destino = origen;
    for (int saltos = 0;; ++saltos) {
        const Contestacion c = co_await intentar(metodo, destino, cuerpo);
        if (c.redireccion.isEmpty()) {
            if (c.estado < 200 || c.estado > 299)
                throw errorDeRespuesta(c.estado, c.cuerpo);
            const QJsonDocument doc = QJsonDocument::fromJson(c.cuerpo);
            if (!doc.isObject())
                throw RespuestaInvalida();
            co_return doc.object();
        }
        const QUrl siguiente = destino.resolved(c.redireccion);
        if (saltos == kRedireccionesMaximas || !mismoOrigen(origen, siguiente))
            throw ApiError(ApiError::kInesperado);
        // As browsers do: 301/302/303 turn a POST into a GET without body; 307/308 keep both.
        if (c.estado != 307 && c.estado != 308 && metodo == "POST") {
            metodo = "GET";
            cuerpo.clear();
        }
        destino = siguiente;
    }
}

QCoro::Task<Api::Contestacion> Api::intentar(QByteArray metodo, QUrl destino, QByteArray cuerpo)
{
    // Waits, without holding up the window, for the trusted list if it is still being read; the
    // client may be gone by then.
    const QPointer<Api> yo(this);
    co_await confianza_.lista(destino.host());
    if (!yo)
        throw ApiError(ApiError::kInesperado);
    QNetworkRequest peticion(destino);
    peticion.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Read per request, so a sign-in or sign-out counts from the next request on.
    if (token_)
        peticion.setRawHeader("Authorization", "Bearer " + token_->toUtf8());
    peticion.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    peticion.setSslConfiguration(confianza_.ssl(destino.host()));
    // The connect phase is timed from the request being sent over HTTP/1.1.
    peticion.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    QNetworkReply *respuesta = nullptr;
    if (metodo == "GET") {
        respuesta = red_.get(peticion);
    } else {
        peticion.setHeader(QNetworkRequest::ContentLengthHeader, cuerpo.size());
        peticion.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *dispositivo = new CuerpoDeUnaVez(cuerpo);
        respuesta = red_.post(peticion, dispositivo);
        dispositivo->setParent(respuesta);
    }
    ++enVuelo_;

    // Qt's transfer time-out would also cover connecting; the two phases are timed apart:
    // connecting (TLS included) until the request is out, then the wait between parts of the answer.
    // Shared, and the abort queued: aborting finishes the reply at once, which resumes this
    // coroutine, and its frame (the timer included) may end while the timer or the reply is still
    // emitting the signal that asked for the cut.
    enum class Corte { Ninguno, Plazo, Tamano };
    const auto corteP = std::make_shared<Corte>(Corte::Ninguno);
    const auto cortar = [corteP, respuesta](Corte motivo) {
        *corteP = motivo;
        QMetaObject::invokeMethod(respuesta, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    QTimer plazo;
    plazo.setSingleShot(true);
    QObject::connect(&plazo, &QTimer::timeout, respuesta, [cortar] { cortar(Corte::Plazo); });
    plazo.start(config_.plazoConexion);
    // An answer that keeps coming a byte at a time would restart the other wait for ever.
    QTimer plazoTotal;
    plazoTotal.setSingleShot(true);
    QObject::connect(&plazoTotal, &QTimer::timeout, respuesta, [cortar] { cortar(Corte::Plazo); });
    plazoTotal.start(config_.plazoTotal);
    const auto recibiendo = [this, &plazo] { plazo.start(config_.plazoRespuesta); };
    QObject::connect(respuesta, &QNetworkReply::encrypted, &plazo, recibiendo);
    // Emitted only when the request opened a new connection.
    QObject::connect(respuesta, &QNetworkReply::encrypted, this, [this] {
        if (++conexionesNuevas_ >= kConexionesPorContexto) {
            conexionesNuevas_ = 0;
            descartarConexiones_ = true;
        }
    });
    QObject::connect(respuesta, &QNetworkReply::requestSent, &plazo, recibiendo);
    QObject::connect(respuesta, &QNetworkReply::metaDataChanged, &plazo, recibiendo);
    QObject::connect(
        respuesta, &QNetworkReply::downloadProgress, &plazo, [recibiendo, cortar](qint64 recibidos, qint64 total) {
            if (recibidos > kCuerpoMaximo || total > kCuerpoMaximo)
                cortar(Corte::Tamano);
            else
                recibiendo();
        });

    co_await respuesta;
    plazo.stop();
    plazoTotal.stop();
    const Corte corte = *corteP;
    respuesta->deleteLater();
    --enVuelo_;
    if (corte == Corte::Plazo)
        descartarConexiones_ = true;
    // A connection that never finished its handshake would be handed to the next request;
    // it is dropped once nothing else is using the connections (so is a spent TLS context).
    if (descartarConexiones_ && enVuelo_ == 0) {
        descartarConexiones_ = false;
        red_.clearConnectionCache();
    }
    if (enVuelo_ == 0)
        emit sinPeticiones();

    if (corte == Corte::Plazo)
        throw ApiError(kSinConexion);
    const QVariant estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (corte == Corte::Tamano || !estado.isValid())
        throw ApiError(
            corte == Corte::Ninguno && esFaltaDeConexion(respuesta->error()) ? kSinConexion : ApiError::kInesperado);

    Contestacion c{estado.toInt(), respuesta->readAll(), {}};
    if (c.estado == 301 || c.estado == 302 || c.estado == 303 || c.estado == 307 || c.estado == 308)
        c.redireccion = QUrl::fromEncoded(respuesta->rawHeader("Location").trimmed());
    co_return c;
}

ApiError Api::errorDeRespuesta(int estado, const QByteArray &cuerpo)
{
    // The token is tested before it is cleared, so of several 401s at once only the
    // first ends the session; the others fall through to the plain mapping.
    const bool termina = estado == 401 && token_;
    if (termina)
        expirar();
    return ApiError::deRespuesta(estado, cuerpo, termina);
}

QStringList Api::clavesDeCarga()
{
    return {kToken, kNombre, kEmpresa, kClienteId};
}

QCoro::Task<> Api::cargar()
{
    token_ = co_await almacen_.leer(kToken);
    nombre_ = co_await almacen_.leer(kNombre);
    empresa_ = co_await almacen_.leer(kEmpresa);
    clienteId_ = co_await almacen_.leer(kClienteId);
    emit sesionChanged();
}

QCoro::Task<> Api::guardarSesion(QString token, QString nombre, QString empresa, std::optional<QString> clienteId)
{
    nombre_ = nombre;
    empresa_ = empresa;
    if (clienteId)
        clienteId_ = clienteId;
    token_ = token;
    emit sesionChanged();
    co_await almacen_.escribir(kToken, token);
    co_await almacen_.escribir(kNombre, nombre);
    co_await almacen_.escribir(kEmpresa, empresa);
    if (clienteId)
        co_await almacen_.escribir(kClienteId, *clienteId);
}

QCoro::Task<> Api::cerrarSesion()
{
    const QPointer<Api> yo(this);
    co_await almacen_.borrar(kToken);
    if (yo && token_) {
        token_.reset();
        emit sesionChanged();
    }
}

void Api::expirar()
{
    token_.reset();
    emit sesionChanged();
    // The service no longer takes this token; one the store keeps only meets another 401.
    sinEsperar(almacen_.borrar(kToken));
    if (alExpirar)
        alExpirar();
}
