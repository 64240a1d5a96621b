// espera_minima: the floor of the wait benchmark. The bare window of ventana_minima with one
// button, off; once the window is shown it asks the service for the day and then the history,
// as the attendance tab does, through a bare QNetworkAccessManager with the same trust (the
// service's CA alone, for a loopback host) and connection settings (HTTP/1.1, manual
// redirects, the bearer header, the body parsed as JSON), and turns the button on when both
// have answered.
//
// Usage: espera_minima HOST CA_FILE   (the token from SESION_TOKEN)
#include "dibujo.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <cstdio>
#include <functional>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: espera_minima HOST CA_FILE\n");
        return 2;
    }
    QQuickStyle::setStyle(QStringLiteral("Material"));
    dibujo::elegir(); // drawn as the app is

    QQmlApplicationEngine motor;
    motor.loadData(R"(
import QtQuick
import QtQuick.Controls

ApplicationWindow {
    property alias activo: boton.enabled
    width: 520
    height: 900
    visible: true
    title: "Minima"
    Button {
        id: boton
        objectName: "botonAccion"
        anchors.centerIn: parent
        text: "Registrar entrada"
        enabled: false
    }
}
)");
    if (motor.rootObjects().isEmpty())
        return 1;
    auto *ventana = qobject_cast<QQuickWindow *>(motor.rootObjects().constFirst());

    const QString base
        = QStringLiteral("https://") + QString::fromLocal8Bit(argv[1]) + QStringLiteral("/api/trabajador");
    const QByteArray token = qgetenv("SESION_TOKEN");
    QNetworkAccessManager red;
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(QSslCertificate::fromPath(QString::fromLocal8Bit(argv[2])));
    const auto peticion = [&](const QString &ruta) {
        QNetworkRequest p(QUrl(base + ruta));
        p.setSslConfiguration(ssl);
        p.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        p.setRawHeader("Authorization", "Bearer " + token);
        p.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        p.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        return p;
    };
    // The day, then the history, each answer read and parsed before the next request.
    const auto pedir = [&](const QString &ruta, std::function<void()> luego) {
        QNetworkReply *r = red.get(peticion(ruta));
        QObject::connect(r, &QNetworkReply::finished, r, [r, ruta, luego] {
            r->deleteLater();
            if (r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200
                || !QJsonDocument::fromJson(r->readAll()).isObject()) {
                std::fprintf(stderr, "espera_minima: %s failed: %s\n", qPrintable(ruta), qPrintable(r->errorString()));
                QCoreApplication::exit(1);
                return;
            }
            luego();
        });
    };
    QObject::connect(ventana, &QQuickWindow::frameSwapped, ventana, [&] {
        static bool pedido = false;
        if (pedido)
            return;
        pedido = true;
        pedir(QStringLiteral("/asistencia/hoy"),
            [&] { pedir(QStringLiteral("/asistencia/historial"), [&] { ventana->setProperty("activo", true); }); });
    });
    return QGuiApplication::exec();
}
