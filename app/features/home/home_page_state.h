#pragma once

#include "features/mas/mas_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Api;
class Pin;
class QJsonValue;
class Tema;

// The signed-in frame: the current tab, the unread-notices badge of the bottom bar, the
// one-time offer to protect the app with a PIN and the confirmed sign-out.
class HomePageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int actual READ actual NOTIFY actualChanged)
    // The notices screen is built anew whenever this changes, so every change of tab reloads it.
    Q_PROPERTY(QString identidadAvisos READ identidadAvisos NOTIFY actualChanged)
    Q_PROPERTY(int sinLeer READ sinLeer NOTIFY sinLeerChanged)
    // The badge's text, the full number; empty when no badge shows.
    Q_PROPERTY(QString insignia READ insignia NOTIFY sinLeerChanged)
    // What a screen reader says about the notices tab besides its label.
    Q_PROPERTY(QString descripcionAvisos READ descripcionAvisos NOTIFY sinLeerChanged)
    // Runs the PIN creation when the worker accepts the offer.
    Q_PROPERTY(MasState *menu READ menu WRITE setMenu NOTIFY menuChanged)

public:
    enum Pestana { Inicio, Checar, Solicitudes, Avisos, Mas };
    Q_ENUM(Pestana)
    static constexpr int kPestanas = 5;

    static inline const QString kClaveOferta = QStringLiteral("pin_ofrecido");

    explicit HomePageState(QObject *parent = nullptr);
    // Asks for the unread count at once, without waiting for it.
    HomePageState(Api &api, Pin &pin, Tema &tema, QObject *parent = nullptr);

    [[nodiscard]] int actual() const { return actual_; }
    [[nodiscard]] QString identidadAvisos() const;
    [[nodiscard]] int sinLeer() const { return sinLeer_; }
    [[nodiscard]] QString insignia() const;
    [[nodiscard]] QString descripcionAvisos() const;
    [[nodiscard]] MasState *menu() const { return menu_; }
    void setMenu(MasState *menu);

    // The unread number of a GET "/comunicados" answer: absent or null is 0; anything but a
    // whole number that fits is nothing.
    static std::optional<int> contarSinLeer(const QJsonValue &valor);

    // A tap on a bar entry, or the dashboard's way to another tab; other indexes are ignored.
    Q_INVOKABLE void irA(int indice);
    // The notices screen's count.
    Q_INVOKABLE void alSinLeer(int cuantos);

    // The one-time PIN offer, once the view's first frame is drawn (at once without a window).
    Q_INVOKABLE void ofrecerPinTrasPrimerCuadro(QQuickItem *vista);
    Q_INVOKABLE void ofrecerPin();
    // Sign-out after the worker confirms it.
    Q_INVOKABLE void salir();
    // Sign-out without the question, for a screen that already knows the account is gone.
    Q_INVOKABLE void terminarSesion();

signals:
    void actualChanged();
    void sinLeerChanged();
    void menuChanged();
    // Asks the view for the PIN offer dialog; the view answers with ofertaRespondida.
    void pedirOfertaPin();
    void ofertaRespondida(bool si);
    // Asks the view for the sign-out question; the view answers with salidaRespondida.
    void pedirSalida();
    void salidaRespondida(bool si);
    // The PIN and the session are gone: the gate shows the sign-in screen.
    void sesionCerrada();

private:
    QCoro::Task<> contar();
    QCoro::Task<> oferta();
    QCoro::Task<> confirmarSalida();
    QCoro::Task<> cerrar();

    Api &api_;
    Pin &pin_;
    Tema &tema_;
    QPointer<MasState> menu_;
    int actual_ = Inicio;
    int sinLeer_ = 0;
    bool ofertaIniciada_ = false;
};
