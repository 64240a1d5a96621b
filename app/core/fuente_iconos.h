#pragma once

#include <QString>

// The icon font bundled with the app, which the icon views ask for by family.
namespace fuente_iconos {

// Starts adding it to the application's fonts on a thread of its own, once: with the system's
// font configuration read first, that takes some 10 ms that the engine's loading need not wait
// for (text laid out meanwhile waits for it under the font database's lock). Call it before any
// window exists: a font added once a window is up makes that window's next frame throw away every
// font it has loaded and lay out all of its texts again.
void empezar();

// Waits until it is added (starting it if need be) and returns its family, empty when the font
// could not be loaded.
QString registrar();

} // namespace fuente_iconos
