#pragma once

#include "features/mas/mas_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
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
    // The tabs that start with the shell but are not shown first are built after its first frame,
    // one at a time, so that neither that frame nor the first view's answers wait for them: the
    // attendance tab at once, each of the others once no answer is awaited (at the latest a
    // second after the frame). The tab of turn n is built once this reaches n.
    Q_PROPERTY(int turno READ turno NOTIFY turnoChanged)

public:
    enum Pestana { Inicio, Checar, Solicitudes, Avisos, Mas };
    Q_ENUM(Pestana)
    static constexpr int kPestanas = 5;

    static inline const QString kClaveOferta = QStringLiteral("pin_ofrecido");
    // The attendance tab, the notices, the menu.
    static constexpr int kTurnos = 3;
    static constexpr std::chrono::milliseconds kCalmaMaxima{1000};

    explicit HomePageState(QObject *parent = nullptr);
    // Asks for the unread count at once, without waiting for it.
    HomePageState(Api &api, Pin &pin, Tema &tema, QObject *parent = nullptr);

    [[nodiscard]] int actual() const { return actual_; }
    [[nodiscard]] QString identidadAvisos() const;
    [[nodiscard]] int sinLeer() const { return sinLeer_; }
    [[nodiscard]] QString insignia() const;
    [[nodiscard]] QString descripcionAvisos() const;
    [[nodiscard]] MasState *menu() const { return menu_; }
    [[nodiscard]] int turno() const { return turno_; }
    void setMenu(MasState *menu);

    // The unread number of a GET "/comunicados" answer: absent or null is 0; anything but a
    // whole number that fits is nothing.
    static std::optional<int> contarSinLeer(const QJsonValue &valor);

    // A tap on a bar entry, or the dashboard's way to another tab; other indexes are ignored.
    Q_INVOKABLE void irA(int indice);
    // The notices screen's count.
    Q_INVOKABLE void alSinLeer(int cuantos);

    // Once the view's first frame is drawn (at once without a window): the turns of the tabs
    // behind it, and the one-time PIN offer.
    Q_INVOKABLE void esperarPrimerCuadro(QQuickItem *vista);
    Q_INVOKABLE void ofrecerPin();
    // Sign-out after the worker confirms it.
    Q_INVOKABLE void salir();
    // Sign-out without the question, for a screen that already knows the account is gone.
    Q_INVOKABLE void terminarSesion();

signals:
    void actualChanged();
    void sinLeerChanged();
    void menuChanged();
    void turnoChanged();
    // Asks the view for the PIN offer dialog; the view answers with ofertaRespondida.
    void pedirOfertaPin();
    void ofertaRespondida(bool si);
    // Asks the view for the sign-out question; the view answers with salidaRespondida.
    void pedirSalida();
    void salidaRespondida(bool si);
    // The PIN and the session are gone: the gate shows the sign-in screen.
    void sesionCerrada();

private:
    void siguienteTurno();
    void esperarCalma();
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
    int turno_ = 0;
    QTimer calmaMaxima_;
    bool ofertaIniciada_ = false;
};
