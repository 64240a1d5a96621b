#pragma once

#include <QObject>

#include <functional>

class QQuickItem;

// Runs `hacer` once the window of `vista` has drawn its next frame, on the thread of `contexto`
// and not at all once `contexto` is gone; at once when there is no view. For work that the first
// frame must not wait for.
void trasPrimerCuadro(QQuickItem *vista, QObject *contexto, std::function<void()> hacer);
