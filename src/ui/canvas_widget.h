#pragma once
// The drawing canvas: paints the placed layers and hands mouse events to the stroke engine.
// Its size is fixed at each relayout; it is never stretched by a layout. One widget lives as
// long as the window: a relayout moves it into the new frame, so a drag begun on it goes on.
#include <QRegion>
#include <QWidget>

#include "picture/canvas_view.h"
#include "tools/stroke_engine.h"

namespace kb {

class CanvasWidget : public QWidget {
    Q_OBJECT
  public:
    CanvasWidget(CanvasView& view, StrokeEngine& engine, QColor background, QWidget* parent);

    // The colour around the picture; set again at each relayout, which keeps this widget.
    void setBackground(QColor background);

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
