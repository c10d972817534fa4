#pragma once
// What a drop onto the window brings: a file (from a file manager: text/uri-list; of several,
// the first local one) or, without a file, image data (image/png or image/jpeg, dragged from a
// browser). Either opens as Open opens a picture.
#include <QByteArray>
#include <QString>
#include <optional>

class QMimeData;

namespace kb {

struct DroppedPicture {
    QString file;     // a local file's path, or empty
    QByteArray data;  // a picture's bytes when there is no file
};

// What `mime` holds to open, or nothing when it holds neither a local file nor picture data.
std::optional<DroppedPicture> pictureIn(const QMimeData& mime);

}  // namespace kb
