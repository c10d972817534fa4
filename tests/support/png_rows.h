#pragma once
// Every row of a PNG read through the program's reader, as stored (straight RGBA, the colour of
// transparent pixels kept): for tests that check a written file to the byte.
#include <vector>

#include "core/png_reader.h"

namespace kb::test {

struct PngRows : PngRowSink {
    bool start(const PngHeader& h) override {
        header = h;
        pixels.assign(size_t(h.width) * h.height * 4, 0);
        return true;
    }
    int bandHeight() const override { return 64; }
    void bandRows(uint32_t y0, uint32_t count, uint8_t** rows) override {
        for (uint32_t i = 0; i < count; ++i)
            rows[i] = pixels.data() + size_t(y0 + i) * header.width * 4;
    }
    void bandDone() override {}
    // Pixel (x, y)'s four bytes.
    const uint8_t* at(int x, int y) const {
        return pixels.data() + (size_t(y) * header.width + size_t(x)) * 4;
    }
    PngHeader header;
    std::vector<uint8_t> pixels;
};

// Reads `bytes` (a file's) into `rows`; whether every row was read.
inline bool readPngRows(const QByteArray& bytes, PngRows& rows) {
    return readPng(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()),
                   rows) == PngRead::Ok;
}

}  // namespace kb::test
