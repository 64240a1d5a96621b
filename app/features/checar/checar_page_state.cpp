/*
 * Keeps the last day and history that loaded and works out what the view shows from them at each
 * read, so one cambio signal refreshes everything but the clock. A load asks for the day, has
 * jornada::tomarDia check it and set the service clock, then asks for the history, and replaces
 * both together at the end. A failed load leaves the earlier day in place and marks it as
 * outdated. The clock text runs apart, on a one-second timer with its own signal.
 */
#include "checar_page_state.h"

#include "core/api.h"
#include "core/json.h"
#include "core/peticion.h"
#include "core/reloj_servicio.h"
#include "core/respuesta.h"
#include "core/tema.h"
#include "platform/ubicacion.h"

#include <QDateTime>

namespace {

// Gives the moment in the device's time zone. The cut to milliseconds costs nothing, as the text
// shows whole seconds.
QDateTime local(jornada::Momento m)
{
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(m.time_since_epoch()).count(), Qt::LocalTime);
}

} // namespace

ChecarPageState::ChecarPageState(QObject *parent)
    : ChecarPageState(Api::i(), Tema::i(), Ubicacion::i(), RelojServicio::i(), parent)
{ }

ChecarPageState::ChecarPageState(Api &api, Tema &tema, Ubicacion &ubicacion, RelojServicio &reloj, QObject *parent)
    : QObject(parent)
    , api_(api)
    , tema_(tema)
    , ubicacion_(ubicacion)
    , reloj_(reloj)
{
    // Filled here so that the view has a time to show before the first tick, one second away.
    hora_ = jornada::hora(local(reloj_.ahora()));
    // Qt lets a coarse timer be off by 5%, which at this interval would make the seconds advance
    // unevenly.
    tic_.setTimerType(Qt::PreciseTimer);
    tic_.setInterval(1000);
    connect(&tic_, &QTimer::timeout, this, &ChecarPageState::tic);
    tic_.start();
    connect(&reloj_, &RelojServicio::caducado, this, &ChecarPageState::cargar);
    cargar();
}

std::chrono::microseconds ChecarPageState::desfase() const
{
    return reloj_.desfase();
}

void ChecarPageState::tic()
{
    // The text comes from the clock and not from a count of ticks, so a late or lost tick is made
    // good by the next one.
    const QString hora = jornada::hora(local(reloj_.ahora()));
    // Nothing repaints unless the text changed.
    if (hora != hora_) {
        hora_ = hora;
        emit horaCambio();
    }
}

ChecarPageState::Vista ChecarPageState::vista() const
{
    // An error takes the whole view only while there is no day; later failures show through
    // lineaDesactualizada. A retry doesn't clear error_, so the error view stays until a load
    // succeeds.
    if (!dia_)
        return error_ ? Vista::Error : Vista::Cargando;
    return campo(QStringLiteral("acuerdo")).isObject() ? Vista::Acuerdo : Vista::Principal;
}

QString ChecarPageState::lineaDesactualizada() const
{
    // When both hold, as after an unanswered request whose reload fails too, the unconfirmed
    // action wins: it is also what keeps the buttons off.
    if (incierto_)
        return kSinConfirmar;
    return desactualizado_ && dia_ ? kNoActualizado : QString();
}

QJsonValue ChecarPageState::campo(const QString &clave) const
{
    // Without a day each field reads as undefined, which toObject, toArray and isBool take as
    // empty or false, so the getters need no check of their own.
    return dia_ ? dia_->value(clave) : QJsonValue(QJsonValue::Undefined);
}

void ChecarPageState::setAcuerdoMarcado(bool marcado)
{
    // An equal value sends no signal, so a view that writes the value back on cambio doesn't loop.
    if (marcado == acuerdoMarcado_)
        return;
    acuerdoMarcado_ = marcado;
    emit cambio();
}

QString ChecarPageState::acuerdoTexto() const
{
    return json::acotado(
        json::textoOVacio(campo(QStringLiteral("acuerdo")).toObject().value(QStringLiteral("texto"))), json::kMaxLargo);
}

bool ChecarPageState::conEstado() const
{
    return json::texto(campo(QStringLiteral("estado"))).has_value();
}

QString ChecarPageState::estadoEtiqueta() const
{
    return conEstado() ? jornada::estado(json::textoOVacio(campo(QStringLiteral("estado")))).etiqueta
                       : QStringLiteral("—");
}

QColor ChecarPageState::estadoColor() const
{
    return jornada::estado(json::textoOVacio(campo(QStringLiteral("estado")))).color;
}

QString ChecarPageState::lineaHorario() const
{
    return jornada::lineaHorario(campo(QStringLiteral("horario")));
}

