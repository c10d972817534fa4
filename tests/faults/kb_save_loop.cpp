// Saves two pictures into one file by turns, through the program's Save, until it is killed.
// Usage: kb_save_loop FILE REF_A REF_B
// First saves picture A as REF_A and picture B as REF_B (what a whole save of each gives),
// then A as FILE, prints "ready", and then saves B, A, B, ... as FILE without end, printing
// "saved N" after each save. The file's ending (png or jpg) chooses the format.
#include <QCoreApplication>
#include <cstdio>
#include <utility>

#include "history/picture_files.h"
#include "support/model_fixture.h"

namespace {

// A picture of noise (it compresses badly, so every save takes a while), the same for the
// same seed.
kb::TiledLayer noise(int w, int h, uint32_t seed) {
    kb::TiledLayer layer(w, h, kb::kBlank);
    const kb::WriteView v = layer.write(layer.bounds());
    uint32_t x = seed;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = v.at(0, y);
        for (int i = 0; i < w * 4; ++i) {
            x = x * 1664525u + 1013904223u;
            row[i] = uint8_t(x >> 24);
        }
    }
    return layer;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: kb_save_loop FILE REF_A REF_B\n");
        return 2;
    }
    kb::test::Model m(1200, 1000);
    kb::PictureFiles files(m.layers, *m.history, m.window, m.window, m.memory);
    kb::TiledLayer pictures[2] = {noise(1200, 1000, 1), noise(1200, 1000, 2)};
    auto save = [&](int which, const char* path) {
        std::swap(m.layers.img, pictures[which]);
        files.filename = QString::fromLocal8Bit(path);
        files.hozon_ok();
        std::swap(m.layers.img, pictures[which]);
        return m.window.messages.isEmpty();
    };
    if (!save(0, argv[2]) || !save(1, argv[3]) || !save(0, argv[1])) {
        std::fprintf(stderr, "kb_save_loop: a save failed\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (long n = 1;; ++n) {
        if (!save(int(n % 2), argv[1])) return 1;
        std::printf("saved %ld\n", n);
        std::fflush(stdout);
    }
}
