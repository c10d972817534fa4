#pragma once
// What a window should show with the brush outline over it: the outline's formula drawn pixel
// by pixel (raster/brush_outline.h), the reference the outline tests hold the window to.
#include <QImage>

#include "raster/brush_outline.h"

namespace kb::test {

// `base` (device pixels, 32-bit) with shape `s` drawn over it, pixel by pixel.
inline QImage withShape(QImage base, const OutlineShape& s) {
    for (int py = 0; py < base.height(); ++py) {
        auto* row = reinterpret_cast<uint32_t*>(base.scanLine(py));
        for (int px = 0; px < base.width(); ++px) {
            const OutlineTone t = outlineTone(s, px, py);
            if (t != OutlineTone::None)
                row[px] = t == OutlineTone::Dark ? kOutlineDark : kOutlineLight;
        }
    }
    return base;
}

}  // namespace kb::test
