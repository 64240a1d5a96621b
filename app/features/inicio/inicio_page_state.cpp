/*
 * Loads the dashboard and turns what arrived into texts, colours and links. cargarTodo asks for
 * the profile and, if it was taken, for the permits, corrections, vacations and notices in turn;
 * each result is kept in an optional member and announced with cambio. The getters work out what
 * to show from those members on every read, so an empty optional is how a missing part reaches the
 * view. The support actions build their link from the profile and hand it to lanzador_.
 */
#include "inicio_page_state.h"

#include "core/ajustes.h"
#include "core/api.h"
#include "core/json.h"
#include "core/peticion.h"
#include "core/reloj_servicio.h"
#include "core/respuesta.h"
#include "platform/lanzador.h"

#include <QJsonArray>

namespace {

const QColor kGris{0x9C, 0xA3, 0xAF};
const QColor kNavy{0x0F, 0x27, 0x42};
const QColor kVerde{0x15, 0x80, 0x3D};
const QColor kAmbar{0xB4, 0x53, 0x09};

} // namespace

// A value that is not an object reads as an empty one, so both fields end up empty. "(55)
// 1234-5678" becomes "5512345678"; a "+" is kept because the dialler needs it.
Contacto Contacto::de(const QJsonValue &contactoEmpresa)
{
    const QJsonObject c = contactoEmpresa.toObject();
    Contacto r;
    for (const QChar ch : json::textoOVacio(c.value(QStringLiteral("telefono"))))
        if ((ch >= u'0' && ch <= u'9') || ch == u'+')
            r.telefono += ch;
    r.correo = json::textoOVacio(c.value(QStringLiteral("correo"))).trimmed();
    return r;
}

QUrl Contacto::llamada() const
{
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(telefono);
    return url;
}

QUrl Contacto::chat(const QString &hostChat) const
{
    QString numero = telefono;
    // "+525512345678" just loses its "+", while the ten digits "5512345678" become "525512345678".
    // Any other length goes out as it is.
    numero.remove(u'+');
    // A national number gets Mexico's country code.
    if (numero.size() == 10)
        numero.prepend(QStringLiteral("52"));
    return QUrl(QStringLiteral("https://") + hostChat + u'/' + numero);
}

QUrl Contacto::mensajeCorreo() const
{
    // As a path, so a "?" or "&" in the address never becomes a header of the message.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(correo);
    return url;
}

InicioPageState::InicioPageState(QObject *parent)
    : InicioPageState(Api::i(), Lanzador::i(), QString::fromUtf8(ajustes::hostChat), RelojServicio::i(), parent)
{ }

InicioPageState::InicioPageState(Api &api, Lanzador &lanzador, QString hostChat, RelojServicio &reloj, QObject *parent)
    : PantallaPerfil(api, parent)
    , lanzador_(lanzador)
    , hostChat_(std::move(hostChat))
{
    connect(&reloj, &RelojServicio::caducado, this, &InicioPageState::cargar);
    // Called from this constructor, so the overrides of this class are the ones that run; from the
    // base constructor they would not be.
    cargar();
}

InicioPageState::Vista InicioPageState::vista() const
{
    // The profile is tested before the failure, so a failed reload keeps the dashboard on screen;
    // the error view is for a failure with nothing to show.
    if (perfil_)
        return Vista::Panel;
    return fallida() ? Vista::Error : Vista::Cargando;
}

// The contando flag matters only while the count is missing: a count from an earlier load stays
// visible during a reload. So nothing gives "—" with "Cargando…" or "No disponible", 0 gives "Sin
// pendientes", and 3 gives an amber "3".
Contador InicioPageState::contador(std::optional<int> cuenta, bool contando)
{
    if (!cuenta)
        return {QStringLiteral("—"), kGris, contando ? QStringLiteral("Cargando…") : QStringLiteral("No disponible"),
            QColor(Qt::transparent)};
    if (*cuenta == 0)
        return {QStringLiteral("0"), kNavy, QStringLiteral("Sin pendientes"), kVerde};
    return {QString::number(*cuenta), kAmbar, QStringLiteral("En proceso"), kAmbar};
}

std::optional<int> InicioPageState::pendientes(const QJsonValue &lista)
{
    if (!lista.isArray())
        return std::nullopt;
    int n = 0;
    // An element that is not an object has no "estado" and adds 0, so a list of one "solicitada",
    // one other state and a stray number counts 1.
    for (const QJsonValue &v : lista.toArray())
        n += v.toObject().value(QStringLiteral("estado")) == QStringLiteral("solicitada");
    return n;
}

bool InicioPageState::reintentarContadores() const
{
    // Tests whether each count exists, not its value: a count of 0 is an answer and needs no
    // retry.
    return !contando_ && (!vacaciones_ || !permisos_ || !correcciones_);
}

