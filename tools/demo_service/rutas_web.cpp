// The maker's web paths: the update manifest with its installer, and the legal pages.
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

// A stand-in installer of 4 MiB: its digest is the one the manifest names.
const std::string &instaladorDemo()
{
    static const std::string datos = [] {
        const std::string linea = "Instalador de demostración de Asistelo: no instala nada.\n";
        std::string s;
        while (s.size() < 4 * 1024 * 1024)
            s += linea;
        return s;
    }();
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

void manifiesto(const Contexto &ctx, httplib::Response &res)
{
    const std::string &modo = ctx.opciones.actualizacion;
    // "ninguna" names the app's own version, so a development build sees no offer.
    const QString version = modo == "ninguna" ? QStringLiteral(ASISTELO_VERSION_APP) : QString(kVersionNueva);
    const QString url = QStringLiteral("https://localhost:%1/assets/descargas/Asistelo-Windows-Setup-%2.exe")
                            .arg(ctx.puerto)
                            .arg(version);
    const std::string huella = cripto::sha256Hex(modo == "huella-mala" ? instaladorDemo() + "x" : instaladorDemo());
    responderJson(res, 200,
        QJsonObject{{"empleado",
            QJsonObject{{"version", version}, {"url", url}, {"sha256", QString::fromStdString(huella)},
                {"notas", QStringLiteral("Versión de demostración.")}}}});
}

// Runs after the route has answered, outside the shared lock: the pauses hold up nobody else.
void instalador(const Contexto &ctx, httplib::Response &res)
{
    const std::string &datos = instaladorDemo();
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
        [&ctx](const auto &, auto &res) { instalador(ctx, res); });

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
