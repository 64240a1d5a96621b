#pragma once

#include "core/api_error.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>

#include <optional>

// What one request of a screen came to: the answer's body, or the failure with the text the
// worker reads (the service's refusal, or the unexpected-error text for anything else).
struct Respuesta
{
    std::optional<QJsonObject> cuerpo;
    std::optional<ApiError> fallo;
    // The failure is no refusal and no lost answer: an answer came that could not be read (or
    // something of our own failed), so a request it carried may well have been carried out.
    bool ilegible = false;

    [[nodiscard]] explicit operator bool() const { return cuerpo.has_value(); }
    // The body's "data"; undefined on a failure.
    [[nodiscard]] QJsonValue data() const;
    // The failure's text; empty on success.
    [[nodiscard]] QString error() const;
};

// The one way a screen's state asks the service: `co_await pedir(this, api.get(ruta))` resumes
// with the outcome, never throws, and gives nothing when the state went away while it waited, so
// that the caller only returns. It is a plain function, and Api's get and post are too: the
// arguments written in the co_await are moved on at once, since g++ 12 keeps a co_await's
// temporaries alive until the whole coroutine ends.
[[nodiscard]] QCoro::Task<std::optional<Respuesta>> pedir(QObject *estado, QCoro::Task<QJsonObject> peticion);
