#include "documentos_page_state.h"

#include "core/api.h"
#include "core/json.h"
#include "core/peticion.h"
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
    : PantallaCarga(api, parent)
{
    connect(this, &DocumentosPageState::cambio, this, [this] { filas_.fijar(documentosVista()); });
    cargar();
}

DocumentosPageState::Vista DocumentosPageState::vista() const
{
    if (fallida())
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

void DocumentosPageState::aceptarConvenio()
{
    if (guardando_)
        return;
    guardando_ = true;
    emit cambio();
    sinEsperar(aceptar());
}

void DocumentosPageState::cargar()
{
    sinEsperar(leer());
}

QCoro::Task<> DocumentosPageState::leer()
{
    const std::optional<bool> tomado
        = co_await pedirContenido(QStringLiteral("/mis-documentos"), [this](const QJsonValue &data) {
              const QJsonValue lista = data.toObject().value(QStringLiteral("documentos"));
              // A list with an element that is no document is broken, not shorter: a failed load.
              const QJsonArray elementos = lista.toArray();
              if (!lista.isArray() || !std::all_of(elementos.begin(), elementos.end(), [](const QJsonValue &v) {
                      return documentoValido(v);
                  }))
                  return false;
              QList<QJsonObject> documentos;
              for (const QJsonValue &v : elementos)
                  documentos.append(v.toObject());
              recortada_ = recortar(documentos, kMaximo);
              documentos_ = std::move(documentos);
              return true;
          });
    if (!tomado)
        co_return;
    emit cambio();
}

QCoro::Task<> DocumentosPageState::aceptar()
{
    QPointer<DocumentosPageState> yo(this);
    const QJsonObject cuerpo{{QStringLiteral("acepto"), true}};
    const std::optional<Respuesta> r
        = co_await pedir(this, api_.post(QStringLiteral("/mis-documentos/confidencialidad/aceptar"), cuerpo));
    if (!r)
        co_return;
    if (*r) {
        // The acceptance stands on the service even when this reload fails.
        co_await leer();
        if (!yo)
            co_return;
    }
    guardando_ = false;
    emit cambio();
    if (*r)
        emit aceptado();
    emit mensaje(*r ? QStringLiteral("Convenio aceptado") : r->error());
}
