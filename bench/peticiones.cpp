// peticiones: what the app's gateway adds to a request. Against the local worker service, signed
// in, N sequential GETs of "/yo" through `Api`, next to N through a bare QNetworkAccessManager
// with the same connection settings (CA, HTTP/1.1, manual redirects, bearer header), in blocks
// that alternate so a change in the machine's load falls on both.
//
// Usage: peticiones [N]   (1000 by default)
#include "core/api.h"
#include "esperar.h"
#include "platform/memory_store.h"
#include "servicio_demo.h"

#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <cstdio>

namespace {

constexpr int kBloques = 10;

QCoro::Task<> porApi(Api &api, int n)
{
    for (int i = 0; i < n; ++i)
        co_await api.get(QStringLiteral("/yo"));
}

// What the gateway does for one GET, without its rules: one request, the body read and parsed.
QCoro::Task<> desnudo(QNetworkAccessManager &red, QNetworkRequest peticion, int n)
{
    for (int i = 0; i < n; ++i) {
        QNetworkReply *r = red.get(peticion);
        co_await r;
        const QJsonDocument doc = QJsonDocument::fromJson(r->readAll());
        r->deleteLater();
        if (r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200 || !doc.isObject())
            qFatal("respuesta inesperada");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacion(argc, argv);
    const int total = argc > 1 ? std::max(kBloques, atoi(argv[1])) : 1000;

    ServicioDemo servicio;
    QString error;
    if (!servicio.iniciar(&error))
        qFatal("%s", qPrintable(error));
    MemoryStore almacen;
    Api api(almacen, Api::Config{servicio.host(), servicio.ca()});
    const auto entrada = esperar(api.post(QStringLiteral("/auth/login"),
        QJsonObject{{"correo", "ana.lopez@demo.mx"}, {"password", "Asistelo2026"}}));
    const QString token = entrada.valor ? entrada.valor->value("token").toString() : QString();
    if (token.isEmpty())
        qFatal("no se pudo entrar");
    esperar(api.guardarSesion(token, "Ana", "Demo", std::nullopt));

    QNetworkAccessManager red;
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(QSslConfiguration::systemCaCertificates() + servicio.ca());
    QNetworkRequest peticion(QUrl("https://" + servicio.host() + "/api/trabajador/yo"));
    peticion.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    peticion.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    peticion.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    peticion.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    peticion.setSslConfiguration(ssl);

    // Warm-up: both connections open, the service's caches filled.
    esperar(porApi(api, 20), 60000);
    esperar(desnudo(red, peticion, 20), 60000);

    const int porBloque = total / kBloques;
    qint64 nsApi = 0;
    qint64 nsDesnudo = 0;
    QElapsedTimer reloj;
    for (int b = 0; b < kBloques; ++b) {
        reloj.start();
        if (esperar(porApi(api, porBloque), 600000).error)
            qFatal("una petición por la pasarela falló");
        nsApi += reloj.nsecsElapsed();
        reloj.start();
        esperar(desnudo(red, peticion, porBloque), 600000);
        nsDesnudo += reloj.nsecsElapsed();
    }
    const int n = porBloque * kBloques;
    std::printf("%d GETs of /yo, sequential, same connection settings\n", n);
    std::printf("through Api            %8.0f ms  %6.3f ms each\n", nsApi / 1e6, nsApi / 1e6 / n);
    std::printf("bare network manager   %8.0f ms  %6.3f ms each\n", nsDesnudo / 1e6, nsDesnudo / 1e6 / n);
    std::printf("Api / bare: %.3f\n", double(nsApi) / double(nsDesnudo));
    servicio.detener();
    return 0;
}
