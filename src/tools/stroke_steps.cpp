#include "tools/stroke_steps.h"

#include <cmath>

#include "raster/mask_paste.h"

namespace kb {

StrokeSteps::StrokeSteps(Layers& layers, CanvasView& view, const ViewMetrics& metrics)
    : layers_(layers), view_(view), metrics_(metrics) {
    centres_.reserve(41);
}

bool StrokeSteps::canvas_byoga_minus(Stroke& s) {
    const int w = layers_.w, h = layers_.h;
    int ow = layers_.img3.width(), oh = layers_.img3.height();
    switch (view_.cxx_cyy) {
        case 2:
            ow = w + s.cx2;
            oh = h + s.cy2;
            if (ow <= 0 || oh <= 0) return false;
            s.img3_x = -s.cx2;
            s.img3_y = -s.cy2;
            s.x += s.cx2;
            s.y += s.cy2;
            break;
        case 3:
            ow = w <= metrics_.canvas_w ? w : metrics_.canvas_w;
            oh = h + s.cy2;
            if (oh <= 0) return false;
            s.img3_x = 0;
            s.img3_y = -s.cy2;
            s.y += s.cy2;
            break;
        case 4:
            ow = w + s.cx2;
            oh = h <= metrics_.root_h ? h : metrics_.root_h;
            if (ow <= 0) return false;
            s.img3_x = -s.cx2;
            s.img3_y = 0;
            s.x += s.cx2;
            break;
        default:
            s.img3_x = 0;
            s.img3_y = 0;
            break;
    }
    layers_.resizeOverlay(ow, oh);
    return true;
}

PixelRect StrokeSteps::dabSpans(const Stroke& s, double r, const PixelRect& bounds) {
    const int64_t reach = int64_t(std::floor(r)) + 500;  // the scratch's centre c
    // The scratch: side 2*floor(r) + 1000 about the newest point; dabs reach no further.
    const PixelRect scratch{s.x - reach, s.y - reach, s.x + reach, s.y + reach};
    centres_.clear();
    for (int i = 0; i <= 40; ++i) centres_.push_back({s.x - i * s.xx, s.y - i * s.yy});
    return discs_.rasterize(centres_, r, scratch.intersected(bounds), spans_);
}

const std::vector<PixelRect>& StrokeSteps::paintDabs(const Stroke& s, double r, Rgba c,
                                                     TiledLayer& layer) {
    const PixelRect box = dabSpans(s, r, layer.bounds());
    bands_.assign(size_t(box.empty() ? 0 : (box.height() + kBandRows - 1) / kBandRows), {});
    if (box.empty()) return bands_;
    const ColourSpanPaster paster(c);
    const ImageView v = layer.write(box);
    for (const Span& sp : spans_) {
        const auto [first, last] = paster.pasteChanged(v.at(sp.x0, sp.y), sp.x1 - sp.x0);
        if (first < last) {
            PixelRect& band = bands_[size_t((sp.y - box.y0) / kBandRows)];
            band = band.united({sp.x0 + first, sp.y, sp.x0 + last, sp.y + 1});
        }
    }
    return bands_;
}

void StrokeSteps::showOverlay(const std::vector<PixelRect>& bands) {
    view_.canvas_byoga(PixelRect{});
    for (const PixelRect& band : bands)
        if (!band.empty()) view_.layerChanged(LayerId::Overlay, band);
}

void StrokeSteps::commitOverlay(const Stroke& s) { commitLayer(s, layers_.img3); }

void StrokeSteps::commitLayer(const Stroke& s, const TiledLayer& overlay) {
    TiledLayer& picture = layers_.img;
    PixelRect changed;
    for (uint32_t t : overlay.inkedTiles()) {
        const PixelRect src = overlay.tileRect(t);
        const PixelRect dst = src.translated(s.img3_x, s.img3_y).intersected(picture.bounds());
        if (dst.empty()) continue;
        const ImageView pv = picture.write(dst);
        const uint8_t* first = overlay.tilePixels(t);
        const ImageView tile{const_cast<uint8_t*>(first), int(src.width()), int(src.height()),
                             overlay.stride()};
        maskPaste(pv, tile, src.x0 + s.img3_x, src.y0 + s.img3_y);
        changed = changed.united(dst);
    }
    view_.canvas_img(changed);
}

}  // namespace kb
