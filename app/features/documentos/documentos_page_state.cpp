#include "documentos_page_state.h"

#include "core/api.h"
#include "core/json.h"
#include "core/respuesta.h"
#include "core/tema.h"

#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <QVariantMap>

DocumentosPageState::DocumentosPageState(QObject *parent)
    : DocumentosPageState(Api::i(), parent)
{ }

DocumentosPageState::DocumentosPageState(Api &api, QObject *parent)
    : QObject(parent)
    , api_(api)
{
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
    static const QRegularExpression marca(QStringLiteral("\\s*\\(versión \\d+\\)"));
    return QString(texto).remove(marca);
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
            {QStringLiteral("titulo"), json::textoOVacio(d.value(QStringLiteral("titulo")))},
            {QStringLiteral("texto"), limpiarTexto(json::textoOVacio(d.value(QStringLiteral("texto"))))},
            {QStringLiteral("aceptado"), aceptado},
            {QStringLiteral("subtitulo"),
                aceptado ? QStringLiteral("Aceptado el ") + Tema::fmtFechaHora(d.value(QStringLiteral("aceptadoEn")))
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
        if (!lista.isArray())
            error = ApiError::kInesperado;
        // An element that is not an object has nothing to show.
        for (const QJsonValue &v : lista.toArray())
            if (v.isObject())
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
