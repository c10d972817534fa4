// Fuzz target: opening an image file's bytes the way the program opens a file: the format
// from the content, the size check on the header before anything is allocated, then the
// decoder. The size check is handed a small memory figure, so no size a file claims can get
// past it into an allocation near libFuzzer's memory limit.
#include <cstdio>
#include <cstdlib>

#include "codec/picture_file.h"

namespace {
// What the size check is told the system can still give: 64 MB, a picture of about 3000 x
// 3000 at most once the working copies are counted.
constexpr uint64_t kAvailable = uint64_t(64) << 20;

[[noreturn]] void failed(const char* what) {
    std::fprintf(stderr, "image open check failed: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const kb::OpenedImage opened = kb::decodeImage(data, size, {kAvailable, 0});
    if (opened.error != kb::OpenError::None) return 0;
    const kb::TiledLayer& pic = opened.picture;
    if (pic.width() < 1 || pic.height() < 1) failed("an opened picture without pixels");
    if (uint64_t(pic.width()) * uint64_t(pic.height()) * 4 > kAvailable)
        failed("an opened picture larger than the memory figure allows");
    // Every pixel can be read (ASan checks the tiles behind them).
    volatile uint32_t sum = 0;
    pic.forEachTile(pic.bounds(), [&](const kb::PixelRect& part, const uint8_t* px) {
        if (!px) return;
        for (int64_t y = 0; y < part.height(); ++y)
            sum = sum + px[y * pic.stride() + (part.width() - 1) * 4 + 3];
    });
    return 0;
}
