/*
 * Keeps the last valid vacation summary as JSON and derives the screen's texts, figures and
 * request rows from it on each read, while the two form dates live apart in desde_ and hasta_. The
 * constructor picks tomorrow for both dates and starts the load; the base class hands the answer
 * to tomar(), which replaces resumen_ only if resumenValido() accepts it, and then emits cambio so
 * that the views read again. Sending goes the other way: the base asks cuerpo() for the dates and
 * the trimmed comment. Date changes have their own signal, formularioChanged, and leave the
 * summary alone.
 */
#include "vacaciones_page_state.h"

#include "core/api.h"
#include "core/fechas.h"
#include "core/json.h"
#include "core/tema.h"

#include <QJsonArray>

#include <cmath>

namespace {

using fechas::momento;

// A date of the summary as day/month/year; nothing when it is no real date.
std::optional<QString> fecha(const QJsonValue &valor)
{
    // The day is checked first, so text that is no real date does not reach the formatter.
    if (!valor.isString() || !fechas::dia(valor.toString()))
        return std::nullopt;
    return Tema::fmtFecha(valor.toString());
}

bool presente(const QJsonValue &v)
{
    // A key missing from an object reads as undefined, while campo() without a summary gives null;
    // both count as absent.
    return !v.isNull() && !v.isUndefined();
}

} // namespace

// The empty clock makes ahora() fall back to the system time.
VacacionesPageState::VacacionesPageState(QObject *parent)
    : VacacionesPageState(Api::i(), Tema::i(), {}, parent)
{ }

VacacionesPageState::VacacionesPageState(Api &api, Tema &tema, Reloj reloj, QObject *parent)
    : FormularioSolicitud(
        api, tema, std::move(reloj), QStringLiteral("/vacaciones"), QStringLiteral("/vacaciones/solicitudes"), parent)
{
    // With the clock at 2025-03-05 10:00, both dates start as 2025-03-06. The base constructor has
    // already stored the clock that ahora() reads.
    desde_ = hasta_ = solicitudes::diaA(ahora(), 1);
    // Called from this constructor's body, when the base is complete and virtual calls such as
    // tomar() already reach this class.
    cargar();
}

QString VacacionesPageState::n(const QJsonValue &valor)
{
    if (!presente(valor))
        return QStringLiteral("—");
    // A figure sent as text is shown as text, cut to the short limit, without number formatting.
    if (!valor.isDouble())
        return json::acotado(json::textoOVacio(valor), json::kMaxCorto);
    const double v = valor.toDouble();
    // 12 gives "12" and 7.5 gives "7.50".
    return QString::number(v, 'f', v == std::round(v) ? 0 : 2);
}

VacacionesPageState::Periodo VacacionesPageState::periodo(const QJsonObject &resumen, const QDateTime &ahora)
{
    Periodo p;
    const QJsonValue vence = resumen.value(QStringLiteral("vence"));
    const std::optional<QDateTime> inicio = momento(resumen.value(QStringLiteral("periodoInicio")));
    const std::optional<QDateTime> fin = momento(vence);
    const QJsonValue acumulados = resumen.value(QStringLiteral("acumulados"));
    // Absent days and a numeric zero both select the first-year card, which has no range and no
    // days-left line.
    p.primerAnio = !presente(acumulados) || (acumulados.isDouble() && acumulados.toDouble() == 0);
    if (p.primerAnio) {
        p.textoPrimerAnio = QStringLiteral("Aún no cumples tu primer año de servicio.");
        // Without a real date the promise of one is left out.
        if (const std::optional<QString> desde = fecha(vence))
            p.textoPrimerAnio += QStringLiteral(" Tendrás derecho a vacaciones a partir del ") + *desde + u'.';
    } else {
        // The expiry is the first day outside the period, so the range ends one day earlier:
        // 2025-06-01 with an expiry at midnight on 2026-06-01 reads "Del 01/06/2025 al
        // 31/05/2026".
        p.rango = inicio && fin ? QStringLiteral("Del ") + Tema::fmtFecha(solicitudes::iso(inicio->date()))
                + QStringLiteral(" al ") + Tema::fmtFecha(solicitudes::iso(solicitudes::diaA(*fin, -1)))
                                : QStringLiteral("—");
        if (fin) {
            // Whole days of 24 hours, truncated toward zero.
            const qint64 dias = ahora.date().startOfDay().secsTo(*fin) / (24 * 3600);
            p.restan = dias < 1 ? QStringLiteral("Tu periodo termina hoy.")
                                : QStringLiteral("Te quedan ") + QString::number(dias)
                    + QStringLiteral(" días para usarlas. Después se pierden.");
            // The limit is inclusive: 60 days left turns the flag on, 61 does not.
            p.ambar = dias <= 60;
        }
    }
    // Each fact is added only when the summary has it, so the list may be empty.
    if (const std::optional<QString> ingreso = fecha(resumen.value(QStringLiteral("fechaIngreso"))))
        p.hechos << QStringLiteral("Ingreso: ") + *ingreso;
    const QJsonValue anios = resumen.value(QStringLiteral("aniosServicio"));
    if (presente(anios))
        p.hechos << QStringLiteral("Años de servicio: ") + json::acotado(json::textoOVacio(anios), json::kMaxCorto);
    return p;
}

