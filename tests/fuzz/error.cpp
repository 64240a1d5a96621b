// ApiError::deRespuesta: the status and body of a refused request turned into the worker's message.
// Input: two bytes of status, one byte whose low bit says the answer ended the session, then the body.
#include "core/api_error.h"
#include "core/json.h"
#include "invariantes.h"

#include <QJsonDocument>

namespace {

const QString kExpirada = QStringLiteral("Tu sesión expiró. Inicia sesión de nuevo.");
const QString kDemasiados = QStringLiteral("Demasiados intentos. Espera unos minutos.");

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silenciarAvisos();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    if (tamano < 3)
        return -1;
    // Statuses from -1000 to 64535: the real ones and every odd one.
    const int estado = (datos[0] << 8 | datos[1]) - 1000;
    const bool sesionTerminada = datos[2] & 1;
    const QByteArray cuerpo = bytesDe(datos + 3, tamano - 3);

    const ApiError e = ApiError::deRespuesta(estado, cuerpo, sesionTerminada);

    const QJsonDocument doc = QJsonDocument::fromJson(cuerpo);
    const QJsonValue error = doc.object().value(QStringLiteral("error"));
    // The fixed text of the case when the service gave none.
    QString fijo = QStringLiteral("No se pudo completar la acción (%1).").arg(estado);
    if (sesionTerminada)
        fijo = kExpirada;
    else if (estado == 429)
        fijo = kDemasiados;

    // Always a message to show, never longer than the body's own text could make it.
    EXIGIR(!e.texto.trimmed().isEmpty(), e.texto);
    EXIGIR(e.texto.size() <= cuerpo.size() + 64, QString::number(e.texto.size()));
    EXIGIR(e.texto.toUtf8().startsWith(e.what()), e.texto);

    // The service's own non-blank text is shown as it is; a number as its text; anything else
    // (absent, null, blank, a boolean, a list or an object) never reaches the screen.
    // A long one is cut for a notice, and says so.
    if (error.isString() && !error.toString().trimmed().isEmpty())
        EXIGIR(e.texto == json::acotado(error.toString(), json::kMaxCorto), e.texto);
    else if (error.isDouble())
        revisarTextoNumero(error, e.texto);
    else
        EXIGIR(e.texto == fijo, e.texto + QStringLiteral(" instead of ") + fijo);

    // The body is kept exactly when it is an object; only "too many attempts" without a message
    // of the service's carries none.
    const bool sinDatos = !sesionTerminada && estado == 429 && e.texto == kDemasiados;
    if (doc.isObject() && !sinDatos)
        EXIGIR(e.datos && *e.datos == doc.object(), e.texto);
    else
        EXIGIR(!e.datos, QString::fromUtf8(QJsonDocument(*e.datos).toJson()));
    return 0;
}