bool InicioPageState::avisoEsEvento() const
{
    return aviso_ && aviso_->value(QStringLiteral("tipo")) == QStringLiteral("evento");
}

QString InicioPageState::avisoTitulo() const
{
    // No notice and a notice without a readable title both give an empty text; hayAviso tells them
    // apart.
    return aviso_
        ? json::acotado(json::leible(aviso_->value(QStringLiteral("titulo"))).value_or(QString()), json::kMaxCorto)
        : QString();
}

QString InicioPageState::avisoCuerpo() const
{
    return aviso_
        ? json::acotado(json::leible(aviso_->value(QStringLiteral("cuerpo"))).value_or(QString()), json::kMaxLargo)
        : QString();
}

Contacto InicioPageState::contacto() const
{
    // Without a profile the contact is empty, which turns the three support actions into no-ops.
    return Contacto::de(perfil_ ? perfil_->value(QStringLiteral("contactoEmpresa")) : QJsonValue());
}

QString InicioPageState::soporteTexto() const
{
    const std::optional<QString> empresa
        = perfil_ ? json::leible(perfil_->value(QStringLiteral("empresa"))) : std::nullopt;
    return QStringLiteral(
               "¿Dudas con tu checado, tus recibos o tus vacaciones? Contacta a quien administra tu nómina en ")
        + (empresa ? json::acotado(*empresa, json::kMaxCorto) : QStringLiteral("tu empresa")) + u'.';
}

void InicioPageState::cargar()
{
    sinEsperar(cargarTodo());
}

void InicioPageState::llamar()
{
    if (const Contacto c = contacto(); !c.telefono.isEmpty())
        lanzador_.abrir(c.llamada());
}

void InicioPageState::escribirChat()
{
    if (const Contacto c = contacto(); !c.telefono.isEmpty())
        lanzador_.abrir(c.chat(hostChat_));
}

void InicioPageState::escribirCorreo()
{
    if (const Contacto c = contacto(); !c.correo.isEmpty())
        lanzador_.abrir(c.mensajeCorreo());
}

QString InicioPageState::lineaDesactualizada() const
{
    // Needs both conditions: a failure without a profile already shows as the error view.
    return perfil_ && fallida() ? QStringLiteral("No se pudo actualizar tu inicio. Lo que ves puede haber cambiado.")
                                : QString();
}

void InicioPageState::perfilTomado()
{
    // Counts already held stay as they are; missing ones read "Cargando…" again and the retry is
    // hidden until cargarTodo ends the counting.
    contando_ = true;
}

QCoro::Task<> InicioPageState::cargarTodo()
{
    // Without a profile nothing else is asked for; a dashboard already shown stays as it was.
    const bool tomado = co_await cargarPerfil(kLadoFoto);
    if (!tomado)
        co_return;

    // Everything after the profile is optional: a failure leaves that part out.

    const std::optional<Respuesta> permisos = co_await pedir(this, api_.get(QStringLiteral("/permisos")));
    // Leaves without touching any member. An answer whose data is not a list goes on instead, with
    // this count unknown.
    if (!permisos)
        co_return;
    permisos_ = pendientes(permisos->data());
    emit cambio();

    const std::optional<Respuesta> correcciones = co_await pedir(this, api_.get(QStringLiteral("/correcciones")));
    if (!correcciones)
        co_return;
    correcciones_ = pendientes(correcciones->data());
    emit cambio();

    const std::optional<Respuesta> vacaciones = co_await pedir(this, api_.get(QStringLiteral("/vacaciones")));
    if (!vacaciones)
        co_return;
    // Cleared first, so an answer that is not an object leaves the count unknown rather than old.
    vacaciones_.reset();
    if (vacaciones->data().isObject()) {
        // No requests at all is a list of none.
        const QJsonValue solicitudes = vacaciones->data().toObject().value(QStringLiteral("solicitudes"));
        // An object without "solicitudes" counts 0, but one where it is, say, a text gives no
        // count.
        vacaciones_ = solicitudes.isNull() || solicitudes.isUndefined() ? 0 : pendientes(solicitudes);
    }
    emit cambio();

    const std::optional<Respuesta> avisos = co_await pedir(this, api_.get(QStringLiteral("/comunicados")));
    if (!avisos)
        co_return;
    const QJsonValue lista = avisos->data();
    // Only the first notice is used; an empty or malformed list leaves the one already held.
    if (lista.isArray() && !lista.toArray().isEmpty() && lista.toArray().first().isObject())
        aviso_ = lista.toArray().first().toObject();
    // The counting ends after the notices, not after the last count, so the counters' retry waits
    // for this fourth list too.
    contando_ = false;
    emit cambio();
}
