// Windows: the update is the setup program itself, started with its silent options.
#include "instalador.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

class InstaladorWindows : public Instalador
{
public:
    [[nodiscard]] QString entradaManifiesto() const override { return QStringLiteral("empleado"); }

    [[nodiscard]] QString nombreArchivo(const QString &version) const override
    {
        return QStringLiteral("Asistelo-Windows-Setup-") + version + QStringLiteral(".exe");
    }

    [[nodiscard]] bool iniciar(const QString &archivo, const QStringList &opciones) override
    {
        // Detached: the setup outlives the app, which it closes and replaces.
        return QProcess::startDetached(archivo, opciones);
    }

    void terminarApp() override { QCoreApplication::exit(0); }
};

} // namespace

Instalador &instaladorDelSistema()
{
    static InstaladorWindows instalador;
    return instalador;
}