VacacionesPageState::Vista VacacionesPageState::vista() const
{
    // The summary is tested before the failure, so a failed reload does not replace content
    // already shown.
    if (resumen_)
        return Vista::Contenido;
    return fallida() ? Vista::Error : Vista::Cargando;
}

QJsonValue VacacionesPageState::campo(const QString &clave) const
{
    return resumen_ ? resumen_->value(clave) : QJsonValue();
}

QVariantMap VacacionesPageState::periodoVista() const
{
    if (!resumen_)
        return {};
    // Built again on each read with the current time, but a bound view reads it again only after
    // cambio.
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
    // Before the first load campo() gives null and n() turns it into a dash, so the four entries
    // exist from the start.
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
    // Only a JSON true drops the clause about the missing schedule; an absent field or a text
    // "true" keeps it.
    const bool conHorario = campo(QStringLiteral("horarioAsignado")) == QJsonValue(true);
    return QStringLiteral("Las vacaciones se descuentan en tus días laborales (")
        + json::acotado(json::textoOVacio(dias), json::kMaxCorto) + u')'
        + (conHorario ? QString() : QStringLiteral(", porque aún no tienes un horario asignado")) + u'.';
}

QString VacacionesPageState::notaVence() const
{
    // The expiry date itself is named after "antes del", which agrees with the range in periodo()
    // ending the day before.
    const std::optional<QString> vence = fecha(campo(QStringLiteral("vence")));
    if (!vence)
        return {};
    return QStringLiteral("Tus vacaciones no se acumulan: los días de este periodo se disfrutan antes del ") + *vence
        + QStringLiteral("; lo que no uses se pierde.");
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
    // Taken from the clock at each call, so the window moves on if the screen stays open past
    // midnight.
    return solicitudes::iso(solicitudes::diaA(ahora(), 400));
}

void VacacionesPageState::elegirDesde(const QString &dia)
{
    // Text that does not parse as an ISO date gives an invalid QDate, and the form stays as it was
    // without a signal.
    const QDate d = QDate::fromString(dia, Qt::ISODate);
    if (!d.isValid())
        return;
    // This may move both dates: with 6 to 7 March chosen, a new start of 10 March makes the end 10
    // March too. One signal covers both.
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

QByteArray VacacionesPageState::cuerpo() const
{
    QList<QPair<QString, QJsonValue>> campos{
        {QStringLiteral("fechaInicio"), desde()}, {QStringLiteral("fechaFin"), hasta()}};
    // A comment of spaces alone counts as none, and the field is then left out rather than sent
    // empty.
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
                fecha(s.value(QStringLiteral("fechaInicio"))).value_or(QStringLiteral("—")) + QStringLiteral(" al ")
                    + fecha(s.value(QStringLiteral("fechaFin"))).value_or(QStringLiteral("—")) + QStringLiteral(" · ")
                    + n(s.value(QStringLiteral("dias"))) + QStringLiteral(" día(s)")},
        };
        // Has to run before the detail is built, since that line starts with the estadoTexto
        // inserted here; with a comment it reads like "Pendiente · viaje".
        ponerEstado(vista, s);
        QString detalle = vista.value(QStringLiteral("estadoTexto")).toString();
        if (const auto notas = json::texto(s.value(QStringLiteral("notas"))))
            detalle += QStringLiteral(" · ") + json::acotado(*notas, json::kMaxLargo);
        vista.insert(QStringLiteral("detalle"), detalle);
        r.append(vista);
    }
    return r;
}

bool VacacionesPageState::resumenValido(const QJsonObject &resumen)
{
    using namespace json;
    // Figures may come as numbers or text, as n() can show both; acumulados has to be a number
    // because periodo() compares it with zero.
    constexpr unsigned cifra = Numero | Texto | Opcional;
    constexpr unsigned texto = Texto | Opcional;
    if (!cumple(resumen,
            {{"periodoInicio", texto}, {"vence", texto}, {"acumulados", Numero | Opcional}, {"tomados", cifra},
                {"saldo", cifra}, {"aniosServicio", cifra}, {"fechaIngreso", texto},
                {"diasLaborales", Texto | Numero | Opcional}, {"solicitudes", Lista | Opcional}}))
        return false;
    // No days granted reads as the first year; said to a worker with years of service it is a gap,
    // not a fact.
    const QJsonValue anios = resumen.value(QStringLiteral("aniosServicio"));
    // With acumulados absent, 3 years of service is refused and 0.5 is accepted; an acumulados of
    // 0 passes with any years.
    return presente(resumen.value(QStringLiteral("acumulados"))) || !anios.isDouble() || anios.toDouble() < 1;
}

bool VacacionesPageState::tomar(const QJsonValue &datos)
{
    // Checked before the assignment, so a refused answer leaves the earlier summary in place.
    if (!datos.isObject() || !resumenValido(datos.toObject()))
        return false;
    resumen_ = datos.toObject();
    // This array is a copy, so a cut has to be written back below, or solicitudesVista() would
    // still list every request. Elements that are not objects count toward the limit here, as they
    // are filtered out only on reading.
    QJsonArray solicitudes = resumen_->value(QStringLiteral("solicitudes")).toArray();
    recortada_ = recortar(solicitudes, kMaximo);
    if (recortada_)
        resumen_->insert(QStringLiteral("solicitudes"), solicitudes);
    return true;
}

void VacacionesPageState::falloCarga(const QString &)
{
    // The error view reads the load's error; over a summary already shown nothing changes.
}
