#pragma once
// The brush outline over the canvas (raster/brush_outline.h): where the dab would land under
// the mouse or a hovering pen, drawn in the window's pixels only, never the picture's.
// It asks Qt to repaint the pixels it moves on; at each paint the compositor
// (ui/canvas_compositor.h) lifts it off what the window shows before composing and lays it over
// what it composed after. The pixels it covers are kept, so that when it moves they are put back
// instead of composed again: per motion the cost is the outline's pixels.
#include <QPointF>
#include <QRegion>
#include <QWidget>
#include <vector>

#include "raster/brush_outline.h"
#include "tools/stroke_engine.h"
#include "ui/window_pixels.h"

namespace kb {

class OutlineOverlay {
  public:
    // canvas: the widget it shows on.
    OutlineOverlay(QWidget& canvas, const StrokeEngine& engine);

    // Whether the outline shows at all (on by default; off for comparisons).
    void setShown(bool shown);
    // Whether what touches the canvas now keeps the outline off (a finger, a pen picking):
    // told by the pointer router as it changes; the outline follows at the next update.
    void holdOff(bool off) { heldOff_ = off; }
    // The mouse or a pen at `at` (widget coordinates; global: `global`) over the canvas, its
    // eraser end or not; or off the canvas.
    void pointerAt(const QPointF& at, const QPointF& global, bool eraserEnd = false);
    void pointerLeft();
    // Again where the pointer now is over the canvas (the canvas moved), for the tool and size
    // chosen now.
    void refresh();
    // Shows the outline for the pointer as it stands: asks for the old and the new outline's
    // pixels, and for nothing when it stays as it is.
    void update();

    // ---- the paint (called by the compositor) ----
    // The canvas pixels asked to be repainted for the outline alone since the last paint: they
    // show what they showed, less the outline that went, plus the one that came.
    QRegion takeAsked() { return std::exchange(asked_, QRegion()); }
    // What the outline drew and was asked to draw is no longer what the window shows (Qt or a
    // pan step moved it): the canvas pixels to compose again. Nothing is put back.
    QRegion forget();
    // Before the paint composes: the outline drawn before goes, where the window still shows
    // what was painted, if keepsPixels (otherwise what it covered is composed). `rects`: the
    // paint's device rectangles in order of their tops; `shows`: the device pixels of the
    // canvas that show, when that is one rectangle (else empty), within the paint's clip.
    void lift(const WindowPixels& t, const std::vector<QRect>& rects, const QRect& shows,
              bool keepsPixels);
    // Whether lift and lay will cut the outline's runs to `shows` alone (and need no rects).
    bool cutsTo(const QRect& shows) const { return moved_ && !shows.isEmpty(); }
    // After the paint composed: the outline over it, in the same paint's pixels, what it
    // covers kept first.
    void lay(const WindowPixels& t);
    // The outline at 100 % into canvas rectangle r of a scratch image (a paint Qt does not let
    // the canvas write directly: grab()); `words` holds r's top-left pixel.
    void drawInto(const QRect& r, uint32_t* words, qsizetype strideBytes) const;

  private:
    struct Outline {
        bool shown = false;
        int x = 0, y = 0;  // canvas coordinates of its centre
        double radius = 0;
        OutlineForm form = OutlineForm::Ring;
        friend bool operator==(const Outline&, const Outline&) = default;
    };
    // The canvas pixels that show outline o (which shows); at 100 % its pixels are kept in
    // canvasRing_.
    QRegion cover(const Outline& o);
    // The cover's bands joined into fewer rectangles (see outline_overlay.cpp).
    static void coarsen(std::vector<PixelRect>& cover);
    // The drawn outline's pixels in this paint (spans_), and the window's pixels of spans_
    // into under_ (back: the other way).
    void collectSpans(const WindowPixels& t);
    template <class Fn>
    void forRunsInClip(const WindowPixels& t, Fn fn);
    void copyUnder(bool back);

    QWidget& canvas_;
    const StrokeEngine& engine_;
    bool heldOff_ = false;
    // The mouse or pen over the canvas, where (widget and screen coordinates) and whether it is
    // a pen's eraser end; the outline shown now.
    bool pointerOver_ = false;
    QPointF pointerAt_, pointerGlobal_;
    bool eraserEnd_ = false;
    bool on_ = true;
    Outline outline_;
    QRegion region_;  // the canvas pixels outline_ shows on
    // At 100 %, the pixels of an outline of outline_'s size in canvas coordinates: those of
    // the outline the cover was made for (ringOf_ when it was made, not moved since).
    OutlinePixels canvasRing_;
    // The last outline's cover made (not cut to the canvas), for that outline at that scale:
    // the next one of its size is the same cover moved.
    QRegion ringCover_;
    Outline ringOf_;
    double ringScale_ = 0;
    std::vector<PixelRect> cover_;  // scratch for the outline's canvas pixels
    std::vector<QRect> coverRects_;
    QRegion asked_;       // see takeAsked
    bool moved_ = false;  // asked to be repainted since the last paint
    // The outline as drawn into the window's pixels (device coordinates of where the canvas
    // composes), and the pixels it covers there, run by run (row i's from underAt_[i] on), to
    // be put back when it goes. Pixels are drawn and put back only within a paint's pixels.
    QRegion drawnRegion_;
    bool drawn_ = false;
    // The drawn outline's pixels are those of pixels_ moved by (dx_, dy_) device pixels: an
    // outline that moves keeps its pixels, and the layout of what it covers, where they are.
    OutlinePixels pixels_;
    int64_t dx_ = 0, dy_ = 0;
    std::vector<uint32_t> under_;
    std::vector<size_t> underAt_;
    // This paint's pixels: its device rectangles, or, when clip_ is not empty, all of clip_
    // (the outline moved, and Qt repaints every pixel of both outlines that shows).
    const std::vector<QRect>* rects_ = nullptr;
    std::vector<QRect> rectsMoved_;  // scratch: rects_ in pixels_'s own place
    QRect clip_;
    // The drawn outline's pixels in this paint: n pixels of row y from x0 on, where they are
    // in the window and in under_.
    struct Span {
        uint32_t* window;
        int64_t y, x0, n;
        size_t kept;
    };
    std::vector<Span> spans_;
};

}  // namespace kb
