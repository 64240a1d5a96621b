/*
 * Opens addresses with the desktop's handlers, through a launcher built when i() first finds none
 * installed; the pointer owns nothing, and installing null brings that launcher back.
 */
#include "lanzador.h"

#include <QDesktopServices>

namespace {

class LanzadorEscritorio : public Lanzador
{
public:
    bool abrir(const QUrl &direccion) override { return QDesktopServices::openUrl(direccion); }
};

Lanzador *lanzadorPuesto = nullptr;

} // namespace

Lanzador &Lanzador::i()
{
    if (!lanzadorPuesto) {
        static LanzadorEscritorio escritorio;
        lanzadorPuesto = &escritorio;
    }
    return *lanzadorPuesto;
}

void Lanzador::instalar(Lanzador *lanzador)
{
    lanzadorPuesto = lanzador;
}
