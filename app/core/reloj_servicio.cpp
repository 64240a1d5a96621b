/*
 * Adds a stored offset to the device's clock to get the service's time and date, and keeps one
 * single-shot timer aimed at the next midnight there. Construction, a new offset, a timeout and a
 * return from the background all pass through programar(), which overwrites dia_ with the current
 * day and arms the timer again. Code that must notice a turned day therefore copies dia_ before
 * that call and compares afterwards.
 */
#include "reloj_servicio.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace {

using namespace std::chrono;

RelojServicio *instalado = nullptr;

// The timer is re-armed at least this often, so a device clock set by hand or a machine waking
// from sleep is noticed within the hour.
constexpr milliseconds kRevisionMaxima = hours(1);

QDateTime enZona(RelojServicio::Momento m, std::optional<int> segundosUtc)
{
    const qint64 ms = duration_cast<milliseconds>(m.time_since_epoch()).count();
    return segundosUtc ? QDateTime::fromMSecsSinceEpoch(ms, QTimeZone(*segundosUtc))
                       : QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

} // namespace

RelojServicio::RelojServicio(Fuente dispositivo, QObject *parent)
    : QObject(parent)
    , dispositivo_(dispositivo ? std::move(dispositivo) : Fuente([] { return system_clock::now(); }))
{
    vencimiento_.setSingleShot(true);
    vencimiento_.setTimerType(Qt::PreciseTimer);
    connect(&vencimiento_, &QTimer::timeout, this, &RelojServicio::alVencer);
    programar();
}

RelojServicio &RelojServicio::i()
{
    if (!instalado) {
        static RelojServicio reloj;
        instalado = &reloj;
    }
    return *instalado;
}

// The pointer is not owned, so the installed clock must outlive its use; null makes the next i()
// fall back to the static one.
void RelojServicio::instalar(RelojServicio *reloj)
{
    instalado = reloj;
}

QDate RelojServicio::hoy() const
{
    return local().date();
}

QDateTime RelojServicio::local() const
{
    return enZona(ahora(), segundosUtc_);
}

void RelojServicio::ajustar(Momento servidor, Momento recibida, std::optional<int> segundosUtc)
{
    desfase_ = duration_cast<microseconds>(servidor - recibida);
    segundosUtc_ = segundosUtc;
    programar();
}

void RelojServicio::programar()
{
    const QDateTime ahora = enZona(this->ahora(), segundosUtc_);
    dia_ = ahora.date();
    const QDateTime medianoche(dia_.addDays(1), QTime(0, 0), ahora.timeZone());
    // The extra second lands the timeout just inside the new day. At 23:59:50 this gives 11000 ms;
    // at 10:00 it gives 50401000 ms, which the clamp cuts to one hour.
    const qint64 falta = ahora.msecsTo(medianoche) + 1000;
    vencimiento_.start(std::clamp(milliseconds(falta), milliseconds(1000), kRevisionMaxima));
}

void RelojServicio::alVencer()
{
    const QDate antes = dia_;
    programar();
    // Hourly wake-ups within the same day end here without a signal.
    if (dia_ != antes)
        emit caducado();
}

void RelojServicio::pausar()
{
    pausa_ = dispositivo_();
}

void RelojServicio::reanudar()
{
    // Both readings come from the device's clock, so an ajustar() during the absence does not
    // change its measured length.
    const bool largo = pausa_ && dispositivo_() - *pausa_ >= kAusencia;
    // Cleared so that a second reanudar() without a pausar() does not count the same absence
    // again.
    pausa_.reset();
    // The date may have turned while the machine slept, with the timer not yet due.
    const QDate antes = dia_;
    programar();
    if (largo || dia_ != antes)
        emit caducado();
}
