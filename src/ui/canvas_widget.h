#pragma once
// The drawing canvas: paints the placed layers and hands mouse, finger and pen events to the
// stroke engine, repainting what each one returns as changed.
// Its size is fixed at each relayout; it is never stretched by a layout. One widget lives as
// long as the window: a relayout moves it into the new frame, so a drag begun on it goes on.
// Over what it shows it draws the brush outline (raster/brush_outline.h) where the dab would
// land under the mouse or a hovering pen: in the window's pixels only, never the picture's.
#include <QImage>
#include <QRegion>
#include <QTabletEvent>
#include <QTimer>
#include <QTouchEvent>
#include <QWidget>
#include <vector>

#include "picture/canvas_view.h"
#include "raster/brush_outline.h"
#include "tools/stroke_engine.h"
#include "ui/device_grid.h"

namespace kb {

class CanvasWidget : public QWidget {
    Q_OBJECT
  public:
    CanvasWidget(CanvasView& view, StrokeEngine& engine, QColor background, QWidget* parent);

    // The colour around the picture; set again at each relayout, which keeps this widget.
    void setBackground(QColor background);

    // Repaints what changed on the canvas, in order: its rectangles, and a pan step's move
    // (scrollContents; a hidden canvas is composed whole when it shows). The window calls it
    // with what a command changed (CanvasView::takeDamage); pointer events here show their
    // own.
    void showChanges(const CanvasDamage& changes);
    // Canvas pixels to repaint (canvas coordinates).
    void damage(const QRect& r);
    // Moves what the canvas shows by (dx, dy) canvas pixels; the strips that come into view,
    // and whatever was waiting to be repainted, are repainted. The view origin (cx, cy) has
    // already moved.
    void scrollContents(int dx, int dy);

    // The canvas pixel shown under a pointer at `position` (widget coordinates, as Qt gives
    // them), at any device pixel ratio: floor(position + 0.5) (see ui/device_grid.h).
    QPoint canvasPointAt(const QPointF& position) const;

    // The brush outline again, where the pointer now is over the canvas (the canvas moved in
    // a relayout), for the tool and size chosen now: the window calls it after whatever may
    // change the outline without a pointer event here (a key, the panel, a relayout, the
    // space bar's pan). Repaints only the old and the new outline's pixels, and nothing when
    // the outline stays as it is.
    void refreshOutline();
    // Whether the outline shows at all (on by default; off for comparisons).
    void setOutlineShown(bool shown);

    struct Target;

  signals:
    // The eyedropper put colour (r, g, b) into the brush: the panel's sliders and swatch
    // follow.
    void colourPicked(int r, int g, int b);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    // Repaints what a pointer event changed and reports its pick.
    void showResult(const PointerResult& result);
    // Composes the device pixels of `device` (image coordinates, clipped to the paint's clip).
    void composeDevice(const Target& t, const QRect& device);
    // Composes the region at the canvas's own size and lets the painter place it (grab()).
    void paintThroughScratch(QPainter& painter, const QRegion& region);
    // The part of the canvas that widgets stacked above it cover (canvas coordinates).
    QRegion coveredBySiblings() const;
    // A drag begun here whose button is still held when a modal dialog closes takes the
    // pointer until it ends (see canvas_widget.cpp); letGoWhenDone gives it back then.
    void keepDragAfterModal();
    void letGoWhenDone();
    // Fingers on the canvas (see canvas_fingers_and_pen.cpp).
    void touch(QTouchEvent* event);
    bool fingerOrPenDrives() const;

