#pragma once

#include <QString>

class QJsonObject;

namespace perfil {

// The upper-cased first letters of the first two words of a name; one letter for one word,
// nothing for a blank name. Stands in for a missing photo.
QString iniciales(const QString &nombre);

// A profile ("data" of "/yo") a screen can show as the worker's: the name present and not blank,
// every other field it reads of its type. The dashboard and the ID card read the same answer.
bool valido(const QJsonObject &perfil);

} // namespace perfil
