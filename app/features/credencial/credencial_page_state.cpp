#include "credencial_page_state.h"

#include "codigo_qr.h"
#include "core/api.h"
#include "core/imagen.h"
#include "core/json.h"
#include "core/perfil.h"
#include "core/respuesta.h"
#include "core/tema.h"

#include <QBuffer>
#include <QPointer>
#include <QVariantMap>

namespace {

QString numEmpleado(const QJsonObject &perfil)
{
    return json::textoOVacio(perfil, QStringLiteral("numEmpleado")).trimmed();
}

QUrl comoPng(const QImage &imagen)
{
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
    : QObject(parent)
    , api_(api)
{
    sinEsperar(cargar());
}

CredencialPageState::Vista CredencialPageState::vista() const
{
    if (perfil_)
        return Vista::Credencial;
    return error_ ? Vista::Error : Vista::Cargando;
}

QString CredencialPageState::campo(const QString &clave) const
{
    return perfil_ ? json::acotado(json::leible(perfil_->value(clave)).value_or(QString()), json::kMaxCorto)
                   : QString();
}

QString CredencialPageState::iniciales() const
{
    // From the whole name: the cut one ends in words of its own.
    return perfil_ ? perfil::iniciales(json::leible(perfil_->value(QStringLiteral("nombre"))).value_or(QString()))
                   : QString();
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

void CredencialPageState::reintentar()
{
    error_.reset();
    emit cambio();
    sinEsperar(cargar());
}

QCoro::Task<> CredencialPageState::cargar()
{
    QPointer<CredencialPageState> yo(this);
    Api &api = api_;
    std::optional<QJsonObject> perfil;
    std::optional<QString> error;
    // Arguments of a co_await call are moved in from a named local: g++ 12 mishandles temporaries there.
    QString ruta = QStringLiteral("/yo");
    try {
        const QJsonObject respuesta = co_await api.get(std::move(ruta));
        const QJsonValue data = respuesta.value(QStringLiteral("data"));
        // No card without the worker's identity: a broken profile is a failed load.
        if (data.isObject() && perfil::valido(data.toObject()))
            perfil = data.toObject();
        else
            error = ApiError::kInesperado;
    } catch (const ApiError &e) {
        error = e.texto;
    } catch (...) {
        error = ApiError::kInesperado;
    }
    if (!yo)
        co_return;
    if (error) {
        error_ = error;
        emit cambio();
        co_return;
    }
    perfil_ = std::move(perfil);
    error_.reset();
    qr_ = comoPng(codigo_qr::dibujar(contenidoQr(*perfil_), 2));
    emit cambio();

    // The photo and the logo are decoration: a failure leaves them out.
    ruta = QStringLiteral("/foto");
    const std::optional<QJsonValue> foto = co_await api.datosOpcionales(std::move(ruta));
    if (!yo)
        co_return;
    if (const std::optional<QString> t = foto ? json::texto(*foto) : std::nullopt)
        imagen::desdeBase64Aparte(*t, QSize(kLadoFoto, kLadoFoto), this, [this](const QUrl &url) {
            foto_ = imagen::enCirculo(url);
            emit cambio();
        });

    const std::optional<QString> clienteId = api.clienteId();
    if (!clienteId)
        co_return;
    // The id stays one path segment whatever it holds.
    ruta = QStringLiteral("/empresa/") + QString::fromLatin1(QUrl::toPercentEncoding(*clienteId));
    const std::optional<QJsonValue> empresa = co_await api.datosOpcionales(std::move(ruta));
    if (!yo)
        co_return;
    if (const std::optional<QString> t
        = empresa ? json::texto(empresa->toObject().value(QStringLiteral("logo"))) : std::nullopt)
        imagen::desdeBase64Aparte(*t, kCajaLogo, this, [this](const QUrl &url) {
            logo_ = url;
            emit cambio();
        });
}
