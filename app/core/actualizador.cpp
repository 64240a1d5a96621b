#include "actualizador.h"

#include "core/ajustes.h"
#include "core/json.h"
#include "core/respuesta.h"
#include "platform/instalador.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

// A manifest is a few hundred bytes; past this the answer is not one.
constexpr qint64 kManifiestoMaximo = 1024 * 1024;
constexpr int kRedireccionesMaximas = 5;

Actualizador *instancia = nullptr;

Actualizador::Config configIntegrada()
{
    Actualizador::Config config;
    config.hostWeb = QString::fromUtf8(ajustes::hostWeb);
    config.casExtra = QString::fromUtf8(ajustes::caExtra);
    config.versionApp = ajustes::versionActual();
    config.carpetaTemporal = QDir::tempPath();
    return config;
}

// The updater's own requests: no session header, redirects only to addresses as safe as the
// first, the app's trusted CAs, HTTP/1.1 so the connect phase is timed from the request going out.
QNetworkRequest peticion(const QUrl &direccion, const QSslConfiguration &ssl)
{
    QNetworkRequest p(direccion);
    p.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    p.setMaximumRedirectsAllowed(kRedireccionesMaximas);
    p.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    p.setSslConfiguration(ssl);
    return p;
}

// A manager of the updater's own requests, gone with its replies once control is back in the
// event loop: the coroutine ends inside the reply's "finished", so deleting it there would pull
// the reply out from under its own signal.
using RedPropia = std::unique_ptr<QNetworkAccessManager, decltype([](QObject *o) { o->deleteLater(); })>;

enum class Corte { Ninguno, Plazo, Tamano };

