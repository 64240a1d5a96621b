// Windows: a value of the user's Run key, through the host's Windows layer.
#include "inicio_con_sesion.h"
#include "inicio_sesion.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const std::wstring kNombre = L"Asistelo";

class InicioConSesionWindows : public InicioConSesion
{
public:
    [[nodiscard]] bool activo() const override { return win::inicioConSesion(kNombre); }

    bool fijar(bool activo) override
    {
        const QString programa = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
        return win::fijarInicioConSesion(kNombre, programa.toStdWString(), activo);
    }
};

} // namespace

InicioConSesion &InicioConSesion::delSistema()
{
    static InicioConSesionWindows windows;
    return windows;
}
