#include "confianza.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QHostAddress>
#include <QPromise>
#include <QSslSocket>

#include <map>
#include <thread>

namespace {

using Lista = QList<QSslCertificate>;

// Readings done once per process, each on a thread of its own: the TLS library's start, the
// system's list (an empty path) or a PEM file. The threads are joined when the application object
// goes (or, without one, when the process ends), so the TLS library's per-thread state is freed
// before the library cleans up at exit: a thread still running then, or merely signalled done,
// leaves it behind. Asked for on the UI thread only.
class Lecturas
{
public:
    static Lecturas &todas()
    {
        static Lecturas lecturas;
        return lecturas;
    }

    QFuture<Lista> de(const QString &archivo)
    {
        return leer(archivo, [archivo] {
            return archivo.isEmpty() ? QSslConfiguration::systemCaCertificates() : QSslCertificate::fromPath(archivo);
        });
    }

    // Loading and starting the TLS library takes a UI thread some 20 ms; the first request that
    // needs it waits for this instead.
    QFuture<Lista> biblioteca()
    {
        return leer(std::nullopt, [] {
            QSslSocket::supportsSsl();
            return Lista();
        });
    }

    ~Lecturas() { unir(); }

private:
    struct Lectura
    {
        QFuture<Lista> lista;
        std::thread hilo;
    };

    // The reading under this key, started with `trabajo` if it was not.
    template<typename Trabajo>
    QFuture<Lista> leer(const std::optional<QString> &clave, Trabajo trabajo)
    {
        auto [lugar, nueva] = lecturas_.try_emplace(clave);
        Lectura &lectura = lugar->second;
        if (nueva) {
            QPromise<Lista> promesa;
            lectura.lista = promesa.future();
            promesa.start(); // here, so a result() asked for at once waits rather than finds nothing
            lectura.hilo = std::thread([trabajo = std::move(trabajo), promesa = std::move(promesa)]() mutable {
                promesa.addResult(trabajo());
                promesa.finish();
            });
        }
        return lectura.lista;
    }

    Lecturas() { qAddPostRoutine([] { todas().unir(); }); }

    void unir()
    {
        for (auto &[archivo, lectura] : lecturas_)
            if (lectura.hilo.joinable())
                lectura.hilo.join();
    }

    // By file; no file is the TLS library alone.
    std::map<std::optional<QString>, Lectura> lecturas_;
};

} // namespace

Confianza::Confianza(CasExtra casExtra, const QString &hostPrincipal)
    : casExtra_(std::move(casExtra))
{
    leyendo(hostPrincipal);
}

bool Confianza::esLocal(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress direccion;
    return direccion.setAddress(host) && direccion.isLoopback();
}

std::optional<QFuture<Lista>> Confianza::extra() const
{
    if (const auto *archivo = std::get_if<QString>(&casExtra_))
        return archivo->isEmpty() ? std::nullopt : std::optional(Lecturas::todas().de(*archivo));
    const Lista &certificados = std::get<Lista>(casExtra_);
    return certificados.isEmpty() ? std::nullopt : std::optional(QtFuture::makeReadyFuture<Lista>(Lista(certificados)));
}

QList<QFuture<Lista>> Confianza::leyendo(const QString &host) const
{
    QList<QFuture<Lista>> lecturas{Lecturas::todas().biblioteca()};
    if (const std::optional<QFuture<Lista>> extras = extra()) {
        lecturas.append(*extras);
        if (!esLocal(host))
            lecturas.append(Lecturas::todas().de({}));
    }
    return lecturas;
}

QCoro::Task<> Confianza::lista(QString host) const
{
    // Only what was started before the first wait is used after it.
    for (const QFuture<Lista> &lectura : leyendo(host)) {
        // Only its end matters here, not its certificates.
        QFuture<void> fin(lectura);
        co_await fin;
    }
}

const QSslConfiguration &Confianza::ssl(const QString &host)
{
    const bool local = esLocal(host);
    std::optional<QSslConfiguration> &ssl = local ? local_ : general_;
    if (!ssl) {
        ssl = QSslConfiguration::defaultConfiguration();
        const std::optional<QFuture<Lista>> extras = extra();
        const Lista certificados = extras ? extras->result() : Lista();
        if (!certificados.isEmpty())
            ssl->setCaCertificates(local ? certificados : Lecturas::todas().de({}).result() + certificados);
    }
    return *ssl;
}
