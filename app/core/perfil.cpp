#include "perfil.h"

#include <QRegularExpression>

namespace perfil {

QString iniciales(const QString &nombre)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    const QStringList piezas = nombre.trimmed().split(blancos, Qt::SkipEmptyParts);
    QString letras;
    for (qsizetype i = 0; i < piezas.size() && i < 2; ++i)
        // A letter outside the basic plane takes two UTF-16 units.
        letras += piezas[i].left(piezas[i].front().isHighSurrogate() ? 2 : 1);
    return letras.toUpper();
}

} // namespace perfil
