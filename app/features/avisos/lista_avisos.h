#pragma once

#include <QAbstractListModel>
#include <QJsonObject>
#include <QList>

#include <optional>

// The notices of the last load, in the order the service gave them, with what each card shows.
class ListaAvisos : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Rol {
        Titulo = Qt::UserRole + 1,
        Cuerpo,
        // "evento" or anything else, an announcement.
        EsEvento,
        // Not read: the "Nuevo" pill and the wide border.
        Nuevo,
        // "🗓 date  ·  📍 place", or empty when the notice is no event.
        LineaEvento,
        // When it was published, or empty.
        Publicado,
        // What a screen reader says after the title.
        Descripcion,
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &padre = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &indice, int rol) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void fijar(QList<QJsonObject> avisos);
    [[nodiscard]] const QJsonObject &aviso(int fila) const { return avisos_.at(fila); }
    // Marks read every notice with this id; the service confirmed it.
    void marcarLeido(const QString &id);
    [[nodiscard]] int sinLeer() const;

    // A notice the card can show: an object whose texts and dates are of the types it reads.
    static bool valido(const QJsonValue &aviso);
    // Anything but exactly true counts as unread.
    static bool leido(const QJsonObject &aviso);
    // The id as it goes in the path of the mark-read call; nothing when it has no text form.
    static std::optional<QString> id(const QJsonObject &aviso);
    static QString lineaEvento(const QJsonObject &aviso);
    // The body, cut for its place.
    static QString cuerpo(const QJsonObject &aviso);
    static QString eventoEnPalabras(const QJsonObject &aviso);
    // The card in words for a screen reader, after its title.
    static QString descripcion(const QJsonObject &aviso);

private:
    QList<QJsonObject> avisos_;
};
