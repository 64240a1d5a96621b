#include "fuente_iconos.h"

#include <QFontDatabase>

#include <future>

namespace {

const std::shared_future<QString> &registro()
{
    static const std::shared_future<QString> familia = std::async(std::launch::async, [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/Asistelo/fonts/AsisteloIconos.ttf"));
        const QString leida = id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
        if (leida.isEmpty())
            qWarning("The bundled icon font could not be loaded");
        return leida;
    }).share();
    return familia;
}

} // namespace

void fuente_iconos::empezar()
{
    registro();
}

QString fuente_iconos::registrar()
{
    return registro().get();
}
