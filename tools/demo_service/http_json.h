#pragma once

#include <httplib.h>

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <string>

// A refusal raised anywhere inside a route; the route wrapper answers it as {"error": mensaje}.
struct Rechazo {
    int estado;
    QString mensaje;
};

void responderJson(httplib::Response &res, int estado, const QJsonObject &cuerpo);
void responderDatos(httplib::Response &res, const QJsonValue &datos);  // 200 {"data": datos}
void responderError(httplib::Response &res, int estado, const QString &mensaje);

// The request body as a JSON object; an empty body counts as {}. Anything else is a 400 Rechazo.
[[nodiscard]] QJsonObject cuerpoJson(const httplib::Request &req);
// The text of a field; absent or not text gives "".
[[nodiscard]] QString textoDe(const QJsonObject &o, const QString &clave);
// A text column as JSON: NULL becomes null.
[[nodiscard]] QJsonValue valorJson(const std::optional<std::string> &texto);
