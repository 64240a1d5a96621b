#pragma once

#include <QJsonObject>
#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>

// A refusal or transport failure of the worker API, with a Spanish text ready to show.
// Screens also throw it for failures of their own (text only).
class ApiError : public std::exception
{
public:
    explicit ApiError(QString texto, std::optional<QJsonObject> datos = std::nullopt);

    // The error for an answer outside 200–299: the service's own non-blank "error" text when the
    // body is an object that has one, else a fixed text for the status. sesionTerminada tells that
    // this answer (a 401) has just ended the session held.
    [[nodiscard]] static ApiError deRespuesta(int estado, const QByteArray &cuerpo, bool sesionTerminada = false);

    [[nodiscard]] const char *what() const noexcept override;

    // What the worker reads of a failure caught as a whole: an ApiError's text, else the
    // unexpected-error text.
    [[nodiscard]] static QString textoDe(const std::exception_ptr &error);

    // What the worker reads when something failed that the service did not explain.
    static inline const QString kInesperado = QStringLiteral("Ocurrió un error inesperado. Intenta de nuevo.");

    // The message for the worker, shown unchanged.
    QString texto;
    // The decoded response body, when the service answered with a JSON object.
    std::optional<QJsonObject> datos;
    // The HTTP status of the answer; 0 when none came (no connection, a time-out, a cut) or the
    // failure is the screen's own.
    int estado = 0;

    // Whether a request that failed so may still have been carried out: no answer came, or the
    // service itself failed (5xx). A refusal (4xx) was not.
    [[nodiscard]] bool resultadoIncierto() const { return estado == 0 || estado >= 500; }

private:
    QByteArray utf8_;
};

// A successful status whose body is not a JSON object: not a refusal, a broken answer.
class RespuestaInvalida : public std::runtime_error
{
public:
    RespuestaInvalida()
        : std::runtime_error("la respuesta no es un objeto JSON")
    { }
};
