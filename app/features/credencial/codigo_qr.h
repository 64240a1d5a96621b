#pragma once

#include <QImage>
#include <QString>

namespace codigo_qr {

// Side of the drawn code and its white margin on each side, in logical pixels.
constexpr int kLado = 150;
constexpr int kMargen = 10;
// The bytes that the largest version holds at level L in 8-bit mode.
constexpr qsizetype kMaxBytes = 2953;

// The QR code of `texto` (UTF-8, error correction level L, the smallest version that holds it):
// black square modules on white, kLado × escala pixels square with the margin inside. A null
// image when the text does not fit in any version.
QImage dibujar(const QString &texto, int escala = 1);

} // namespace codigo_qr
