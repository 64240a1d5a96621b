// The maker's web paths: the update manifest and the legal pages.
#include "http_json.h"
#include "rutas.h"

namespace {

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

} // namespace

void registrarWeb(Rutas &rutas)
{
    // The version is the app's own, so a development build sees no update offer.
    rutas.web("/assets/descargas/version.json", [&ctx = rutas.ctx](const httplib::Request &, httplib::Response &res) {
        const QString version = QStringLiteral(ASISTELO_VERSION_APP);
        const QString url = QStringLiteral("https://localhost:%1/assets/descargas/Asistelo-Windows-Setup-%2.exe")
                                .arg(ctx.puerto)
                                .arg(version);
        responderJson(res, 200,
                      QJsonObject{{"empleado", QJsonObject{{"version", version},
                                                           {"url", url},
                                                           {"sha256", QString(64, u'0')},
                                                           {"notas", QStringLiteral("Versión de demostración.")}}}});
    });

    servirPagina(rutas, "/terminos/", "Términos y condiciones",
                 "<p>Asistelo te permite registrar tu asistencia, consultar tu información laboral y hacer "
                 "solicitudes a tu empresa. Úsala solo con tu propia cuenta.</p>");
    servirPagina(rutas, "/privacidad/", "Aviso de privacidad",
                 "<p>Guardamos los datos que tu empresa registró y los que generas al usar la app (checadas, "
                 "ubicación al checar y solicitudes) para administrar tu relación laboral.</p>");
    servirPagina(rutas, "/eliminar-cuenta/", "Cómo eliminar mi cuenta",
                 "<p>Entra a la app, abre <b>Más</b> › <b>Acerca de</b> y elige <b>Eliminar mi cuenta</b>. "
                 "También puedes pedirlo a Recursos Humanos de tu empresa.</p>");
}
