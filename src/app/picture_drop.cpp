/*
 * Tries local file URLs before image bytes, and PNG before JPEG; a drag with only web links falls
 * through to its image data, an empty format to the next.
 */
#include "app/picture_drop.h"

#include <QMimeData>
#include <QUrl>

namespace kb {

std::optional<DroppedPicture> pictureIn(const QMimeData& mime) {
    if (mime.hasUrls())
        for (const QUrl& url : mime.urls())
            if (url.isLocalFile()) return DroppedPicture{url.toLocalFile(), {}};
    for (const char* type : {"image/png", "image/jpeg"})
        if (mime.hasFormat(QLatin1String(type))) {
            const QByteArray data = mime.data(QLatin1String(type));
            if (!data.isEmpty()) return DroppedPicture{{}, data};
        }
    return std::nullopt;
}

}  // namespace kb
