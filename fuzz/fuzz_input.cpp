#include "fuzz_input.h"

#include <zlib.h>

#include <cstring>

#include "core/record_file.h"

namespace kb::fuzz {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t readBigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void writeBigEndian32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// Rewrites the CRC of every whole chunk: a chunk is length (4), type (4), data (length) and
// CRC (4) of type and data. A chunk running past the end is left as it is.
QByteArray withChunkCrcsFixed(const uint8_t* data, size_t size) {
    QByteArray png(reinterpret_cast<const char*>(data), qsizetype(size));
    auto* p = reinterpret_cast<uint8_t*>(png.data());
    size_t at = 8;
    while (at + 12 <= size) {
        const size_t len = readBigEndian32(p + at);
        if (len > size - at - 12) break;
        const uint32_t crc = uint32_t(crc32(crc32(0, nullptr, 0), p + at + 4, uInt(len + 4)));
        writeBigEndian32(p + at + 8 + len, crc);
        at += len + 12;
    }
    return png;
}

}  // namespace

QByteArray recordFileBytes(const uint8_t* data, size_t size) {
    if (size >= 2 && data[0] == 0x1f && data[1] == 0x8b) {
        return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    }
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) {
        const QByteArray png = withChunkCrcsFixed(data, size);
        return gzipBytes("[10,0,0,0,255,0,{\"png\":\"" + png.toBase64() + "\"},0]");
    }
    return gzipBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
}

}  // namespace kb::fuzz
