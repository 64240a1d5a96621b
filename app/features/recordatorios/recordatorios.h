#pragma once

#include "regla.h"

#include <QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Api;
class Bandeja;
class Notificaciones;
class QJSEngine;
class QQmlEngine;
class QQuickItem;
class RelojServicio;

// The reminders to clock and the notification-area icon, while a worker is signed in: a check
// each minute against the weekly schedule, today's record and the service's clock, the day read
// again before a reminder shows. With reminders on and an icon shown, closing the window leaves
// the app running there.
class Recordatorios : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The worker's switch, on unless turned off.
    Q_PROPERTY(bool activo READ activo NOTIFY activoChanged)
    // Closing the window hides it: reminders on, signed in and an icon shown.
    Q_PROPERTY(bool enBandeja READ enBandeja NOTIFY enBandejaChanged)
    // A reminder or the icon's "Checar" asked for the attendance tab, not yet shown.
    Q_PROPERTY(bool pedidoChecar READ pedidoChecar NOTIFY pedidoChecarChanged)

public:
    static constexpr std::chrono::minutes kIntervalo{1};
    // The day is read again this often even when nothing is due, for the icon's tooltip.
    static constexpr std::chrono::minutes kFrescura{5};
    static inline const QString kClave = QStringLiteral("recordatorios");
    static inline const QString kClaveAvisoBandeja = QStringLiteral("bandeja_avisada");
    static inline const QString kAvisoBandeja = QStringLiteral(
        "Asistelo sigue abierto en el área de notificaciones para recordarte checar. Para cerrarlo, elige "
        "«Salir» en su menú.");

    Recordatorios(
        Api &api, RelojServicio &reloj, Notificaciones &notificaciones, Bandeja &bandeja, QObject *parent = nullptr);

    static Recordatorios &i();
    static void instalar(Recordatorios *recordatorios);
    static Recordatorios *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool activo() const { return activo_; }
    [[nodiscard]] bool enBandeja() const;
    [[nodiscard]] bool pedidoChecar() const { return pedidoChecar_; }

    // The home shell is shown: starts once its first frame is drawn (at once without a view).
    Q_INVOKABLE void iniciarTrasPrimerCuadro(QQuickItem *vista);
    // Reads the switch and starts the checks and the icon; again after a sign-out, it restarts.
    QCoro::Task<> iniciar();
    Q_INVOKABLE void alternar();
    // The window is closing: true when it should hide instead, which is said once, the first time.
    Q_INVOKABLE bool alCerrar();
    // The attendance tab was shown for the request.
    Q_INVOKABLE void checarAtendido();

    // One check now, awaited by tests.
    QCoro::Task<> revisar();

signals:
    void activoChanged();
    void enBandejaChanged();
    void pedidoChecarChanged();
    // Asks the root window to show itself and come to the front.
    void mostrarVentana();

private:
    void arrancar();
    void detener();
    void abrir(bool enChecar);
    QCoro::Task<bool> cargarDia();
    QCoro::Task<> cargarHorario();
    QCoro::Task<> guardar(QString clave, QString valor);

    Api &api_;
    RelojServicio &reloj_;
    Notificaciones &notificaciones_;
    Bandeja &bandeja_;
    bool activo_ = true;
    bool leido_ = false;
    bool iniciado_ = false;
    bool revisando_ = false;
    bool pedidoChecar_ = false;
    bool avisoDado_ = false;
    QTimer revision_;
    std::optional<recordatorio::Horario> horario_;
    bool horarioLeido_ = false;
    QJsonObject dia_;
    // Since the day was read; invalid while none was.
    QElapsedTimer edadDia_;
    // The kinds given, by workday.
    QHash<QDate, QSet<recordatorio::Tipo>> dados_;
};
