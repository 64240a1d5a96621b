#include "vacaciones_page_state.h"

#include "core/api.h"
#include "core/json.h"
#include "core/tema.h"

#include <QJsonArray>

#include <cmath>

namespace {

// A date or date-time text as a local moment; nothing when it is absent or does not parse.
std::optional<QDateTime> momento(const QJsonValue &valor)
{
    if (!valor.isString())
        return std::nullopt;
    const QString texto = valor.toString();
    QDateTime m = QDateTime::fromString(texto, Qt::ISODateWithMs);
    if (!m.isValid()) {
        const QDate d = QDate::fromString(texto, Qt::ISODate);
        if (!d.isValid())
            return std::nullopt;
        m = d.startOfDay();
    }
    return m.toLocalTime();
}

bool presente(const QJsonValue &v)
{
    return !v.isNull() && !v.isUndefined();
}

} // namespace

VacacionesPageState::VacacionesPageState(QObject *parent)
    : VacacionesPageState(Api::i(), Tema::i(), {}, parent)
{ }

VacacionesPageState::VacacionesPageState(Api &api, Tema &tema, Reloj reloj, QObject *parent)
    : FormularioSolicitud(
        api, tema, std::move(reloj), QStringLiteral("/vacaciones"), QStringLiteral("/vacaciones/solicitudes"), parent)
{
    desde_ = hasta_ = solicitudes::diaA(ahora(), 1);
    cargar();
}

QString VacacionesPageState::n(const QJsonValue &valor)
{
    if (!presente(valor))
        return QStringLiteral("—");
    if (!valor.isDouble())
        return json::textoOVacio(valor);
    const double v = valor.toDouble();
    return QString::number(v, 'f', v == std::round(v) ? 0 : 2);
}

VacacionesPageState::Periodo VacacionesPageState::periodo(const QJsonObject &resumen, const QDateTime &ahora)
{
    Periodo p;
    const QJsonValue vence = resumen.value(QStringLiteral("vence"));
    const std::optional<QDateTime> inicio = momento(resumen.value(QStringLiteral("periodoInicio")));
    const std::optional<QDateTime> fin = momento(vence);
    const QJsonValue acumulados = resumen.value(QStringLiteral("acumulados"));
    p.primerAnio = !presente(acumulados) || (acumulados.isDouble() && acumulados.toDouble() == 0);
    if (p.primerAnio) {
        p.textoPrimerAnio
            = QStringLiteral("Aún no cumples tu primer año de servicio. Tendrás derecho a vacaciones a partir del ")
            + Tema::fmtFecha(vence.toVariant()) + u'.';
    } else {
        p.rango = inicio && fin ? QStringLiteral("Del ") + Tema::fmtFecha(solicitudes::iso(inicio->date()))
                + QStringLiteral(" al ") + Tema::fmtFecha(solicitudes::iso(solicitudes::diaA(*fin, -1)))
                                : QStringLiteral("—");
        if (fin) {
            // Whole days of 24 hours, truncated toward zero.
            const qint64 dias = ahora.date().startOfDay().secsTo(*fin) / (24 * 3600);
            p.restan = dias < 1 ? QStringLiteral("Tu periodo termina hoy.")
                                : QStringLiteral("Te quedan ") + QString::number(dias)
                    + QStringLiteral(" días para usarlas. Después se pierden.");
            p.ambar = dias <= 60;
        }
    }
    const QJsonValue ingreso = resumen.value(QStringLiteral("fechaIngreso"));
    if (presente(ingreso))
        p.hechos << QStringLiteral("Ingreso: ") + Tema::fmtFecha(ingreso.toVariant());
    const QJsonValue anios = resumen.value(QStringLiteral("aniosServicio"));
    if (presente(anios))
        p.hechos << QStringLiteral("Años de servicio: ") + json::textoOVacio(anios);
    return p;
}

VacacionesPageState::Vista VacacionesPageState::vista() const
{
    if (resumen_)
        return Vista::Contenido;
    return error_ ? Vista::Error : Vista::Cargando;
}

QJsonValue VacacionesPageState::campo(const QString &clave) const
{
    return resumen_ ? resumen_->value(clave) : QJsonValue();
}

QVariantMap VacacionesPageState::periodoVista() const
{
    if (!resumen_)
        return {};
    const Periodo p = periodo(*resumen_, ahora());
    return {
        {QStringLiteral("primerAnio"), p.primerAnio},
        {QStringLiteral("textoPrimerAnio"), p.textoPrimerAnio},
        {QStringLiteral("rango"), p.rango},
        {QStringLiteral("restan"), p.restan},
        {QStringLiteral("ambar"), p.ambar},
        {QStringLiteral("hechos"), p.hechos},
    };
}

