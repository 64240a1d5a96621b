#pragma once

#include <QString>

namespace perfil {

// The upper-cased first letters of the first two words of a name; one letter for one word,
// nothing for a blank name. Stands in for a missing photo.
QString iniciales(const QString &nombre);

} // namespace perfil
