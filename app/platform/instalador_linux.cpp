// Linux: the update is the app's package, handed to the desktop's package installer the way a
// downloaded package is opened from a file manager. The setup options do not apply to it.
#include "instalador.h"
#include "lanzador.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

class InstaladorLinux : public Instalador
{
public:
    // The Windows entry names a setup program, which is no use here: only the package's entry counts.
    [[nodiscard]] QString entradaManifiesto() const override { return QStringLiteral("empleadoLinux"); }

    [[nodiscard]] QString nombreArchivo(const QString &version) const override
    {
        return QStringLiteral("Asistelo-Linux-") + version + QStringLiteral(".deb");
    }

    [[nodiscard]] bool iniciar(const QString &archivo, const QStringList &) override
    {
        return Lanzador::i().abrir(QUrl::fromLocalFile(archivo));
    }

    void terminarApp() override { QCoreApplication::exit(0); }
};

} // namespace

Instalador &instaladorDelSistema()
{
    static InstaladorLinux instalador;
    return instalador;
}
