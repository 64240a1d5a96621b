#pragma once

#include <QDate>
#include <QDateTime>

// The service's clock: the system's, or, started with --ahora, one that reads that moment at the
// start and runs on from there, so a demo or a test can stand at any weekday and hour. The day
// record, the history, the requests' rules and the demo data all ask it; the sessions' lifetimes
// and the sign-in attempts count real time.
class Reloj
{
public:
    Reloj() = default;
    explicit Reloj(const QDateTime &inicio)
        : desfaseMs_(QDateTime::currentDateTime().msecsTo(inicio))
    { }

    // Local to the service.
    [[nodiscard]] QDateTime ahora() const { return QDateTime::currentDateTime().addMSecs(desfaseMs_); }
    [[nodiscard]] QDate hoy() const { return ahora().date(); }

private:
    qint64 desfaseMs_ = 0;
};
