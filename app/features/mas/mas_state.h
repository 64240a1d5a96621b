#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

class Pin;
class Tema;

// The more menu: the PIN entry's subtitle and options, the PIN pad flows for creating, changing
// and removing the PIN (the home shell's offer uses the creation too), the message after a
// password change and the version footer.
class MasState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString subtituloPin READ subtituloPin NOTIFY pinChanged)
    // The options sheet as it was opened: with a PIN set it offers a change and the removal.
    Q_PROPERTY(bool hojaConPin READ hojaConPin NOTIFY hojaChanged)
    Q_PROPERTY(QString hojaTitulo READ hojaTitulo NOTIFY hojaChanged)
    // The footer's text after "Asistelo"; empty when the version cannot be read.
    Q_PROPERTY(QString version READ version CONSTANT)
    // The standard message at the bottom of the menu; empty when none shows.
    Q_PROPERTY(QString mensaje READ mensaje NOTIFY mensajeChanged)
    // Whether the app opens when the worker signs in to the computer.
    Q_PROPERTY(bool inicioConSesion READ inicioConSesion NOTIFY inicioConSesionChanged)

public:
    static constexpr std::chrono::milliseconds kDuracionMensaje{4000};

    explicit MasState(QObject *parent = nullptr);
    // version: "name+build", as the build sets it.
    MasState(Pin &pin, Tema &tema, QString version, QObject *parent = nullptr);

    [[nodiscard]] QString subtituloPin() const;
    [[nodiscard]] bool hojaConPin() const { return hojaConPin_; }
    [[nodiscard]] QString hojaTitulo() const;
    [[nodiscard]] QString version() const { return version_; }
    [[nodiscard]] QString mensaje() const { return mensaje_; }
    [[nodiscard]] bool inicioConSesion() const;
    // Turns the start at sign-in on or off; a refusal of the desktop is told, and nothing changes.
    Q_INVOKABLE void alternarInicioConSesion();
    static inline const QString kSinInicioConSesion
        = QStringLiteral("No se pudo cambiar el inicio al iniciar sesión. Intenta de nuevo.");

    // "1.1.1+12" → " · versión 1.1.1 (12)"; anything without both parts → "".
    static QString textoVersion(const QString &version);

    // The PIN entry: the options sheet and the flow of the chosen option.
    Q_INVOKABLE void opcionesPin();
    // Answers of the sheet: its first entry (create or change), "Quitar el PIN", or closed.
    Q_INVOKABLE void elegirPinPrincipal();
    Q_INVOKABLE void elegirQuitarPin();
    Q_INVOKABLE void cerrarOpcionesPin();

    // The PIN pad over the shell in mode crear; "PIN activado…" once it is done.
    QCoro::Task<> abrirCreacionPin();
    Q_INVOKABLE void crearPin();
    // The PIN pad in mode verificarActual; `luego` runs (not awaited) after a right PIN only.
    QCoro::Task<> pedirPinActual(std::function<void()> luego);
    // The view's answer when the pad it showed closes: done (true) or cancelled.
    Q_INVOKABLE void cerrarPaginaPin(bool listo);

    // The password-change dialog closed with the new password saved.
    Q_INVOKABLE void passwordActualizada();

signals:
    void pinChanged();
    void hojaChanged();
    void mensajeChanged();
    void inicioConSesionChanged();
    // Asks the view for the options sheet; answered through the elegir… functions.
    void pedirOpcionesPin();
    void opcionPinElegida(QString opcion);
    // Asks the view to show the PIN pad over the shell in this ModoPin; answered by cerrarPaginaPin.
    void abrirPaginaPin(int modo);
    void paginaPinCerrada(bool listo);

private:
    QCoro::Task<> flujoOpcionesPin();
    // True when the pad ended with its task done; false when cancelled or when the menu went.
    QCoro::Task<bool> mostrarPin(int modo);
    QCoro::Task<> quitarPin();

    Pin &pin_;
    Tema &tema_;
    QString version_;
    bool hojaConPin_ = false;
    bool hojaAbierta_ = false;
    // One pad at a time.
    bool pinAbierto_ = false;
    QString mensaje_;
    QTimer relojMensaje_;
};
