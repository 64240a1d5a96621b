// Sign-in by password or by e-mailed code, with the choice among several employers.
#include "cripto.h"
#include "http_json.h"
#include "rutas.h"
#include "sesiones.h"

#include <QJsonArray>

#include <optional>
#include <vector>

namespace {

// Signs workers in by password or by a one-time code; both ways end in entrar, which opens a
// session or asks which employer is meant. One address can belong to several worker entries, so
// each way gathers the candidates and passes on those it has proved. The choice keeps no state
// between calls: the client repeats its request with "empleadoId" added. Failed proofs go through
// fallo, which counts them against the client's address, and a blocked address is turned away
// before its body is read.
const QString kIncorrectos = QStringLiteral("Correo o contraseña incorrectos.");
const QString kSinClave =
    QStringLiteral("Aún no tienes contraseña. Entra con «Primera vez u olvidé mi contraseña».");
const QString kCodigoInvalido = QStringLiteral("El código no es válido o ya expiró.");
const QString kDemasiados = QStringLiteral("Demasiados intentos. Espera unos minutos.");
const QString kEleccionInvalida = QStringLiteral("La empresa elegida no es válida.");

// Ten minutes, 600000 ms, added to ahoraMs() when the code is stored.
constexpr std::int64_t kVidaCodigoMs = 10 * 60 * 1000;
// Wrong tries allowed per code. With five counted, the next try is refused even if its code is
// right, and a new code has to be requested.
constexpr std::int64_t kMaxFallosCodigo = 5;

// One worker entry with its employer. Entries sharing an address each have their own hash, which
// is empty while no password is set.
struct Candidato {
    std::int64_t id;
    std::string empresaId;
    std::string empresa;
    std::string nombre;
    std::string puesto;
    std::optional<std::string> claveHash;
};

// Codes and workers are looked up by this trimmed, lower-case text, so every route must go through
// here: a code requested with capitals in the address is still found when typed without them.
std::string correoDe(const QJsonObject &cuerpo)
{
    return textoDe(cuerpo, "correo").trimmed().toLower().toStdString();
}

// The worker entries of an address that may sign in: a deleted account is no longer one.
std::vector<Candidato> candidatos(BaseDatos &db, const std::string &correo)
{
    auto c = db.consulta("SELECT t.id, e.id, e.nombre, t.nombre, t.puesto, t.clave_hash FROM trabajadores t "
                         "JOIN empresas e ON e.id = t.empresa_id WHERE t.correo = ? AND t.acceso_eliminado = 0 ORDER BY t.id",
                         correo);
    std::vector<Candidato> lista;
    while (c.paso())
        lista.push_back({c.entero(0), c.texto(1), c.texto(2), c.texto(3), c.texto(4), c.textoOpcional(5)});
    return lista;
}

// "empleadoId" comes back as the client got it in the options, or as its decimal text.
std::optional<std::int64_t> empleadoElegido(const QJsonObject &cuerpo)
{
    const QJsonValue v = cuerpo.value("empleadoId");
    // No choice made yet, which differs from a bad one: entrar then decides by the number of
    // candidates.
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    // A fractional number fails this comparison, and toString() gives empty text for any number,
    // so 7.5 falls through to the 400. The text " 12 " is read as 12.
    if (v.isDouble() && v.toDouble() == static_cast<double>(v.toInteger()))
        return v.toInteger();
    bool ok = false;
    const qint64 id = v.toString().trimmed().toLongLong(&ok);
    if (!v.isString() || !ok)
        throw Rechazo{400, kEleccionInvalida};
    return id;
}

void revisarBloqueo(Contexto &ctx, const httplib::Request &req)
{
    if (ctx.intentos.bloqueado(req.remote_addr))
        throw Rechazo{429, kDemasiados};
}

// Counts first and checks the block afterwards, so the failure that reaches the limit already
// answers 429 instead of 401. It never returns, and callers rely on that to stop without a return
// of their own.
[[noreturn]] void fallo(Contexto &ctx, const httplib::Request &req, const QString &mensaje)
{
    ctx.intentos.registrarFallo(req.remote_addr);
    revisarBloqueo(ctx, req);
    throw Rechazo{401, mensaje};
}

// Answers with the employer choice or with a new session; true when a session was issued.
bool entrar(Contexto &ctx, httplib::Response &res, const std::vector<Candidato> &validos,
            std::optional<std::int64_t> elegido)
{
    // A single entry is taken directly only when no choice was sent. A choice that was sent must
    // match, even against one entry.
    const Candidato *quien = validos.size() == 1 && !elegido ? &validos.front() : nullptr;
    if (elegido) {
        // Searches only the entries already proved, so choosing an employer whose password did not
        // match is refused like an unknown id.
        for (const auto &c : validos)
            quien = c.id == *elegido ? &c : quien;
        if (!quien)
            throw Rechazo{400, kEleccionInvalida};
    }
    // Reached only without a choice. Callers never pass an empty list, so there are at least two
    // options, and no session exists yet.
    if (!quien) {
        QJsonArray opciones;
        for (const auto &c : validos)
            opciones.append(QJsonObject{{"empresa", QString::fromStdString(c.empresa)}, {"empleadoId", qint64(c.id)}});
        responderJson(res, 200, QJsonObject{{"requiereEleccion", true}, {"opciones", opciones}});
        return false;
    }
    responderJson(res, 200,
                  QJsonObject{
                      {"token", QString::fromStdString(crearSesion(ctx, quien->id))},
                      {"trabajador", QJsonObject{{"id", qint64(quien->id)},
                                                 {"nombre", QString::fromStdString(quien->nombre)},
                                                 {"empresa", QString::fromStdString(quien->empresa)},
                                                 {"puesto", QString::fromStdString(quien->puesto)}}},
                      {"clienteId", QString::fromStdString(quien->empresaId)},
                  });
    return true;
}

void login(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    revisarBloqueo(ctx, req);
    const QJsonObject cuerpo = cuerpoJson(req);
    const std::string clave = textoDe(cuerpo, "password").toStdString();
    const auto elegido = empleadoElegido(cuerpo);
    const auto todos = candidatos(ctx.db, correoDe(cuerpo));
    if (todos.empty()) {
        // There is no stored hash to compare, so this call takes the place of the password check
        // before the refusal.
        cripto::gastarTiempoDeClave(clave);
        fallo(ctx, req, kIncorrectos);
    }

    std::vector<Candidato> validos;
    bool algunaClave = false;
    // The password is tried on every entry without stopping at the first match. If two of three
    // employers share it, both enter validos and the worker has to choose; if only one matches, it
    // signs in directly.
    for (const auto &c : todos) {
        algunaClave = algunaClave || c.claveHash.has_value();
        if (c.claveHash && cripto::claveCoincide(clave, *c.claveHash))
            validos.push_back(c);
    }
    // Must come before the next check: without any stored password validos is empty too, and the
    // worker would get the general refusal instead of the hint to use a code.
    if (!algunaClave)
        fallo(ctx, req, kSinClave);
    if (validos.empty())
        fallo(ctx, req, kIncorrectos);
    entrar(ctx, res, validos, elegido);
}

void solicitar(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    const std::string correo = correoDe(cuerpoJson(req));
    // The same answer for every address, so nobody learns which ones exist.
    if (!correo.empty() && !candidatos(ctx.db, correo).empty()) {
        const std::string codigo = cripto::codigoNuevo();
        // Retires earlier codes, so that only the newest one sent to the address works.
        ctx.db.cambiar("UPDATE codigos SET usado = 1 WHERE correo = ? AND usado = 0", correo);
        // Only the hash is stored; the readable code exists just in this call and in the message
        // written below.
        ctx.db.cambiar("INSERT INTO codigos (correo, codigo_hash, expira_ms) VALUES (?, ?, ?)", correo,
                       cripto::hashCodigo(codigo), ahoraMs() + kVidaCodigoMs);
        // This console stands in for the e-mail.
        escribirEnConsola("Código para " + correo + ": " + codigo);
    }
    responderJson(res, 200, QJsonObject{{"mensaje", QStringLiteral("Te enviamos un código a tu correo.")}});
}

void verificar(Contexto &ctx, const httplib::Request &req, httplib::Response &res)
{
    revisarBloqueo(ctx, req);
    const QJsonObject cuerpo = cuerpoJson(req);
    const std::string correo = correoDe(cuerpo);
    const std::string codigo = textoDe(cuerpo, "codigo").trimmed().toStdString();
    const auto elegido = empleadoElegido(cuerpo);

    // Id and hash are copied out so that the query is finished when the block closes, before the
    // updates further down.
    std::int64_t idCodigo = 0;
    std::string hash;
    {
        auto activo = ctx.db.consulta("SELECT id, codigo_hash, intentos FROM codigos "
                                      "WHERE correo = ? AND usado = 0 AND expira_ms > ? ORDER BY id DESC LIMIT 1",
                                      correo, ahoraMs());
        if (!activo.paso() || activo.entero(2) >= kMaxFallosCodigo)
            fallo(ctx, req, kCodigoInvalido);
        idCodigo = activo.entero(0);
        hash = activo.texto(1);
    }
    if (!cripto::codigoCoincide(codigo, hash)) {
        // A wrong code counts twice: on the code itself, which limits guessing from many
        // addresses, and in fallo on the address of the client.
        ctx.db.cambiar("UPDATE codigos SET intentos = intentos + 1 WHERE id = ?", idCodigo);
        fallo(ctx, req, kCodigoInvalido);
    }
    // The code proves the e-mail address, so every entry under it is a candidate, with or without
    // a password. The list can be empty if access was deleted after the code was sent.
    const auto todos = candidatos(ctx.db, correo);
    if (todos.empty())
        fallo(ctx, req, kCodigoInvalido);
    // Kept alive through the employer choice: the repeated request carries the same code.
    if (entrar(ctx, res, todos, elegido))
        ctx.db.cambiar("UPDATE codigos SET usado = 1 WHERE id = ?", idCodigo);
}

} // namespace

void registrarSesion(Rutas &rutas)
{
    auto &ctx = rutas.ctx;
    rutas.post("/auth/login", [&ctx](const auto &req, auto &res) { login(ctx, req, res); });
    rutas.post("/auth/solicitar", [&ctx](const auto &req, auto &res) { solicitar(ctx, req, res); });
    rutas.post("/auth/verificar", [&ctx](const auto &req, auto &res) { verificar(ctx, req, res); });
}