// Waits for the reply under two time-outs, as the worker API's client does: one until the request
// is out (TLS included), none when absent, then one between parts of the answer. A body larger
// than `limite` (0: no limit) is cut.
QCoro::Task<Corte> esperarRespuesta(QNetworkReply *respuesta, std::optional<std::chrono::milliseconds> conexion,
    std::chrono::milliseconds recepcion, qint64 limite)
{
    // Shared, and the abort queued: aborting finishes the reply at once, which resumes the waiting
    // coroutine, and that ends this frame (timer and manager included) while the timer or the reply
    // is still emitting the signal that asked for the cut.
    const auto corte = std::make_shared<Corte>(Corte::Ninguno);
    QTimer plazo;
    plazo.setSingleShot(true);
    const auto cortar = [corte, respuesta](Corte motivo) {
        *corte = motivo;
        QMetaObject::invokeMethod(respuesta, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    QObject::connect(&plazo, &QTimer::timeout, respuesta, [cortar] { cortar(Corte::Plazo); });
    const auto recibiendo = [&plazo, recepcion] { plazo.start(recepcion); };
    if (conexion)
        plazo.start(*conexion);
    QObject::connect(respuesta, &QNetworkReply::encrypted, &plazo, recibiendo);
    QObject::connect(respuesta, &QNetworkReply::requestSent, &plazo, recibiendo);
    QObject::connect(respuesta, &QNetworkReply::metaDataChanged, &plazo, recibiendo);
    QObject::connect(respuesta, &QNetworkReply::downloadProgress, &plazo,
        [recibiendo, cortar, limite](qint64 recibidos, qint64 total) {
            if (limite > 0 && (recibidos > limite || total > limite))
                cortar(Corte::Tamano);
            else
                recibiendo();
        });
    co_await respuesta;
    plazo.stop();
    co_return *corte;
}

// Answered in full with a status of 200 to 299.
bool completa(QNetworkReply *respuesta, Corte corte)
{
    const int estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return corte == Corte::Ninguno && respuesta->error() == QNetworkReply::NoError && estado >= 200 && estado <= 299;
}

bool declaraJson(QNetworkReply *respuesta)
{
    const QByteArray tipo = respuesta->header(QNetworkRequest::ContentTypeHeader).toByteArray().toLower();
    return tipo.split(';').constFirst().trimmed().endsWith("json");
}

// A piece of a version text as a number: only ASCII digits that fit count, anything else is 0.
qint64 numeroDePieza(const QString &pieza)
{
    if (pieza.isEmpty() || !std::all_of(pieza.begin(), pieza.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    bool ok = false;
    const qint64 n = pieza.toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

Actualizador::Actualizador(Instalador &instalador, Config config, QObject *parent)
    : QObject(parent)
    , instalador_(instalador)
    , config_(std::move(config))
    , confianza_(config_.casExtra, QUrl(QStringLiteral("https://") + config_.hostWeb).host())
{
    reloj_.setInterval(kIntervalo);
    connect(&reloj_, &QTimer::timeout, this, [this] { sinEsperar(revisar()); });
    // The process-wide updater outlives the application object: its timer stops with the loop.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, &reloj_, &QTimer::stop);
}

Actualizador &Actualizador::i()
{
    if (!instancia) {
        static Actualizador actualizador(Instalador::i(), configIntegrada());
        instancia = &actualizador;
    }
    return *instancia;
}

void Actualizador::usar(Actualizador *actualizador)
{
    instancia = actualizador;
}

Actualizador *Actualizador::create(QQmlEngine *, QJSEngine *)
{
    Actualizador *actualizador = &i();
    QJSEngine::setObjectOwnership(actualizador, QJSEngine::CppOwnership);
    return actualizador;
}

void Actualizador::iniciar()
{
    reloj_.start();
    sinEsperar(revisar());
}

bool Actualizador::esMayor(const QString &remota, const QString &actual)
{
    static const QRegularExpression separador(QStringLiteral("[.+-]"));
    const QStringList a = remota.split(separador);
    const QStringList b = actual.split(separador);
    for (int k = 0; k < 3; ++k) {
        const qint64 x = k < a.size() ? numeroDePieza(a[k]) : 0;
        const qint64 y = k < b.size() ? numeroDePieza(b[k]) : 0;
        if (x != y)
            return x > y;
    }
    return false;
}

bool Actualizador::ofertaValida(const QJsonObject &entrada, const QString &actual)
{
    // The version names the downloaded file: nothing in it may lead out of its folder.
    static const QRegularExpression segura(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9.+-]+")));
    static const QRegularExpression digesto(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f]{64}")));
    const QString version = json::textoOVacio(entrada.value(QStringLiteral("version")));
    return esMayor(version, actual) && segura.match(version).hasMatch()
        && json::textoOVacio(entrada.value(QStringLiteral("url"))).startsWith(QStringLiteral("https://"))
        && digesto.match(json::textoOVacio(entrada.value(QStringLiteral("sha256")))).hasMatch();
}

QCoro::Task<> Actualizador::revisar()
{
    QPointer<Actualizador> yo(this);
    try {
        const QUrl manifiesto(
            QStringLiteral("https://") + config_.hostWeb + QStringLiteral("/assets/descargas/version.json"));
        // The check at start-up must not hold up the window's first frame: the entry builds and
        // shows the gate right after starting it, and the request (its network manager, the
        // proxy lookup, the trust settings) is made from the event loop after that.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (!yo)
            co_return;
        co_await confianza_.lista(manifiesto.host());
        if (!yo)
            co_return;
        const QString actual = config_.versionApp.section(u'+', 0, 0);
        const RedPropia red(new QNetworkAccessManager);
        QNetworkReply *respuesta = red->get(peticion(manifiesto, confianza_.ssl(manifiesto.host())));
        const Corte corte = co_await esperarRespuesta(
            respuesta, config_.conexionManifiesto, config_.respuestaManifiesto, kManifiestoMaximo);
        if (!yo || !completa(respuesta, corte))
            co_return;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(respuesta->readAll(), &error);
        // A body that says it is JSON and is not is a broken answer; any other body that is not
        // an object is a manifest without an offer.
        if (error.error != QJsonParseError::NoError && declaraJson(respuesta))
            co_return;
        // Only this platform's entry: another's names an installer this system cannot run.
        const QJsonValue entrada = doc.isObject() ? doc.object().value(instalador_.entradaManifiesto()) : QJsonValue();
        if (entrada.isObject() && ofertaValida(entrada.toObject(), actual))
            nueva_ = entrada.toObject();
        else
            nueva_.reset();
        emit cambiado();
    } catch (...) {
        // Silent: the offer stays as it was.
    }
}

QString Actualizador::textoOferta() const
{
    if (!nueva_)
        return {};
    return QStringLiteral("Hay una versión nueva: ") + json::textoOVacio(nueva_->value(QStringLiteral("version")));
}

void Actualizador::instalar()
{
    sinEsperar(descargarEInstalar());
}

QCoro::Task<> Actualizador::descargarEInstalar()
{
    if (!nueva_ || instalando_)
        co_return;
    // The offer as it is now is installed to the end, whatever a check meanwhile publishes.
    QJsonObject oferta = *nueva_;
    instalando_ = true;
    progreso_ = 0;
    falla_.reset();
    emit cambiado();

    QPointer<Actualizador> yo(this);
    std::optional<QString> falla;
    try {
        falla = co_await ejecutar(std::move(oferta));
    } catch (...) {
        falla = kFallaArchivo;
    }
    // Nothing left to show once the installer started: the app is ending.
    if (!yo || !falla)
        co_return;
    instalando_ = false;
    falla_ = falla;
    emit cambiado();
}

QCoro::Task<std::optional<QString>> Actualizador::ejecutar(QJsonObject oferta)
{
    QPointer<Actualizador> yo(this);
    Instalador &instalador = instalador_;
    // A folder of the app's own (only its user may enter it), new for each download, so nobody
    // can put another file in the place of the verified one before it starts. Removed with all
    // it holds unless the installer started from it.
    QTemporaryDir carpeta(config_.carpetaTemporal + QStringLiteral("/asistelo-actualizacion-XXXXXX"));
    if (!carpeta.isValid())
        co_return kFallaArchivo;
    QFile archivo(
        carpeta.filePath(instalador.nombreArchivo(json::textoOVacio(oferta.value(QStringLiteral("version"))))));
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        co_return kFallaArchivo;

    const QUrl direccion(json::textoOVacio(oferta.value(QStringLiteral("url"))));
    co_await confianza_.lista(direccion.host());
    if (!yo)
        co_return kFallaRed;
    const RedPropia red(new QNetworkAccessManager);
    QNetworkReply *respuesta = red->get(peticion(direccion, confianza_.ssl(direccion.host())));
    // The digest is taken of exactly the bytes written, as they arrive.
    QCryptographicHash huella(QCryptographicHash::Sha256);
    bool sinEscribir = false;
    const auto guardar = [&archivo, &huella, &sinEscribir, respuesta] {
        const QByteArray parte = respuesta->readAll();
        huella.addData(parte);
        if (archivo.write(parte) != parte.size()) {
            sinEscribir = true;
            // Queued, as the time-outs' cut: the abort would end this frame inside readyRead.
            QMetaObject::invokeMethod(respuesta, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    };
    connect(respuesta, &QNetworkReply::readyRead, respuesta, guardar);
    // Only a size the server told counts: at the end of a body without one, the network layer
    // reports the bytes received as the total.
    connect(respuesta, &QNetworkReply::downloadProgress, this, [this, respuesta](qint64 recibidos, qint64 total) {
        if (respuesta->header(QNetworkRequest::ContentLengthHeader).isValid())
            fijarProgreso(recibidos, total);
    });

    const Corte corte = co_await esperarRespuesta(respuesta, std::nullopt, config_.respuestaDescarga, 0);
    if (!sinEscribir && respuesta->isOpen())
        guardar();
    if (sinEscribir)
        co_return kFallaArchivo;
    if (!completa(respuesta, corte))
        co_return kFallaRed;
    if (!archivo.flush())
        co_return kFallaArchivo;
    archivo.close();

    const QByteArray esperada = json::textoOVacio(oferta.value(QStringLiteral("sha256"))).toLower().toLatin1();
    if (huella.result().toHex() != esperada) {
        archivo.remove();
        co_return kFallaHuella;
    }
    if (!yo || !instalador.iniciar(archivo.fileName(), kOpciones))
        co_return kFallaInicio;
    carpeta.setAutoRemove(false);
    instalador.terminarApp();
    co_return std::nullopt;
}

void Actualizador::fijarProgreso(qint64 recibidos, qint64 total)
{
    if (total <= 0)
        return;
    const double progreso = std::min(1.0, double(recibidos) / double(total));
    if (progreso == progreso_)
        return;
    progreso_ = progreso;
    emit cambiado();
}
