#include "fuente_iconos.h"

#include <QFile>
#include <QFontDatabase>

#include <future>

namespace {

const std::shared_future<QString> &registro()
{
    static const std::shared_future<QString> familia = std::async(std::launch::async, [] {
        // Added from its bytes, not by its resource path: every thread that draws text opens its
        // own copy of a face, and a face known by path is read again from the resource each time
        // (the UI thread's first icon paid for that), while one added from bytes shares them.
        QFile archivo(QStringLiteral(":/Asistelo/fonts/AsisteloIconos.ttf"));
        const int id = archivo.open(QIODevice::ReadOnly) ? QFontDatabase::addApplicationFontFromData(archivo.readAll()) : -1;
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
