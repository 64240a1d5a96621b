#pragma once

#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;

namespace imagen {

// Larger images are refused before they are decoded: no photo or logo comes near this.
constexpr qint64 kPixelesMaximos = 40'000'000;

// A photo or logo text as the service sends it (usually a data URL): the part after the last
// "base64," decoded into an image no larger than `caja` (aspect kept), handed back as a PNG data
// URL that an Image element shows. Empty when the text has no "base64," or its bytes are not a
// decodable image of at most kPixelesMaximos pixels.
QUrl desdeBase64(const QString &texto, QSize caja);

// The same, decoded on a worker thread so that a large image never stalls the window: `listo`
// gets the result on the receptor's thread, once, unless the receptor is gone by then.
void desdeBase64Aparte(QString texto, QSize caja, QObject *receptor, std::function<void(const QUrl &)> listo);

// A PNG data URL as desdeBase64 gives it, cropped to the largest centred circle (transparent
// outside) for a round avatar; empty when it is not such an image.
QUrl enCirculo(const QUrl &png);

} // namespace imagen
