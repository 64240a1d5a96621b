/*
 * Loads the worker's employer, work centre and weekly schedule from one service answer and turns
 * them into rows and texts for the view. The constructor starts the load; leer stores the answer
 * whole in datos_ once datosValidos accepts it, then emits cambio, and the getters work out their
 * values from datos_ at each read. Coordinates are not part of that check, so hayMapa tests them
 * itself and verMapa relies on it.
 */
#include "mi_trabajo_page_state.h"

#include "core/ajustes.h"
#include "core/api.h"
#include "core/fechas.h"
#include "core/json.h"
#include "core/respuesta.h"
#include "platform/lanzador.h"

#include <QJsonArray>
#include <QVariantMap>

#include <array>
#include <charconv>
#include <cmath>

namespace {

std::optional<QJsonObject> objeto(const QJsonValue &v)
{
    // Null, a missing key and a value of another type all come back as nullopt, so a null centre
    // reads as no centre.
    return v.isObject() ? std::optional(v.toObject()) : std::nullopt;
}

// A text of the answer for one row, cut for its place.
QString corto(const QJsonObject &o, const char *clave)
{
    return json::acotado(json::textoOVacio(o, QString::fromLatin1(clave)), json::kMaxCorto);
}

// The widest clocking zone that makes sense around one work centre, in metres.
constexpr double kRadioMaximo = 100000;

// Rows whose value is empty are left out.
QVariantList filasCon(std::initializer_list<std::array<QString, 3>> filas)
{
    // Each row must be given as icon, label, value. All three are strings, so a swapped pair would
    // compile and show in the wrong place.
    QVariantList r;
    for (const auto &[icono, etiqueta, valor] : filas)
        if (!valor.isEmpty())
            r.append(QVariantMap{{QStringLiteral("icono"), icono}, {QStringLiteral("etiqueta"), etiqueta},
                {QStringLiteral("valor"), valor}});
    return r;
}

} // namespace

MiTrabajoPageState::MiTrabajoPageState(QObject *parent)
    : MiTrabajoPageState(Api::i(), Lanzador::i(), QString::fromUtf8(ajustes::hostMapas), parent)
{ }

MiTrabajoPageState::MiTrabajoPageState(Api &api, Lanzador &lanzador, QString hostMapas, QObject *parent)
    : PantallaCarga(api, parent)
    , lanzador_(lanzador)
    , hostMapas_(std::move(hostMapas))
{
    // A virtual call in a constructor runs this class's own version, never that of a subclass. It
    // comes last, when the launcher and map host are already set.
    cargar();
}

MiTrabajoPageState::Vista MiTrabajoPageState::vista() const
{
    // Failure is tested first, so a failed load shows the error even when datos_ still holds an
    // earlier answer.
    if (fallida())
        return Vista::Error;
    return datos_ ? Vista::Datos : Vista::Cargando;
}

std::optional<QJsonObject> MiTrabajoPageState::centro() const
{
    return datos_ ? objeto(datos_->value(QStringLiteral("centro"))) : std::nullopt;
}

std::optional<QJsonObject> MiTrabajoPageState::horario() const
{
    return datos_ ? objeto(datos_->value(QStringLiteral("horario"))) : std::nullopt;
}

QVariantList MiTrabajoPageState::filasEmpresa() const
{
    if (!datos_)
        return {};
    return filasCon({
        {QStringLiteral("business"), QStringLiteral("Empresa"), corto(*datos_, "empresa")},
        {QStringLiteral("work"), QStringLiteral("Puesto"), corto(*datos_, "puesto")},
        {QStringLiteral("account_tree"), QStringLiteral("Departamento"), corto(*datos_, "departamento")},
    });
}

QVariantList MiTrabajoPageState::filasCentro() const
{
    const std::optional<QJsonObject> c = centro();
    if (!c)
        return {};
    // Without a radius the row's value stays empty and filasCon drops the row, rather than showing
    // a sentence with a gap in it.
    const std::optional<QString> radio = json::texto(c->value(QStringLiteral("radioM")));
    return filasCon({
        {QStringLiteral("place"), QStringLiteral("Centro de trabajo"), corto(*c, "nombre")},
        {QStringLiteral("home_work"), QStringLiteral("Dirección"), corto(*c, "direccion")},
        {QStringLiteral("radar"), QStringLiteral("Zona para checar"),
            radio ? QStringLiteral("Dentro de ") + *radio + QStringLiteral(" m del centro") : QString()},
    });
}

