#include "ui/canvas_widget.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QtGlobal>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QSpan>
#endif
#include <algorithm>
#include <cmath>
#include <cstring>

#include "picture/canvas_renderer.h"
#include "raster/brush_outline.h"

namespace kb {

CanvasWidget::CanvasWidget(CanvasView& view, StrokeEngine& engine, QColor background,
                           QWidget* parent)
    : QWidget(parent), view_(view), engine_(engine) {
    setObjectName("canvas");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);  // fingers come as themselves, not as a mouse
    setTabletTracking(true);                 // a hovering pen is followed by the outline
    setCursor(Qt::CrossCursor);   // the exact spot, whatever the size of the outline around it
    view_.panMovesPixels = true;  // a pan step moves what shows (scrollContents)
    setBackground(background);
    holdTimer_.setSingleShot(true);
    connect(&holdTimer_, &QTimer::timeout, this, &CanvasWidget::fingerHeld);
}

// Where the painter's pixels land when they can be written directly: the window's backing
// store as an image of opaque 32-bit words, reached by a translation and the device pixel
// ratio. Composing into it writes the words a blit of a scratch image would, without the
// scratch or the blit.
struct CanvasWidget::Target {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    QRect bounds;      // the image's pixels
    double scale = 1;  // device pixels per widget pixel
    QPoint offset;     // the widget's place in the image, in widget pixels (image pixels / scale)
    QRect clip;        // the device pixels this paint may write (Qt's clip for the widget)
    QPoint base;       // the device pixel that bits holds first
    // Qt clears what it repaints before the paint (a backing store with alpha: Wayland's), so
    // nothing the window showed before can be moved within it.
    bool clearedFirst = false;

    uint32_t* at(int x, int y) const {
        return reinterpret_cast<uint32_t*>(bits + qsizetype(y - base.y()) * bytesPerLine) +
               (x - base.x());
    }
};

namespace {
using DirectTarget = CanvasWidget::Target;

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
    if (t.type() > QTransform::TxScale || t.m11() != t.m22() || t.m11() < 1.0) return {};
    const double s = t.m11();
    const QPoint offset(int(std::lround(t.dx() / s)), int(std::lround(t.dy() / s)));
    if (std::abs(offset.x() * s - t.dx()) > 1e-6 || std::abs(offset.y() * s - t.dy()) > 1e-6)
        return {};
    const QRect clip = engine->systemClip().boundingRect().intersected(image->rect());
    // The paint engine has already detached the image for its own writes: these are the
    // bytes it paints, so no copy may be made here.
    return {const_cast<uchar*>(image->constBits()),
            image->bytesPerLine(),
            image->rect(),
            s,
            offset,
            clip,
            QPoint(0, 0),
            image->hasAlphaChannel()};
}

// Whether Qt itself moves what a window shows (QWidget::scroll) rather than repainting it:
// on X11 at a whole-number scale. Elsewhere (Wayland's backing store, 125 % and 150 %) the
// canvas moves its pixels itself.
bool qtScrolls(double scale) {
    return QGuiApplication::platformName() == QLatin1String("xcb") && scale == std::round(scale);
}

// The cross that marks the spot of a brush too small for its ring: its arm in device pixels,
// 4 at 100 %.
int crossArm(double scale) { return int(std::lround(4 * scale)); }

// Moves the device pixels of `area` by `by` within the image, as a scroll of the window would.
void moveDevicePixels(const DirectTarget& t, const QRect& area, QPoint by) {
    const QRect from = area.intersected(area.translated(-by));
    if (from.isEmpty()) return;
    const size_t rowBytes = size_t(from.width()) * 4;
    auto moveRow = [&](int y) {
        std::memmove(t.at(from.left() + by.x(), y + by.y()), t.at(from.left(), y), rowBytes);
    };
    if (by.y() > 0)
        for (int y = from.bottom(); y >= from.top(); --y) moveRow(y);
    else
        for (int y = from.top(); y <= from.bottom(); ++y) moveRow(y);
}
}  // namespace

void CanvasWidget::setBackground(QColor background) {
    background_ = {uint8_t(background.red()), uint8_t(background.green()),
                   uint8_t(background.blue()), 255};
}

