// The employer's branding, shown before sign-in: no token needed.
#include "http_json.h"
#include "rutas.h"

// Answers a company's id, name and logo for the id in the path, without asking who is calling. The
// path takes a single segment with no slash, an unknown id ends in a 404, and a missing logo goes
// out as null.
void registrarEmpresa(Rutas &rutas)
{
    rutas.get(R"(/empresa/([^/]+))", [&ctx = rutas.ctx](const httplib::Request &req, httplib::Response &res) {
        auto empresa = ctx.db.consulta("SELECT id, nombre, logo FROM empresas WHERE id = ?", req.matches[1].str());
        if (!empresa.paso())
            throw Rechazo{404, QStringLiteral("No encontramos esa empresa.")};
        responderDatos(res, QJsonObject{
                                {"id", QString::fromStdString(empresa.texto(0))},
                                {"nombre", QString::fromStdString(empresa.texto(1))},
                                {"logo", valorJson(empresa.textoOpcional(2))},
                            });
    });
}
