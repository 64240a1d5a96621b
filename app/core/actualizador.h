#pragma once

#include "confianza.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

class Instalador;
class QJSEngine;
class QQmlEngine;

// Keeps the app up to date: reads the maker's update manifest at start and every 12 hours,
// publishes a newer version of this platform's installer as an offer, and on the worker's request
// downloads it, checks its SHA-256 digest and hands it to the system's installer. It starts a program on the worker's
// machine, so the offer is trusted only over HTTPS, with a well-formed digest and a version text
// that is safe inside a file name, and nothing runs unless the digest matches.
class Actualizador : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hayOferta READ hayOferta NOTIFY cambiado)
    // "Hay una versión nueva: 1.2.0"; empty without an offer.
    Q_PROPERTY(QString textoOferta READ textoOferta NOTIFY cambiado)
    Q_PROPERTY(bool instalando READ instalando NOTIFY cambiado)
    // Fraction downloaded, 0 to 1; 0 while the size is unknown.
    Q_PROPERTY(double progreso READ progreso NOTIFY cambiado)
    // The progress bar shows motion, not a fraction, while nothing is known of the size.
    Q_PROPERTY(bool progresoIndeterminado READ progresoIndeterminado NOTIFY cambiado)
    Q_PROPERTY(QString falla READ fallaTexto NOTIFY cambiado)

public:
    struct Config
    {
        // Host (and port) of the maker's web site; always reached over HTTPS.
        QString hostWeb;
        // CAs trusted besides the system's (a development build's local service).
        CasExtra casExtra;
        // "name+build" of the running app.
        QString versionApp;
        // Where the private download folder is made: the system's temporary folder.
        QString carpetaTemporal;
        std::chrono::milliseconds conexionManifiesto{8000};
        std::chrono::milliseconds respuestaManifiesto{15000};
        // Between parts of the installer's body; connecting has no limit of its own.
        std::chrono::milliseconds respuestaDescarga{600000};
    };

    static constexpr std::chrono::seconds kIntervalo{43200};
    static inline const QString kFallaRed
        = QStringLiteral("No se pudo descargar la actualización. Revisa tu internet.");
    static inline const QString kFallaHuella
        = QStringLiteral("El archivo descargado no coincide con su huella de seguridad. No se instaló.");
    static inline const QString kFallaArchivo = QStringLiteral("No se pudo guardar la actualización en este equipo.");
    static inline const QString kFallaInicio = QStringLiteral("No se pudo abrir el instalador de la actualización.");
    // The setup program's options: silent, no questions, no restart, closing the running app.
    static inline const QStringList kOpciones{QStringLiteral("/VERYSILENT"), QStringLiteral("/SUPPRESSMSGBOXES"),
        QStringLiteral("/NORESTART"), QStringLiteral("/CLOSEAPPLICATIONS"), QStringLiteral("/ACTUALIZACION=1")};

    Actualizador(Instalador &instalador, Config config, QObject *parent = nullptr);

    // The process-wide updater with the built-in settings, unless a test put another one first.
    static Actualizador &i();
    static void usar(Actualizador *actualizador);
    static Actualizador *create(QQmlEngine *, QJSEngine *);

    // Arms the 12-hour check (again, when called twice) and checks at once without waiting.
    void iniciar();
    // Reads the manifest and publishes or clears the offer. Never fails: a failed read keeps
    // the offer as it was and tells nobody.
    QCoro::Task<> revisar();
    // Whether version text `remota` is newer than `actual`: the first three pieces between ".",
    // "+" and "-" compared as numbers, a piece that is not one counting as 0.
    [[nodiscard]] static bool esMayor(const QString &remota, const QString &actual);
    // Whether a manifest's entry for this platform may be offered to an app at version `actual`.
    [[nodiscard]] static bool ofertaValida(const QJsonObject &entrada, const QString &actual);

    // Downloads, verifies and starts the offer; does nothing without one or while one runs.
    Q_INVOKABLE void instalar();
    // The same, for whoever waits for its end. Never fails: a failure ends in `falla`.
    QCoro::Task<> descargarEInstalar();

    [[nodiscard]] const std::optional<QJsonObject> &nueva() const { return nueva_; }
    [[nodiscard]] bool hayOferta() const { return nueva_.has_value(); }
    [[nodiscard]] QString textoOferta() const;
    [[nodiscard]] bool instalando() const { return instalando_; }
    [[nodiscard]] double progreso() const { return progreso_; }
    [[nodiscard]] bool progresoIndeterminado() const { return progreso_ == 0; }
    [[nodiscard]] const std::optional<QString> &falla() const { return falla_; }
    [[nodiscard]] QString fallaTexto() const { return falla_.value_or(QString()); }
    [[nodiscard]] bool revisionArmada() const { return reloj_.isActive(); }

signals:
    // Any change of the offer, the download or its failure.
    void cambiado();

private:
    // The installation of one offer: the failure's text, or nothing once the installer started.
    QCoro::Task<std::optional<QString>> ejecutar(QJsonObject oferta);
    void fijarProgreso(qint64 recibidos, qint64 total);

    Instalador &instalador_;
    Config config_;
    Confianza confianza_;
    QTimer reloj_;
    std::optional<QJsonObject> nueva_;
    bool instalando_ = false;
    double progreso_ = 0;
    std::optional<QString> falla_;
};
