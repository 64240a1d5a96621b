#include "instancia.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// A later start waits this long for the running copy, which may still be starting, to answer.
constexpr int kEsperaMs = 5000;
const QByteArray kMostrar = "mostrar\n";

} // namespace

InstanciaUnica::InstanciaUnica(const QString &carpeta, const QString &nombre, QObject *parent)
    : QObject(parent)
    , candado_(QDir(carpeta).filePath(nombre + QStringLiteral(".lock")))
#ifdef Q_OS_UNIX
    // A socket in the user's own folder rather than under the shared temporary one.
    , servidorNombre_(QDir(carpeta).filePath(nombre + QStringLiteral(".sock")))
#else
    , servidorNombre_(nombre)
#endif
{
    candado_.setStaleLockTime(0);
    connect(&servidor_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = servidor_.nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().contains(kMostrar))
                    emit mostrar();
            });
        }
    });
}

std::unique_ptr<InstanciaUnica> InstanciaUnica::delUsuario()
{
    const QString carpeta = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")
        ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        : QDir::tempPath();
#ifdef Q_OS_UNIX
    // Per user and per desktop session: the protected store is the session's Secret Service, so
    // copies in two sessions share nothing.
    const QByteArray sesion = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QString usuario = QString::number(::getuid()) + u'-'
        + QString::fromLatin1(QCryptographicHash::hash(sesion, QCryptographicHash::Sha256).toHex().left(12));
#else
    const QString usuario = qEnvironmentVariable("USERNAME");
#endif
    return std::make_unique<InstanciaUnica>(carpeta, QStringLiteral("asistelo-") + usuario);
}

InstanciaUnica::Resultado InstanciaUnica::tomar()
{
    // A lock left by a copy that crashed is taken over: its process no longer exists.
    if (candado_.tryLock(0)) {
        // The running copy holds the lock, so a name left behind is no one's.
        QLocalServer::removeServer(servidorNombre_);
        servidor_.setSocketOptions(QLocalServer::UserAccessOption);
        servidor_.listen(servidorNombre_);
        return Resultado::Primera;
    }
    return avisarALaPrimera() ? Resultado::Avisada : Resultado::SinRespuesta;
}

bool InstanciaUnica::avisarALaPrimera()
{
    const QDeadlineTimer plazo(kEsperaMs);
    while (!plazo.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(servidorNombre_);
        if (socket.waitForConnected(200)) {
            socket.write(kMostrar);
            return socket.waitForBytesWritten(1000);
        }
        QThread::msleep(100);
    }
    return false;
}
