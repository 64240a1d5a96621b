#pragma once

#include <QCoroTask>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class Api;

// A screen whose content comes from a load: the error of the last load that failed (the error
// view while nothing was loaded, else what is shown stays and may be old) and the error view's
// "Reintentar". Each screen says what it takes of the answer and what it shows meanwhile.
class PantallaCarga : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString error READ error NOTIFY cambio)

public:
    // The last load's error; a screen may keep it off its content.
    [[nodiscard]] virtual QString error() const { return error_.value_or(QString()); }

    // The load-error view's "Reintentar": the spinner shows while it loads again.
    Q_INVOKABLE void reintentar();

signals:
    void cambio();

protected:
    // Takes the "data" of an answer into the screen; false, leaving the screen as it was, when
    // it is not what the screen shows.
    using Toma = std::function<bool(const QJsonValue &data)>;

    PantallaCarga(Api &api, QObject *parent);

    // Starts the screen's load.
    virtual void cargar() = 0;
    // GETs the path and hands its data to `tomar`: resumes with whether it was taken, the error
    // cleared (else kept for error()), or with nothing when the screen went away meanwhile.
    // Emits nothing: the screen emits once it has done its part.
    [[nodiscard]] QCoro::Task<std::optional<bool>> pedirContenido(QString ruta, Toma tomar);
    [[nodiscard]] bool fallida() const { return error_.has_value(); }

    Api &api_;

private:
    QCoro::Task<std::optional<bool>> esperarContenido(QString ruta, Toma tomar);

    std::optional<QString> error_;
};
