/*
 * Turns request records from the service into view rows and runs the send, cancel and reload
 * coroutines of a request form. The public calls set a busy mark (enviando_, or an id in
 * cancelando_), emit cambio and start a coroutine without waiting for it; after a successful
 * answer that coroutine reloads the list before it clears the mark. Loaded data passes through the
 * subclass's tomar(), and cambio then rebuilds filas_ from solicitudesVista(). ListaSolicitudes
 * keeps a plain list and holds back a load error until its tab is shown.
 */
#include "solicitudes.h"

#include "core/api.h"
#include "core/json.h"
#include "core/peticion.h"
#include "core/respuesta.h"
#include "core/tema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QUrl>

namespace solicitudes {

QString iso(const QDate &fecha)
{
    return QString::number(fecha.year()) + u'-' + QStringLiteral("%1").arg(fecha.month(), 2, 10, QLatin1Char('0'))
        + u'-' + QStringLiteral("%1").arg(fecha.day(), 2, 10, QLatin1Char('0'));
}

Etiqueta etiqueta(const QJsonValue &estado)
{
    // The standard medium grey of the platform's palette.
    static const QColor gris(0x9E, 0x9E, 0x9E);
    const QString valor = corto(estado);
    if (valor == u"solicitada")
        return {QStringLiteral("Pendiente"), QColor(0xB4, 0x53, 0x09)};
    if (valor == u"aprobada")
        return {QStringLiteral("Aprobada"), QColor(0x15, 0x80, 0x3D)};
    if (valor == u"rechazada")
        return {QStringLiteral("Rechazada"), QColor(0xB9, 0x1C, 0x1C)};
    if (valor == u"cancelada")
        return {QStringLiteral("Cancelada"), gris};
    return {valor, gris};
}

bool cancelable(const QJsonValue &estado)
{
    // Compares the raw JSON value, so a missing, null or numeric status does not count as pending.
    return estado == QJsonValue(QStringLiteral("solicitada"));
}

QByteArray cuerpoEnOrden(const QList<QPair<QString, QJsonValue>> &campos)
{
    QByteArray r = "{";
    for (const auto &[clave, valor] : campos) {
        // More than the opening brace means a field is already there, so no comma leads and an
        // empty list gives {}.
        if (r.size() > 1)
            r += ',';
        // Each field as the one member of an object of its own, braces removed.
        const QByteArray uno = QJsonDocument(QJsonObject{{clave, valor}}).toJson(QJsonDocument::Compact);
        // {"a":1} and {"b":"x"} lose their outer braces and join as {"a":1,"b":"x"}; the JSON
        // writer has done the escaping.
        r += uno.mid(1, uno.size() - 2);
    }
    return r + '}';
}

std::optional<QList<QJsonObject>> objetos(const QJsonValue &lista)
{
    // No list and an empty list stay distinct: tomar() refuses the first and accepts the second.
    if (!lista.isArray())
        return std::nullopt;
    QList<QJsonObject> r;
    for (const QJsonValue &v : lista.toArray())
        if (v.isObject())
            r.append(v.toObject());
    return r;
}

QString corto(const QJsonValue &valor)
{
    return json::acotado(json::textoOVacio(valor), json::kMaxCorto);
}

QString largo(const QJsonValue &valor)
{
    return json::acotado(json::textoOVacio(valor), json::kMaxLargo);
}

void moverInicio(QDate &inicio, QDate &fin, const QDate &nuevo)
{
    inicio = nuevo;
    if (fin < inicio)
        fin = inicio;
}

QDate diaA(const QDateTime &desde, int dias)
{
    // The product is taken in 64 bits, as an int of seconds overflows past 24855 days; a negative
    // count goes back in time.
    return desde.addSecs(qint64(dias) * 24 * 3600).date();
}

} // namespace solicitudes

FormularioSolicitud::FormularioSolicitud(
    Api &api, Tema &tema, Reloj reloj, QString rutaCarga, QString rutaEnvio, QObject *parent)
    : PantallaCarga(api, parent)
    , tema_(tema)
    , reloj_(std::move(reloj))
    , rutaCarga_(std::move(rutaCarga))
    , rutaEnvio_(std::move(rutaEnvio))
{
    // Code that changes what solicitudesVista() reads has to emit cambio, or the row model keeps
    // the old rows.
    connect(this, &FormularioSolicitud::cambio, this, [this] { filas_.fijar(solicitudesVista()); });
}

QString FormularioSolicitud::nota() const
{
    // The service sends the newest first.
    return recortada_ ? QStringLiteral("Se muestran las %1 solicitudes más recientes.").arg(kMaximo) : QString();
}

