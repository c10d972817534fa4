#include "ui/canvas_compositor.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "picture/canvas_renderer.h"
#include "ui/device_grid.h"

namespace kb {

CanvasCompositor::CanvasCompositor(QWidget& canvas, const CanvasView& view, OutlineOverlay& overlay)
    : canvas_(canvas), view_(view), overlay_(overlay) {}

namespace {

WindowPixels directTarget(QPainter& painter) {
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

// Moves the device pixels of `area` by `by` within the image, as a scroll of the window would.
void moveDevicePixels(const WindowPixels& t, const QRect& area, QPoint by) {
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

void CanvasCompositor::setBackground(QColor background) {
    background_ = {uint8_t(background.red()), uint8_t(background.green()),
                   uint8_t(background.blue()), 255};
}

void CanvasCompositor::showChanges(const CanvasDamage& changes) {
    for (const CanvasDamage::Step& step : changes.steps()) {
        if (!step.isMove()) {
            const PixelRect& r = step.rect;
            damage(QRect(int(r.x0), int(r.y0), int(r.width()), int(r.height())));
        } else if (canvas_.isVisible()) {
            scrollContents(step.dx, step.dy);
        } else {
            damage(canvas_.rect());  // composed whole when it shows
        }
    }
}

void CanvasCompositor::damage(const QRect& r) {
    // Above 100 % a canvas pixel's block begins up to a device pixel before the place Qt
    // gives the same widget pixel (see ui/device_grid.h): one more canvas pixel each side is
    // repainted, so that Qt shows every device pixel that changed.
    const QRect shown = canvas_.devicePixelRatioF() == 1.0 ? r : r.adjusted(-1, -1, 1, 1);
    pending_ += shown;
    canvas_.update(shown);
}

void CanvasCompositor::scrollContents(int dx, int dy) {
    // The outline does not move with the picture: it goes (a pan shows none), and where it
    // was drawn is composed again, where it was and where Qt or the next paint moves it.
    overlay_.update();
    const QRegion outline = overlay_.forget();  // its pixels move: compose them
    if (!outline.isEmpty()) {
        pending_ += outline;
        canvas_.update(outline);
    }
    const double s = canvas_.devicePixelRatioF();
    if (qtScrolls(s)) {
        // What waits to be repainted has not been drawn where it was: it is repainted where
        // it goes, and where it was in case nothing else covers that.
        // (Damage outside the visible part is repainted by Qt's own exposure when it shows.)
        pending_ &= canvas_.visibleRegion();
        QRegion stale = pending_ + pending_.translated(dx, dy);
        canvas_.scroll(dx, dy);
        // Qt may move the pixels in the window system's copy alone (X11's shared memory):
        // until a paint writes them again, the bytes a paint sees there are those from before
        // the step, and no pixel may be kept from them.
        unsure_ = canvas_.visibleRegion();
        recomposes_ = false;
        // Above 100 % the first canvas pixel past the strip Qt repaints has a device pixel
        // inside that strip (see ui/device_grid.h): it is repainted too.
        if (s != 1.0)
            for (const QRect& r :
                 QRegion(canvas_.rect()) - QRegion(canvas_.rect().translated(dx, dy)))
                stale += r.adjusted(-1, -1, 1, 1);
        if (!stale.isEmpty()) {
            pending_ += stale;
            canvas_.update(stale);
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
    canvas_.update();
}

QRegion CanvasCompositor::coveredBySiblings() const {
    // Widgets stacked above the canvas (the message note) that its area meets, in canvas
    // coordinates: their pixels in the window must not be moved with the canvas's.
    QRegion covered;
    const QWidget* w = &canvas_;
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
            const QRect r(canvas_.mapFrom(parent, sibling->geometry().topLeft()), sibling->size());
            covered += r.intersected(canvas_.rect());
        }
        if (w->isWindow()) break;
        w = parent;
    }
    return covered;
}

void CanvasCompositor::composeDevice(const WindowPixels& t, const QRect& device) {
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
    auto canvasX = [&](int64_t x) {
        return std::clamp<int64_t>(gx.canvasOf(x), -1, canvas_.width());
    };
    auto canvasY = [&](int64_t y) {
        return std::clamp<int64_t>(gy.canvasOf(y), -1, canvas_.height());
    };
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

void CanvasCompositor::paint(QPaintEvent* event) {
    // What changed since the last paint, in canvas coordinates.
    const QRegion damaged = pending_ + std::exchange(stale_, QRegion());
    // What the canvas shows, and that as one rectangle, when it is one.
    const QRegion visible = canvas_.visibleRegion();
    const QRect shows = visible.rectCount() == 1 ? visible.boundingRect() : QRect();
    // Qt repaints all it was asked to that shows: where the canvas shows as one rectangle
    // holding everything pending, nothing is left pending (and no region need be cut).
    if (!shows.isEmpty() && shows.contains(pending_.boundingRect()))
        pending_ = QRegion();
    else
        pending_ -= event->region();
    // Asked for the outline alone (or changed too: that is composed as damage).
    const QRegion outlineOnly = overlay_.takeAsked();
    const Scroll scroll = std::exchange(scroll_, Scroll::None);
    const QPoint shift = std::exchange(shift_, QPoint());
    QPainter painter(&canvas_);
    const WindowPixels window = directTarget(painter);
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
    WindowPixels target = window;
    const QRect whole = window.clip;
    if (window.clearedFirst) {
        const QRect all = deviceOf(canvas_.rect()).intersected(window.bounds);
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
    const bool everything = event->region().boundingRect().contains(visible.boundingRect()) &&
                            (visible - event->region()).isEmpty();
    const bool sameDevice = shown_ && shownScale_ == window.scale && shownOffset_ == window.offset;
    const QRect area = target.clip;
    // The outline drawn before goes first, where the window still shows what was painted.
    // What was asked for the outline alone is then not composed: putting back what the old
    // outline covered and drawing the new one is all it needs.
    // Where Qt scrolled since those pixels were last painted, what the paint sees is not what
    // the window shows: there the outline's pixels are composed.
    const bool keepsPixels = sameDevice && !everything;
    const bool panMoves = scroll == Scroll::Move && everything && sameDevice &&
                          std::abs(shift.x()) < area.width() && std::abs(shift.y()) < area.height();
    const bool composesAll = !panMoves && (outlineOnly.isEmpty() || !keepsPixels);
    const QRegion composed =
        unsure_.isEmpty() || composesAll ? damaged : damaged + (outlineOnly & unsure_);
    // The device rectangles this paint may write, where they are needed: to compose them all,
    // or to cut the outline's runs to them.
    paintRects_.clear();
    // The device pixels of the canvas that show, when they are one rectangle.
    const QRect showsDevice =
        shows.isEmpty() ? QRect() : deviceOf(shows).intersected(area).intersected(target.bounds);
    if (composesAll || !overlay_.cutsTo(showsDevice))
        for (const QRect& r : event->region()) {
            const QRect d = deviceOf(r).intersected(area).intersected(target.bounds);
            if (!d.isEmpty()) paintRects_.push_back(d);
        }
    overlay_.lift(target, paintRects_, showsDevice, keepsPixels);
    if (panMoves) {
        // A pan step: what the canvas shows moves; only what comes into view, what changed,
        // and what lay under the widgets stacked above the canvas is composed.
        moveDevicePixels(target, area, shift);
        QRegion exposed = QRegion(area) - QRegion(area.translated(shift));
        const QRegion covered = coveredBySiblings();
        for (const QRect& r : damaged + covered) exposed += deviceOf(r);
        for (const QRect& r : covered) exposed += deviceOf(r).translated(shift);
        for (const QRect& r : exposed) composeDevice(target, r);
    } else if (composesAll) {
        for (const QRect& d : paintRects_) composeDevice(target, d);
    } else {
        // What changed, as it was asked for (not cut up by the outline's many rectangles), and
        // whatever else Qt repaints.
        for (const QRect& r : composed)
            composeDevice(target, deviceOf(r.intersected(canvas_.rect())));
        for (const QRect& r : event->region() - outlineOnly - composed)
            composeDevice(target, deviceOf(r));
    }
    overlay_.lay(target);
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
    // Every pixel of the paint's region is what the window shows now. (A region cut by many
    // paints is kept as its bounding rectangle: more is composed, never less.)
    if (!unsure_.isEmpty()) {
        unsure_ = everything ? QRegion() : unsure_ - event->region();
        if (unsure_.rectCount() > kUnsureRects) unsure_ = unsure_.boundingRect();
        // The outline shows again, so the steps are over (a pan shows none): what is left is
        // composed once, so that from then on the outline's pixels are kept, not composed.
        if (!unsure_.isEmpty() && scroll == Scroll::None && !outlineOnly.isEmpty() &&
            !std::exchange(recomposes_, true))
            damage(unsure_.boundingRect());
    }
}

void CanvasCompositor::paintThroughScratch(QPainter& painter, const QRegion& region) {
    for (const QRect& rect : region) {
        const QRect r = rect.intersected(canvas_.rect());
        if (r.isEmpty()) continue;
        if (scratch_.width() < r.width() || scratch_.height() < r.height())
            scratch_ = QImage(std::max(r.width(), scratch_.width()),
                              std::max(r.height(), scratch_.height()), QImage::Format_RGB32);
        renderCanvas(view_, {r.left(), r.top(), r.right() + 1, r.bottom() + 1}, background_,
                     reinterpret_cast<uint32_t*>(scratch_.bits()), scratch_.bytesPerLine());
        overlay_.drawInto(r, reinterpret_cast<uint32_t*>(scratch_.bits()), scratch_.bytesPerLine());
        painter.drawImage(r.topLeft(), scratch_, QRect(0, 0, r.width(), r.height()));
    }
}

}  // namespace kb
