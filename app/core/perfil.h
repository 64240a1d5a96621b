#pragma once

#include "core/pantalla_carga.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace perfil {

// The upper-cased first letters of the first two words of a name; one letter for one word,
// nothing for a blank name. Stands in for a missing photo.
QString iniciales(const QString &nombre);

// A profile ("data" of "/yo") a screen can show as the worker's: the name present and not blank,
// every other field it reads of its type. The dashboard and the ID card read the same answer.
bool valido(const QJsonObject &perfil);

} // namespace perfil

// A screen led by the worker's profile (the dashboard, the ID card): its load, and the name,
// initials, position and employer it shows, each cut for its place.
class PantallaPerfil : public PantallaCarga
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString nombre READ nombre NOTIFY cambio)
    Q_PROPERTY(QString iniciales READ iniciales NOTIFY cambio)
    Q_PROPERTY(QString puesto READ puesto NOTIFY cambio)
    Q_PROPERTY(QString empresa READ empresa NOTIFY cambio)
    // The decoded photo, in a circle; empty while there is none, and the initials show.
    Q_PROPERTY(QUrl foto READ foto NOTIFY cambio)

public:
    [[nodiscard]] QString nombre() const { return campo(QStringLiteral("nombre")); }
    [[nodiscard]] QString iniciales() const;
    [[nodiscard]] QString puesto() const { return campo(QStringLiteral("puesto")); }
    [[nodiscard]] QString empresa() const { return campo(QStringLiteral("empresa")); }
    [[nodiscard]] QUrl foto() const { return foto_; }

protected:
    using PantallaCarga::PantallaCarga;

    // Loads "/yo" and shows the outcome, then asks for the photo, decoded apart into a circle
    // `ladoFoto` wide. A valid profile replaces the one held, and then the screen derives what it
    // shows of it (perfilTomado); a broken one is a failed load, and a profile already shown stays
    // as it was, and so does the photo when it fails. True when a profile came and the screen is
    // still there, to ask for what follows it.
    [[nodiscard]] QCoro::Task<bool> cargarPerfil(int ladoFoto);
    virtual void perfilTomado() { }
    [[nodiscard]] QString campo(const QString &clave) const;

    std::optional<QJsonObject> perfil_;

private:
    void fijarFoto(const QJsonValue &data, int lado);

    QUrl foto_;
    // The photo text last asked to decode: an older decoding that ends later is dropped.
    QString fotoTexto_;
};