void FormularioSolicitud::fijarTexto(const QString &texto)
{
    if (texto == texto_)
        return;
    texto_ = texto;
    emit textoChanged();
}

void FormularioSolicitud::ponerEstado(QVariantMap &vista, const QJsonObject &registro) const
{
    const QJsonValue estado = registro.value(QStringLiteral("estado"));
    const solicitudes::Etiqueta e = solicitudes::etiqueta(estado);
    const QString id = json::textoOVacio(registro.value(QStringLiteral("id")));
    vista.insert(QStringLiteral("id"), id);
    vista.insert(QStringLiteral("estadoTexto"), e.texto);
    vista.insert(QStringLiteral("estadoColor"), e.color);
    // A pending request loses its button while its id is in cancelando_, and regains it if the
    // cancellation fails.
    vista.insert(QStringLiteral("puedeCancelar"), solicitudes::cancelable(estado) && !cancelando_.contains(id));
}

void FormularioSolicitud::cargar()
{
    sinEsperar(cargarTarea());
}

void FormularioSolicitud::enviar()
{
    if (enviando_)
        return;
    // Set before the coroutine starts, so a second call made during the wait returns above.
    enviando_ = true;
    emit cambio();
    sinEsperar(enviarTarea());
}

void FormularioSolicitud::cancelar(const QString &id)
{
    if (cancelando_.contains(id))
        return;
    cancelando_.insert(id);
    emit cambio();
    sinEsperar(cancelarTarea(id));
}

QCoro::Task<> FormularioSolicitud::cargarTarea()
{
    const std::optional<bool> tomado
        = co_await pedirContenido(rutaCarga_, [this](const QJsonValue &datos) { return tomar(datos); });
    // An empty outer optional ends here without a signal; an inner false means that tomar()
    // refused the data.
    if (!tomado)
        co_return;
    if (!*tomado)
        falloCarga(PantallaCarga::error());
    emit cambio();
}

QCoro::Task<> FormularioSolicitud::enviarTarea()
{
    QPointer<FormularioSolicitud> yo(this);
    // The body is built before the wait, so edits made meanwhile are not in it.
    const std::optional<Respuesta> r = co_await pedir(this, api_.postTexto(rutaEnvio_, cuerpo()));
    if (!r)
        co_return;
    if (!*r) {
        tema_.aviso(r->error(), true);
    } else {
        // The rest of the form stays as it was, for a similar request.
        fijarTexto(QString());
        tema_.aviso(kEnviada);
        co_await cargarTarea();
        // The form may be destroyed during the nested reload, so no member is touched before this
        // check.
        if (!yo)
            co_return;
    }
    enviando_ = false;
    emit cambio();
}

// The id is taken by value because the coroutine outlives the call to cancelar(); a reference
// could dangle after the first wait.
QCoro::Task<> FormularioSolicitud::cancelarTarea(QString id)
{
    QPointer<FormularioSolicitud> yo(this);
    // The id goes into the path as one segment, whatever it holds.
    const QString ruta
        = rutaEnvio_ + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(id)) + QStringLiteral("/cancelar");
    const std::optional<Respuesta> r = co_await pedir(this, api_.post(ruta, QJsonObject()));
    if (!r)
        co_return;
    if (!*r)
        tema_.aviso(r->error(), true);
    else
        co_await cargarTarea();
    if (!yo)
        co_return;
    // Removed only after the reload, so the button does not come back on the old, still pending
    // row.
    cancelando_.remove(id);
    emit cambio();
}

bool ListaSolicitudes::tomar(const QJsonValue &datos)
{
    auto lista = solicitudes::objetos(datos);
    if (!lista)
        return false;
    // The cut comes before the move, which empties the local list; 620 requests leave 500 and set
    // recortada_.
    recortada_ = recortar(*lista, kMaximo);
    lista_ = std::move(*lista);
    // A good load drops the error of an earlier one, which would otherwise appear when the tab
    // opens.
    errorPendiente_.reset();
    return true;
}

void ListaSolicitudes::falloCarga(const QString &texto)
{
    // The list stays as it was.
    if (mostrada_)
        tema_.aviso(texto, true);
    else
        errorPendiente_ = texto;
}

void ListaSolicitudes::fijarMostrada(bool mostrada)
{
    if (mostrada == mostrada_)
        return;
    mostrada_ = mostrada;
    emit mostradaChanged();
    // The exchange empties errorPendiente_ as it reads it, so one failure gives one notice.
    if (mostrada_ && errorPendiente_)
        tema_.aviso(*std::exchange(errorPendiente_, std::nullopt), true);
}
