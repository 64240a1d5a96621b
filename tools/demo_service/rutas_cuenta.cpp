// The signed-in worker's own account: the password, the profile and the account's deletion.
#include "cripto.h"
#include "http_json.h"
#include "rutas.h"
#include "sesiones.h"

#include <algorithm>
#include <optional>

namespace {

bool claveSegura(const QString &clave)
{
    return clave.size() >= 8 && std::any_of(clave.begin(), clave.end(), [](QChar c) { return c.isLetter(); })
        && std::any_of(clave.begin(), clave.end(), [](QChar c) { return c.isDigit(); });
}

const QString kReglaClave = QStringLiteral("La contraseña debe tener al menos 8 caracteres, con letras y números.");

void sinDemasiadosIntentos(Contexto &ctx, const httplib::Request &req)
{
    if (ctx.intentos.bloqueado(req.remote_addr))
        throw Rechazo{429, QStringLiteral("Demasiados intentos. Espera unos minutos.")};
}

// The signed-in worker confirms with their password. A wrong one is a 400 with `rechazo`, never a
// 401 (that would end the session), and counts with the failed sign-ins of the address.
void comprobarClave(
    Contexto &ctx, const httplib::Request &req, std::int64_t id, const std::string &clave, const QString &rechazo)
{
    std::optional<std::string> guardada;
    {
        auto t = ctx.db.consulta("SELECT clave_hash FROM trabajadores WHERE id = ?", id);
        if (t.paso())
            guardada = t.textoOpcional(0);
    }
    if (!guardada || !cripto::claveCoincide(clave, *guardada)) {
        if (!guardada)
            cripto::gastarTiempoDeClave(clave);
        ctx.intentos.registrarFallo(req.remote_addr);
        sinDemasiadosIntentos(ctx, req);
        throw Rechazo{400, rechazo};
    }
}

void cambiarClave(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
    const QString clave = textoDe(cuerpoJson(req), "password");
    if (!claveSegura(clave))
        throw Rechazo{400, kReglaClave};
    ctx.db.cambiar("UPDATE trabajadores SET clave_hash = ? WHERE id = ?", cripto::hashClave(clave.toStdString()), id);
    responderDatos(res, QJsonObject{{"ok", true}});
}

// The change from the more menu. A wrong current password is a 400, never a 401 (that would end
// the session), and counts with the failed sign-ins of the address.
void cambiarClaveActual(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
    sinDemasiadosIntentos(ctx, req);
    const QJsonObject cuerpo = cuerpoJson(req);
    const std::string actual = textoDe(cuerpo, "passwordActual").toStdString();
    const QString nueva = textoDe(cuerpo, "passwordNueva");
    comprobarClave(ctx, req, id, actual, QStringLiteral("La contraseña actual no es correcta."));
    if (!claveSegura(nueva))
        throw Rechazo{400, kReglaClave};
    ctx.db.cambiar("UPDATE trabajadores SET clave_hash = ? WHERE id = ?", cripto::hashClave(nueva.toStdString()), id);
    responderDatos(res, QJsonObject{{"ok", true}});
}

// The worker deletes their own access: confirmed with the password (a wrong one is a 400, and
// counts with the failed sign-ins of the address), then every session of theirs ends and no
// sign-in finds them again. Their records stay with the employer.
void eliminarCuenta(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
    sinDemasiadosIntentos(ctx, req);
    const QJsonObject cuerpo = cuerpoJson(req);
    if (cuerpo.value("confirmar") != QJsonValue(true))
        throw Rechazo{400, QStringLiteral("Confirma que quieres eliminar tu cuenta.")};
    const std::string clave = textoDe(cuerpo, "password").toStdString();
    comprobarClave(ctx, req, id, clave, QStringLiteral("La contraseña no es correcta."));
    ctx.db.cambiar("UPDATE trabajadores SET acceso_eliminado = 1, clave_hash = NULL WHERE id = ?", id);
    ctx.db.cambiar("DELETE FROM sesiones WHERE trabajador_id = ?", id);
    responderDatos(res, QJsonObject{{"ok", true}});
}

void yo(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    const std::int64_t id = trabajadorDeLaPeticion(ctx, req);
    auto t = ctx.db.consulta(
        "SELECT t.id, t.nombre, t.puesto, t.correo, t.departamento, t.centro_trabajo, t.num_empleado, t.rfc, "
        "t.nss, t.tipo_sangre, t.fecha_ingreso, e.id, e.nombre, e.rfc, e.telefono, e.correo "
        "FROM trabajadores t JOIN empresas e ON e.id = t.empresa_id WHERE t.id = ?",
        id);
    if (!t.paso())
        throw Rechazo{401, QStringLiteral("Tu sesión expiró. Inicia sesión de nuevo.")};
    const auto texto = [&t](int columna) { return valorJson(t.textoOpcional(columna)); };
    responderDatos(res,
        QJsonObject{
            {"id", qint64(t.entero(0))},
            {"nombre", texto(1)},
            {"puesto", texto(2)},
            {"correo", texto(3)},
            {"departamento", texto(4)},
            {"centroTrabajo", texto(5)},
            {"numEmpleado", texto(6)},
            {"rfc", texto(7)},
            {"nss", texto(8)},
            {"tipoSangre", texto(9)},
            {"fechaIngreso", texto(10)},
            {"clienteId", texto(11)},
            {"empresa", texto(12)},
            {"empresaRfc", texto(13)},
            {"contactoEmpresa", QJsonObject{{"telefono", texto(14)}, {"correo", texto(15)}}},
        });
}

} // namespace

void registrarCuenta(Rutas &rutas)
{
    auto &ctx = rutas.ctx;
    rutas.post("/password", [&ctx](const auto &req, auto &res) { cambiarClave(ctx, req, res); });
    rutas.post("/password/cambiar", [&ctx](const auto &req, auto &res) { cambiarClaveActual(ctx, req, res); });
    rutas.post("/cuenta/eliminar", [&ctx](const auto &req, auto &res) { eliminarCuenta(ctx, req, res); });
    rutas.get("/yo", [&ctx](const auto &req, auto &res) { yo(ctx, req, res); });
}
