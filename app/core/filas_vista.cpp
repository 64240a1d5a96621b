/*
 * Holds the rows of a flat list under one role and tells the views as little as it can when a new
 * list comes: a full reset when the length differs, else one signal for each row whose value
 * differs.
 */
#include "filas_vista.h"

int FilasVista::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(filas_.size());
}

QVariant FilasVista::data(const QModelIndex &indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= filas_.size() || rol != Qt::UserRole)
        return {};
    return filas_.at(indice.row());
}

QHash<int, QByteArray> FilasVista::roleNames() const
{
    return {{Qt::UserRole, "modelData"}};
}

void FilasVista::fijar(const QVariantList &filas)
{
    if (filas.size() != filas_.size()) {
        beginResetModel();
        filas_ = filas;
        endResetModel();
        return;
    }
    for (qsizetype i = 0; i < filas.size(); ++i) {
        if (filas.at(i) == filas_.at(i))
            continue;
        // Stored before the signal, since views call data() again in answer to it.
        filas_[i] = filas.at(i);
        const QModelIndex fila = index(static_cast<int>(i));
        emit dataChanged(fila, fila, {Qt::UserRole});
    }
}