bool MiTrabajoPageState::hayMapa() const
{
    const std::optional<QJsonObject> c = centro();
    // Only numbers make a position; any other value is as good as none.
    return c && c->value(QStringLiteral("latitud")).isDouble() && c->value(QStringLiteral("longitud")).isDouble();
}

QString MiTrabajoPageState::horarioNombre() const
{
    const std::optional<QJsonObject> h = horario();
    return h ? corto(*h, "nombre") : QString();
}

QString MiTrabajoPageState::tolerancia() const
{
    const std::optional<QJsonObject> h = horario();
    const std::optional<QString> min = h ? json::texto(h->value(QStringLiteral("toleranciaMin"))) : std::nullopt;
    return min
        ? QStringLiteral("Tolerancia de entrada: ") + json::acotado(*min, json::kMaxCorto) + QStringLiteral(" min")
        : QString();
}

QList<DiaHorario> MiTrabajoPageState::semana(const QJsonObject &horario)
{
    // The index is the service's day number, 0 for Sunday to 6 for Saturday, so the order here
    // must not follow the Monday-first order on screen.
    static const std::array<QString, 7> nombres{QStringLiteral("Domingo"), QStringLiteral("Lunes"),
        QStringLiteral("Martes"), QStringLiteral("Miércoles"), QStringLiteral("Jueves"), QStringLiteral("Viernes"),
        QStringLiteral("Sábado")};
    std::array<std::optional<QJsonObject>, 7> porDia;
    for (const QJsonValue &v : horario.value(QStringLiteral("dias")).toArray()) {
        const QJsonObject entrada = v.toObject();
        const QJsonValue dia = entrada.value(QStringLiteral("dia"));
        // This function is public and static, so it can be given a schedule that never went
        // through datosValidos; an entry without a numeric day is passed over.
        if (!dia.isDouble())
            continue;
        // The fraction is cut off: 6.7 counts as Saturday, while 7 is dropped. The range is tested
        // on the double because casting one that does not fit an integer type is undefined
        // behaviour.
        const double d = std::trunc(dia.toDouble());
        if (d >= 0 && d <= 6)
            porDia[std::size_t(d)] = entrada;
    }
    QList<DiaHorario> r;
    // Walks the day numbers from Monday and puts Sunday, number 0, at the end. A day without an
    // entry still gets its row, so the list has seven rows whatever came in.
    for (const int d : {1, 2, 3, 4, 5, 6, 0}) {
        const std::optional<QJsonObject> &e = porDia[std::size_t(d)];
        if (!e) {
            r.append({nombres[std::size_t(d)], QStringLiteral("Descanso"), false});
            continue;
        }
        // A time that is none ("99:99") shows as missing.
        QString t = fechas::hora(e->value(QStringLiteral("entrada"))).value_or(QStringLiteral("—"))
            + QStringLiteral(" a ") + fechas::hora(e->value(QStringLiteral("salida"))).value_or(QStringLiteral("—"));
        // Only the JSON value true adds the suffix; a missing field, 1 or "true" does not.
        if (e->value(QStringLiteral("nocturno")) == QJsonValue(true))
            t += QStringLiteral(" (día siguiente)");
        if (const std::optional<QString> comida = json::texto(e->value(QStringLiteral("descansoMin"))))
            t += QStringLiteral(" · comida ") + json::acotado(*comida, json::kMaxCorto) + QStringLiteral(" min");
        // A night shift from 22:00 to 06:00 with a break of 30 reads "22:00 a 06:00 (día
        // siguiente) · comida 30 min", given hours in that form.
        r.append({nombres[std::size_t(d)], t, true});
    }
    return r;
}

