#pragma once

#include <QCoroTask>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <optional>

// The TLS settings of the app's requests: the system's trust and, in a development build, the
// extra certificate authorities of the local service as well. Trusting both means reading the
// system's whole list, a tenth of a second of work: it is read once per process, on another
// thread from the moment the first such setting is made, beside the window's loading rather than
// before its first frame. A request made before it is read waits for the rest.
class Confianza
{
public:
    explicit Confianza(QList<QSslCertificate> casExtra);

    const QSslConfiguration &ssl();

    // Resumes once ssl() no longer has to wait: at once when the list is read or not needed.
    // For work that can start later rather than hold up the first frame; the caller may be gone
    // when it resumes.
    [[nodiscard]] QCoro::Task<> lista() const;

private:
    QList<QSslCertificate> casExtra_;
    std::optional<QSslConfiguration> ssl_;
};
