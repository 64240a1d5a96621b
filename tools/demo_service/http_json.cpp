/*
 * Turns results into JSON answers and request bodies into JSON objects. The data and error helpers
 * wrap their payload under one key and go through responderJson, which sets status, compact text
 * and content type in one place.
 */
#include "http_json.h"

#include <QJsonDocument>
#include <QJsonParseError>

void responderJson(httplib::Response &res, int estado, const QJsonObject &cuerpo)
{
    res.status = estado;
    res.set_content(QJsonDocument(cuerpo).toJson(QJsonDocument::Compact).toStdString(),
                    "application/json; charset=utf-8");
}

void responderDatos(httplib::Response &res, const QJsonValue &datos)
{
    responderJson(res, 200, QJsonObject{{"data", datos}});
}

void responderError(httplib::Response &res, int estado, const QString &mensaje)
{
    responderJson(res, estado, QJsonObject{{"error", mensaje}});
}

QJsonObject cuerpoJson(const httplib::Request &req)
{
    if (req.body.empty())
        return {};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body), &error);
    // An array parses without error too, so the object test is separate: [1,2] is refused just
    // like broken text.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw Rechazo{400, QStringLiteral("La petición no es un JSON válido.")};
    return doc.object();
}

QString textoDe(const QJsonObject &o, const QString &clave)
{
    return o.value(clave).toString();
}

QJsonValue valorJson(const std::optional<std::string> &texto)
{
    return texto ? QJsonValue(QString::fromStdString(*texto)) : QJsonValue(QJsonValue::Null);
}
