#include "imagen.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

namespace imagen {

namespace {

QByteArray bytesDe(const QString &texto)
{
    static const QString marca = QStringLiteral("base64,");
    const qsizetype inicio = texto.lastIndexOf(marca);
    if (inicio < 0)
        return {};
    // Line breaks and blanks inside long base64 texts are common and carry nothing.
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    const QString datos = texto.mid(inicio + marca.size()).remove(blancos);
    const QByteArray base64 = datos.toLatin1();
    const auto bytes = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    return bytes ? bytes.decoded : QByteArray();
}

} // namespace

QUrl desdeBase64(const QString &texto, QSize caja)
{
    QByteArray bytes = bytesDe(texto);
    if (bytes.isEmpty() || caja.isEmpty())
        return {};
    QBuffer entrada(&bytes);
    QImageReader lector(&entrada);
    // The header tells the size: an oversized image is refused before any pixel is decoded.
    const QSize tamano = lector.size();
    // A side of zero shows nothing and says nothing true about what the decoder will build (a GIF
    // whose frame is 194×0 on a 194×65535 canvas).
    if (tamano.isEmpty() || qint64(tamano.width()) * tamano.height() > kPixelesMaximos)
        return {};
    const QSize esperado = tamano.width() > caja.width() || tamano.height() > caja.height()
                               ? tamano.scaled(caja, Qt::KeepAspectRatio).expandedTo(QSize(1, 1))
                               : tamano;
    lector.setScaledSize(esperado);
    const QImage imagen = lector.read();
    // Some formats decode to another size than their header said (a GIF's canvas): such an image
    // is refused rather than let past the limits checked above.
    if (imagen.isNull() || imagen.size() != esperado)
        return {};
    // Re-encoded, so the view only ever receives bytes that decoded here.
    QByteArray png;
    QBuffer salida(&png);
    salida.open(QIODevice::WriteOnly);
    if (!imagen.save(&salida, "PNG"))
        return {};
    return QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
}

void desdeBase64Aparte(QString texto, QSize caja, QObject *receptor, std::function<void(const QUrl &)> listo)
{
    // The watcher belongs to the receptor: when the receptor goes, so does the delivery.
    auto *vigia = new QFutureWatcher<QUrl>(receptor);
    QObject::connect(
        vigia, &QFutureWatcherBase::finished, vigia,
        [vigia, listo = std::move(listo)] {
            vigia->deleteLater();
            listo(vigia->result());
        },
        Qt::SingleShotConnection);
    vigia->setFuture(QtConcurrent::run([texto = std::move(texto), caja] { return desdeBase64(texto, caja); }));
}

} // namespace imagen
