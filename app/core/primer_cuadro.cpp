/*
 * Runs a callback once the item's window has swapped its next frame, waiting first for a window if
 * the item has none yet; without an item it runs at once.
 */
#include "primer_cuadro.h"

#include <QQuickItem>
#include <QQuickWindow>

void trasPrimerCuadro(QQuickItem *vista, QObject *contexto, std::function<void()> hacer)
{
    const auto enVentana = [contexto, hacer](QQuickWindow *ventana) {
        // Swapped on the render thread: queued to the context's.
        QObject::connect(ventana, &QQuickWindow::frameSwapped, contexto, hacer,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    };
    if (!vista)
        hacer();
    else if (vista->window())
        enVentana(vista->window());
    else
        QObject::connect(vista, &QQuickItem::windowChanged, contexto, [enVentana](QQuickWindow *ventana) {
            // The signal also comes with null when the item leaves its window, and then there is
            // no frame to wait for.
            if (ventana)
                enVentana(ventana);
        });
}
