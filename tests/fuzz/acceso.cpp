// acceso::sesionDe and acceso::opcionesDe over whatever JSON a sign-in answer holds.
#include "features/login/acceso.h"
#include "core/json.h"
#include "invariantes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// A client id: a string or a whole number.
bool esIdentificador(const QJsonValue &v)
{
    return v.isString() || (v.isDouble() && std::isfinite(v.toDouble()) && std::trunc(v.toDouble()) == v.toDouble());
}

// An id sent back: a string as it is, a whole number as every digit, anything else as its text.
void revisarIdentificador(const QJsonValue &v, const QString &id)
{
    if (v.isString())
        EXIGIR(id == v.toString(), id);
    else if (v.isDouble())
        revisarTextoNumero(v, id);
    else
        EXIGIR(!id.isEmpty(), QStringLiteral("an id without text"));
}

void revisarSesion(const QJsonObject &respuesta)
{
    const std::optional<acceso::Sesion> s = acceso::sesionDe(respuesta);
    const QJsonValue token = respuesta.value(QStringLiteral("token"));
    const QJsonValue trabajador = respuesta.value(QStringLiteral("trabajador"));
    // A session only with a non-blank text token and a worker object.
    const bool valida = token.isString() && !token.toString().trimmed().isEmpty() && trabajador.isObject();
    EXIGIR(s.has_value() == valida, QString::fromUtf8(QJsonDocument(respuesta).toJson(QJsonDocument::Compact)));
    if (!s)
        return;
    EXIGIR(s->token == token.toString(), s->token);
    // Names that are not texts count as empty: no raw JSON, no number on screen.
    const QJsonObject quien = trabajador.toObject();
    for (const auto &[campo, valor] :
        {std::pair{QStringLiteral("nombre"), s->nombre}, std::pair{QStringLiteral("empresa"), s->empresa}}) {
        const QJsonValue v = quien.value(campo);
        EXIGIR(valor == (v.isString() ? v.toString() : QString()), campo + u'=' + valor);
    }
    const QJsonValue cliente = respuesta.value(QStringLiteral("clienteId"));
    EXIGIR(s->clienteId.has_value() == esIdentificador(cliente), s->clienteId.value_or(QStringLiteral("(none)")));
    if (s->clienteId)
        revisarIdentificador(cliente, *s->clienteId);
}

void revisarOpciones(const QJsonValue &opciones)
{
    const std::optional<QList<acceso::Opcion>> o = acceso::opcionesDe(opciones);
    // A choice only from a non-empty list of objects that each carry an "empleadoId" (of any type
    // but null: it is sent back as text).
    const QJsonArray lista = opciones.toArray();
    bool validas = opciones.isArray() && !lista.isEmpty();
    for (const QJsonValue &v : lista) {
        const QJsonValue id = v[QStringLiteral("empleadoId")];
        validas = validas && v.isObject() && !id.isNull() && !id.isUndefined();
    }
    EXIGIR(o.has_value() == validas, QString::fromUtf8(QJsonDocument(lista).toJson(QJsonDocument::Compact)));
    if (!o)
        return;
    EXIGIR(o->size() == lista.size(), QString::number(o->size()));
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QJsonObject opcion = lista[i].toObject();
        EXIGIR((*o)[i].empresa == json::textoOVacio(opcion.value(QStringLiteral("empresa"))), (*o)[i].empresa);
        revisarIdentificador(opcion.value(QStringLiteral("empleadoId")), (*o)[i].empleadoId);
    }
}

void revisar(const QJsonValue &valor)
{
    if (valor.isObject()) {
        revisarSesion(valor.toObject());
        revisarOpciones(valor[QStringLiteral("opciones")]);
    }
    revisarOpciones(valor);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silenciarAvisos();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const QJsonDocument doc = QJsonDocument::fromJson(bytesDe(datos, tamano));
    revisar(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
    // Each member too: an answer nested one level down, a list of options given bare.
    for (const QJsonValue &v : doc.object())
        revisar(v);
    for (const QJsonValue &v : doc.array())
        revisar(v);
    return 0;
}