QPoint CanvasWidget::canvasPointAt(const QPointF& position) const {
    return {int(canvasPixelAt(position.x())), int(canvasPixelAt(position.y()))};
}

void CanvasWidget::showChanges(const CanvasDamage& changes) {
    for (const CanvasDamage::Step& step : changes.steps()) {
        if (!step.isMove()) {
            const PixelRect& r = step.rect;
            damage(QRect(int(r.x0), int(r.y0), int(r.width()), int(r.height())));
        } else if (isVisible()) {
            scrollContents(step.dx, step.dy);
        } else {
            damage(rect());  // composed whole when it shows
        }
    }
}

void CanvasWidget::showResult(const PointerResult& result) {
    showChanges(result.damage);
    if (result.picked) emit colourPicked(result.picked->r, result.picked->g, result.picked->b);
}

void CanvasWidget::damage(const QRect& r) {
    // Above 100 % a canvas pixel's block begins up to a device pixel before the place Qt
    // gives the same widget pixel (see ui/device_grid.h): one more canvas pixel each side is
    // repainted, so that Qt shows every device pixel that changed.
    const QRect shown = devicePixelRatioF() == 1.0 ? r : r.adjusted(-1, -1, 1, 1);
    pending_ += shown;
    update(shown);
}

void CanvasWidget::scrollContents(int dx, int dy) {
    // The outline does not move with the picture: it goes (a pan shows none), and where it
    // was drawn is composed again, where it was and where Qt or the next paint moves it.
    updateOutline();
    forgetDrawnOutline();
    pending_ += std::exchange(outlineOnly_, QRegion());  // its pixels move: compose them
    const double s = devicePixelRatioF();
    if (qtScrolls(s)) {
        // What waits to be repainted has not been drawn where it was: it is repainted where
        // it goes, and where it was in case nothing else covers that.
        // (Damage outside the visible part is repainted by Qt's own exposure when it shows.)
        pending_ &= visibleRegion();
        QRegion stale = pending_ + pending_.translated(dx, dy);
        scroll(dx, dy);
        // Above 100 % the first canvas pixel past the strip Qt repaints has a device pixel
        // inside that strip (see ui/device_grid.h): it is repainted too.
        if (s != 1.0)
            for (const QRect& r : QRegion(rect()) - QRegion(rect().translated(dx, dy)))
                stale += r.adjusted(-1, -1, 1, 1);
        if (!stale.isEmpty()) {
            pending_ += stale;
            update(stale);
        }
        return;
    }
    // Elsewhere the canvas moves its own pixels at the next paint, when the step moves every
    // block by whole device pixels, and composes what comes into view; otherwise it composes
    // everything. What waits to be repainted is repainted where it goes and where it was.
    const GridAxis gx{s, 0}, gy{s, 0};
    int64_t bx = 0, by = 0;
    if (scroll_ != Scroll::Redraw && gx.wholeShift(dx, bx) && gy.wholeShift(dy, by)) {
        shift_ += QPoint(int(bx), int(by));
        scroll_ = Scroll::Move;
    } else {
        scroll_ = Scroll::Redraw;
    }
    stale_ += pending_ + pending_.translated(dx, dy);
    update();
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
    shown_ = false;
    QWidget::resizeEvent(event);
}

void CanvasWidget::moveEvent(QMoveEvent* event) {
    shown_ = false;
    QWidget::moveEvent(event);
    refreshOutline();  // the pointer is over another canvas point now
}

QRegion CanvasWidget::coveredBySiblings() const {
    // Widgets stacked above the canvas (the message note) that its area meets, in canvas
    // coordinates: their pixels in the window must not be moved with the canvas's.
    QRegion covered;
    const QWidget* w = this;
    while (const QWidget* parent = w->parentWidget()) {
        const QObjectList& siblings = parent->children();
        bool above = false;
        for (const QObject* o : siblings) {
            if (o == w) {
                above = true;
                continue;
            }
            const auto* sibling = qobject_cast<const QWidget*>(o);
            if (!above || !sibling || !sibling->isVisible() || sibling->isWindow()) continue;
            const QRect r(mapFrom(parent, sibling->geometry().topLeft()), sibling->size());
            covered += r.intersected(rect());
        }
        if (w->isWindow()) break;
        w = parent;
    }
    return covered;
}

