/*
 * Shows notices through the session bus and matches the service's signals to them by id. mostrar()
 * subscribes, then sends Notify without waiting; the id in the reply joins mostradas_. alAccion()
 * accepts only ids on that list, since the signals may concern other programs' notifications, and
 * alCerrar() takes them off it. On Windows i() hands out the balloon version instead.
 */
#include "notificaciones.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#ifdef Q_OS_WIN
#include "bandeja_windows.h"
#endif

namespace {

Notificaciones *notificacionesInstaladas = nullptr;

// Serves as the interface name too, which is the same string.
const QString kServicio = QStringLiteral("org.freedesktop.Notifications");
const QString kRuta = QStringLiteral("/org/freedesktop/Notifications");
// The desktop entry's name, by which the desktop finds the app's icon and name.
const QString kEntrada = QStringLiteral("mx.asistelo.asistelo");

} // namespace

Notificaciones &Notificaciones::i()
{
    if (!notificacionesInstaladas) {
#ifdef Q_OS_WIN
        notificacionesInstaladas = &notificacionesWindows();
#else
        static NotificacionesDbus dbus;
        notificacionesInstaladas = &dbus;
#endif
    }
    return *notificacionesInstaladas;
}

void Notificaciones::instalar(Notificaciones *notificaciones)
{
    notificacionesInstaladas = notificaciones;
}

NotificacionesDbus::NotificacionesDbus(QObject *parent)
    : Notificaciones(parent)
{ }

void NotificacionesDbus::mostrar(const QString &titulo, const QString &texto)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Set only once both subscriptions succeed; otherwise the next notice tries again.
    if (!escuchando_) {
        escuchando_ = bus.connect(kServicio, kRuta, kServicio, QStringLiteral("ActionInvoked"), this,
                          SLOT(alAccion(uint, QString)))
            && bus.connect(
                kServicio, kRuta, kServicio, QStringLiteral("NotificationClosed"), this, SLOT(alCerrar(uint)));
    }
    QDBusMessage m = QDBusMessage::createMethodCall(kServicio, kRuta, kServicio, QStringLiteral("Notify"));
    // The body is plain text: servers that draw markup would read "<" and "&" as such.
    QString cuerpo = texto;
    // "&" goes first, or the later entities would be escaped again: "<" would end as "&amp;lt;".
    cuerpo.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
    // The urgency hint must travel as a D-Bus byte, hence uchar; 1 is normal.
    const QVariantMap pistas{
        {QStringLiteral("desktop-entry"), kEntrada}, {QStringLiteral("urgency"), QVariant::fromValue<uchar>(1)}};
    // Id 0 asks for a new notification instead of replacing one, "default" is the action of
    // clicking the notification itself, and -1 leaves its duration to the server.
    m << QStringLiteral("Asistelo") << uint(0) << kEntrada << titulo << cuerpo
      << QStringList{QStringLiteral("default"), QStringLiteral("Checar")} << pistas << -1;
    auto *espera = new QDBusPendingCallWatcher(bus.asyncCall(m), this);
    connect(espera, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<uint> r = *w;
        // An error reply, as when no service answers, carries no id to remember.
        if (r.isValid())
            mostradas_.append(r.value());
        w->deleteLater();
    });
}

void NotificacionesDbus::alAccion(uint id, const QString &accion)
{
    Q_UNUSED(accion)
    if (mostradas_.contains(id))
        emit activada();
}

void NotificacionesDbus::alCerrar(uint id)
{
    mostradas_.removeAll(id);
}
