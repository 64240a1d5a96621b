#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

// The service's clock: the device's clock moved by the distance that the last day record
// measured, in the service's own UTC offset, so "today" is the company's day wherever the device
// clock stands. It also tells when what the screens show of today goes stale while the app stays
// open: at the service's midnight, and when the app comes back after some minutes away.
class RelojServicio : public QObject
{
    Q_OBJECT

public:
    using Momento = std::chrono::system_clock::time_point;
    using Fuente = std::function<Momento()>;

    // Away this long, the day shown may have moved on (a clock entry made on the phone).
    static constexpr std::chrono::minutes kAusencia{5};

    // `dispositivo` is the device's clock (the system's unless a test moves it).
    explicit RelojServicio(Fuente dispositivo = {}, QObject *parent = nullptr);

    // The process-wide clock, unless a test installed another one.
    static RelojServicio &i();
    static void instalar(RelojServicio *reloj);

    [[nodiscard]] Momento dispositivo() const { return dispositivo_(); }
    [[nodiscard]] Momento ahora() const { return dispositivo_() + desfase_; }
    [[nodiscard]] std::chrono::microseconds desfase() const { return desfase_; }
    // The service's date now: in its UTC offset when the day record gave one, else the device's zone.
    [[nodiscard]] QDate hoy() const;
    // The service's wall time now, in the same offset as hoy().
    [[nodiscard]] QDateTime local() const;

    // The service's time `servidor` as read when the device's clock stood at `recibida`.
    void ajustar(Momento servidor, Momento recibida, std::optional<int> segundosUtc);

    // The window went to the background, and came back.
    void pausar();
    void reanudar();

signals:
    // Today's screens should load again.
    void caducado();

private:
    void programar();
    void alVencer();

    Fuente dispositivo_;
    std::chrono::microseconds desfase_{0};
    std::optional<int> segundosUtc_;
    QDate dia_;
    QTimer vencimiento_;
    std::optional<Momento> pausa_;
};