void CanvasWidget::composeDevice(const Target& t, const QRect& device) {
    const QRect d = device.intersected(t.clip).intersected(t.bounds);
    if (d.isEmpty()) return;
    const GridAxis gx{t.scale, t.offset.x()}, gy{t.scale, t.offset.y()};
    if (t.scale == 1.0) {
        const PixelRect canvas{d.left() - t.offset.x(), d.top() - t.offset.y(),
                               d.right() + 1 - t.offset.x(), d.bottom() + 1 - t.offset.y()};
        renderCanvas(view_, canvas, background_, t.at(d.left(), d.top()), t.bytesPerLine);
        return;
    }
    // Every device pixel shows the canvas pixel the grid gives it. The device pixels at the
    // canvas's right and bottom edges may show the pixel just outside it, composed as any
    // other, so that what a pan moves is always what it would compose there.
    auto canvasX = [&](int64_t x) { return std::clamp<int64_t>(gx.canvasOf(x), -1, width()); };
    auto canvasY = [&](int64_t y) { return std::clamp<int64_t>(gy.canvasOf(y), -1, height()); };
    const int64_t cx0 = canvasX(d.left()), cx1 = canvasX(d.right()) + 1;
    const int64_t cy0 = canvasY(d.top()), cy1 = canvasY(d.bottom()) + 1;
    const int cw = int(cx1 - cx0), ch = int(cy1 - cy0);
    if (scratch_.width() < cw || scratch_.height() < ch)
        scratch_ = QImage(std::max(cw, scratch_.width()), std::max(ch, scratch_.height()),
                          QImage::Format_RGB32);
    renderCanvas(view_, {cx0, cy0, cx1, cy1}, background_,
                 reinterpret_cast<uint32_t*>(scratch_.bits()), scratch_.bytesPerLine());
    columns_.resize(size_t(d.width()));
    for (int x = 0; x < d.width(); ++x) columns_[size_t(x)] = int(canvasX(d.left() + x) - cx0);
    int64_t lastRow = -1;
    const size_t rowBytes = size_t(d.width()) * 4;
    for (int y = d.top(); y <= d.bottom(); ++y) {
        uint32_t* out = t.at(d.left(), y);
        const int64_t row = canvasY(y) - cy0;
        if (row == lastRow) {
            std::memcpy(out, t.at(d.left(), y - 1), rowBytes);
            continue;
        }
        const auto* in = reinterpret_cast<const uint32_t*>(scratch_.constScanLine(int(row)));
        for (int x = 0; x < d.width(); ++x) out[x] = in[columns_[size_t(x)]];
        lastRow = row;
    }
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    // What changed since the last paint, in canvas coordinates.
    const QRegion damaged = pending_ + std::exchange(stale_, QRegion());
    pending_ -= event->region();
    // Asked for the outline alone, and not changed otherwise.
    const QRegion outlineOnly = std::exchange(outlineOnly_, QRegion()) - damaged;
    const Scroll scroll = std::exchange(scroll_, Scroll::None);
    const QPoint shift = std::exchange(shift_, QPoint());
    QPainter painter(this);
    const DirectTarget window = directTarget(painter);
    if (!window.bits) {
        paintThroughScratch(painter, event->region());
        return;
    }
    const GridAxis gx{window.scale, window.offset.x()}, gy{window.scale, window.offset.y()};
    // The device pixels that show canvas rectangle r, and above 100 % one more each side:
    // those Qt counts as the widget pixels of r (its blocks begin a device pixel later) are
    // composed too, whatever canvas pixel the grid gives them.
    const int pad = window.scale == 1.0 ? 0 : 1;
    auto deviceOf = [&](const QRect& r) {
        return QRect(QPoint(int(gx.firstDeviceOf(r.left())), int(gy.firstDeviceOf(r.top()))),
                     QPoint(int(gx.firstDeviceOf(r.right() + 1)) - 1,
                            int(gy.firstDeviceOf(r.bottom() + 1)) - 1))
            .adjusted(-pad, -pad, pad, pad);
    };
    // Where the canvas composes: straight into the window, or, where Qt clears what it
    // repaints, into a copy of the canvas's device pixels that the paint then copies over.
    DirectTarget target = window;
    const QRect whole = window.clip;
    if (window.clearedFirst) {
        const QRect all = deviceOf(rect()).intersected(window.bounds);
        if (held_.size() != all.size()) {
            held_ = QImage(all.size(), QImage::Format_RGB32);
            shown_ = false;
        }
        if (heldAt_ != all.topLeft()) shown_ = false;
        heldAt_ = all.topLeft();
        target.bits = held_.bits();
        target.bytesPerLine = held_.bytesPerLine();
        target.base = all.topLeft();
        target.clip = all;
    }
    // The paint covers all of the canvas that shows (QRegion::contains only tells overlap).
    const QRegion visible = visibleRegion();
    const bool everything = event->region().boundingRect().contains(visible.boundingRect()) &&
                            (visible - event->region()).isEmpty();
    const bool sameDevice = shown_ && shownScale_ == window.scale && shownOffset_ == window.offset;
    const QRect area = target.clip;
    // The device rectangles this paint may write.
    paintRects_.clear();
    for (const QRect& r : event->region()) {
        const QRect d = deviceOf(r).intersected(area).intersected(target.bounds);
        if (!d.isEmpty()) paintRects_.push_back(d);
    }
    // The outline drawn before goes first, where the window still shows what was painted.
    // What was asked for the outline alone is then not composed: putting back what the old
    // outline covered and drawing the new one is all it needs.
    // (Above 100 % the outline is composed with what it covers each time: a pan scrolled by
    // Qt at 200 % left pixels the kept ones did not match.)
    const bool keepsPixels = sameDevice && !everything && window.scale == 1.0;
    // When the outline moved, Qt repaints all of the old and the new one wherever the canvas
    // shows: where that is one rectangle holding both, every pixel of their runs is in this
    // paint, and the runs need not be cut to its rectangles.
    const QRect shows = visible.rectCount() == 1 ? visible.boundingRect() : QRect();
    wholeRuns_ = window.scale == 1.0 && std::exchange(outlineMoved_, false) &&
                 (!outline_.shown || shows.contains(outlineBox(outline_))) &&
                 (!outlineDrawn_ || shows.contains(drawnBox_));
    if (outlineDrawn_ && keepsPixels) putBackUnderOutline(target);
    outlineDrawn_ = false;
    if (scroll == Scroll::Move && everything && sameDevice && std::abs(shift.x()) < area.width() &&
        std::abs(shift.y()) < area.height()) {
        // A pan step: what the canvas shows moves; only what comes into view, what changed,
        // and what lay under the widgets stacked above the canvas is composed.
        moveDevicePixels(target, area, shift);
        QRegion exposed = QRegion(area) - QRegion(area.translated(shift));
        const QRegion covered = coveredBySiblings();
        for (const QRect& r : damaged + covered) exposed += deviceOf(r);
        for (const QRect& r : covered) exposed += deviceOf(r).translated(shift);
        for (const QRect& r : exposed) composeDevice(target, r);
    } else if (outlineOnly.isEmpty() || !keepsPixels) {
        for (const QRect& d : paintRects_) composeDevice(target, d);
    } else {
        // What changed, as it was asked for (not cut up by the outline's many rectangles), and
        // whatever else Qt repaints.
        for (const QRect& r : damaged) composeDevice(target, deviceOf(r.intersected(rect())));
        for (const QRect& r : event->region() - outlineOnly - damaged)
            composeDevice(target, deviceOf(r));
    }
    drawOutlineIn(target);
    if (window.clearedFirst) {
        // The window's pixels from the copy: those of the paint's region.
        for (const QRect& r : event->region()) {
            const QRect d = deviceOf(r).intersected(whole).intersected(area);
            const size_t rowBytes = size_t(d.width()) * 4;
            for (int y = d.top(); y <= d.bottom() && !d.isEmpty(); ++y)
                std::memcpy(window.at(d.left(), y), target.at(d.left(), y), rowBytes);
        }
    }
    shownScale_ = window.scale;
    shownOffset_ = window.offset;
    shown_ = (shown_ && sameDevice) || everything;
}

