#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QRegularExpression>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Shared by the fuzz targets: a broken invariant is a finding. It says what broke and aborts, so
// libFuzzer keeps the input that broke it.
[[noreturn]] inline void invarianteRota(const char *condicion, const QString &detalle)
{
    std::fprintf(stderr, "Invariante rota: %s\n  %s\n", condicion, qUtf8Printable(detalle.left(400)));
    std::abort();
}

#define EXIGIR(condicion, detalle)                                                                                     \
    do {                                                                                                               \
        if (!(condicion))                                                                                              \
            invarianteRota(#condicion, (detalle));                                                                     \
    } while (0)

// The input as bytes, without copying.
inline QByteArray bytesDe(const uint8_t *datos, size_t tamano)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(datos), static_cast<qsizetype>(tamano));
}

// Qt's warnings about malformed input are expected by the thousand and only slow the run down.
inline void silenciarAvisos()
{
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext &, const QString &texto) {
        if (tipo == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(texto));
            std::abort();
        }
    });
}

// The text t written for the JSON number `valor` (an id, a counter, a message): short whatever the
// input, every digit of a whole number that fits 64 bits (also past 2^53), no fraction or exponent
// for a whole number in that range, and it reads back as the same number.
inline void revisarTextoNumero(const QJsonValue &valor, const QString &t)
{
    EXIGIR(!t.isEmpty() && t.size() <= 32, t);
    if (const QVariant v = valor.toVariant(); v.typeId() == QMetaType::LongLong)
        EXIGIR(
            t == QString::number(v.toLongLong()), t + QStringLiteral(" instead of ") + QString::number(v.toLongLong()));
    const double d = valor.toDouble();
    if (!std::isfinite(d))
        return;
    bool ok = false;
    EXIGIR(t.toDouble(&ok) == d && ok, t + QStringLiteral(" does not read back as ") + QString::number(d, 'g', 17));
    static const QRegularExpression entero(QStringLiteral("^-?[0-9]+$"));
    if (std::trunc(d) == d && std::abs(d) < 0x1p63)
        EXIGIR(entero.match(t).hasMatch(), t);
}
