#include "ui/canvas_widget.h"

#include <QMouseEvent>
#include <QPaintEngine>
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

namespace {
// Where the painter's pixels land when they can be written directly: the window's backing
// store as an image of opaque 32-bit words, reached by a plain translation. Composing into it
// writes the same words a blit of a scratch image would, without the scratch or the blit.
struct DirectTarget {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    QRect bounds;   // the image's pixels
    QPoint offset;  // widget pixel (0, 0) in the image
};

DirectTarget directTarget(QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return {};
    auto* image = static_cast<QImage*>(device);
    const QImage::Format f = image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32_Premultiplied &&
        f != QImage::Format_ARGB32)
        return {};
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate || image->devicePixelRatio() != 1.0) return {};
    if (t.dx() != qRound(t.dx()) || t.dy() != qRound(t.dy())) return {};
    // The paint engine has already detached the image for its own writes: these are the
    // bytes it paints, so no copy may be made here.
    return {const_cast<uchar*>(image->constBits()), image->bytesPerLine(), image->rect(),
            QPoint(qRound(t.dx()), qRound(t.dy()))};
}
}  // namespace

void CanvasWidget::setBackground(QColor background) {
    background_ = {uint8_t(background.red()), uint8_t(background.green()),
                   uint8_t(background.blue()), 255};
}

void CanvasWidget::damage(const QRect& r) {
    pending_ += r;
    update(r);
}

void CanvasWidget::scrollContents(int dx, int dy) {
    // What waits to be repainted has not been drawn where it was: it is repainted where it
    // goes, and where it was in case nothing else covers that.
    // (Damage outside the visible part is repainted by Qt's own exposure when it shows.)
    pending_ &= visibleRegion();
    const QRegion stale = pending_ + pending_.translated(dx, dy);
    scroll(dx, dy);
    if (!stale.isEmpty()) {
        pending_ += stale;
        update(stale);
    }
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    pending_ -= event->region();
    QPainter painter(this);
    const DirectTarget direct = directTarget(painter);
    for (const QRect& rect : event->region()) {
        const QRect r = rect.intersected(this->rect());
        if (r.isEmpty()) continue;
        const PixelRect canvasRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        const QRect at = r.translated(direct.offset);
        if (direct.bits && direct.bounds.contains(at)) {
            renderCanvas(view_, canvasRect, background_,
                         reinterpret_cast<uint32_t*>(direct.bits + at.top() * direct.bytesPerLine +
                                                     at.left() * 4),
                         direct.bytesPerLine);
            continue;
        }
        if (scratch_.width() < r.width() || scratch_.height() < r.height())
            scratch_ = QImage(std::max(r.width(), scratch_.width()),
                              std::max(r.height(), scratch_.height()), QImage::Format_RGB32);
        renderCanvas(view_, canvasRect, background_, reinterpret_cast<uint32_t*>(scratch_.bits()),
                     scratch_.bytesPerLine());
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

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    engine_.byoga_ido(p.x(), p.y(), event->buttons() & Qt::LeftButton,
                      event->buttons() & Qt::RightButton);
    event->ignore();  // the main window's focus rule sees pointer motion too
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        engine_.byoga_hanashita();
    else if (event->button() == Qt::RightButton)
        engine_.spuit_hanashita(p.x(), p.y());
}

}  // namespace kb
