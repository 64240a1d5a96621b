/*
 * Runs the worker's clock reminders and keeps the notification-area icon in step with them.
 * iniciar() reads the stored switch and arrancar() sets the timer going; each tick enters
 * revisar(), which refreshes the schedule and the day when they are missing or stale, asks
 * recordatorio::vencido() what is due and shows it. The network and store work is done in
 * coroutines that can outlive a sign-out or this object, so state is checked again after they
 * resume. Sign-out goes through detener(), after which iniciar() has to be called again.
 */
#include "recordatorios.h"

#include "core/api.h"
#include "core/peticion.h"
#include "core/primer_cuadro.h"
#include "core/reloj_servicio.h"
#include "core/respuesta.h"
#include "features/checar/jornada.h"
#include "platform/bandeja.h"
#include "platform/notificaciones.h"
#include "platform/secure_store.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace {

// The instance handed out by i(): the one given to instalar(), or the function's own static. It is
// a plain pointer and owns nothing.
Recordatorios *recordatoriosInstalado = nullptr;

} // namespace

Recordatorios::Recordatorios(
    Api &api, RelojServicio &reloj, Notificaciones &notificaciones, Bandeja &bandeja, QObject *parent)
    : QObject(parent)
    , api_(api)
    , reloj_(reloj)
    , notificaciones_(notificaciones)
    , bandeja_(bandeja)
{
    revision_.setInterval(kIntervalo);
    revision_.setTimerType(Qt::VeryCoarseTimer);
    // Ticks may arrive while an earlier check still awaits the network; revisar() drops those
    // through revisando_.
    connect(&revision_, &QTimer::timeout, this, [this] { sinEsperar(revisar()); });
    connect(&notificaciones_, &Notificaciones::activada, this, [this] { abrir(true); });
    // Opening from the icon without "Checar" also withdraws a request for the attendance tab that
    // was still pending.
    connect(&bandeja_, &Bandeja::abrir, this, [this] { abrir(false); });
    connect(&bandeja_, &Bandeja::checar, this, [this] { abrir(true); });
    connect(&bandeja_, &Bandeja::salir, this, [] { QCoreApplication::quit(); });
    connect(&bandeja_, &Bandeja::visibleChanged, this, &Recordatorios::enBandejaChanged);
    // Only the loss of the session is handled here; a new sign-in starts nothing until iniciar()
    // is called.
    connect(&api_, &Api::sesionChanged, this, [this] {
        if (!api_.sesion())
            detener();
    });
    // At the service's midnight, or back after a while: the schedule and the day are read again.
    connect(&reloj_, &RelojServicio::caducado, this, [this] {
        // Nothing is fetched here: the marks make the next revisar() read both again. Until then
        // the old schedule and day stay in place.
        horarioLeido_ = false;
        edadDia_.invalidate();
    });
}

Recordatorios &Recordatorios::i()
{
    if (!recordatoriosInstalado) {
        // Built on the first call that finds nothing installed, so an instance installed
        // beforehand keeps this one and its shared services from being created here.
        static Recordatorios propio(Api::i(), RelojServicio::i(), Notificaciones::i(), Bandeja::i());
        recordatoriosInstalado = &propio;
    }
    return *recordatoriosInstalado;
}

void Recordatorios::instalar(Recordatorios *recordatorios)
{
    recordatoriosInstalado = recordatorios;
}

Recordatorios *Recordatorios::create(QQmlEngine *, QJSEngine *)
{
    Recordatorios *r = &i();
    // Without this the QML engine could take ownership and delete an object that is a static or
    // belongs to whoever installed it.
    QJSEngine::setObjectOwnership(r, QJSEngine::CppOwnership);
    return r;
}

bool Recordatorios::enBandeja() const
{
    return activo_ && iniciado_ && bandeja_.visible();
}

void Recordatorios::iniciarTrasPrimerCuadro(QQuickItem *vista)
{
    trasPrimerCuadro(vista, this, [this] { sinEsperar(iniciar()); });
}

QCoro::Task<> Recordatorios::iniciar()
{
    // The object may be destroyed while the store is being read; this pointer then turns null, and
    // no member may be touched after that.
    QPointer<Recordatorios> yo(this);
    if (iniciado_ || !api_.sesion())
        co_return;
    if (!leido_) {
        SecureStore &almacen = api_.almacen();
        std::optional<QString> guardado, avisada;
        try {
            QString clave = kClave;
            guardado = co_await almacen.leer(std::move(clave));
            QString claveAviso = kClaveAvisoBandeja;
            avisada = co_await almacen.leer(std::move(claveAviso));
        } catch (...) {
            // An unreadable store keeps the defaults: on, and the notice not yet given.
        }
        if (!yo)
            co_return;
        leido_ = true;
        avisoDado_ = avisada.has_value();
        // Only a stored "no" turns reminders off. With nothing stored the comparison is true and
        // the switch stays on; the signal goes out just when the value really changes.
        if (activo_ != (guardado != QStringLiteral("no"))) {
            activo_ = !activo_;
            emit activoChanged();
        }
    }
    // Asked a second time because, during the reads, the session may have ended or another call to
    // iniciar() may have finished starting.
    if (iniciado_ || !api_.sesion())
        co_return;
    iniciado_ = true;
    if (activo_)
        arrancar();
    emit enBandejaChanged();
}

void Recordatorios::arrancar()
{
    revision_.start();
    bandeja_.mostrar();
    // The timer first fires after a full interval, so one check is made at once.
    sinEsperar(revisar());
}

