/*
 * Turns window changes into one signal per transition: both QWindow signals lead to revisar(),
 * which passes the present state to actualizar(), where two flags remember what was last reported.
 */
#include "lifecycle.h"

void Lifecycle::setVentana(QWindow *ventana)
{
    if (ventana_ == ventana)
        return;
    if (ventana_)
        disconnect(ventana_, nullptr, this, nullptr);
    ventana_ = ventana;
    if (ventana_) {
        connect(ventana_, &QWindow::visibilityChanged, this, &Lifecycle::revisar);
        connect(ventana_, &QWindow::activeChanged, this, &Lifecycle::revisar);
    }
    emit ventanaChanged();
}

void Lifecycle::revisar()
{
    actualizar(ventana_->visibility(), ventana_->isActive());
}

void Lifecycle::actualizar(QWindow::Visibility visibilidad, bool activa)
{
    const bool oculta = visibilidad == QWindow::Minimized || visibilidad == QWindow::Hidden;
    // Losing the focus alone does not pause, and a restored window stays paused until it is also
    // active.
    if (oculta && !enPausa_) {
        enPausa_ = true;
        emit pausada();
    } else if (!oculta && activa && enPausa_) {
        enPausa_ = false;
        emit reanudada();
    }
    const bool delante = !oculta && activa;
    if (delante != enPrimerPlano_) {
        enPrimerPlano_ = delante;
        emit primerPlanoCambio(delante);
    }
}
