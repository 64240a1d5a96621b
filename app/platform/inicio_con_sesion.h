#pragma once

#include <QString>

// Starting the app when the worker signs in to the computer: an entry of the desktop's own,
// written and removed on request. Off until the worker turns it on.
class InicioConSesion
{
public:
    virtual ~InicioConSesion() = default;

    // The platform's own, unless a test installed another.
    static InicioConSesion &i();
    static void instalar(InicioConSesion *inicio);
    // The platform's own: the desktop's autostart folder, or the user's Run key on Windows.
    static InicioConSesion &delSistema();

    [[nodiscard]] virtual bool activo() const = 0;
    // Writes or removes the entry; false when the desktop's store refused, and nothing changed.
    virtual bool fijar(bool activo) = 0;
};

// The desktop's autostart folder (XDG): a desktop entry that starts this program.
class InicioConSesionXdg : public InicioConSesion
{
public:
    // carpeta: the autostart folder, the user's unless given; programa: the program it starts,
    // this one unless given.
    explicit InicioConSesionXdg(QString carpeta = {}, QString programa = {});

    [[nodiscard]] bool activo() const override;
    bool fijar(bool activo) override;

    [[nodiscard]] QString archivo() const;
    // The entry as written: the program quoted as a desktop entry's Exec key wants it.
    [[nodiscard]] QByteArray entrada() const;

private:
    QString carpeta_;
    QString programa_;
};
