#pragma once
// The canvas's paint: composes the placed layers (picture/canvas_renderer.h) into the window's
// backing store at any device pixel ratio, keeps what waits to be repainted, moves what shows
// for a pan step where Qt does not scroll, and keeps its own copy of the canvas's pixels where
// Qt clears what it repaints (Wayland). The brush outline (ui/outline_overlay.h) is lifted off
// before each paint composes and laid over what it composed after.
#include <QColor>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <vector>

#include "picture/canvas_view.h"
#include "ui/outline_overlay.h"
#include "ui/window_pixels.h"

namespace kb {

class CanvasCompositor {
  public:
    CanvasCompositor(QWidget& canvas, const CanvasView& view, OutlineOverlay& overlay);

    // The colour around the picture.
    void setBackground(QColor background);

    // Repaints what changed on the canvas, in order: its rectangles, and a pan step's move
    // (scrollContents; a hidden canvas is composed whole when it shows).
    void showChanges(const CanvasDamage& changes);
    // Canvas pixels to repaint (canvas coordinates).
    void damage(const QRect& r);
    // Moves what the canvas shows by (dx, dy) canvas pixels; the strips that come into view,
    // and whatever was waiting to be repainted, are repainted. The view origin (cx, cy) has
    // already moved.
    void scrollContents(int dx, int dy);
    // The widget was resized or moved: the window's pixels no longer show it as painted.
    void placeChanged() { shown_ = false; }

    // The widget's paint event.
    void paint(QPaintEvent* event);

  private:
    // Composes the device pixels of `device` (image coordinates, clipped to the paint's clip).
    void composeDevice(const WindowPixels& t, const QRect& device);
    // Composes the region at the canvas's own size and lets the painter place it (grab()).
    void paintThroughScratch(QPainter& painter, const QRegion& region);
    // The part of the canvas that widgets stacked above it cover (canvas coordinates).
    QRegion coveredBySiblings() const;

    QWidget& canvas_;
    const CanvasView& view_;
    OutlineOverlay& overlay_;
    Rgba background_;
    QImage scratch_;            // canvas pixels composed before they are scaled or placed
    std::vector<int> columns_;  // scratch column of each device column being composed
    QRegion pending_;           // damaged and not yet repainted
    // Where Qt clears what it repaints (Wayland): the canvas's device pixels as last shown,
    // and the device pixel of the window its first pixel is.
    QImage held_;
    QPoint heldAt_;
    // Pan steps the canvas moves itself (where Qt does not scroll) until the next paint: by
    // shift_ device pixels (Move), or, when a step did not move whole device pixels, by
    // composing everything (Redraw); and what was waiting to be repainted at each step.
    enum class Scroll { None, Move, Redraw };
    Scroll scroll_ = Scroll::None;
    QPoint shift_;
    QRegion stale_;
    // What the window's pixels show: shown_ once a paint covered the whole canvas with nothing
    // since that would have changed them (a resize or move of the widget); the device pixel
    // ratio and the widget's place they were painted at.
    double shownScale_ = 0;
    QPoint shownOffset_;
    bool shown_ = false;
    std::vector<QRect> paintRects_;  // scratch: the device rectangles of one paint
    // The canvas pixels that showed when Qt scrolled them (QWidget::scroll) and that no paint
    // has written since: where Qt moves the window system's copy alone, the paint's bytes
    // there are stale.
    QRegion unsure_;
    static constexpr int kUnsureRects = 32;
    bool recomposes_ = false;  // what is left of unsure_ was asked to be composed
};

}  // namespace kb
