#pragma once

#include <QString>

// The icon font bundled with the app, which the icon views ask for by family.
namespace fuente_iconos {

// Adds it to the application's fonts, once; later calls only return the family. Call it before
// any window exists: a font added once a window is up makes that window's next frame throw away
// every font it has loaded and lay out all of its texts again.
// Returns the family, empty when the font could not be loaded.
QString registrar();

} // namespace fuente_iconos
