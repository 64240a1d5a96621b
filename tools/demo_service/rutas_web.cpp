// The maker's web paths: the update manifest with the files it names, and the legal pages.
#include "cripto.h"
#include "http_json.h"
#include "rutas.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// The version offered by every mode but "ninguna": newer than any build of the app.
constexpr const char *kVersionNueva = "9.9.0";
// Sent in pieces with a pause between them, so the app's progress can be watched.
constexpr std::size_t kPieza = 256 * 1024;
constexpr std::chrono::milliseconds kPausa{150};

// Stand-ins of 4 MiB for the Windows setup program and the Linux package, each named by an entry
// of the manifest with its own digest: a client that took one entry's file for the other's would
// fail its check.
std::string relleno(const std::string &linea)
{
    std::string s;
    while (s.size() < 4 * 1024 * 1024)
        s += linea;
    return s;
}

const std::string &instaladorWindows()
{
    static const std::string datos = relleno("Instalador de demostración de Asistelo para Windows: no instala nada.\n");
    return datos;
}

const std::string &paqueteLinux()
{
    static const std::string datos = relleno("Paquete de demostración de Asistelo para Linux: no instala nada.\n");
    return datos;
}

std::string pagina(const char *titulo, const char *cuerpo)
{
    return std::string("<!doctype html>\n<html lang=\"es-MX\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>")
        + titulo + " · Asistelo</title></head>\n<body><h1>" + titulo + "</h1>\n" + cuerpo + "\n</body></html>\n";
}

void servirPagina(Rutas &rutas, const std::string &ruta, const char *titulo, const char *cuerpo)
{
    const std::string html = pagina(titulo, cuerpo);
    rutas.web(ruta, [html](const httplib::Request &, httplib::Response &res) {
        res.set_content(html, "text/html; charset=utf-8");
    });
}

// One platform's entry: its file under the downloads, and that file's digest (or, in the
// "huella-mala" mode, one it does not have).
QJsonObject entrada(const Contexto &ctx, const QString &version, const QString &archivo, const std::string &datos)
{
    const bool mala = ctx.opciones.actualizacion == "huella-mala";
    return QJsonObject{{"version", version},
        {"url", QStringLiteral("https://localhost:%1/assets/descargas/").arg(ctx.puerto) + archivo},
        {"sha256", QString::fromStdString(cripto::sha256Hex(mala ? datos + "x" : datos))},
        {"notas", QStringLiteral("Versión de demostración.")}};
}

// "empleado" is the Windows setup program, as Windows clients read it; "empleadoLinux" the Linux
// package, the only entry a Linux client reads.
void manifiesto(const Contexto &ctx, httplib::Response &res)
{
    // "ninguna" names the app's own version, so a development build sees no offer.
    const QString version
        = ctx.opciones.actualizacion == "ninguna" ? QStringLiteral(ASISTELO_VERSION_APP) : QString(kVersionNueva);
    responderJson(res, 200,
        QJsonObject{
            {"empleado",
                entrada(ctx, version, QStringLiteral("Asistelo-Windows-Setup-") + version + QStringLiteral(".exe"),
                    instaladorWindows())},
            {"empleadoLinux",
                entrada(ctx, version, QStringLiteral("asistelo_") + version + QStringLiteral("_amd64.deb"),
                    paqueteLinux())},
        });
}

// Runs after the route has answered, outside the shared lock: the pauses hold up nobody else.
void servirDescarga(const Contexto &ctx, httplib::Response &res, const std::string &datos)
{
    if (ctx.opciones.actualizacion == "sin-tamano") {
        res.set_chunked_content_provider(
            "application/octet-stream", [&datos](std::size_t desde, httplib::DataSink &sink) {
                if (desde >= datos.size()) {
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(kPausa);
                return sink.write(datos.data() + desde, std::min(kPieza, datos.size() - desde));
            });
        return;
    }
    res.set_content_provider(datos.size(), "application/octet-stream",
        [&datos](std::size_t desde, std::size_t largo, httplib::DataSink &sink) {
            std::this_thread::sleep_for(kPausa);
            return sink.write(datos.data() + desde, std::min({kPieza, largo, datos.size() - desde}));
        });
}

} // namespace

void registrarWeb(Rutas &rutas)
{
    auto &ctx = rutas.ctx;
    rutas.web("/assets/descargas/version.json", [&ctx](const auto &, auto &res) { manifiesto(ctx, res); });
    rutas.web(R"(/assets/descargas/Asistelo-Windows-Setup-[0-9A-Za-z.+-]+\.exe)",
        [&ctx](const auto &, auto &res) { servirDescarga(ctx, res, instaladorWindows()); });
    rutas.web(R"(/assets/descargas/asistelo_[0-9A-Za-z.+-]+_amd64\.deb)",
        [&ctx](const auto &, auto &res) { servirDescarga(ctx, res, paqueteLinux()); });

    servirPagina(rutas, "/terminos/", "Términos y condiciones",
        "<p>Asistelo te permite registrar tu asistencia, consultar tu información laboral y hacer "
        "solicitudes a tu empresa. Úsala solo con tu propia cuenta.</p>");
    servirPagina(rutas, "/privacidad/", "Aviso de privacidad",
        "<p>Guardamos los datos que tu empresa registró y los que generas al usar la app (checadas, "
        "ubicación al checar y solicitudes) para administrar tu relación laboral.</p>");
    servirPagina(rutas, "/eliminar-cuenta/", "Cómo eliminar mi cuenta",
        "<p>Entra a la app, abre <b>Más</b> › <b>Acerca de</b> y elige <b>Eliminar mi cuenta</b>. "
        "Tus registros de asistencia se conservan. También puedes pedirlo a Recursos Humanos de tu "
        "empresa.</p>");
}
