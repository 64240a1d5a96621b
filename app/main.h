#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Actualizador;
class Api;
class Pin;
class Tema;

// The app's entry: restores the session, then the theme, then the PIN state, each awaited,
// then starts the update checks without waiting for them, before the root gate is shown. A store
// that cannot be read leaves a retryable failure.
class Entrada : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Estado estado READ estado NOTIFY estadoChanged)
    Q_PROPERTY(QString error READ error NOTIFY estadoChanged)

public:
    enum class Estado { Cargando, Lista, Fallo };
    Q_ENUM(Estado)

    explicit Entrada(QObject *parent = nullptr);
    // Without an updater no update check runs.
    Entrada(Api &api, Tema &tema, Pin &pin, Actualizador *actualizador = nullptr, QObject *parent = nullptr);

    [[nodiscard]] Estado estado() const { return estado_; }
    [[nodiscard]] QString error() const { return error_; }

    Q_INVOKABLE void iniciar();
    // Has the process-wide store start reading, in this order, what iniciar() will load, while
    // the views are still being loaded; called as the app's module is first imported.
    static void precargar();

signals:
    void estadoChanged();

private:
    void fijar(Estado estado, QString error = {});

    Api &api_;
    Tema &tema_;
    Pin &pin_;
    Actualizador *actualizador_;
    Estado estado_ = Estado::Cargando;
    QString error_;
};
