// The company's notices for the signed-in worker, and marking one read.
#include "http_json.h"
#include "rutas.h"
#include "sesiones.h"

#include <QDateTime>
#include <QJsonArray>

namespace {

void listar(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
    auto c = ctx.db.consulta(
        "SELECT c.id, c.tipo, c.titulo, c.cuerpo, c.fecha_evento, c.lugar, c.creado_en, l.trabajador_id IS NOT NULL "
        "FROM comunicados c JOIN trabajadores t ON t.empresa_id = c.empresa_id "
        "LEFT JOIN comunicados_leidos l ON l.comunicado_id = c.id AND l.trabajador_id = t.id "
        "WHERE t.id = ? ORDER BY c.creado_en DESC, c.id DESC",
        id);
    QJsonArray data;
    int sinLeer = 0;
    while (c.paso()) {
        const bool leido = c.entero(7) != 0;
        sinLeer += leido ? 0 : 1;
        data.append(QJsonObject{
            {"id", qint64(c.entero(0))},
            {"tipo", QString::fromStdString(c.texto(1))},
            {"titulo", QString::fromStdString(c.texto(2))},
            {"cuerpo", QString::fromStdString(c.texto(3))},
            {"fechaEvento", valorJson(c.textoOpcional(4))},
            {"lugar", valorJson(c.textoOpcional(5))},
            {"creadoEn", QString::fromStdString(c.texto(6))},
            {"leido", leido},
        });
    }
    responderJson(res, 200, QJsonObject{{"data", data}, {"sinLeer", sinLeer}});
}

// Idempotent: a notice read again stays read, with its first reading time.
void marcarLeido(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
    const std::int64_t comunicado = std::stoll(req.matches[1].str());
    auto existe = ctx.db.consulta("SELECT 1 FROM comunicados c JOIN trabajadores t ON t.empresa_id = c.empresa_id "
                                  "WHERE c.id = ? AND t.id = ?",
        comunicado, id);
    // Another company's notice does not exist for this worker.
    if (!existe.paso())
        throw Rechazo{404, QStringLiteral("El aviso no existe.")};
    ctx.db.cambiar("INSERT OR IGNORE INTO comunicados_leidos (comunicado_id, trabajador_id, leido_en) VALUES (?, ?, ?)",
        comunicado, id, ctx.reloj.ahora().toUTC().toString(Qt::ISODate).toStdString());
    responderDatos(res, QJsonObject{{"id", qint64(comunicado)}, {"leido", true}});
}

} // namespace

void registrarComunicados(Rutas &rutas)
{
    auto &ctx = rutas.ctx;
    rutas.get("/comunicados", [&ctx](const auto &req, auto &res) { listar(ctx, req, res); });
    // Up to 18 digits: every such id fits a 64-bit integer; anything else is an unknown path.
    rutas.post(R"(/comunicados/(\d{1,18})/leer)", [&ctx](const auto &req, auto &res) { marcarLeido(ctx, req, res); });
}
