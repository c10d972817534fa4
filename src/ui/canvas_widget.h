#pragma once
// The drawing canvas: paints the placed layers and hands mouse events to the stroke engine.
// Its size is fixed when it is made; it is never stretched by a layout.
#include <QWidget>

#include "picture/canvas_view.h"
#include "tools/stroke_engine.h"

namespace kb {

class CanvasWidget : public QWidget {
    Q_OBJECT
  public:
    CanvasWidget(CanvasView& view, StrokeEngine& engine, QColor background, QWidget* parent);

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
};

}  // namespace kb