void CanvasWidget::paintThroughScratch(QPainter& painter, const QRegion& region) {
    for (const QRect& rect : region) {
        const QRect r = rect.intersected(this->rect());
        if (r.isEmpty()) continue;
        if (scratch_.width() < r.width() || scratch_.height() < r.height())
            scratch_ = QImage(std::max(r.width(), scratch_.width()),
                              std::max(r.height(), scratch_.height()), QImage::Format_RGB32);
        renderCanvas(view_, {r.left(), r.top(), r.right() + 1, r.bottom() + 1}, background_,
                     reinterpret_cast<uint32_t*>(scratch_.bits()), scratch_.bytesPerLine());
        if (outline_.shown)
            drawOutline({double(outline_.x), double(outline_.y), outline_.radius, crossArm(1)},
                        {r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                        reinterpret_cast<uint32_t*>(scratch_.bits()), scratch_.bytesPerLine());
        painter.drawImage(r.topLeft(), scratch_, QRect(0, 0, r.width(), r.height()));
    }
}

bool CanvasWidget::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            touch(static_cast<QTouchEvent*>(event));
            return true;
        case QEvent::WindowBlocked:
            pointerLeft();  // a modal dialog has the pointer now
            break;
        case QEvent::WindowUnblocked:
            // The window's blocking and unblocking by a modal window reach its children too.
            keepDragAfterModal();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

// While a modal window (the open and save dialogs) blocks the main window, Qt forgets which
// widget took the press; afterwards it would drop every motion with a button held and every
// release until a new press. A stroke or an eyedropper drag begun here whose button is still
// held when the dialog closes takes the pointer, so that it goes on as it would have, and
// gives it back as it ends: at its release, or at the first motion without its button.
void CanvasWidget::keepDragAfterModal() {
    const Qt::MouseButtons held = QGuiApplication::mouseButtons();
    const bool dragging = (engine_.stroke.press == 1 && (held & Qt::LeftButton)) ||
                          (engine_.stroke.press_r == 1 && (held & Qt::RightButton));
    if (!dragging || keepsDrag_) return;
    grabMouse();
    keepsDrag_ = true;
}

void CanvasWidget::letGoWhenDone() {
    if (!keepsDrag_ || engine_.stroke.press == 1 || engine_.stroke.press_r == 1) return;
    releaseMouse();
    keepsDrag_ = false;
}

// The mouse is not followed while a finger or a pen drives a stroke: its motion without a
// button would end that stroke as a lost release.
bool CanvasWidget::fingerOrPenDrives() const {
    const bool fingers =
        fingers_ == Fingers::Paint || fingers_ == Fingers::Pick || fingers_ == Fingers::Pan;
    return fingers || pen_ != Pen::Up;
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    if (fingerOrPenDrives()) return;
    const QPoint p = canvasPointAt(event->position());
    if (event->button() == Qt::LeftButton)
        showResult(engine_.byoga_oshita(p.x(), p.y()));
    else if (event->button() == Qt::RightButton)
        showResult(engine_.spuit_oshita(p.x(), p.y()));
    pointerMoved(event->position(), event->globalPosition());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    if (fingerOrPenDrives()) return;
    const QPoint p = canvasPointAt(event->position());
    showResult(engine_.byoga_ido(p.x(), p.y(), event->buttons() & Qt::LeftButton,
                                 event->buttons() & Qt::RightButton));
    letGoWhenDone();
    pointerMoved(event->position(), event->globalPosition());
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (fingerOrPenDrives()) return;
    const QPoint p = canvasPointAt(event->position());
    if (event->button() == Qt::LeftButton)
        showResult(engine_.byoga_hanashita());
    else if (event->button() == Qt::RightButton)
        engine_.spuit_hanashita(p.x(), p.y());
    letGoWhenDone();
    pointerMoved(event->position(), event->globalPosition());
}

void CanvasWidget::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (!fingerOrPenDrives()) pointerMoved(event->position(), event->globalPosition());
}

void CanvasWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    pointerLeft();
}

// ---- the brush outline -------------------------------------------------------------------

void CanvasWidget::setOutlineShown(bool shown) {
    outlineOn_ = shown;
    updateOutline();
}

void CanvasWidget::refreshOutline() {
    if (pointerOver_) pointerAt_ = mapFromGlobal(pointerGlobal_);
    updateOutline();
}

void CanvasWidget::pointerMoved(const QPointF& at, const QPointF& global, bool eraserEnd) {
    pointerOver_ = true;
    pointerAt_ = at;
    pointerGlobal_ = global;
    eraserEnd_ = eraserEnd;
    updateOutline();
}

void CanvasWidget::pointerLeft() {
    pointerOver_ = false;
    updateOutline();
}

// The outline shows while the mouse or a pen is over the canvas and no finger touches it,
// where the engine says the dab of the tool that would paint lands (none while the
// eyedropper drags or the view pans).
void CanvasWidget::updateOutline() {
    Outline next;
    if (outlineOn_ && pointerOver_ && fingers_ == Fingers::None && pen_ != Pen::Picks) {
        const QPoint p = canvasPointAt(pointerAt_);
        if (rect().contains(p)) {
            const int tool = eraserEnd_ ? kEraser : engine_.paintingTool();
            if (const auto o = engine_.dabOutline(p.x(), p.y(), tool))
                next = {true, o->x, o->y, o->radius};
        }
    }
    if (next == outline_) return;
    const QRegion before = outlineRegion_;
    outline_ = next;
    outlineRegion_ = next.shown ? outlineCover(next) : QRegion();
    const QRegion changed = before + outlineRegion_;
    if (changed.isEmpty()) return;
    outlineOnly_ += changed;
    outlineMoved_ = true;
    update(changed);
}

