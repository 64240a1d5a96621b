#include "imagen.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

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

QUrl enCirculo(const QUrl &png)
{
    const QString texto = png.toString();
    static const QString prefijo = QStringLiteral("data:image/png;base64,");
    if (!texto.startsWith(prefijo))
        return {};
    const QImage origen = QImage::fromData(QByteArray::fromBase64(texto.mid(prefijo.size()).toLatin1()), "PNG");
    if (origen.isNull())
        return {};
    const int lado = std::min(origen.width(), origen.height());
    QImage redonda(lado, lado, QImage::Format_ARGB32_Premultiplied);
    redonda.fill(Qt::transparent);
    {
        QPainter pintor(&redonda);
        pintor.setRenderHint(QPainter::Antialiasing);
        QPainterPath circulo;
        circulo.addEllipse(QRectF(0, 0, lado, lado));
        pintor.setClipPath(circulo);
        pintor.drawImage(QPoint((lado - origen.width()) / 2, (lado - origen.height()) / 2), origen);
    }
    QByteArray salida;
    QBuffer b(&salida);
    b.open(QIODevice::WriteOnly);
    redonda.save(&b, "PNG");
    return QUrl(prefijo + QString::fromLatin1(salida.toBase64()));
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
