#include "codigo_qr.h"

#include <QPainter>

#include <qrencode.h>

#include <cmath>
#include <memory>

namespace codigo_qr {

QImage dibujar(const QString &texto, int escala)
{
    const QByteArray bytes = texto.toUtf8();
    // The most that any version holds in 8-bit mode at level L; the encoder takes a minute to find
    // that a megabyte does not fit.
    if (bytes.size() > kMaxBytes)
        return {};
    // Version 0 asks for the smallest that holds the text; 8-bit mode keeps every byte as it is.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> codigo(
        QRcode_encodeData(
            int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0, QR_ECLEVEL_L),
        &QRcode_free);
    if (!codigo || escala < 1)
        return {};
    QImage imagen(kLado * escala, kLado * escala, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing, false);
    const int n = codigo->width;
    const double modulo = double((kLado - 2 * kMargen) * escala) / n;
    const double inicio = kMargen * escala;
    // Module edges are rounded to whole pixels so that neighbours meet without seams.
    const auto borde = [&](int i) { return int(std::lround(inicio + i * modulo)); };
    for (int fila = 0; fila < n; ++fila)
        for (int col = 0; col < n; ++col)
            if (codigo->data[fila * n + col] & 1)
                pintor.fillRect(
                    QRect(QPoint(borde(col), borde(fila)), QPoint(borde(col + 1) - 1, borde(fila + 1) - 1)), Qt::black);
    return imagen;
}

} // namespace codigo_qr
