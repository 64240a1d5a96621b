#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

class Api;
class Pin;
class RelojServicio;

// The root gate: which of sign-in, PIN lock or home the worker sees, and the lock that
// engages when the app returns after more than an hour in the background.
class RaizState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "login", "pin" or "home"; a change builds the new view afresh.
    Q_PROPERTY(QString vista READ vista NOTIFY vistaChanged)
    // Why the sign-in screen shows when the worker did not sign out, or "".
    Q_PROPERTY(QString motivo READ motivo NOTIFY vistaChanged)
    // The reason is a failure (shown in red) rather than a confirmation.
    Q_PROPERTY(bool motivoError READ motivoError NOTIFY vistaChanged)

public:
    using Reloj = std::function<std::chrono::system_clock::time_point()>;
    static constexpr std::chrono::hours kPausaMaxima{1};
    static inline const QString kSesionTerminada = QStringLiteral("Tu sesión terminó. Vuelve a entrar.");
    static inline const QString kCuentaEliminada = QStringLiteral("Tu cuenta se eliminó.");

    explicit RaizState(QObject *parent = nullptr);
    // Installs the session-expired callback of the API; a gate that is gone ignores it.
    RaizState(Api &api, Pin &pin, QObject *parent = nullptr);

    [[nodiscard]] QString vista() const;
    [[nodiscard]] QString motivo() const { return motivo_; }
    [[nodiscard]] bool motivoError() const { return motivoError_; }
    [[nodiscard]] bool sesion() const { return sesion_; }
    [[nodiscard]] bool bloqueada() const { return bloqueada_; }

    // Callbacks of the views.
    Q_INVOKABLE void entrar();
    Q_INVOKABLE void salir();
    Q_INVOKABLE void listo();
    Q_INVOKABLE void usarPassword();
    // The account was deleted and the home signed out: the sign-in screen confirms it.
    Q_INVOKABLE void cuentaEliminada();

    // Lifecycle moves.
    Q_INVOKABLE void alPausar();
    Q_INVOKABLE void alReanudar();
    // The window took or left the foreground: today's screens reload after a long absence.
    Q_INVOKABLE void primerPlano(bool delante);

    Reloj reloj = [] { return std::chrono::system_clock::now(); };

signals:
    void vistaChanged();
    // An error for the worker that no view can show: the view it concerns has gone.
    void avisar(const QString &texto);

private:
    void fijar(bool sesion, bool bloqueada);

    Api &api_;
    Pin &pin_;
    bool sesion_;
    bool bloqueada_;
    QString motivo_;
    bool motivoError_ = true;
    std::optional<std::chrono::system_clock::time_point> ultimaPausa_;
};
