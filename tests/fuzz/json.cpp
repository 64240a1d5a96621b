// json::texto and json::textoOVacio over every value of whatever JSON the input holds.
#include "core/json.h"
#include "invariantes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

qsizetype tamanoEntrada = 0;

void revisar(const QJsonValue &valor)
{
    const std::optional<QString> t = json::texto(valor);
    EXIGIR(json::textoOVacio(valor) == t.value_or(QString()), t.value_or(QStringLiteral("(none)")));
    // No value's text outgrows the input by more than escapes can: a raw control byte (which the
    // parser lets through) is written back as a six-character \u escape.
    EXIGIR(!t || t->size() <= 6 * tamanoEntrada + 64, QString::number(t->size()));

    switch (valor.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        EXIGIR(!t, *t);
        return;
    case QJsonValue::String:
        EXIGIR(t == valor.toString(), t.value_or(QString()));
        return;
    case QJsonValue::Bool:
        EXIGIR(t == (valor.toBool() ? QStringLiteral("true") : QStringLiteral("false")), t.value_or(QString()));
        return;
    case QJsonValue::Double:
        EXIGIR(t, QStringLiteral("a number without text"));
        revisarTextoNumero(valor, *t);
        return;
    case QJsonValue::Array:
    case QJsonValue::Object: {
        // The compact JSON of a list or object reads back as the same kind with as many members.
        EXIGIR(t, QStringLiteral("a list or object without text"));
        const QJsonDocument leido = QJsonDocument::fromJson(t->toUtf8());
        if (valor.isArray()) {
            EXIGIR(leido.isArray() && leido.array().size() == valor.toArray().size(), *t);
            for (const QJsonValue &v : valor.toArray())
                revisar(v);
        } else {
            EXIGIR(leido.isObject() && leido.object().size() == valor.toObject().size(), *t);
            for (const QJsonValue &v : valor.toObject())
                revisar(v);
        }
        return;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silenciarAvisos();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    tamanoEntrada = static_cast<qsizetype>(tamano);
    // Wrapped in a list too, so that a bare number, string or literal is a value of its own.
    for (const QByteArray &texto : {bytesDe(datos, tamano), QByteArray("[") + bytesDe(datos, tamano) + "]"}) {
        const QJsonDocument doc = QJsonDocument::fromJson(texto);
        if (doc.isArray())
            revisar(doc.array());
        else if (doc.isObject())
            revisar(doc.object());
    }
    revisar(QJsonValue(QString::fromUtf8(bytesDe(datos, tamano))));
    revisar(QJsonValue());
    revisar(QJsonValue(QJsonValue::Undefined));
    return 0;
}
