#pragma once

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The built local worker service, started as a child process for end-to-end tests.
class ServicioDemo
{
public:
    // datos: folder for certificates and database; empty uses a fresh temporary folder.
    explicit ServicioDemo(QStringList argumentos = {}, QString datos = {});
    ~ServicioDemo();
    ServicioDemo(const ServicioDemo &) = delete;
    ServicioDemo &operator=(const ServicioDemo &) = delete;

    // Starts from a copy of what another service left in its folder (database and certificates),
    // which spares the seeding of a new database; call it before iniciar.
    bool partirDe(const QString &plantilla);
    // Starts it on a free port and waits for its "Escuchando en" line; false with the reason in error.
    bool iniciar(QString *error);
    // SIGTERM, then waits; true when it ended by itself with exit code 0.
    bool detener();

    [[nodiscard]] QString host() const { return host_; } // "localhost:<port>"
    [[nodiscard]] QString datos() const { return datos_; }
    [[nodiscard]] QList<QSslCertificate> ca() const;

    // Waits until a stdout line after the first `desde` lines matches; yields its first capture
    // (or the whole line), or an empty text after ms.
    QString esperarLinea(const QRegularExpression &patron, int ms = 5000, qsizetype desde = 0);
    [[nodiscard]] qsizetype lineasLeidas() const { return lineas_.size(); }

private:
    void leerSalida();

    QTemporaryDir temporal_;
    QString datos_;
    QStringList argumentos_;
    QProcess proceso_;
    QByteArray pendiente_;
    QStringList lineas_;
    QString host_;
};
