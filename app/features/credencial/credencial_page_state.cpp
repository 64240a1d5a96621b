/*
 * Turns the worker's profile into what the card shows: labelled rows, a QR image and a company
 * logo. The profile is loaded first and the logo after it in a second request, so the card does
 * not depend on the logo. The static functions work on a given profile alone, while the members
 * keep the finished images as URLs and filasVista() reshapes the rows for the screen.
 */
#include "credencial_page_state.h"

#include "codigo_qr.h"
#include "core/api.h"
#include "core/imagen.h"
#include "core/json.h"
#include "core/perfil.h"
#include "core/peticion.h"
#include "core/respuesta.h"
#include "core/tema.h"

#include <QBuffer>
#include <QVariantMap>

namespace {

QString numEmpleado(const QJsonObject &perfil)
{
    // Trimmed, so a number made of blanks counts as absent: contenidoQr then falls back to the RFC
    // and filas drops the row.
    return json::textoOVacio(perfil, QStringLiteral("numEmpleado")).trimmed();
}

QUrl comoPng(const QImage &imagen)
{
    // A payload too long for a code ends as this empty URL, which makes the contenidoQr property
    // empty too.
    if (imagen.isNull())
        return {};
    QByteArray png;
    QBuffer salida(&png);
    salida.open(QIODevice::WriteOnly);
    imagen.save(&salida, "PNG");
    return QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
}

} // namespace

CredencialPageState::CredencialPageState(QObject *parent)
    : CredencialPageState(Api::i(), parent)
{ }

CredencialPageState::CredencialPageState(Api &api, QObject *parent)
    : PantallaPerfil(api, parent)
{
    // A virtual call made while the base is being built would not reach this class, so the load
    // starts here.
    cargar();
}

CredencialPageState::Vista CredencialPageState::vista() const
{
    // A held profile wins over a failed load: the error shows only when there is no card to show.
    if (perfil_)
        return Vista::Credencial;
    return fallida() ? Vista::Error : Vista::Cargando;
}

QString CredencialPageState::contenidoQr(const QJsonObject &perfil)
{
    QString id = numEmpleado(perfil);
    if (id.isEmpty())
        id = json::textoOVacio(perfil, QStringLiteral("rfc"));
    return QStringLiteral("EMP|") + json::textoOVacio(perfil, QStringLiteral("empresaRfc")) + u'|' + id + u'|'
        + json::textoOVacio(perfil, QStringLiteral("nombre"));
}

QString CredencialPageState::nssEnmascarado(const QJsonValue &nss)
{
    const QString s = json::textoOVacio(nss);
    if (s.size() < 4)
        return {};
    // An 11-character number gives 7 bullets and then its last 4 characters.
    return QString(s.size() - 4, QChar(0x2022)) + s.right(4);
}

QList<QPair<QString, QString>> CredencialPageState::filas(const QJsonObject &perfil)
{
    const QJsonValue ingreso = perfil.value(QStringLiteral("fechaIngreso"));
    const QList<QPair<QString, QString>> todas{
        {QStringLiteral("No. de empleado"), numEmpleado(perfil)},
        {QStringLiteral("Departamento"), json::textoOVacio(perfil, QStringLiteral("departamento"))},
        {QStringLiteral("Centro de trabajo"), json::textoOVacio(perfil, QStringLiteral("centroTrabajo"))},
        {QStringLiteral("Ingreso"), ingreso.isNull() ? QString() : Tema::fmtFecha(ingreso.toVariant())},
        {QStringLiteral("RFC"), json::textoOVacio(perfil, QStringLiteral("rfc"))},
        {QStringLiteral("NSS"), nssEnmascarado(perfil.value(QStringLiteral("nss")))},
        {QStringLiteral("Tipo de sangre"), json::textoOVacio(perfil, QStringLiteral("tipoSangre"))},
    };
    QList<QPair<QString, QString>> r;
    // Blanks only decide whether a row is kept; the value itself is not trimmed here, just limited
    // by kMaxCorto.
    for (const auto &[etiqueta, valor] : todas)
        if (!valor.trimmed().isEmpty())
            r.append({etiqueta, json::acotado(valor, json::kMaxCorto)});
    return r;
}

QVariantList CredencialPageState::filasVista() const
{
    QVariantList r;
    if (perfil_)
        for (const auto &[etiqueta, valor] : filas(*perfil_))
            r.append(QVariantMap{{QStringLiteral("etiqueta"), etiqueta}, {QStringLiteral("valor"), valor}});
    return r;
}

void CredencialPageState::cargar()
{
    sinEsperar(cargarTodo());
}

void CredencialPageState::perfilTomado()
{
    // Needs perfil_ to be set. The side of 150 logical pixels at scale 2 makes an image 300 pixels
    // square.
    qr_ = comoPng(codigo_qr::dibujar(contenidoQr(*perfil_), 2));
}

QCoro::Task<> CredencialPageState::cargarTodo()
{
    const bool tomado = co_await cargarPerfil(kLadoFoto);
    if (!tomado)
        co_return;

    // The logo is decoration, as the photo is: a failure leaves it out.

    const std::optional<QString> clienteId = api_.clienteId();
    if (!clienteId)
        co_return;
    // The id stays one path segment whatever it holds.
    const QString ruta = QStringLiteral("/empresa/") + QString::fromLatin1(QUrl::toPercentEncoding(*clienteId));
    const std::optional<Respuesta> empresa = co_await pedir(this, api_.get(ruta));
    if (!empresa)
        co_return;
    if (const std::optional<QString> t = json::texto(empresa->data().toObject().value(QStringLiteral("logo"))))
        imagen::desdeBase64Aparte(*t, kCajaLogo, this, [this](const QUrl &url) {
            logo_ = url;
            // The card may be on screen by now; without this signal its bindings would not read
            // the new logo.
            emit cambio();
        });
}
