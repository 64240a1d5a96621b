#pragma once

#include <QObject>
#include <QString>

// The icon in the desktop's notification area, with its tooltip (the day's state) and its menu:
// "Abrir Asistelo", "Checar", "Salir". Where the desktop offers no such area it never shows.
class Bandeja : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The platform's own, unless a test installed another.
    static Bandeja &i();
    static void instalar(Bandeja *bandeja);

    // Puts the icon up, now or as soon as an area appears; ocultar takes it down.
    virtual void mostrar() = 0;
    virtual void ocultar() = 0;
    // An area shows the icon.
    [[nodiscard]] virtual bool visible() const = 0;
    // The tooltip's line under the app's name.
    virtual void fijarEstado(const QString &texto) = 0;

signals:
    void visibleChanged();
    void abrir();
    void checar();
    void salir();
};

// For tests: an icon no one sees unless a test says so.
class BandejaDeRegistro : public Bandeja
{
    Q_OBJECT

public:
    using Bandeja::Bandeja;
    void mostrar() override { pedida = true; }
    void ocultar() override { pedida = false; }
    [[nodiscard]] bool visible() const override { return pedida && hayArea; }
    void fijarEstado(const QString &texto) override { estado = texto; }

    bool hayArea = false;
    bool pedida = false;
    QString estado;
};
