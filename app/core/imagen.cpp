#include "imagen.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

namespace imagen {

QUrl desdeBase64(const QString &texto)
{
    static const QString marca = QStringLiteral("base64,");
    const qsizetype inicio = texto.lastIndexOf(marca);
    if (inicio < 0)
        return {};
    // Line breaks and blanks inside long base64 texts are common and carry nothing.
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    const QString datos = texto.mid(inicio + marca.size()).remove(blancos);
    const auto bytes = QByteArray::fromBase64Encoding(datos.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes || bytes.decoded.isEmpty())
        return {};
    QImage imagen;
    if (!imagen.loadFromData(bytes.decoded))
        return {};
    // Re-encoded, so the view only ever receives bytes that decoded here.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!imagen.save(&buffer, "PNG"))
        return {};
    return QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
}

} // namespace imagen