QRect CanvasWidget::outlineBox(const Outline& o) {
    const int reach = o.radius < kMinRingRadius ? crossArm(1) + 1 : int(std::ceil(o.radius)) + 1;
    return {o.x - reach, o.y - reach, 2 * reach + 1, 2 * reach + 1};
}

QRegion CanvasWidget::outlineCover(const Outline& o) {
    const double s = devicePixelRatioF();
    if (ringScale_ == s && ringOf_.radius == o.radius && !ringCover_.isEmpty()) {
        // The same outline elsewhere (the pointer moved): its pixels and its cover moved.
        const int dx = o.x - ringOf_.x, dy = o.y - ringOf_.y;
        ringCover_.translate(dx, dy);
        if (s == 1.0) canvasRing_ = canvasRing_.translated(dx, dy);
    } else {
        if (s == 1.0) {
            canvasRing_ = OutlinePixels({double(o.x), double(o.y), o.radius, crossArm(1)});
            kb::outlineCover(canvasRing_, cover_);
        } else {
            // Qt counts a canvas pixel's block from a device pixel later (see damage()): the
            // cover reaches a canvas pixel further all round.
            kb::outlineCover(o.x, o.y, o.radius, s, crossArm(s), outlineThickness(s), 1.5, cover_);
        }
        coverRects_.clear();
        for (const PixelRect& r : cover_)
            coverRects_.emplace_back(int(r.x0), int(r.y0), int(r.width()), int(r.height()));
        // The cover's rectangles are already in the order and bands a region keeps its own in.
        ringCover_ = QRegion();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        ringCover_.setRects(QSpan<const QRect>(coverRects_));
#else
        ringCover_.setRects(coverRects_.data(), int(coverRects_.size()));
#endif
        ringScale_ = s;
    }
    ringOf_ = o;
    return ringCover_ & rect();
}

namespace {
// Calls fn(y, x0, x1, kept) for the parts x0..x1 - 1 of row y of the outline's runs that lie
// in `rects` (device rectangles in order of their tops, as a region's come), row by row;
// kept is where pixel x0 is kept (`at` holds each row's first). Each row's parts come in the
// order of the rectangles, a part in two rectangles twice.
template <class Fn>
void forRunsIn(const OutlinePixels& o, const std::vector<size_t>& at,
               const std::vector<QRect>& rects, Fn fn) {
    size_t next = 0;            // the first rectangle not yet reached
    std::vector<QRect> active;  // those the row meets
    active.reserve(8);
    OutlinePixels::Run runs[2];
    for (int64_t y = o.top(); y < o.end(); ++y) {
        while (next < rects.size() && rects[next].top() <= y) active.push_back(rects[next++]);
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [y](const QRect& r) { return r.bottom() < y; }),
                     active.end());
        if (active.empty()) {
            if (next == rects.size()) return;
            continue;
        }
        const int n = o.runsAt(y, runs);
        size_t kept = at[size_t(y - o.top())];
        for (int i = 0; i < n; ++i) {
            for (const QRect& r : active) {
                const int64_t x0 = std::max<int64_t>(runs[i].x0, r.left());
                const int64_t x1 = std::min<int64_t>(runs[i].x1, r.right() + 1);
                if (x0 < x1) fn(y, x0, x1, kept + size_t(x0 - runs[i].x0));
            }
            kept += size_t(runs[i].x1 - runs[i].x0);
        }
    }
}
}  // namespace

