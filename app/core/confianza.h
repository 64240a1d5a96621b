#pragma once

#include <QCoroTask>
#include <QFuture>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <optional>
#include <variant>

// Authorities trusted besides the system's (a development build's local service): certificates,
// or a PEM file, read on another thread so that starting the TLS library stays off the window's
// loading.
using CasExtra = std::variant<QList<QSslCertificate>, QString>;

// The TLS settings of the app's requests, by host. Without extra authorities a request gets the
// system's trust, which the TLS library looks up as it needs. With them:
// - a loopback host is checked against the extra authorities alone: no public authority signs
//   for one, and the local service is what they are for;
// - any other host against the system's whole list and the extra ones. Trusting both means
//   reading that list, a tenth of a second of work: read once per process, on another thread,
//   from the moment a host first needs it.
// Either way the TLS library itself is loaded and started on another thread, from the first
// Confianza on, so that neither the start-up update check nor the first request holds up the UI
// thread for it.
class Confianza
{
public:
    // hostPrincipal: the host most requests go to; what it needs is read from the start, beside
    // the window's loading rather than before its first frame.
    Confianza(CasExtra casExtra, const QString &hostPrincipal);

    // Waits for what ssl(host) needs, if it is not read yet. The caller may be gone when it
    // resumes.
    [[nodiscard]] QCoro::Task<> lista(QString host) const;
    // Without lista(host) first, waits for the reading on this thread.
    const QSslConfiguration &ssl(const QString &host);

    static bool esLocal(const QString &host);

private:
    // The extra authorities: nothing when there are none, a finished reading when they came as
    // certificates, else the file's reading, started if it was not.
    std::optional<QFuture<QList<QSslCertificate>>> extra() const;
    // The readings a request to this host waits for, started if they were not.
    QList<QFuture<QList<QSslCertificate>>> leyendo(const QString &host) const;

    CasExtra casExtra_;
    std::optional<QSslConfiguration> general_;
    std::optional<QSslConfiguration> local_;
};