ChecarPageState::Accion ChecarPageState::accion() const
{
    // The cast holds because the values of Accion are taken from jornada::Accion. Without a day
    // the empty object falls through to Salida, while accionesActivas is false.
    return Accion(jornada::accion(dia_.value_or(QJsonObject())));
}

QString ChecarPageState::lineaPausa() const
{
    if (accion() != Accion::RegresoComida)
        return {};
    return QStringLiteral("Comida iniciada desde las ")
        + json::acotado(json::textoOVacio(campo(QStringLiteral("comida")).toObject().value(QStringLiteral("inicio"))),
            json::kMaxCorto)
        + QStringLiteral(". Al regresar podrás registrar tu salida.");
}

bool ChecarPageState::requiereQr() const
{
    const QJsonValue qr = campo(QStringLiteral("requiereQr"));
    return qr.isBool() && qr.toBool();
}

QString ChecarPageState::tiempoTrabajado() const
{
    return json::acotado(json::textoOVacio(campo(QStringLiteral("tiempoTrabajado"))), json::kMaxCorto);
}

QVariantList ChecarPageState::registros() const
{
    QVariantList r;
    int numero = 0;
    // conEntrada and conSalida tell a missing side from a record whose hour is empty, since both
    // give the same text.
    for (const jornada::Par &par : jornada::parear(campo(QStringLiteral("checadas"))))
        r.append(QVariantMap{{QStringLiteral("numero"), ++numero},
            {QStringLiteral("entrada"), par.entrada.value_or(QString())},
            {QStringLiteral("salida"), par.salida.value_or(QString())},
            {QStringLiteral("conEntrada"), par.entrada.has_value()},
            {QStringLiteral("conSalida"), par.salida.has_value()}});
    return r;
}

QString ChecarPageState::lineaComida() const
{
    return jornada::lineaComida(campo(QStringLiteral("comida")));
}

QVariantList ChecarPageState::historial() const
{
    QVariantList r;
    // History items pass no check like the day's, so fields are read leniently here.
    for (const QJsonObject &item : historial_) {
        const jornada::Estado e = jornada::estado(json::textoOVacio(item.value(QStringLiteral("estado"))));
        r.append(
            QVariantMap{{QStringLiteral("titulo"), Tema::fmtFecha(item.value(QStringLiteral("fecha")).toVariant())},
                {QStringLiteral("subtitulo"), jornada::subtituloHistorial(item)},
                {QStringLiteral("etiqueta"), e.etiqueta}, {QStringLiteral("color"), e.color},
                {QStringLiteral("tiempo"),
                    json::acotado(json::textoOVacio(item.value(QStringLiteral("tiempoTrabajado"))), json::kMaxCorto)}});
    }
    return r;
}

QString ChecarPageState::resumenHoy() const
{
    return jornada::resumenHoy(campo(QStringLiteral("checadas")));
}

void ChecarPageState::fijarOcupado(bool ocupado)
{
    // The signal goes out even for an equal value, as when checarDia turns this on and
    // enviarRegistro does so again.
    ocupado_ = ocupado;
    emit cambio();
}

void ChecarPageState::cargar()
{
    sinEsperar(cargarDia());
}

QCoro::Task<> ChecarPageState::cargarDia()
{
    const std::optional<Respuesta> r = co_await pedir(this, api_.get(QStringLiteral("/asistencia/hoy")));
    if (!r)
        co_return;
    // The service's time is taken as its answer arrives, not once the history has come too.
    std::optional<QJsonObject> dia = jornada::tomarDia(r->data(), reloj_);
    // A day the card cannot show is a broken answer: a failed load all the same.
    if (!dia) {
        // A good answer with an unusable day gets the general message, a failed request its own.
        // dia_ and incierto_ stay untouched, so an unconfirmed action still blocks the buttons
        // after a failed reload.
        error_ = *r ? ApiError::kInesperado : r->error();
        desactualizado_ = true;
        emit cambio();
        co_return;
    }
    // The history is a bonus: without it the day still shows, with an empty list.
    const std::optional<Respuesta> h = co_await pedir(this, api_.get(QStringLiteral("/asistencia/historial")));
    if (!h)
        co_return;
    QList<QJsonObject> historial;
    for (const QJsonValue &v : h->data().toArray())
        if (v.isObject())
            historial.append(v.toObject());
    // Assigned after the last co_await and before a single signal, so the view doesn't get a new
    // day beside the old history.
    dia_ = std::move(*dia);
    historial_ = std::move(historial);
    error_.reset();
    incierto_ = false;
    desactualizado_ = false;
    emit cambio();
    // This answer may have moved the service clock, and the text follows now instead of at the
    // next tick.
    tic();
}