void Recordatorios::detener()
{
    revision_.stop();
    bandeja_.ocultar();
    // Lets the next iniciar() pass its first test, and makes a check that is still awaiting the
    // day show nothing when it resumes.
    iniciado_ = false;
    // The next sign-in reads the switch again.
    leido_ = false;
    horarioLeido_ = false;
    horario_.reset();
    dia_ = {};
    edadDia_.invalidate();
    if (pedidoChecar_) {
        pedidoChecar_ = false;
        emit pedidoChecarChanged();
    }
    emit enBandejaChanged();
}

void Recordatorios::alternar()
{
    activo_ = !activo_;
    emit activoChanged();
    // Before iniciar() has finished there is no timer or icon to change, so the choice is just
    // stored. Turning reminders off leaves iniciado_ set, which is why turning them on again can
    // go straight to arrancar().
    if (iniciado_) {
        if (activo_)
            arrancar();
        else {
            revision_.stop();
            bandeja_.ocultar();
        }
    }
    emit enBandejaChanged();
    sinEsperar(guardar(kClave, activo_ ? QStringLiteral("si") : QStringLiteral("no")));
}

QCoro::Task<> Recordatorios::guardar(QString clave, QString valor)
{
    // A failed write keeps the choice for this run; there is nothing to tell the worker.
    try {
        co_await api_.almacen().escribir(std::move(clave), std::move(valor));
    } catch (...) { }
}

bool Recordatorios::alCerrar()
{
    if (!enBandeja())
        return false;
    // A worker who closes the window has let go of the request, so the next opening does not jump
    // to the attendance tab.
    if (pedidoChecar_) {
        pedidoChecar_ = false;
        emit pedidoChecarChanged();
    }
    if (!avisoDado_) {
        // Raised before the write starts, so closing again while it is under way does not repeat
        // the notice.
        avisoDado_ = true;
        notificaciones_.mostrar(QStringLiteral("Asistelo"), kAvisoBandeja);
        sinEsperar(guardar(kClaveAvisoBandeja, QStringLiteral("si")));
    }
    // The worker just used the app: the tooltip catches up with what was clocked.
    edadDia_.invalidate();
    sinEsperar(revisar());
    return true;
}

void Recordatorios::abrir(bool enChecar)
{
    // The request is settled before mostrarVentana(), so whoever shows the window already reads
    // the right value.
    if (enChecar != pedidoChecar_) {
        pedidoChecar_ = enChecar;
        emit pedidoChecarChanged();
    }
    emit mostrarVentana();
}

void Recordatorios::checarAtendido()
{
    if (!pedidoChecar_)
        return;
    pedidoChecar_ = false;
    emit pedidoChecarChanged();
}

QCoro::Task<> Recordatorios::cargarHorario()
{
    const std::optional<Respuesta> r = co_await pedir(this, api_.get(QStringLiteral("/mi-trabajo")));
    // On failure horarioLeido_ stays false, so the next check asks again, and a schedule read
    // earlier remains in use.
    if (!r || !*r)
        co_return;
    horario_ = recordatorio::leerHorario(r->data().toObject().value(QStringLiteral("horario")));
    // Set even when leerHorario() found no usable schedule: that is an answer too, and it is not
    // asked for again each minute.
    horarioLeido_ = true;
}

QCoro::Task<bool> Recordatorios::cargarDia()
{
    const std::optional<Respuesta> r = co_await pedir(this, api_.get(QStringLiteral("/asistencia/hoy")));
    if (!r)
        co_return false;
    // The same record, and the same clock offset, that the attendance tab takes.
    std::optional<QJsonObject> dia = jornada::tomarDia(r->data(), reloj_);
    if (!dia)
        co_return false;
    // Reached only with a usable record. The failures above leave the old day and its age alone,
    // so a stale day is still stale at the next tick.
    dia_ = std::move(*dia);
    edadDia_.start();
    bandeja_.fijarEstado(recordatorio::estadoDelDia(dia_));
    co_return true;
}

QCoro::Task<> Recordatorios::revisar()
{
    QPointer<Recordatorios> yo(this);
    // revisando_ stays up across every await below, so two checks never run interleaved and cannot
    // give the same reminder twice.
    if (revisando_ || !iniciado_ || !activo_ || !api_.sesion())
        co_return;
    revisando_ = true;
    try {
        if (!horarioLeido_)
            co_await cargarHorario();
        // A day read three minutes ago is reused; one read five or more minutes ago, or marked
        // invalid, is fetched again.
        if (yo && (!edadDia_.isValid() || std::chrono::milliseconds(edadDia_.elapsed()) >= kFrescura))
            co_await cargarDia();
        if (yo && horario_ && !dia_.isEmpty()) {
            // Takes the time anew on each call, so the second call judges the fresh day at the
            // current moment. The kinds given are looked up by workday, which for a night shift
            // may be yesterday's date.
            auto pendiente = [this] {
                const QDateTime ahora = reloj_.local();
                const auto j = recordatorio::jornadaDe(*horario_, ahora);
                return recordatorio::vencido(
                    *horario_, dia_, ahora, j ? dados_.value(j->fecha) : QSet<recordatorio::Tipo>{});
            };
            // Due by what was known: the day is read again, so a clock made elsewhere silences it.
            if (pendiente()) {
                const bool leido = co_await cargarDia();
                // If the second read fails, nothing is shown or remembered, and the next check
                // tries again. The switch or the session may also have gone off during the wait.
                if (leido && yo && activo_ && iniciado_)
                    if (const auto r = pendiente()) {
                        // Workdays gone by need no memory.
                        dados_.removeIf([&r](const auto &d) { return d.key() < r->jornada.addDays(-1); });
                        dados_[r->jornada].insert(r->tipo);
                        notificaciones_.mostrar(QStringLiteral("Asistelo"), r->texto);
                    }
            }
        }
    } catch (...) {
        // A check that failed is tried again at the next one.
    }
    // Also reached after an exception; otherwise one failure would block all later checks.
    if (yo)
        revisando_ = false;
}