QVariantList VacacionesPageState::datos() const
{
    const auto dato = [this](const QString &etiqueta, const char *clave, bool destacado = false) {
        return QVariantMap{{QStringLiteral("etiqueta"), etiqueta},
            {QStringLiteral("valor"), n(campo(QString::fromLatin1(clave)))}, {QStringLiteral("destacado"), destacado}};
    };
    return {dato(QStringLiteral("Días de este periodo"), "acumulados"), dato(QStringLiteral("Días tomados"), "tomados"),
        dato(QStringLiteral("Saldo disponible"), "saldo", true),
        dato(QStringLiteral("Años de servicio"), "aniosServicio")};
}

QString VacacionesPageState::notaLaborales() const
{
    const QJsonValue dias = campo(QStringLiteral("diasLaborales"));
    if (!presente(dias))
        return {};
    const bool conHorario = campo(QStringLiteral("horarioAsignado")) == QJsonValue(true);
    return QStringLiteral("Las vacaciones se descuentan en tus días laborales (") + json::textoOVacio(dias) + u')'
        + (conHorario ? QString() : QStringLiteral(", porque aún no tienes un horario asignado")) + u'.';
}

QString VacacionesPageState::notaVence() const
{
    const QJsonValue vence = campo(QStringLiteral("vence"));
    if (!presente(vence))
        return {};
    return QStringLiteral("Tus vacaciones no se acumulan: los días de este periodo se disfrutan antes del ")
        + Tema::fmtFecha(vence.toVariant()) + QStringLiteral("; lo que no uses se pierde.");
}

QString VacacionesPageState::desdeTexto() const
{
    return QStringLiteral("Desde ") + Tema::fmtFecha(desde());
}

QString VacacionesPageState::hastaTexto() const
{
    return QStringLiteral("Hasta ") + Tema::fmtFecha(hasta());
}

QString VacacionesPageState::primerDiaDesde() const
{
    return solicitudes::iso(ahora().date());
}

QString VacacionesPageState::ultimoDia() const
{
    return solicitudes::iso(solicitudes::diaA(ahora(), 400));
}

void VacacionesPageState::elegirDesde(const QString &dia)
{
    const QDate d = QDate::fromString(dia, Qt::ISODate);
    if (!d.isValid())
        return;
    solicitudes::moverInicio(desde_, hasta_, d);
    emit formularioChanged();
}

void VacacionesPageState::elegirHasta(const QString &dia)
{
    const QDate d = QDate::fromString(dia, Qt::ISODate);
    if (!d.isValid())
        return;
    hasta_ = d;
    emit formularioChanged();
}

void VacacionesPageState::reintentar()
{
    error_.reset();
    emit cambio();
    cargar();
}

QByteArray VacacionesPageState::cuerpo() const
{
    QList<QPair<QString, QJsonValue>> campos{
        {QStringLiteral("fechaInicio"), desde()}, {QStringLiteral("fechaFin"), hasta()}};
    const QString notas = texto().trimmed();
    if (!notas.isEmpty())
        campos.append({QStringLiteral("notas"), notas});
    return solicitudes::cuerpoEnOrden(campos);
}

QVariantList VacacionesPageState::solicitudesVista() const
{
    QVariantList r;
    // A summary without its list of requests has none to show.
    for (const QJsonObject &s :
        solicitudes::objetos(campo(QStringLiteral("solicitudes"))).value_or(QList<QJsonObject>())) {
        QVariantMap vista{
            {QStringLiteral("titulo"),
                Tema::fmtFecha(s.value(QStringLiteral("fechaInicio")).toVariant()) + QStringLiteral(" al ")
                    + Tema::fmtFecha(s.value(QStringLiteral("fechaFin")).toVariant()) + QStringLiteral(" · ")
                    + n(s.value(QStringLiteral("dias"))) + QStringLiteral(" día(s)")},
        };
        ponerEstado(vista, s);
        QString detalle = vista.value(QStringLiteral("estadoTexto")).toString();
        if (const auto notas = json::texto(s.value(QStringLiteral("notas"))))
            detalle += QStringLiteral(" · ") + *notas;
        vista.insert(QStringLiteral("detalle"), detalle);
        r.append(vista);
    }
    return r;
}

bool VacacionesPageState::tomar(const QJsonValue &datos)
{
    if (!datos.isObject())
        return false;
    resumen_ = datos.toObject();
    QJsonArray solicitudes = resumen_->value(QStringLiteral("solicitudes")).toArray();
    recortada_ = recortar(solicitudes, kMaximo);
    if (recortada_)
        resumen_->insert(QStringLiteral("solicitudes"), solicitudes);
    error_.reset();
    return true;
}

void VacacionesPageState::falloCarga(const QString &texto)
{
    // Over a summary already shown this changes nothing on screen.
    error_ = texto;
}
