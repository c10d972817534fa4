#include "ui/canvas_widget.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTabletEvent>
#include <QTouchEvent>

namespace kb {

CanvasWidget::CanvasWidget(CanvasView& view, StrokeEngine& engine, QColor background,
                           QWidget* parent)
    : QWidget(parent),
      outline_(*this, engine),
      compositor_(*this, view, outline_),
      router_(*this, view, engine, compositor_, outline_,
              [this](Rgba c) { emit colourPicked(c.r, c.g, c.b); }) {
    setObjectName("canvas");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);  // fingers come as themselves, not as a mouse
    setTabletTracking(true);                 // a hovering pen is followed by the outline
    setCursor(Qt::CrossCursor);  // the exact spot, whatever the size of the outline around it
    view.panMovesPixels = true;  // a pan step moves what shows (scrollContents)
    setBackground(background);
}

void CanvasWidget::paintEvent(QPaintEvent* event) { compositor_.paint(event); }

void CanvasWidget::resizeEvent(QResizeEvent* event) {
    compositor_.placeChanged();
    QWidget::resizeEvent(event);
}

void CanvasWidget::moveEvent(QMoveEvent* event) {
    compositor_.placeChanged();
    QWidget::moveEvent(event);
    outline_.refresh();  // the pointer is over another canvas point now
}

bool CanvasWidget::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            router_.touch(static_cast<QTouchEvent*>(event));
            return true;
        case QEvent::WindowBlocked:
            router_.blocked();  // a modal dialog has the pointer now
            break;
        case QEvent::WindowUnblocked:
            // The window's blocking and unblocking by a modal window reach its children too.
            router_.unblocked();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) { router_.mousePress(event); }
void CanvasWidget::mouseMoveEvent(QMouseEvent* event) { router_.mouseMove(event); }
void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) { router_.mouseRelease(event); }
void CanvasWidget::tabletEvent(QTabletEvent* event) { router_.tablet(event); }

void CanvasWidget::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    router_.enter(event);
}

void CanvasWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    router_.leave();
}

}  // namespace kb
