#include "tools/magic_brush.h"

#include <cmath>
#include <new>

#include "core/messages.h"
#include "core/random_source.h"
#include "core/record_store.h"
#include "core/records.h"
#include "picture/canvas_view.h"
#include "picture/layers.h"
#include "picture/size_check.h"
#include "raster/layer_region.h"
#include "tools/magic_finish.h"

namespace kb {

MagicBrush::MagicBrush(const ToolContext& context)
    : Tool(context), availableMemory_(availableMemoryBytes) {
    centres_.reserve(41);
}

void MagicBrush::setUp(bool) { magic_r = magic_g = m_rgb = 0; }

bool MagicBrush::press(Stroke& s) {
    magic_brush(s);
    return true;
}

bool MagicBrush::motion(Stroke& s) {
    magic_brush(s);
    return true;
}

void MagicBrush::release(Stroke&) { magic_brush2(); }

void MagicBrush::magic_brush(const Stroke& s) {
    const Record& b = ctx.records.brush;
    const double r = brushRadius(b);
    const Rgba colour = brushColour(b);
    // 1. The glow, at the point's picture coordinates taken as overlay coordinates.
    maru = ctx.random.uniform(10, 100);
    const int64_t c = int64_t(std::floor(r)) + 500;  // the scratch's centre
    const Glow& glow = glow_.step(ctx.layers.img3, s.x, s.y, s.xx, s.yy, c, maru, colour);
    shown_ = {glow.rect.empty() ? nullptr : &glow.px, glow.rect, {}};
    ctx.view.canvas_byoga(shown_);
    // 2. The finish of the stroke so far.
    yuki_hana = ctx.random.uniform(1, 6);
    // 3. The path dabs, then the wandering trail, into the magic layer.
    TiledLayer& magic = ctx.layers.img_m;
    centres_.clear();
    for (int i = 0; i <= 40; ++i) centres_.push_back({s.x - i * s.xx, s.y - i * s.yy});
    setDiscs(magic, centres_, r, colour, discs_, spans_);
    if (m_rgb == 0) {
        magic_r = s.x;
        magic_g = s.y;
        m_rgb = 1;
    }
    const int nx = magic_r + ctx.random.uniform(-100, 100);
    const int ny = magic_g + ctx.random.uniform(-100, 100);
    const double sx = (nx - magic_r) / 41.0, sy = (ny - magic_g) / 41.0;
    magic_r = nx;
    magic_g = ny;
    centres_.clear();
    for (int i = 1; i <= 40; ++i) centres_.push_back({nx - i * sx, ny - i * sy});
    setDiscs(magic, centres_, r, colour, discs_, spans_);
}

void MagicBrush::magic_brush2() {
    TiledLayer& magic = ctx.layers.img_m;
    TiledLayer& picture = ctx.layers.img;
    PixelRect changed;
    if (magicFinish(yuki_hana)) {
        // The working copies of the finish must fit, as every operation's working set does.
        const uint64_t needed = magicFinishBytes(magic, yuki_hana);
        bool made = needed <= availableMemory_() / 4 * 3;
        if (made) {
            try {
                changed = pasteMagicCopies(magic, picture, yuki_hana);
            } catch (const std::bad_alloc&) {
                made = false;
            }
        }
        if (!made) {
            ctx.view.shell().showMessage(QString::fromUtf8(msg::kTooLarge));
            m_rgb = 0;
            return;
        }
    }
    changed = changed.united(pasteLayer(picture, magic, 0, 0));
    ctx.view.canvas_img(changed);
    magic.clear();
    m_rgb = 0;
}

}  // namespace kb
