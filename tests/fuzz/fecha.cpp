// Tema::fmtFecha over the values a screen passes it: texts, numbers, null, absent, lists and objects.
#include "core/json.h"
#include "core/tema.h"
#include "invariantes.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace {

void revisar(const QVariant &valor)
{
    const QString f = Tema::fmtFecha(valor);
    // The date text of a value is worked out from the value's text form.
    const QString s = valor.isValid() ? json::textoOVacio(QJsonValue::fromVariant(valor)) : QString();
    if (!valor.isValid())
        EXIGIR(f.isEmpty(), f);
    const QStringList piezas = s.left(10).split(u'-');
    if (s.size() < 10 || piezas.size() != 3) {
        EXIGIR(f == s, f + QStringLiteral(" from ") + s);
        return;
    }
    // Shaped as a day but none in the calendar, or out of the service's span of years: missing.
    const QDate dia = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!dia.isValid() || dia.year() < 1900 || dia.year() > 2199) {
        EXIGIR(f.isEmpty(), f + QStringLiteral(" from ") + s);
        return;
    }
    // Year-month-day (time dropped) becomes day/month/year from the same three pieces.
    EXIGIR(f.size() == 10, f + QStringLiteral(" from ") + s);
    EXIGIR(f == piezas[2] + u'/' + piezas[1] + u'/' + piezas[0], f + QStringLiteral(" from ") + s);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silenciarAvisos();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const QByteArray bytes = bytesDe(datos, tamano);
    revisar(QVariant());
    revisar(QVariant(QString::fromUtf8(bytes)));
    revisar(QVariant(QString::fromLatin1(bytes)));
    // Whatever JSON values the input holds, as QML hands them over.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + bytes + "]");
    for (const QJsonValue &v : doc.array())
        revisar(v.toVariant());
    return 0;
}
