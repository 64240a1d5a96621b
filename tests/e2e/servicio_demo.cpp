/*
 * Runs the demo service as a child process and learns from its standard output what tests need,
 * such as its port or a printed code. Output is cut into complete lines that are kept for the
 * object's whole life, so a search can cover lines that arrived before it began. Any template
 * files are copied in before the start, and the host is known only after it.
 */
#include "servicio_demo.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

// An empty `datos` means the temporary directory, so temporal_ has to be declared ahead of datos_
// for its path to exist here.
ServicioDemo::ServicioDemo(QStringList argumentos, QString datos)
    : datos_(datos.isEmpty() ? temporal_.path() : std::move(datos))
    , argumentos_(std::move(argumentos))
{
    // The access log goes to the test's own error output, where a failure is read.
    proceso_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&proceso_, &QProcess::readyReadStandardOutput, [this] { leerSalida(); });
}

ServicioDemo::~ServicioDemo()
{
    // The process is ended and waited for while the members are still alive, so it no longer uses
    // the data directory when that goes.
    if (proceso_.state() != QProcess::NotRunning) {
        proceso_.kill();
        proceso_.waitForFinished(5000);
    }
}

bool ServicioDemo::partirDe(const QString &plantilla)
{
    const QDir origen(plantilla);
    for (const QString &nombre : origen.entryList(QDir::Files)) {
        // QFile::copy refuses to overwrite, so an older file of the same name is removed first.
        // Subdirectories are not copied.
        QFile::remove(datos_ + u'/' + nombre);
        // QFile::copy keeps the permissions: the key stays readable by its owner only.
        if (!QFile::copy(origen.filePath(nombre), datos_ + u'/' + nombre))
            return false;
    }
    return true;
}

bool ServicioDemo::iniciar(QString *error)
{
    proceso_.start(
        QStringLiteral(ASISTELO_SERVICIO_DEMO), QStringList{"--datos", datos_, "--puerto", "0"} + argumentos_);
    if (!proceso_.waitForStarted(5000)) {
        *error = QStringLiteral("no arrancó %1: %2").arg(ASISTELO_SERVICIO_DEMO, proceso_.errorString());
        return false;
    }
    const QString puerto
        = esperarLinea(QRegularExpression(QStringLiteral("^Escuchando en https://localhost:(\\d+)$")), 30000);
    if (puerto.isEmpty()) {
        *error = QStringLiteral("no anunció su puerto; salida: ") + lineas_.join(u'\n');
        return false;
    }
    host_ = QStringLiteral("127.0.0.1:") + puerto;
    return true;
}

bool ServicioDemo::detener()
{
    // True only for a voluntary exit with code 0 within 10 seconds; otherwise a process still
    // running is left to the destructor.
    proceso_.terminate();
    return proceso_.waitForFinished(10000) && proceso_.exitStatus() == QProcess::NormalExit && proceso_.exitCode() == 0;
}

QList<QSslCertificate> ServicioDemo::ca() const
{
    return QSslCertificate::fromPath(datos_ + QStringLiteral("/ca.pem"));
}

// Searches from index `desde`, lines already read included. Returns the first group, or the whole
// match without groups; empty on timeout or once the process has ended.
QString ServicioDemo::esperarLinea(const QRegularExpression &patron, int ms, qsizetype desde)
{
    QDeadlineTimer limite(ms);
    qsizetype revisadas = desde;
    for (;;) {
        leerSalida();
        for (; revisadas < lineas_.size(); ++revisadas) {
            const auto m = patron.match(lineas_[revisadas]);
            if (m.hasMatch())
                return m.lastCapturedIndex() >= 1 ? m.captured(1) : m.captured(0);
        }
        // Checked after the lines, so output that is already there counts even when the time is
        // up.
        if (limite.hasExpired() || proceso_.state() == QProcess::NotRunning)
            return {};
        QSignalSpy salida(&proceso_, &QProcess::readyReadStandardOutput);
        // Waiting here runs the event loop, so the app under test keeps working. The minimum of 1
        // covers a limit that expires just after the check.
        salida.wait(static_cast<int>(qMax<qint64>(1, limite.remainingTime())));
    }
}

void ServicioDemo::leerSalida()
{
    pendiente_ += proceso_.readAllStandardOutput();
    qsizetype fin;
    // A piece without its newline stays in pendiente_ for the next read; decoding whole lines
    // keeps a multi-byte character from being split.
    while ((fin = pendiente_.indexOf('\n')) >= 0) {
        lineas_.append(QString::fromUtf8(pendiente_.left(fin)).trimmed());
        pendiente_.remove(0, fin + 1);
    }
}
