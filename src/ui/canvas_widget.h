#pragma once
// The drawing canvas: one widget that lives as long as the window (a relayout moves it into
// the new frame, so a drag begun on it goes on). Its size is fixed at each relayout; it is
// never stretched by a layout. It holds three parts and hands each its events:
// - the compositor (ui/canvas_compositor.h), which paints the placed layers;
// - the brush outline (ui/outline_overlay.h), drawn over what the compositor paints in the
//   window's pixels only, never the picture's;
// - the pointer router (ui/pointer_router.h), which turns the mouse, fingers and a pen into
//   paint, pick and pan on the stroke engine and the view.
#include <QWidget>

#include "picture/canvas_view.h"
#include "tools/stroke_engine.h"
#include "ui/canvas_compositor.h"
#include "ui/outline_overlay.h"
#include "ui/pointer_router.h"

namespace kb {

class CanvasWidget : public QWidget {
    Q_OBJECT
  public:
    CanvasWidget(CanvasView& view, StrokeEngine& engine, QColor background, QWidget* parent);

    // The colour around the picture; set again at each relayout, which keeps this widget.
    void setBackground(QColor background) { compositor_.setBackground(background); }

    // Repaints what changed on the canvas (see CanvasCompositor). The window calls it with
    // what a command changed (CanvasView::takeDamage); pointer events here show their own.
    void showChanges(const CanvasDamage& changes) { compositor_.showChanges(changes); }
    void damage(const QRect& r) { compositor_.damage(r); }
    void scrollContents(int dx, int dy) { compositor_.scrollContents(dx, dy); }

    // The canvas pixel shown under a pointer at `position` (widget coordinates, as Qt gives
    // them), at any device pixel ratio: floor(position + 0.5) (see ui/device_grid.h).
    QPoint canvasPointAt(const QPointF& position) const {
        return PointerRouter::canvasPointAt(position);
    }

    // The brush outline again, where the pointer now is over the canvas (the canvas moved in
    // a relayout), for the tool and size chosen now: the window calls it after whatever may
    // change the outline without a pointer event here (a key, the panel, a relayout, the
    // space bar's pan). Repaints only the old and the new outline's pixels, and nothing when
    // the outline stays as it is.
    void refreshOutline() { outline_.refresh(); }
    // Whether the outline shows at all (on by default; off for comparisons).
    void setOutlineShown(bool shown) { outline_.setShown(shown); }

    // Every pointer's actions, the space bar's pan among them (see PointerRouter).
    PointerRouter& router() { return router_; }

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
    OutlineOverlay outline_;
    CanvasCompositor compositor_;
    PointerRouter router_;
};

}  // namespace kb
