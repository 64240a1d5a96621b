// imagen::desdeBase64: a photo or logo text decoded into an image no larger than the box it is
// shown in. Input: one byte that picks the form, two bytes of box, then either the text as the
// service may send it or the bytes of an image, which the target wraps in a data URL.
#include "core/imagen.h"
#include "invariantes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

namespace {

const QString kPrefijo = QStringLiteral("data:image/png;base64,");

// The header's size of the image the text carries (after its last "base64,"), if it has one.
QSize tamanoDeclarado(const QByteArray &bytes)
{
    QByteArray copia = bytes;
    QBuffer buffer(&copia);
    return QImageReader(&buffer).size();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    silenciarAvisos();
    // The image plugins (JPEG, GIF, ICO) are found through the application.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    if (tamano < 3)
        return -1;
    const bool comoImagen = datos[0] & 1;
    // Boxes from 0×0 (nothing can be shown) to 127×255.
    const QSize caja((datos[0] >> 1) & 0x7f, datos[1]);
    const QByteArray resto = bytesDe(datos + 3, tamano - 3);

    QString texto;
    if (comoImagen) {
        // As the service sends it: a data URL whose base64 may be broken into lines.
        const QByteArray b64 = resto.toBase64();
        texto = QStringLiteral("data:image/png;base64,");
        for (qsizetype i = 0; i < b64.size(); i += 76)
            texto += QString::fromLatin1(b64.mid(i, 76)) + QLatin1String(datos[2] & 1 ? "\r\n" : "");
    } else {
        texto = QString::fromUtf8(resto);
    }

    const QUrl url = imagen::desdeBase64(texto, caja);
    if (url.isEmpty())
        return 0;

    // Whatever comes back is a PNG data URL of an image that decodes, fits the box and is no larger
    // than the image it came from.
    EXIGIR(!caja.isEmpty(), QStringLiteral("an image for an empty box"));
    const QString s = url.toString();
    EXIGIR(s.startsWith(kPrefijo), s.left(60));
    const QByteArray png = QByteArray::fromBase64(s.mid(kPrefijo.size()).toLatin1());
    QImage imagen;
    EXIGIR(imagen.loadFromData(png, "PNG") && !imagen.isNull(), QStringLiteral("the PNG does not decode"));
    const QSize hecho = imagen.size();
    const QString medidas
        = QStringLiteral("%1×%2 in %3×%4").arg(hecho.width()).arg(hecho.height()).arg(caja.width()).arg(caja.height());
    EXIGIR(hecho.width() <= caja.width() && hecho.height() <= caja.height(), medidas);
    if (comoImagen) {
        const QSize original = tamanoDeclarado(resto);
        if (original.isValid()) {
            EXIGIR(hecho.width() <= original.width() && hecho.height() <= original.height(), medidas);
            // The shape is kept, within a pixel's rounding either way.
            const qint64 sesgo = qint64(hecho.width()) * original.height() - qint64(hecho.height()) * original.width();
            EXIGIR(std::abs(sesgo) <= std::max(original.width(), original.height()), medidas);
            EXIGIR(qint64(original.width()) * original.height() <= imagen::kPixelesMaximos, medidas);
        }
    }
    return 0;
}
