#pragma once
// Where the canvas's paint writes its pixels when it can write them directly: the window's
// backing store (or, where Qt clears what it repaints, the canvas's own copy of it) as an image
// of opaque 32-bit words, reached by a translation and the device pixel ratio. Composing into
// it writes the words a blit of a scratch image would, without the scratch or the blit.
#include <QImage>
#include <QRect>
#include <cstdint>

namespace kb {

struct WindowPixels {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    QRect bounds;      // the image's pixels
    double scale = 1;  // device pixels per widget pixel
    QPoint offset;     // the widget's place in the image, in widget pixels (image pixels / scale)
    QRect clip;        // the device pixels this paint may write (Qt's clip for the widget)
    QPoint base;       // the device pixel that bits holds first
    // Qt clears what it repaints before the paint (a backing store with alpha: Wayland's), so
    // nothing the window showed before can be moved within it.
    bool clearedFirst = false;

    uint32_t* at(int x, int y) const {
        return reinterpret_cast<uint32_t*>(bits + qsizetype(y - base.y()) * bytesPerLine) +
               (x - base.x());
    }
};

}  // namespace kb
