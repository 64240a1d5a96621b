#pragma once

#include <QString>
#include <QStringList>

// Hands a downloaded and verified update to the system and ends the app, so the new version can
// replace it. Behind an interface because it starts a program: tests record instead.
class Instalador
{
public:
    virtual ~Instalador() = default;

    // The system's own unless a test installed another one.
    static Instalador &i();
    static void instalar(Instalador *instalador);

    // The update manifest's entry for this platform's installer: "empleado" names the Windows setup
    // program (the entry every Windows client reads), "empleadoLinux" the Linux package.
    [[nodiscard]] virtual QString entradaManifiesto() const = 0;
    // The file name the update is saved under, in the app's private download folder.
    [[nodiscard]] virtual QString nombreArchivo(const QString &version) const = 0;
    // Starts the installation of `archivo` with `opciones`; false when it could not be started.
    [[nodiscard]] virtual bool iniciar(const QString &archivo, const QStringList &opciones) = 0;
    // Ends the app with code 0, once the installation has started.
    virtual void terminarApp() = 0;
};

// The platform's own starter (instalador_windows.cpp or instalador_linux.cpp), whichever is installed.
Instalador &instaladorDelSistema();

// Keeps what would be started instead of starting it, and never ends the app. It reads the
// manifest and names the file as the Windows setup's starter does, or as the one it is given.
class InstaladorGrabador : public Instalador
{
public:
    InstaladorGrabador() = default;
    explicit InstaladorGrabador(const Instalador &como)
        : como_(&como)
    { }

    [[nodiscard]] QString entradaManifiesto() const override
    {
        return como_ ? como_->entradaManifiesto() : QStringLiteral("empleado");
    }
    [[nodiscard]] QString nombreArchivo(const QString &version) const override
    {
        return como_ ? como_->nombreArchivo(version)
                     : QStringLiteral("Asistelo-Windows-Setup-") + version + QStringLiteral(".exe");
    }
    [[nodiscard]] bool iniciar(const QString &archivo, const QStringList &opciones) override
    {
        iniciados.append({archivo, opciones});
        return arranca;
    }
    void terminarApp() override { ++terminaciones; }

    struct Inicio
    {
        QString archivo;
        QStringList opciones;
    };
    QList<Inicio> iniciados;
    int terminaciones = 0;
    // What iniciar reports.
    bool arranca = true;

private:
    const Instalador *como_ = nullptr;
};
