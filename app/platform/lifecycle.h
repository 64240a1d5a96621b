#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

// Tells when the app goes to the background (its window minimised or hidden) and when
// it comes back (shown and active again), and when its window takes and leaves the foreground
// (shown and active, or not). Each move is reported once.
class Lifecycle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow *ventana READ ventana WRITE setVentana NOTIFY ventanaChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QWindow *ventana() const { return ventana_; }
    void setVentana(QWindow *ventana);

    // The window's present state; public so the rule can be exercised without a window system.
    void actualizar(QWindow::Visibility visibilidad, bool activa);

signals:
    void ventanaChanged();
    void pausada();
    void reanudada();
    void primerPlanoCambio(bool enPrimerPlano);

private:
    void revisar();

    QPointer<QWindow> ventana_;
    bool enPausa_ = false;
    bool enPrimerPlano_ = false;
};
