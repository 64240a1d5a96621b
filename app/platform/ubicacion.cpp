/*
 * Gives the current position through a replaceable process-wide service, by default one built on
 * Qt Positioning. A position request gets the source, building it if there is none yet, then
 * suspends on an awaiter that turns the source's signals and a backup timer into one result or a
 * SinPosicion. On Linux the default source is built only when the system bus offers the location
 * service.
 */
#include "ubicacion.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QGeoPositionInfoSource>
#include <QPointer>
#include <QTimer>

#include <coroutine>

namespace {

Ubicacion *instalada = nullptr;

// Waits for the first answer of a running request: a fix, an error, or the limit passing (also
// when a source never reports its own time-out).
class EsperaFix
{
public:
    EsperaFix(QGeoPositionInfoSource *fuente, std::chrono::milliseconds limite)
        : fuente_(fuente)
        , limite_(limite)
    { }

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> espera)
    {
        // Common end of the three outcomes. Disconnecting comes first, so a late second signal
        // cannot resume the coroutine again; the result is stored before resuming because
        // await_resume reads it.
        auto terminar = [this, espera](std::optional<QGeoPositionInfo> fix, bool acceso) {
            QObject::disconnect(fix_);
            QObject::disconnect(error_);
            QObject::disconnect(plazo_);
            temporizador_->deleteLater();
            resultado_ = std::move(fix);
            accesoNegado_ = acceso;
            espera.resume();
        };
        fix_ = QObject::connect(fuente_, &QGeoPositionInfoSource::positionUpdated,
            [terminar](const QGeoPositionInfo &p) { terminar(p, false); });
        error_ = QObject::connect(
            fuente_, &QGeoPositionInfoSource::errorOccurred, [terminar](QGeoPositionInfoSource::Error e) {
                terminar(std::nullopt, e == QGeoPositionInfoSource::AccessError);
            });
        temporizador_ = new QTimer(fuente_);
        temporizador_->setSingleShot(true);
        plazo_ = QObject::connect(temporizador_, &QTimer::timeout, [terminar] { terminar(std::nullopt, false); });
        // The extra half second lets the source report its own time-out first: with a limit of
        // 10000 ms, this timer fires at 10500.
        temporizador_->start(limite_ + std::chrono::milliseconds(500));
        // Comes last because a source may answer inside this call, which needs the connections and
        // timer in place and may end the awaiter's life.
        fuente_->requestUpdate(static_cast<int>(limite_.count()));
    }

    QGeoPositionInfo await_resume()
    {
        // A fix without a valid coordinate and timestamp counts as no position.
        if (!resultado_ || !resultado_->isValid())
            throw SinPosicion(accesoNegado_);
        return *resultado_;
    }

private:
    QGeoPositionInfoSource *fuente_;
    std::chrono::milliseconds limite_;
    QTimer *temporizador_ = nullptr;
    QMetaObject::Connection fix_;
    QMetaObject::Connection error_;
    QMetaObject::Connection plazo_;
    std::optional<QGeoPositionInfo> resultado_;
    bool accesoNegado_ = false;
};

} // namespace

Ubicacion &Ubicacion::i()
{
    // The default is built only if nothing was installed before the first call.
    if (!instalada) {
        static UbicacionQt qt;
        instalada = &qt;
    }
    return *instalada;
}

void Ubicacion::instalar(Ubicacion *ubicacion)
{
    // Ownership stays with the caller; null brings the default back at the next i().
    instalada = ubicacion;
}

UbicacionQt::UbicacionQt(Fabrica fabrica, QObject *parent)
    : QObject(parent)
    , fabrica_(std::move(fabrica))
{ }

UbicacionQt::~UbicacionQt() = default;

bool UbicacionQt::servicioEnBus(const QDBusConnection &bus)
{
    static const QString kServicio = QStringLiteral("org.freedesktop.GeoClue2");
    QDBusConnectionInterface *interfaz = bus.isConnected() ? bus.interface() : nullptr;
    if (!interfaz)
        return false;
    if (interfaz->isServiceRegistered(kServicio).value())
        return true;
    // A service not running yet still counts if the bus can start it on demand.
    const QDBusReply<QStringList> activables = interfaz->activatableServiceNames();
    return activables.isValid() && activables.value().contains(kServicio);
}

QGeoPositionInfoSource *UbicacionQt::fuente()
{
    if (!fuente_) {
        // A given factory takes precedence and skips the bus check.
        if (fabrica_)
            fuente_ = fabrica_(this);
#ifdef Q_OS_LINUX
        else if (servicioEnBus(QDBusConnection::systemBus()))
#else
        else
#endif
            fuente_ = QGeoPositionInfoSource::createDefaultSource(this);
        if (fuente_)
            fuente_->setPreferredPositioningMethods(QGeoPositionInfoSource::SatellitePositioningMethods);
    }
    return fuente_;
}

bool UbicacionQt::serviciosActivos()
{
    // Asking may itself build the source.
    return fuente() != nullptr;
}

QCoro::Task<Ubicacion::Permiso> UbicacionQt::pedirPermiso()
{
    co_return Permiso::Concedido;
}

QCoro::Task<Posicion> UbicacionQt::posicionActual(std::chrono::milliseconds limite)
{
    QGeoPositionInfoSource *f = fuente();
    if (!f)
        throw SinPosicion(false);
    // A named awaiter: g++ 12 mishandles temporaries of a co_await expression.
    EsperaFix espera(f, limite);
    // Failures of the wait are thrown from here to whoever awaits the task.
    const QGeoPositionInfo fix = co_await espera;
    Posicion p{fix.coordinate().latitude(), fix.coordinate().longitude(), std::nullopt};
    if (fix.hasAttribute(QGeoPositionInfo::HorizontalAccuracy))
        p.precisionM = fix.attribute(QGeoPositionInfo::HorizontalAccuracy);
    co_return p;
}
