#pragma once

#include "api_error.h"
#include "confianza.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

class SecureStore;
class QQmlEngine;
class QJSEngine;

// The one gateway to the worker API: HTTPS with JSON bodies and a bearer token, plus the
// session (token and three identity fields) kept in the protected store.
class Api : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool sesion READ sesion NOTIFY sesionChanged)
    Q_PROPERTY(QString nombre READ nombreTexto NOTIFY sesionChanged)
    Q_PROPERTY(QString empresa READ empresaTexto NOTIFY sesionChanged)

public:
    struct Config
    {
        // Host and optional port of the service; the scheme and "/api/trabajador" are fixed.
        QString host;
        // CAs trusted besides the system's (a development build's local service).
        CasExtra casExtra;
        std::chrono::milliseconds plazoConexion{15000};
        // Waiting for the answer, and between parts of its body.
        std::chrono::milliseconds plazoRespuesta{40000};
        // The whole request, however its answer trickles in.
        std::chrono::milliseconds plazoTotal{90000};
    };

    Api(SecureStore &almacen, Config config, QObject *parent = nullptr);

    // The process-wide instance: the platform store and the built-in settings, unless a
    // test installed another one first.
    static Api &i();
    static void instalar(Api *api);
    static Api *create(QQmlEngine *, QJSEngine *);

    // The decoded JSON object of a 2xx answer; a refusal or transport failure throws ApiError,
    // a 2xx body that is not an object throws RespuestaInvalida.
    QCoro::Task<QJsonObject> get(QString ruta);
    // An absent body sends "{}".
    QCoro::Task<QJsonObject> post(QString ruta, std::optional<QJsonObject> cuerpo = std::nullopt);
    // A body already written as JSON text, sent as it is: a form whose fields go in a set order.
    QCoro::Task<QJsonObject> postTexto(QString ruta, QByteArray cuerpoJson);

    // Restores the session from the store, reading these keys in this order.
    QCoro::Task<> cargar();
    static QStringList clavesDeCarga();
    // An absent clienteId keeps the one held before, in memory and in the store.
    QCoro::Task<> guardarSesion(QString token, QString nombre, QString empresa,
                                std::optional<QString> clienteId = std::nullopt);
    // Drops the token only: the identity fields stay so the sign-in screen can show the
    // last employer's branding. The store forgets it first: when it cannot, this throws its
    // StoreError and the session stays, since the next start would find the token again.
    QCoro::Task<> cerrarSesion();

    [[nodiscard]] const std::optional<QString> &token() const { return token_; }
    [[nodiscard]] const std::optional<QString> &nombre() const { return nombre_; }
    [[nodiscard]] const std::optional<QString> &empresa() const { return empresa_; }
    [[nodiscard]] const std::optional<QString> &clienteId() const { return clienteId_; }
    [[nodiscard]] bool sesion() const { return token_.has_value(); }
    [[nodiscard]] QString nombreTexto() const { return nombre_.value_or(QString()); }
    [[nodiscard]] QString empresaTexto() const { return empresa_.value_or(QString()); }

    [[nodiscard]] SecureStore &almacen() const { return almacen_; }
    // Requests sent and not yet answered.
    [[nodiscard]] int enVuelo() const { return enVuelo_; }
    [[nodiscard]] QUrl url(const QString &ruta) const;

    // Installed by the root gate: called when a 401 ends the session.
    std::function<void()> alExpirar;

signals:
    void sesionChanged();
    // The last request in flight was answered.
    void sinPeticiones();

private:
    // One answer as it came: its status, its body and, for a redirect, where it points.
    struct Contestacion
    {
        int estado;
        QByteArray cuerpo;
        QUrl redireccion;
    };

    QCoro::Task<QJsonObject> enviar(QByteArray metodo, QString ruta, QByteArray cuerpo);
    QCoro::Task<Contestacion> intentar(QByteArray metodo, QUrl destino, QByteArray cuerpo);
    ApiError errorDeRespuesta(int estado, const QByteArray &cuerpo);
    // A 401 ended the session: the token leaves memory at once, and the store as it can.
    void expirar();

    SecureStore &almacen_;
    Config config_;
    QNetworkAccessManager red_;
    Confianza confianza_;
    std::optional<QString> token_;
    std::optional<QString> nombre_;
    std::optional<QString> empresa_;
    std::optional<QString> clienteId_;
    int enVuelo_ = 0;
    bool descartarConexiones_ = false;
    int conexionesNuevas_ = 0;
};
