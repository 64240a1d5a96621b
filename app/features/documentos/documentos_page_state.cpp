#include "documentos_page_state.h"

#include "core/api.h"
#include "core/json.h"
#include "core/respuesta.h"
#include "core/tema.h"

#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <QVariantMap>

#include <algorithm>

DocumentosPageState::DocumentosPageState(QObject *parent)
    : DocumentosPageState(Api::i(), parent)
{ }

DocumentosPageState::DocumentosPageState(Api &api, QObject *parent)
    : QObject(parent)
    , api_(api)
{
    connect(this, &DocumentosPageState::cambio, this, [this] { filas_.fijar(documentosVista()); });
    sinEsperar(cargar());
}

DocumentosPageState::Vista DocumentosPageState::vista() const
{
    if (error_)
        return Vista::Error;
    return documentos_ ? Vista::Lista : Vista::Cargando;
}

QString DocumentosPageState::limpiarTexto(const QString &texto)
{
    // A run of blanks is tried from its first one only: from each of them the search would be
    // quadratic in a long run.
    static const QRegularExpression marca(QStringLiteral("(?<!\\s)\\s*+\\(versión \\d+\\)"));
    return QString(texto).remove(marca);
}

QString DocumentosPageState::subtituloAceptado(const QJsonValue &aceptadoEn)
{
    // Without a date the acceptance still stands; no "el" before nothing.
    const QString cuando = Tema::fmtFechaHora(aceptadoEn);
    return cuando.isEmpty() ? QStringLiteral("Aceptado") : QStringLiteral("Aceptado el ") + cuando;
}

bool DocumentosPageState::documentoValido(const QJsonValue &documento)
{
    using namespace json;
    return documento.isObject()
        && cumple(documento.toObject(),
            {{"titulo", Texto | Numero}, {"texto", Texto | Opcional}, {"aceptadoEn", Texto | Opcional}});
}

QString DocumentosPageState::nota() const
{
    // In the order the service gives them, which says nothing of their dates.
    return recortada_ ? QStringLiteral("Se muestran los primeros %1 documentos.").arg(kMaximo) : QString();
}

QVariantList DocumentosPageState::documentosVista() const
{
    QVariantList r;
    if (!documentos_)
        return r;
    for (const QJsonObject &d : *documentos_) {
        // Only an exact true counts.
        const bool aceptado = d.value(QStringLiteral("aceptado")) == QJsonValue(true);
        r.append(QVariantMap{
            {QStringLiteral("titulo"),
                json::acotado(json::textoOVacio(d.value(QStringLiteral("titulo"))), json::kMaxCorto)},
            // Cut before cleaning too, so a body of any size is cleaned in the same time.
            {QStringLiteral("texto"),
                json::acotado(limpiarTexto(json::acotado(
                                  json::textoOVacio(d.value(QStringLiteral("texto"))), 2 * json::kMaxLargo)),
                    json::kMaxLargo)},
            {QStringLiteral("aceptado"), aceptado},
            {QStringLiteral("subtitulo"),
                aceptado ? subtituloAceptado(d.value(QStringLiteral("aceptadoEn")))
                         : QStringLiteral("Pendiente de aceptar")},
            {QStringLiteral("puedeAceptar"), d.value(QStringLiteral("puedeAceptar")) == QJsonValue(true)},
        });
    }
    return r;
}

void DocumentosPageState::reintentar()
{
    error_.reset();
    emit cambio();
    sinEsperar(cargar());
}

void DocumentosPageState::aceptarConvenio()
{
    if (guardando_)
        return;
    guardando_ = true;
    emit cambio();
    sinEsperar(aceptar());
}

QCoro::Task<> DocumentosPageState::cargar()
{
    QPointer<DocumentosPageState> yo(this);
    QList<QJsonObject> documentos;
    std::optional<QString> error;
    // Arguments of a co_await call are moved in from a named local: g++ 12 mishandles temporaries there.
    QString ruta = QStringLiteral("/mis-documentos");
    try {
        const QJsonObject respuesta = co_await api_.get(std::move(ruta));
        const QJsonValue lista = respuesta.value(QStringLiteral("data")).toObject().value(QStringLiteral("documentos"));
        // A list with an element that is no document is broken, not shorter: a failed load.
        const QJsonArray elementos = lista.toArray();
        if (!lista.isArray()
            || !std::all_of(elementos.begin(), elementos.end(), [](const QJsonValue &v) { return documentoValido(v); }))
            error = ApiError::kInesperado;
        else
            for (const QJsonValue &v : elementos)
                documentos.append(v.toObject());
    } catch (const ApiError &e) {
        error = e.texto;
    } catch (...) {
        error = ApiError::kInesperado;
    }
    if (!yo)
        co_return;
    if (error) {
        error_ = error;
    } else {
        recortada_ = recortar(documentos, kMaximo);
        documentos_ = std::move(documentos);
        error_.reset();
    }
    emit cambio();
}

QCoro::Task<> DocumentosPageState::aceptar()
{
    QPointer<DocumentosPageState> yo(this);
    std::optional<QString> fallo;
    QString ruta = QStringLiteral("/mis-documentos/confidencialidad/aceptar");
    std::optional<QJsonObject> cuerpo = QJsonObject{{QStringLiteral("acepto"), true}};
    try {
        co_await api_.post(std::move(ruta), std::move(cuerpo));
    } catch (const ApiError &e) {
        fallo = e.texto;
    } catch (...) {
        fallo = ApiError::kInesperado;
    }
    if (!yo)
        co_return;
    if (!fallo) {
        // The acceptance stands on the service even when this reload fails.
        co_await cargar();
        if (!yo)
            co_return;
    }
    guardando_ = false;
    emit cambio();
    if (!fallo)
        emit aceptado();
    emit mensaje(fallo.value_or(QStringLiteral("Convenio aceptado")));
}
