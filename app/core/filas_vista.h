#pragma once

#include <QAbstractListModel>
#include <QVariantList>

// The rows a list view shows, each one a map under the role "modelData", as a delegate of a
// plain list would read it. A new list of the same length changes only the rows that differ, so
// a reload keeps the cards (and where the list stands) and redraws what changed.
class FilasVista : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &padre = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &indice, int rol) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void fijar(const QVariantList &filas);
    [[nodiscard]] const QVariantList &filas() const { return filas_; }

private:
    QVariantList filas_;
};

// A list answer longer than any worker's is cut to its first `maximo` elements; true when cut.
template <typename Lista> bool recortar(Lista &lista, qsizetype maximo)
{
    if (lista.size() <= maximo)
        return false;
    while (lista.size() > maximo)
        lista.removeLast();
    return true;
}
