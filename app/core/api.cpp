#include "api.h"

#include "core/ajustes.h"
#include "json.h"
#include "platform/keychain_store.h"

#include <QCoroNetworkReply>
#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

namespace {

const QString kSinConexion = QStringLiteral("Sin conexión con el servidor. Revisa tu internet e intenta de nuevo.");
const QString kInesperado = QStringLiteral("Ocurrió un error inesperado. Intenta de nuevo.");
const QString kExpirada = QStringLiteral("Tu sesión expiró. Inicia sesión de nuevo.");
const QString kDemasiados = QStringLiteral("Demasiados intentos. Espera unos minutos.");

Api *instancia = nullptr;

Api::Config configIntegrada()
{
    Api::Config config;
    config.host = QString::fromUtf8(ajustes::hostServicio);
    if (const QString ca = QString::fromUtf8(ajustes::caExtra); !ca.isEmpty())
        config.casExtra = QSslCertificate::fromPath(ca);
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
        return true;
    default:
        return false;
    }
}

std::optional<QJsonObject> objetoDe(const QByteArray &cuerpo)
{
    const QJsonDocument doc = QJsonDocument::fromJson(cuerpo);
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}

} // namespace

Api::Api(SecureStore &almacen, Config config, QObject *parent)
    : QObject(parent)
    , almacen_(almacen)
    , config_(std::move(config))
    , ssl_(QSslConfiguration::defaultConfiguration())
{
    if (!config_.casExtra.isEmpty())
        ssl_.setCaCertificates(QSslConfiguration::systemCaCertificates() + config_.casExtra);
    red_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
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
    return enviar("POST", std::move(ruta),
                  QJsonDocument(cuerpo.value_or(QJsonObject())).toJson(QJsonDocument::Compact));
}

QCoro::Task<QJsonObject> Api::enviar(QByteArray metodo, QString ruta, QByteArray cuerpo)
{
    QNetworkRequest peticion(url(ruta));
    peticion.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Read per request, so a sign-in or sign-out counts from the next request on.
    if (token_)
        peticion.setRawHeader("Authorization", "Bearer " + token_->toUtf8());
    peticion.setMaximumRedirectsAllowed(5);
    peticion.setSslConfiguration(ssl_);
    // The connect phase is timed from the request being sent over HTTP/1.1.
    peticion.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    QNetworkReply *respuesta = metodo == "GET" ? red_.get(peticion) : red_.post(peticion, cuerpo);

    // Qt's transfer time-out would also cover connecting; the two phases are timed apart:
    // connecting (TLS included) until the request is out, then the wait between parts of the answer.
    bool agotado = false;
    QTimer plazo;
    plazo.setSingleShot(true);
    QObject::connect(&plazo, &QTimer::timeout, respuesta, [&agotado, respuesta] {
        agotado = true;
        respuesta->abort();
    });
    plazo.start(config_.plazoConexion);
    const auto recibiendo = [this, &plazo] { plazo.start(config_.plazoRespuesta); };
    QObject::connect(respuesta, &QNetworkReply::encrypted, &plazo, recibiendo);
    QObject::connect(respuesta, &QNetworkReply::requestSent, &plazo, recibiendo);
    QObject::connect(respuesta, &QNetworkReply::metaDataChanged, &plazo, recibiendo);
    QObject::connect(respuesta, &QNetworkReply::downloadProgress, &plazo, recibiendo);

    co_await respuesta;
    plazo.stop();
    respuesta->deleteLater();

    const QVariant estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (agotado)
        throw ApiError(kSinConexion);
    // A redirect past the limit is no answer either, though it carries the last 3xx status.
    const bool redireccionFallida = respuesta->error() == QNetworkReply::TooManyRedirectsError
                                    || respuesta->error() == QNetworkReply::InsecureRedirectError;
    if (!estado.isValid() || redireccionFallida)
        throw ApiError(esFaltaDeConexion(respuesta->error()) ? kSinConexion : kInesperado);

    const int codigo = estado.toInt();
    const QByteArray datos = respuesta->readAll();
    if (codigo < 200 || codigo > 299)
        throw errorDeRespuesta(codigo, datos);
    std::optional<QJsonObject> objeto = objetoDe(datos);
    if (!objeto)
        throw RespuestaInvalida();
    co_return *objeto;
}

ApiError Api::errorDeRespuesta(int estado, const QByteArray &cuerpo)
{
    std::optional<QJsonObject> datos = objetoDe(cuerpo);
    const std::optional<QString> delServicio = datos ? json::texto(datos->value(QStringLiteral("error")))
                                                     : std::nullopt;
    // The token is tested before it is cleared, so of several 401s at once only the
    // first ends the session; the others fall through to the plain mapping.
    if (estado == 401 && token_) {
        [[maybe_unused]] auto cierre = cerrarSesion();
        if (alExpirar)
            alExpirar();
        return ApiError(delServicio.value_or(kExpirada), std::move(datos));
    }
    if (estado == 429 && !delServicio)
        return ApiError(kDemasiados);
    return ApiError(delServicio.value_or(QStringLiteral("No se pudo completar la acción (%1).").arg(estado)),
                    std::move(datos));
}

QCoro::Task<> Api::cargar()
{
    token_ = co_await almacen_.leer(QStringLiteral("token"));
    nombre_ = co_await almacen_.leer(QStringLiteral("nombre"));
    empresa_ = co_await almacen_.leer(QStringLiteral("empresa"));
    clienteId_ = co_await almacen_.leer(QStringLiteral("clienteId"));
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
    co_await almacen_.escribir(QStringLiteral("token"), token);
    co_await almacen_.escribir(QStringLiteral("nombre"), nombre);
    co_await almacen_.escribir(QStringLiteral("empresa"), empresa);
    if (clienteId)
        co_await almacen_.escribir(QStringLiteral("clienteId"), *clienteId);
}

QCoro::Task<> Api::cerrarSesion()
{
    token_.reset();
    emit sesionChanged();
    co_await almacen_.borrar(QStringLiteral("token"));
}
