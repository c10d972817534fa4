/*
 * Opens pictures by their leading bytes, not by file name, and saves them in the format asked for.
 * Opening and decoding failures come back as an OpenedImage carrying an error, saving failures as
 * false.
 */
#include "codec/picture_file.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>

#include "codec/jpeg_codec.h"
#include "codec/png_codec.h"

namespace kb {

ImageKind sniffImage(const uint8_t* data, size_t size) {
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested first, so data shorter than a signature is not read past its end.
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return ImageKind::Png;
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return ImageKind::Jpeg;
    return ImageKind::Other;
}

OpenedImage decodeImage(const uint8_t* data, size_t size, const OpenLimits& limits) {
    switch (sniffImage(data, size)) {
        case ImageKind::Png:
            return decodePng(data, size, limits);
        case ImageKind::Jpeg:
            return decodeJpeg(data, size, limits);
        case ImageKind::Other:
            break;
    }
    // A default result carries NotAnImage.
    return {};
}

OpenedImage openImageFile(const QString& path, const OpenLimits& limits) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const qint64 size = file.size();
    if (size <= 0) return {};
    // The mapping lasts only while the file object lives, so decoding finishes before this
    // function returns. If mapping fails, the file is read whole.
    if (const uchar* mapped = file.map(0, size)) return decodeImage(mapped, size_t(size), limits);
    const QByteArray bytes = file.readAll();
    return decodeImage(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()),
                       limits);
}

bool savePictureFile(const TiledLayer& layer, const QString& path, SaveFormat format) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const bool written = format == SaveFormat::Png ? writePng(layer, file) : writeJpeg(layer, file);
    if (!written) {
        file.cancelWriting();
        return false;
    }
    // The target is replaced only here; when writing or commit fails, an earlier file at that path
    // stays as it was.
    return file.commit();
}

}  // namespace kb
