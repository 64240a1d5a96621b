#include "lista_avisos.h"

#include "avisos_page_state.h"
#include "core/json.h"

#include <algorithm>

int ListaAvisos::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(avisos_.size());
}

QVariant ListaAvisos::data(const QModelIndex &indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= avisos_.size())
        return {};
    const QJsonObject &a = avisos_.at(indice.row());
    switch (rol) {
    case Titulo:
        return json::textoOVacio(a.value(QStringLiteral("titulo")));
    case Cuerpo:
        return json::textoOVacio(a.value(QStringLiteral("cuerpo")));
    case EsEvento:
        return a.value(QStringLiteral("tipo")) == QJsonValue(QStringLiteral("evento"));
    case Nuevo:
        return !leido(a);
    case LineaEvento:
        return lineaEvento(a);
    case Publicado:
        return AvisosPageState::cuando(a.value(QStringLiteral("creadoEn")));
    case Descripcion:
        return descripcion(a);
    default:
        return {};
    }
}

QHash<int, QByteArray> ListaAvisos::roleNames() const
{
    return {{Titulo, "titulo"}, {Cuerpo, "cuerpo"}, {EsEvento, "esEvento"}, {Nuevo, "nuevo"},
        {LineaEvento, "lineaEvento"}, {Publicado, "publicado"}, {Descripcion, "descripcion"}};
}

void ListaAvisos::fijar(QList<QJsonObject> avisos)
{
    beginResetModel();
    avisos_ = std::move(avisos);
    endResetModel();
}

void ListaAvisos::marcarLeido(const QString &id)
{
    for (qsizetype fila = 0; fila < avisos_.size(); ++fila) {
        QJsonObject &a = avisos_[fila];
        if (ListaAvisos::id(a) != id || leido(a))
            continue;
        a.insert(QStringLiteral("leido"), true);
        const QModelIndex i = index(static_cast<int>(fila));
        emit dataChanged(i, i, {Nuevo, Descripcion});
    }
}

int ListaAvisos::sinLeer() const
{
    return static_cast<int>(
        std::count_if(avisos_.cbegin(), avisos_.cend(), [](const QJsonObject &a) { return !leido(a); }));
}

bool ListaAvisos::leido(const QJsonObject &aviso)
{
    return aviso.value(QStringLiteral("leido")) == QJsonValue(true);
}

std::optional<QString> ListaAvisos::id(const QJsonObject &aviso)
{
    return json::texto(aviso.value(QStringLiteral("id")));
}

QString ListaAvisos::lineaEvento(const QJsonObject &aviso)
{
    const QJsonValue fecha = aviso.value(QStringLiteral("fechaEvento"));
    if (fecha.isUndefined() || fecha.isNull())
        return {};
    QString linea = QStringLiteral("🗓 ") + AvisosPageState::cuando(fecha);
    if (const std::optional<QString> lugar = json::texto(aviso.value(QStringLiteral("lugar"))))
        linea += QStringLiteral("  ·  📍 ") + *lugar;
    return linea;
}

// The event line in words: a reader spells the card's pictographs out by their names.
QString ListaAvisos::eventoEnPalabras(const QJsonObject &aviso)
{
    const QJsonValue fecha = aviso.value(QStringLiteral("fechaEvento"));
    if (fecha.isUndefined() || fecha.isNull())
        return {};
    QString linea = QStringLiteral("Fecha: ") + AvisosPageState::cuando(fecha);
    if (const std::optional<QString> lugar = json::texto(aviso.value(QStringLiteral("lugar"))))
        linea += QStringLiteral(". Lugar: ") + *lugar;
    return linea;
}

QString ListaAvisos::descripcion(const QJsonObject &aviso)
{
    QStringList partes{json::textoOVacio(aviso.value(QStringLiteral("cuerpo"))).trimmed(), eventoEnPalabras(aviso),
        AvisosPageState::cuando(aviso.value(QStringLiteral("creadoEn")))};
    if (!leido(aviso))
        partes.prepend(QStringLiteral("Nuevo"));
    partes.removeAll(QString());
    // One sentence each, without doubling the body's own full stop.
    for (QString &parte : partes)
        if (!parte.endsWith(u'.') && !parte.endsWith(u'!') && !parte.endsWith(u'?'))
            parte += u'.';
    return partes.join(u' ');
}
