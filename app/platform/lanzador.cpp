#include "lanzador.h"

#include <QDesktopServices>

namespace {

class LanzadorEscritorio : public Lanzador
{
public:
    void abrir(const QUrl &direccion) override { QDesktopServices::openUrl(direccion); }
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
