#pragma once
// The drawing canvas: paints the placed layers and hands mouse events to the stroke engine.
// Its size is fixed when it is made; it is never stretched by a layout.
#include <QRegion>
#include <QWidget>

#include "picture/canvas_view.h"
#include "tools/stroke_engine.h"

namespace kb {

class CanvasWidget : public QWidget {
    Q_OBJECT
  public:
    CanvasWidget(CanvasView& view, StrokeEngine& engine, QColor background, QWidget* parent);

    // Called on a canvas made while a button pressed on the canvas before it is still held (a
    // relayout in the middle of a stroke or an eyedropper drag): the rest of the drag and its
    // release come to this canvas, as they would have to the one that took the press. The
    // window system gives them to nobody otherwise: the widget that took the press is gone.
    void takeOverHeldButton();

    // Canvas pixels to repaint (canvas coordinates).
    void damage(const QRect& r);
    // Moves what the canvas shows by (dx, dy) pixels; the strips that come into view, and
    // whatever was waiting to be repainted, are repainted.
    void scrollContents(int dx, int dy);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    CanvasView& view_;
    StrokeEngine& engine_;
    Rgba background_;
    QImage scratch_;
    QRegion pending_;  // damaged and not yet repainted
};

}  // namespace kb
