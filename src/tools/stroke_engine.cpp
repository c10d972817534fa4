#include "tools/stroke_engine.h"

#include <cmath>

#include "raster/mask_paste.h"

namespace kb {

// Tool index -> its steps. Tools whose own unit has not arrived yet do nothing of their own
// at press and motion; every release still runs the common steps.
const StrokeEngine::ToolSteps StrokeEngine::kTools[6] = {
    {&StrokeEngine::noStep, &StrokeEngine::noStep, &StrokeEngine::noCommit},             // 0 eraser
    {&StrokeEngine::brushStep, &StrokeEngine::brushStep, &StrokeEngine::commitOverlay},  // 1
    {&StrokeEngine::noStep, &StrokeEngine::noStep, &StrokeEngine::commitOverlay},  // 2 rainbow
    {&StrokeEngine::noStep, &StrokeEngine::noStep, &StrokeEngine::noCommit},       // 3 upside-down
    {&StrokeEngine::noStep, &StrokeEngine::noStep, &StrokeEngine::noCommit},       // 4 magic
    {&StrokeEngine::noStep, &StrokeEngine::noStep, &StrokeEngine::commitOverlay},  // 5 poop
};

StrokeEngine::StrokeEngine(RecordStore& records, Layers& layers, CanvasView& view,
                           const ViewMetrics& metrics, std::function<void()> pushSnapshot)
    : records_(records),
      layers_(layers),
      view_(view),
      metrics_(metrics),
      pushSnapshot_(std::move(pushSnapshot)) {
    centres_.reserve(41);
}

const StrokeEngine::ToolSteps* StrokeEngine::steps() const {
    const int t = tool();
    return (t >= 0 && t <= 5) ? &kTools[t] : nullptr;
}

void StrokeEngine::brush_byoga() {
    magic_r = magic_g = m_rgb = 0;
    unko = unko_size = 0;
    if (tool() != 5) {
        const PixelRect shown = layers_.img_unko.inkBounds();
        layers_.img_unko.clear();
        view_.canvas_unko(shown);
    }
}

void StrokeEngine::byoga_oshita(int ex, int ey) {
    x = ex - view_.cx;
    y = ey - view_.cy;
    xx = 0;
    yy = 0;
    kako_x = x;
    kako_y = y;
    cx2 = view_.cx;
    cy2 = view_.cy;
    // A step that ends the handler leaves press at 0: the stroke never starts.
    if (const ToolSteps* s = steps(); s && !(this->*(s->press))()) return;
    press = 1;
}

void StrokeEngine::byoga_ido(int ex, int ey, bool leftHeld) {
    if (press == 1 && !leftHeld) byoga_hanashita();  // its release went elsewhere
    if (press == 1) {
        x = ex - cx2;
        y = ey - cy2;
        xx = double(x - kako_x) / 41.0;
        yy = double(y - kako_y) / 41.0;
        kako_x = x;
        kako_y = y;
        if (const ToolSteps* s = steps()) (this->*(s->motion))();
    } else if (press_r == 1) {
        x = ex - cx2;
        y = ey - cy2;
        if (spuit_ok) spuit_ok();
    } else if (view_.press_space == 1) {
        view_.panMotion(ex, ey);
    }
}

void StrokeEngine::byoga_hanashita() {
    if (const ToolSteps* s = steps()) (this->*(s->commit))();
    const PixelRect inked = layers_.img3.inkBounds();
    layers_.img3.clear();
    view_.canvas_byoga(inked);
    press = 0;
    pushSnapshot_();
}

bool StrokeEngine::canvas_byoga_minus() {
    const int w = layers_.w, h = layers_.h;
    int ow = layers_.img3.width(), oh = layers_.img3.height();
    switch (view_.cxx_cyy) {
        case 2:
            ow = w + cx2;
            oh = h + cy2;
            if (ow <= 0 || oh <= 0) return false;
            img3_x = -cx2;
            img3_y = -cy2;
            x += cx2;
            y += cy2;
            break;
        case 3:
            ow = w <= metrics_.canvas_w ? w : metrics_.canvas_w;
            oh = h + cy2;
            if (oh <= 0) return false;
            img3_x = 0;
            img3_y = -cy2;
            y += cy2;
            break;
        case 4:
            ow = w + cx2;
            oh = h <= metrics_.root_h ? h : metrics_.root_h;
            if (ow <= 0) return false;
            img3_x = -cx2;
            img3_y = 0;
            x += cx2;
            break;
        default:
            img3_x = 0;
            img3_y = 0;
            break;
    }
    layers_.resizeOverlay(ow, oh);
    return true;
}

void StrokeEngine::normal_brush() {
    const Record& b = records_.brush;
    const double r = b.number(0);
    const int64_t reach = int64_t(std::floor(r)) + 500;  // the scratch's centre c
    // The scratch: side 2*floor(r) + 1000 about the newest point; dabs reach no further.
    const PixelRect scratch{x - reach, y - reach, x + reach, y + reach};
    centres_.clear();
    for (int i = 0; i <= 40; ++i) centres_.push_back({x - i * xx, y - i * yy});
    const PixelRect box =
        discs_.rasterize(centres_, r, scratch.intersected(layers_.img3.bounds()), spans_);
    // What changed, in bands of kBandRows rows: an opaque brush changes only the leading
    // edge of its trail, so the repaint stays near the pixels that really changed.
    constexpr int64_t kBandRows = 8;
    bands_.assign(size_t(box.empty() ? 0 : (box.height() + kBandRows - 1) / kBandRows), {});
    if (!box.empty()) {
        const ColourSpanPaster paster({uint8_t(b.integer(1)), uint8_t(b.integer(2)),
                                       uint8_t(b.integer(3)), uint8_t(b.integer(4))});
        const ImageView v = layers_.img3.write(box);
        for (const Span& s : spans_) {
            const auto [first, last] = paster.pasteChanged(v.at(s.x0, s.y), s.x1 - s.x0);
            if (first < last) {
                PixelRect& band = bands_[size_t((s.y - box.y0) / kBandRows)];
                band = band.united({s.x0 + first, s.y, s.x0 + last, s.y + 1});
            }
        }
    }
    view_.canvas_byoga(PixelRect{});
    for (const PixelRect& band : bands_)
        if (!band.empty()) view_.layerChanged(LayerId::Overlay, band);
}

bool StrokeEngine::brushStep() {
    if (!canvas_byoga_minus()) return false;
    normal_brush();
    return true;
}

void StrokeEngine::commitOverlay() {
    TiledLayer& overlay = layers_.img3;
    TiledLayer& picture = layers_.img;
    PixelRect changed;
    for (uint32_t t : overlay.inkedTiles()) {
        const PixelRect src = overlay.tileRect(t);
        const PixelRect dst = src.translated(img3_x, img3_y).intersected(picture.bounds());
        if (dst.empty()) continue;
        const ImageView pv = picture.write(dst);
        const uint8_t* first = overlay.tilePixels(t);
        const ImageView tile{const_cast<uint8_t*>(first), int(src.width()), int(src.height()),
                             overlay.stride()};
        maskPaste(pv, tile, src.x0 + img3_x, src.y0 + img3_y);
        changed = changed.united(dst);
    }
    view_.canvas_img(changed);
}

}  // namespace kb
