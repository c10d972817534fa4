#include "tools/magic_brush.h"

#include <cmath>
#include <new>

#include "core/memory_probe.h"
#include "core/messages.h"
#include "core/random_source.h"
#include "core/record_store.h"
#include "core/records.h"
#include "core/shell.h"
#include "picture/canvas_changes.h"
#include "picture/layers.h"
#include "raster/layer_region.h"
#include "tools/magic_finish.h"

namespace kb {

MagicBrush::MagicBrush(const ToolContext& context) : Tool(context) {
    centres_.reserve(kDabsPerMotion);
}

void MagicBrush::setUp(bool, CanvasChanges&) { magic_r = magic_g = m_rgb = 0; }

bool MagicBrush::press(Stroke& s, CanvasChanges& changed) {
    magic_brush(s, changed);
    return true;
}

bool MagicBrush::motion(Stroke& s, CanvasChanges& changed) {
    magic_brush(s, changed);
    return true;
}

void MagicBrush::release(Stroke&, CanvasChanges& changed) { magic_brush2(changed); }

void MagicBrush::magic_brush(const Stroke& s, CanvasChanges& changed) {
    const Record& b = ctx.records.brush;
    const double r = brushRadius(b);
    const Rgba colour = brushColour(b);
    // 1. The glow. This brush runs no overlay mapping: the point's picture coordinates are
    // taken as overlay coordinates as they stand.
    const OverlayPoint glowAt{s.x, s.y};
    maru = ctx.random.uniform(10, 100);
    const int64_t c = int64_t(std::floor(r)) + 500;  // the scratch's centre
    const Glow& glow = glow_.step(ctx.layers.img3, glowAt, s.step(), c, maru, colour);
    shown_ = {glow.rect.empty() ? nullptr : &glow.px, glow.rect, {}};
    changed.frozen(LayerId::Overlay, shown_);
    // 2. The finish of the stroke so far.
    yuki_hana = ctx.random.uniform(1, 6);
    // 3. The path dabs, then the wandering trail, into the magic layer.
    TiledLayer& magic = ctx.layers.img_m;
    dabCentres(s.x, s.y, s.step(), centres_);
    setDiscs(magic, centres_, r, colour, discs_, spans_);
    if (m_rgb == 0) {
        magic_r = s.x;
        magic_g = s.y;
        m_rgb = 1;
    }
    const int nx = magic_r + ctx.random.uniform(-100, 100);
    const int ny = magic_g + ctx.random.uniform(-100, 100);
    const DabStep wander = dabStep(magic_r, magic_g, nx, ny);
    magic_r = nx;
    magic_g = ny;
    dabCentres(nx, ny, wander, centres_, 1);
    setDiscs(magic, centres_, r, colour, discs_, spans_);
}

void MagicBrush::magic_brush2(CanvasChanges& changed) {
    TiledLayer& magic = ctx.layers.img_m;
    TiledLayer& picture = ctx.layers.img;
    PixelRect pasted;
    if (magicFinish(yuki_hana)) {
        // The working copies of the finish must fit, as every operation's working set does.
        bool made = ctx.memory.fits(magicFinishBytes(magic, yuki_hana));
        if (made) {
            try {
                pasted = pasteMagicCopies(magic, picture, yuki_hana);
            } catch (const std::bad_alloc&) {
                made = false;
            }
        }
        if (!made) {
            ctx.shell.showMessage(QString::fromUtf8(msg::kTooLarge));
            m_rgb = 0;
            return;
        }
    }
    pasted = pasted.united(pasteLayer(picture, magic, 0, 0));
    changed.placed(LayerId::Picture, pasted);
    magic.clear();
    m_rgb = 0;
}

}  // namespace kb