// The outline goes over what the paint composed and what the window already showed. The
// pixels it covers are kept (those of this paint's rectangles), so that when it moves they
// are put back instead of being composed again: per motion the cost is the outline's pixels.
void CanvasWidget::drawOutlineIn(const Target& t) {
    if (!outline_.shown) return;
    const double s = t.scale;
    const OutlineShape shape{(outline_.x + t.offset.x()) * s, (outline_.y + t.offset.y()) * s,
                             outline_.radius * s, crossArm(s), outlineThickness(s)};
    if (!(drawn_.shape() == shape) || underAt_.empty()) {
        // At 100 % the pixels the cover was made from, moved to the canvas's place.
        const bool same =
            s == 1.0 && canvasRing_.shape() == OutlineShape{double(outline_.x), double(outline_.y),
                                                            outline_.radius, crossArm(1)};
        drawn_ = same ? canvasRing_.translated(t.offset.x(), t.offset.y()) : OutlinePixels(shape);
        underAt_.clear();
        size_t n = 0;
        OutlinePixels::Run runs[2];
        for (int64_t y = drawn_.top(); y < drawn_.end(); ++y) {
            underAt_.push_back(n);
            for (int i = 0, k = drawn_.runsAt(y, runs); i < k; ++i)
                n += size_t(runs[i].x1 - runs[i].x0);
        }
        under_.assign(n, 0);
    }
    // What the outline covers is kept before any of it is drawn (rectangles may overlap).
    collectSpans(t);
    copyUnderOutline(false);
    for (const OutlineSpan& sp : spans_) drawn_.drawSpan(sp.y, sp.x0, sp.x0 + sp.n, sp.window);
    drawnRegion_ = outlineRegion_;
    drawnBox_ = outlineBox(outline_);
    outlineDrawn_ = true;
}

void CanvasWidget::putBackUnderOutline(const Target& t) {
    collectSpans(t);
    copyUnderOutline(true);
}

// The window's pixels of spans_ into under_ (back: the other way). Each span is a row of its
// own, mostly in a cache line of its own: the window's pixels are fetched some spans ahead.
void CanvasWidget::copyUnderOutline(bool back) {
    constexpr size_t kAhead = 48;
    for (size_t i = 0; i < spans_.size(); ++i) {
        if (i + kAhead < spans_.size()) {
            // (The builtin's read-or-write argument must be a constant.)
            if (back)
                __builtin_prefetch(spans_[i + kAhead].window, 1);
            else
                __builtin_prefetch(spans_[i + kAhead].window, 0);
        }
        const OutlineSpan& sp = spans_[i];
        uint32_t* kept = under_.data() + sp.kept;
        if (back)
            std::copy_n(kept, sp.n, sp.window);
        else
            std::copy_n(sp.window, sp.n, kept);
    }
}

void CanvasWidget::collectSpans(const Target& t) {
    spans_.clear();
    if (wholeRuns_) {
        OutlinePixels::Run runs[2];
        for (int64_t y = drawn_.top(); y < drawn_.end(); ++y) {
            size_t kept = underAt_[size_t(y - drawn_.top())];
            for (int i = 0, n = drawn_.runsAt(y, runs); i < n; ++i) {
                const int64_t w = runs[i].x1 - runs[i].x0;
                spans_.push_back({t.at(int(runs[i].x0), int(y)), y, runs[i].x0, w, kept});
                kept += size_t(w);
            }
        }
        return;
    }
    forRunsIn(drawn_, underAt_, paintRects_, [&](int64_t y, int64_t x0, int64_t x1, size_t kept) {
        spans_.push_back({t.at(int(x0), int(y)), y, x0, x1 - x0, kept});
    });
}

void CanvasWidget::forgetDrawnOutline() {
    if (!outlineDrawn_) return;
    pending_ += drawnRegion_;
    update(drawnRegion_);
    outlineDrawn_ = false;
}

}  // namespace kb
