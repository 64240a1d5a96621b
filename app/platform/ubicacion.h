#pragma once

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QDBusConnection;
class QGeoPositionInfoSource;

// One position fix, as the clock request sends it.
struct Posicion
{
    double latitud = 0;
    double longitud = 0;
    // Horizontal accuracy; nothing when the source does not report it.
    std::optional<double> precisionM;
};

// The location service could not give a position: access refused while asking, a time-out or
// any other error of the source.
class SinPosicion : public std::runtime_error
{
public:
    explicit SinPosicion(bool accesoNegado)
        : std::runtime_error("sin posición")
        , accesoNegado(accesoNegado)
    { }
    bool accesoNegado;
};

// The platform's location service, behind an interface so the attendance rules can be driven
// with scripted outcomes.
class Ubicacion
{
public:
    enum class Permiso { Concedido, Denegado, DenegadoSiempre };

    virtual ~Ubicacion() = default;

    // The process-wide service (Qt Positioning's default source) unless a test installed another.
    static Ubicacion &i();
    static void instalar(Ubicacion *ubicacion);

    [[nodiscard]] virtual bool serviciosActivos() = 0;
    [[nodiscard]] virtual Permiso permiso() = 0;
    // Asks the worker once; yields the answer.
    virtual QCoro::Task<Permiso> pedirPermiso() = 0;
    // One fix with high accuracy within the limit; throws SinPosicion otherwise.
    virtual QCoro::Task<Posicion> posicionActual(std::chrono::milliseconds limite) = 0;
};

// Qt Positioning: the platform's default source, or any source a factory builds (an NMEA log).
// The source is built on first use, so a rule that never asks for a position never touches it;
// a factory that finds no location service builds none, and services then count as off (again
// asked at the next use, so a service started meanwhile is found).
class UbicacionQt : public QObject, public Ubicacion
{
    Q_OBJECT

public:
    using Fabrica = std::function<QGeoPositionInfoSource *(QObject *padre)>;

    explicit UbicacionQt(Fabrica fabrica = {}, QObject *parent = nullptr);
    ~UbicacionQt() override;

    // Whether the bus has the desktop's location service, running or ready to start. Without
    // it the platform's source still builds, and each request would wait out its whole limit.
    [[nodiscard]] static bool servicioEnBus(const QDBusConnection &bus);

    [[nodiscard]] bool serviciosActivos() override;
    // Qt 6.4 has no permission query: the platform asks when the source starts, and a refusal
    // arrives as an access error of the request.
    [[nodiscard]] Permiso permiso() override { return Permiso::Concedido; }
    QCoro::Task<Permiso> pedirPermiso() override;
    QCoro::Task<Posicion> posicionActual(std::chrono::milliseconds limite) override;

private:
    QGeoPositionInfoSource *fuente();

    Fabrica fabrica_;
    QGeoPositionInfoSource *fuente_ = nullptr;
};
