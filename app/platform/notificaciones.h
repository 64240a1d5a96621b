#pragma once

#include <QList>
#include <QObject>
#include <QString>

// The desktop's notifications: a title and a text, and word when the worker activates one.
// Without a notification service a notice is dropped, and nothing else changes.
class Notificaciones : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The platform's own, unless a test installed another.
    static Notificaciones &i();
    static void instalar(Notificaciones *notificaciones);

    virtual void mostrar(const QString &titulo, const QString &texto) = 0;

signals:
    // The worker activated a notification this app showed.
    void activada();
};

// The freedesktop notification service on the session bus (org.freedesktop.Notifications).
class NotificacionesDbus : public Notificaciones
{
    Q_OBJECT

public:
    explicit NotificacionesDbus(QObject *parent = nullptr);
    void mostrar(const QString &titulo, const QString &texto) override;

private slots:
    void alAccion(uint id, const QString &accion);
    void alCerrar(uint id);

private:
    bool escuchando_ = false;
    // Those of ours the service still shows.
    QList<uint> mostradas_;
};

// For tests: keeps what was shown.
class NotificacionesDeRegistro : public Notificaciones
{
    Q_OBJECT

public:
    using Notificaciones::Notificaciones;
    void mostrar(const QString &titulo, const QString &texto) override { textos.append(titulo + u'|' + texto); }
    void activar() { emit activada(); }
    QList<QString> textos;
};
