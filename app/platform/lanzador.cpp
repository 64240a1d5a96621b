#include "lanzador.h"

#include <QDesktopServices>

namespace {

class LanzadorEscritorio : public Lanzador
{
public:
    bool abrir(const QUrl &direccion) override { return QDesktopServices::openUrl(direccion); }
};

Lanzador *instalado = nullptr;

} // namespace

Lanzador &Lanzador::i()
{
    if (!instalado) {
        static LanzadorEscritorio escritorio;
        instalado = &escritorio;
    }
    return *instalado;
}

void Lanzador::instalar(Lanzador *lanzador)
{
    instalado = lanzador;
}