    CanvasView& view_;
    StrokeEngine& engine_;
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
    bool keepsDrag_ = false;  // the pointer grabbed by keepDragAfterModal
    // Fingers (see canvas_fingers_and_pen.cpp): what the fingers on the canvas do until all are
    // lifted; the finger that touched first, where and when (event time, ms); the wait for it
    // to be held still.
    enum class Fingers { None, Paint, Pick, Pan, Ignored };
    Fingers fingers_ = Fingers::None;
    int finger_ = -1;
    QPointF fingerFrom_, fingerAt_;
    quint64 fingerDownAt_ = 0;  // the first finger's touch, as the window system stamped it
    QTimer holdTimer_;
    int panFingers_ = 0;  // fingers the pan's midpoint was last taken from
    void fingerHeld();
    void endFingers();
    QPointF fingerPoint(const QEventPoint& point) const;
    void panWith(const QList<QEventPoint>& points);
    CanvasDamage panned_;  // what the fingers' last pan step changed
    // What a pen touching the canvas does until it is lifted.
    enum class Pen { Up, Paints, Picks };
    Pen pen_ = Pen::Up;

    // The brush outline: the mouse or pen over the canvas, where (widget and screen
    // coordinates) and whether it is a pen's eraser end; the outline shown now.
    struct Outline {
        bool shown = false;
        int x = 0, y = 0;  // canvas coordinates of its centre
        double radius = 0;
        friend bool operator==(const Outline&, const Outline&) = default;
    };
    bool pointerOver_ = false;
    QPointF pointerAt_, pointerGlobal_;
    bool eraserEnd_ = false;
    bool outlineOn_ = true;
    Outline outline_;
    QRegion outlineRegion_;     // the canvas pixels outline_ shows on
    OutlinePixels canvasRing_;  // outline_'s pixels in canvas coordinates (at 100 %)
    // The last outline's cover made (not cut to the canvas), for that outline at that scale:
    // the next one of its size is the same cover moved.
    QRegion ringCover_;
    Outline ringOf_;
    double ringScale_ = 0;
    std::vector<PixelRect> cover_;  // scratch for the outline's canvas pixels
    std::vector<QRect> coverRects_;
    // Canvas pixels asked to be repainted for the outline alone since the last paint: they
    // show what they showed, less the outline that went, plus the one that came, and are
    // not composed again.
    QRegion outlineOnly_;
    // The outline as drawn into the window's pixels (device coordinates of where the canvas
    // composes), and the pixels it covers there, run by run (row i's from underAt_[i] on), to
    // be put back when it goes. Pixels are drawn and put back only within a paint's region.
    QRegion drawnRegion_;
    QRect drawnBox_;
    bool outlineDrawn_ = false;
    OutlinePixels drawn_;
    std::vector<uint32_t> under_;
    std::vector<size_t> underAt_;
    std::vector<QRect> paintRects_;  // scratch: the device rectangles of one paint
    // The drawn outline's pixels in this paint's rectangles: n pixels of row y from x0 on,
    // where they are in the window and in under_.
    struct OutlineSpan {
        uint32_t* window;
        int64_t y, x0, n;
        size_t kept;
    };
    std::vector<OutlineSpan> spans_;
    bool outlineMoved_ = false;  // asked to be repainted since the last paint
    bool wholeRuns_ = false;     // this paint holds every pixel of both outlines
    void collectSpans(const Target& t);
    void copyUnderOutline(bool back);
    // The pointer at `at` (global: `global`) over the canvas, or off it.
    void pointerMoved(const QPointF& at, const QPointF& global, bool eraserEnd = false);
    void pointerLeft();
    // Shows the outline for the pointer as it stands, repainting the old and the new one.
    void updateOutline();
    // The canvas pixels that show outline o (which shows); at 100 % its pixels are kept in
    // canvasRing_.
    QRegion outlineCover(const Outline& o);
    // The canvas pixels an outline of o's size about o may write, at 100 %.
    static QRect outlineBox(const Outline& o);
    // The outline drawn in the paint's rectangles (device coordinates) of t: what it covers
    // there kept first; and what it covered put back (see canvas_widget.cpp).
    void drawOutlineIn(const Target& t);
    void putBackUnderOutline(const Target& t);
    // The drawn outline's pixels is no longer what the window shows (Qt moved them): they
    // are composed again, and nothing is put back.
    void forgetDrawnOutline();
};

}  // namespace kb