bool MiTrabajoPageState::datosValidos(const QJsonObject &datos)
{
    using namespace json;
    // Descriptive texts may come as numbers or be left out, unlike the day and times of a schedule
    // entry further down, which are required.
    constexpr unsigned texto = Texto | Numero | Opcional;
    if (!cumple(datos,
            {{"empresa", texto}, {"puesto", texto}, {"departamento", texto}, {"centro", Objeto | Opcional},
                {"horario", Objeto | Opcional}}))
        return false;
    // A missing or null centre becomes an empty object here, and with only optional fields to
    // check it passes: a worker without a centre is a valid answer.
    const QJsonObject c = datos.value(QStringLiteral("centro")).toObject();
    if (!cumple(c, {{"nombre", texto}, {"direccion", texto}, {"radioM", Numero | Opcional}}))
        return false;
    // A zone of no size, or wider than a city, is no zone anyone clocks in.
    if (const QJsonValue r = c.value(QStringLiteral("radioM"));
        r.isDouble() && !(r.toDouble() > 0 && r.toDouble() <= kRadioMaximo))
        return false;
    // The same goes for a missing schedule. A "dias" that is absent or not a list reads as an
    // empty array and passes too; semana then gives seven days of rest.
    const QJsonObject h = datos.value(QStringLiteral("horario")).toObject();
    if (!cumple(h, {{"nombre", texto}, {"toleranciaMin", Numero | Opcional}}))
        return false;
    // A day of the list that names no day would leave its work out of the week.
    for (const QJsonValue &v : h.value(QStringLiteral("dias")).toArray())
        if (!v.isObject()
            || !cumple(v.toObject(),
                {{"dia", Numero}, {"entrada", Texto}, {"salida", Texto}, {"descansoMin", Numero | Opcional}}))
            return false;
    // The range of "dia" is not tested above: an entry for day 9 does not fail the load, semana
    // just leaves it out.
    return true;
}

QVariantList MiTrabajoPageState::diasVista() const
{
    QVariantList r;
    if (const std::optional<QJsonObject> h = horario())
        for (const DiaHorario &d : semana(*h))
            r.append(QVariantMap{{QStringLiteral("dia"), d.dia}, {QStringLiteral("texto"), d.texto},
                {QStringLiteral("trabaja"), d.trabaja}});
    return r;
}

QString MiTrabajoPageState::numeroCorto(double valor)
{
    // Fixed notation without a precision is the shortest text that reads back the same.
    std::array<char, 400> b{};
    // std::to_chars ignores the locale, so the separator is always a point, as the URL needs. The
    // longest fixed forms, 309 digits for the largest doubles and a little over 320 decimals for
    // the smallest, fit in the 400 characters; QString::number steps in if the conversion reports
    // an error.
    const auto [fin, ec] = std::to_chars(b.data(), b.data() + b.size(), valor, std::chars_format::fixed);
    QString s = ec == std::errc() ? QString::fromLatin1(b.data(), fin - b.data()) : QString::number(valor);
    // 19 becomes "19.0" and 19.43 stays as it is. Infinity and NaN have no point either, but must
    // not get a suffix.
    if (std::isfinite(valor) && !s.contains(u'.'))
        s += QStringLiteral(".0");
    return s;
}

QUrl MiTrabajoPageState::direccionMapa(const QString &host, double latitud, double longitud)
{
    const QString lat = numeroCorto(latitud);
    const QString lon = numeroCorto(longitud);
    // The position goes in twice: the query names the point to mark, the fragment the zoom level
    // and the centre of the view. 19 and -99.5 give "/?mlat=19.0&mlon=-99.5#map=17/19.0/-99.5"
    // after the host.
    return QUrl(QStringLiteral("https://") + host + QStringLiteral("/?mlat=") + lat + QStringLiteral("&mlon=") + lon
        + QStringLiteral("#map=17/") + lat + u'/' + lon);
}

void MiTrabajoPageState::verMapa()
{
    // Also what makes the dereference of centro() below valid: hayMapa is true only when there is
    // a centre, and datos_ cannot change between the two calls.
    if (!hayMapa())
        return;
    const QJsonObject c = *centro();
    lanzador_.abrir(direccionMapa(
        hostMapas_, c.value(QStringLiteral("latitud")).toDouble(), c.value(QStringLiteral("longitud")).toDouble()));
}

void MiTrabajoPageState::cargar()
{
    sinEsperar(leer());
}

QCoro::Task<> MiTrabajoPageState::leer()
{
    // The lambda decides whether the answer is taken. Anything but an object that passes
    // datosValidos is refused, and datos_ keeps its former value.
    const std::optional<bool> tomado
        = co_await pedirContenido(QStringLiteral("/mi-trabajo"), [this](const QJsonValue &data) {
              const std::optional<QJsonObject> datos = objeto(data);
              if (!datos || !datosValidos(*datos))
                  return false;
              datos_ = datos;
              return true;
          });
    // Tests whether there is a result, not whether it is true: false goes on to the signal as
    // well, so the view reads vista again after a refused answer.
    if (!tomado)
        co_return;
    emit cambio();
}
