#include "ui/canvas_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "picture/canvas_renderer.h"

namespace kb {

CanvasWidget::CanvasWidget(CanvasView& view, StrokeEngine& engine, QColor background,
                           QWidget* parent)
    : QWidget(parent),
      view_(view),
      engine_(engine),
      background_{uint8_t(background.red()), uint8_t(background.green()),
                  uint8_t(background.blue()), 255} {
    setObjectName("canvas");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const QRect& rect : event->region()) {
        const QRect r = rect.intersected(this->rect());
        if (r.isEmpty()) continue;
        if (scratch_.width() < r.width() || scratch_.height() < r.height())
            scratch_ = QImage(std::max(r.width(), scratch_.width()),
                              std::max(r.height(), scratch_.height()), QImage::Format_RGB32);
        renderCanvas(view_, {r.left(), r.top(), r.right() + 1, r.bottom() + 1}, background_,
                     reinterpret_cast<uint32_t*>(scratch_.bits()), scratch_.bytesPerLine());
        painter.drawImage(r.topLeft(), scratch_, QRect(0, 0, r.width(), r.height()));
    }
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        engine_.byoga_oshita(p.x(), p.y());
    else if (event->button() == Qt::RightButton)
        engine_.spuit_oshita(p.x(), p.y());
}

void CanvasWidget::takeOverHeldButton() {
    if (isVisible()) grabMouse();
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->buttons() == Qt::NoButton && mouseGrabber() == this) releaseMouse();
    engine_.byoga_ido(p.x(), p.y(), event->buttons() & Qt::LeftButton);
    event->ignore();  // the main window's focus rule sees pointer motion too
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->buttons() == Qt::NoButton && mouseGrabber() == this) releaseMouse();
    if (event->button() == Qt::LeftButton)
        engine_.byoga_hanashita();
    else if (event->button() == Qt::RightButton)
        engine_.spuit_hanashita(p.x(), p.y());
}

}  // namespace kb
