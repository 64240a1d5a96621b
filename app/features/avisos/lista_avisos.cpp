/*
 * Serves JSON notices as list rows, working out each role from the stored object when the view
 * asks for it. fijar() replaces the whole list and marcarLeido() edits objects in place, and both
 * tell the view what changed. The static readers serve the roles, the unread count and
 * AvisosPageState alike, which passes each element through valido() before it reaches fijar().
 */
#include "lista_avisos.h"

#include "avisos_page_state.h"
#include "core/json.h"

#include <QStringList>

#include <algorithm>

int ListaAvisos::rowCount(const QModelIndex &padre) const
{
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return padre.isValid() ? 0 : static_cast<int>(avisos_.size());
}

QVariant ListaAvisos::data(const QModelIndex &indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= avisos_.size())
        return {};
    const QJsonObject &a = avisos_.at(indice.row());
    switch (rol) {
    case Titulo:
        return json::acotado(json::textoOVacio(a.value(QStringLiteral("titulo"))), json::kMaxCorto);
    case Cuerpo:
        return cuerpo(a);
    case EsEvento:
        // A missing tipo, or one that is not this exact string, counts as an announcement.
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
    // A reload of as many notices keeps the view's cards, and where the list stands.
    if (avisos.size() == avisos_.size() && !avisos.isEmpty()) {
        avisos_ = std::move(avisos);
        // No roles are named, so the view reads all of them again. Three notices over three report
        // rows 0 to 2; four over three take the reset below. Two empty lists also go there, since
        // there would be no last row to name.
        emit dataChanged(index(0), index(static_cast<int>(avisos_.size()) - 1));
        return;
    }
    beginResetModel();
    avisos_ = std::move(avisos);
    endResetModel();
}

void ListaAvisos::marcarLeido(const QString &id)
{
    for (qsizetype fila = 0; fila < avisos_.size(); ++fila) {
        QJsonObject &a = avisos_[fila];
        // A notice without an id never equals the one asked for, and one already read causes no
        // needless repaint. The loop goes on after a match because ids may repeat.
        if (ListaAvisos::id(a) != id || leido(a))
            continue;
        a.insert(QStringLiteral("leido"), true);
        const QModelIndex i = index(static_cast<int>(fila));
        // Of the roles, only these two depend on the read flag; a new one that does must be added
        // here.
        emit dataChanged(i, i, {Nuevo, Descripcion});
    }
}

int ListaAvisos::sinLeer() const
{
    return static_cast<int>(
        std::count_if(avisos_.cbegin(), avisos_.cend(), [](const QJsonObject &a) { return !leido(a); }));
}

bool ListaAvisos::valido(const QJsonValue &aviso)
{
    using namespace json;
    // Titles and bodies are shown whatever their value's text form; an object or a list would be raw JSON.
    constexpr unsigned texto = Texto | Numero | Logico | Opcional;
    // leido and tipo are left unchecked because their readers accept any type: what does not match
    // exactly is unread, or an announcement.
    return aviso.isObject()
        && cumple(aviso.toObject(),
            {{"titulo", texto}, {"cuerpo", texto}, {"lugar", texto}, {"fechaEvento", texto}, {"creadoEn", texto}});
}

QString ListaAvisos::cuerpo(const QJsonObject &aviso)
{
    return json::acotado(json::textoOVacio(aviso.value(QStringLiteral("cuerpo"))), json::kMaxLargo);
}

bool ListaAvisos::leido(const QJsonObject &aviso)
{
    // The text "true" or the number 1 is not the JSON value true, so such a notice stays unread.
    return aviso.value(QStringLiteral("leido")) == QJsonValue(true);
}

std::optional<QString> ListaAvisos::id(const QJsonObject &aviso)
{
    return json::texto(aviso.value(QStringLiteral("id")));
}

QString ListaAvisos::lineaEvento(const QJsonObject &aviso)
{
    const QJsonValue fecha = aviso.value(QStringLiteral("fechaEvento"));
    // The date alone decides whether there is a line: a place without a date shows nothing.
    if (fecha.isUndefined() || fecha.isNull())
        return {};
    QString linea = QStringLiteral("🗓 ") + AvisosPageState::cuando(fecha);
    if (const std::optional<QString> lugar = json::texto(aviso.value(QStringLiteral("lugar"))))
        linea += QStringLiteral("  ·  📍 ") + json::acotado(*lugar, json::kMaxCorto);
    return linea;
}

// The event line in words: a reader spells the card's pictographs out by their names.
QString ListaAvisos::eventoEnPalabras(const QJsonObject &aviso)
{
    // The conditions and the cut of the place match lineaEvento(), so a change to one belongs in
    // both or the card and the reader disagree.
    const QJsonValue fecha = aviso.value(QStringLiteral("fechaEvento"));
    if (fecha.isUndefined() || fecha.isNull())
        return {};
    QString linea = QStringLiteral("Fecha: ") + AvisosPageState::cuando(fecha);
    if (const std::optional<QString> lugar = json::texto(aviso.value(QStringLiteral("lugar"))))
        linea += QStringLiteral(". Lugar: ") + json::acotado(*lugar, json::kMaxCorto);
    return linea;
}

QString ListaAvisos::descripcion(const QJsonObject &aviso)
{
    // The body is trimmed so that the full stop check below sees its last visible character, and a
    // body of blanks becomes empty.
    QStringList partes{
        cuerpo(aviso).trimmed(), eventoEnPalabras(aviso), AvisosPageState::cuando(aviso.value(QStringLiteral("creadoEn")))};
    if (!leido(aviso))
        partes.prepend(QStringLiteral("Nuevo"));
    // Empty parts must go before the loop, which would turn each into a lone full stop. An unread
    // "Junta hoy!" with no event, published "05/03/2025 10:00", reads "Nuevo. Junta hoy!
    // 05/03/2025 10:00."
    partes.removeAll(QString());
    // One sentence each, without doubling the body's own full stop.
    for (QString &parte : partes)
        if (!parte.endsWith(u'.') && !parte.endsWith(u'!') && !parte.endsWith(u'?'))
            parte += u'.';
    return partes.join(u' ');
}
