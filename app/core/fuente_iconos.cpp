#include "fuente_iconos.h"

#include <QFontDatabase>

QString fuente_iconos::registrar()
{
    static const QString familia = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/Asistelo/fonts/AsisteloIconos.ttf"));
        const QString leida = id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
        if (leida.isEmpty())
            qWarning("The bundled icon font could not be loaded");
        return leida;
    }();
    return familia;
}
