#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

class Api;
class Pin;
class Tema;

// What the PIN pad is for: the lock screen, creating a PIN (entered twice), or confirming the
// current PIN before it is changed or removed. In QML: ModoPin.Desbloquear and so on.
namespace modo_pin {
Q_NAMESPACE
QML_NAMED_ELEMENT(ModoPin)
enum class ModoPin { Desbloquear, Crear, VerificarActual };
Q_ENUM_NS(ModoPin)
} // namespace modo_pin
using ModoPin = modo_pin::ModoPin;

// The 4-digit PIN pad. It checks and stores PINs only through the PIN store and reports the
// outcome through `listo`; it never navigates by itself.
class PinPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(modo_pin::ModoPin modo READ modo WRITE setModo NOTIFY modoChanged)
    Q_PROPERTY(QString titulo READ titulo NOTIFY cambio)
    // How many of the four dots are filled.
    Q_PROPERTY(int llenos READ llenos NOTIFY cambio)
    // The dots in words, for screen readers: "2 de 4 dígitos".
    Q_PROPERTY(QString textoPuntos READ textoPuntos NOTIFY cambio)
    Q_PROPERTY(QString leyenda READ leyenda NOTIFY cambio)
    Q_PROPERTY(bool conError READ conError NOTIFY cambio)
    Q_PROPERTY(bool ocupado READ ocupado NOTIFY cambio)
    // The lock screen has no way back but the password.
    Q_PROPERTY(bool puedeVolver READ puedeVolver NOTIFY modoChanged)
    Q_PROPERTY(bool conUsarPassword READ conUsarPassword NOTIFY modoChanged)

public:
    static constexpr int kLargo = 4;
    // The fourth dot stays visible this long before the repeat of a new PIN.
    static constexpr std::chrono::milliseconds kPausaCrear{150};

    explicit PinPageState(QObject *parent = nullptr);
    PinPageState(Pin &pin, Api &api, Tema &tema, QObject *parent = nullptr);

    [[nodiscard]] ModoPin modo() const { return modo_; }
    void setModo(ModoPin modo);
    [[nodiscard]] QString titulo() const;
    [[nodiscard]] int llenos() const { return static_cast<int>(digitos_.size()); }
    [[nodiscard]] QString textoPuntos() const;
    [[nodiscard]] QString leyenda() const { return leyenda_.value_or(QString()); }
    [[nodiscard]] bool conError() const { return conError_; }
    [[nodiscard]] bool ocupado() const { return ocupado_; }
    [[nodiscard]] bool puedeVolver() const { return modo_ != ModoPin::Desbloquear; }
    [[nodiscard]] bool conUsarPassword() const { return modo_ == ModoPin::Desbloquear; }

    // Keys are ignored while an entry is handled and after the outcome.
    Q_INVOKABLE void digito(int d);
    Q_INVOKABLE void borrar();
    // A key typed while the pad shows: a digit of the main row or the keypad, or Backspace, does
    // what its on-screen key does. True when the key is the pad's (even while keys are ignored),
    // so that it goes no further; shortcuts with Ctrl, Alt or Meta are not.
    Q_INVOKABLE bool tecla(int tecla, int modificadores);

signals:
    void modoChanged();
    void cambio();
    // The PIN was created (crear) or found right (other modes).
    void listo();
    // The worker added or removed a digit: screen readers are told the count. Not when the pad
    // empties after an outcome, which its message tells.
    void progreso();

private:
    void completar();
    QCoro::Task<> completarCrear(QString digitos);
    QCoro::Task<> completarVerificar(QString digitos);
    void errorDeEntrada(QString leyenda);

    Pin &pin_;
    Api &api_;
    Tema &tema_;
    ModoPin modo_ = ModoPin::Desbloquear;
    QString digitos_;
    std::optional<QString> primero_;
    std::optional<QString> leyenda_;
    bool conError_ = false;
    bool ocupado_ = false;
};
