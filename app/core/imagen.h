#pragma once

#include <QString>
#include <QUrl>

namespace imagen {

// A photo or logo text as the service sends it (usually a data URL): the part after the last
// "base64," decoded into an image, handed back as a PNG data URL that an Image element shows.
// Empty when the text has no "base64," or its bytes are not a decodable image.
QUrl desdeBase64(const QString &texto);

} // namespace imagen
