// Linux and other freedesktop desktops: an entry in the user's autostart folder.
#include "inicio_con_sesion.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The desktop entry's name: the app's id, as its menu entry.
const QString kArchivo = QStringLiteral("mx.asistelo.asistelo.desktop");

// A value of the Exec key: quoted, with the characters that quoting reserves escaped.
QString comillas(QString ruta)
{
    for (const QChar c : {u'\\', u'"', u'`', u'$'})
        ruta.replace(c, QStringLiteral("\\") + c);
    return u'"' + ruta + u'"';
}

} // namespace

InicioConSesion &InicioConSesion::delSistema()
{
    static InicioConSesionXdg xdg;
    return xdg;
}

InicioConSesionXdg::InicioConSesionXdg(QString carpeta, QString programa)
    : carpeta_(carpeta.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart")
            : std::move(carpeta))
    , programa_(programa.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(programa))
{ }

QString InicioConSesionXdg::archivo() const
{
    return QDir(carpeta_).filePath(kArchivo);
}

bool InicioConSesionXdg::activo() const
{
    return QFile::exists(archivo());
}

QByteArray InicioConSesionXdg::entrada() const
{
    // "%" is the one character the Exec key escapes by doubling.
    QString exec = comillas(programa_);
    exec.replace(u'%', QStringLiteral("%%"));
    return "[Desktop Entry]\nType=Application\nName=Asistelo\nExec=" + exec.toUtf8()
        + "\nX-GNOME-Autostart-enabled=true\n";
}

bool InicioConSesionXdg::fijar(bool activo)
{
    if (!activo)
        return !QFile::exists(archivo()) || QFile::remove(archivo());
    if (!QDir().mkpath(carpeta_))
        return false;
    QSaveFile f(archivo());
    return f.open(QIODevice::WriteOnly) && f.write(entrada()) >= 0 && f.commit();
}
