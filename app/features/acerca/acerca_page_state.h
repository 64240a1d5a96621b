#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Lanzador;

// The about screen: the installed version and the legal pages on the maker's web site. The
// update card binds to the updater itself; the account deletion has its dialog's own state.
class AcercaPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString version READ version CONSTANT)
    // The keyboard shortcuts of the app: {teclas, accion}, in the order they are listed.
    Q_PROPERTY(QVariantList atajos READ atajos CONSTANT)

public:
    enum class Enlace { Terminos, Privacidad, EliminarCuenta };
    Q_ENUM(Enlace)

    explicit AcercaPageState(QObject *parent = nullptr);
    // version: "name+build", as the build sets it.
    AcercaPageState(Lanzador &lanzador, QString hostWeb, QString version, QObject *parent = nullptr);

    // "2.1.0+57" → "2.1.0 (compilación 57)"; "Consultando…" while no version is known.
    [[nodiscard]] QString version() const { return version_; }
    static QString textoVersion(const QString &version);

    [[nodiscard]] static QVariantList atajos();

    [[nodiscard]] QUrl direccion(Enlace enlace) const;
    // Opens the page in the system's browser; when nothing opens it, says so.
    Q_INVOKABLE void abrir(Enlace enlace);

signals:
    // A short message for the page's message bar.
    void mensaje(const QString &texto);

private:
    Lanzador &lanzador_;
    QString hostWeb_;
    QString version_;
};
