// The canvas widget's fingers and pen (see canvas_widget.h): what each does is decided here,
// and done through the stroke engine and the view, as the mouse's buttons are.
#include <QLineF>

#include "ui/canvas_widget.h"

namespace kb {

// Where a finger is, in widget coordinates: from its place on the screen, which every delivery
// of a touch event sets (one sent to the widget directly carries no widget position).
QPointF CanvasWidget::fingerPoint(const QEventPoint& point) const {
    return mapFromGlobal(point.globalPosition());
}

namespace {
// A second finger that touches within this of the first makes the touch a pan.
constexpr quint64 kSecondFingerMs = 250;
// A finger held this long within kHeldStill (widget pixels) of where it touched picks.
constexpr int kHoldMs = 500;
constexpr double kHeldStill = 6;
}  // namespace

// Fingers on the canvas:
// - One finger paints as the left button does: its touch is the press, its moves the motion
//   with the button held, its lifting the release.
// - A second finger within 250 ms of the first takes back what the first did (the engine's
//   take-back) and makes the touch a pan: the picture follows the midpoint of the fingers,
//   through the space-bar pan's own state and steps, until all are lifted. A later second
//   finger, and every further one, is not followed.
// - A finger held within 6 pixels of where it touched for 500 ms takes back what it painted
//   and picks the colour under it, as a right-button press does; moving on, it picks as a
//   right-button drag does.
// - A touch the system takes back (TouchCancel) ends as a release would, committing a stroke.
// No stroke begins until every finger of a touch is lifted. A touch that comes while the mouse
// drags is not followed. Every touch event is taken, so Qt makes no mouse events of it.
// Which finger is which is decided from the fingers themselves, not from the kind of event
// that carries them: when Qt has lost a touch's target (a dialog closed under it), it may
// deliver a second finger as a touch of its own (TouchBegin), and that finger is still a
// second finger, which never paints. Only a TouchBegin of the first finger itself (its end
// was lost and it touches again), or one while no finger is down, starts a new touch.
void CanvasWidget::touch(QTouchEvent* event) {
    event->accept();
    bool firstAgain = false;
    for (const QEventPoint& point : event->points())
        firstAgain |= point.id() == finger_ && point.state() == QEventPoint::Pressed;
    if (event->type() == QEvent::TouchBegin && (fingers_ == Fingers::None || firstAgain)) {
        endFingers();  // a touch whose end never came
        const QEventPoint& first = event->points().first();
        finger_ = first.id();
        fingerFrom_ = fingerAt_ = fingerPoint(first);
        if (engine_.stroke.press == 1 || engine_.stroke.press_r == 1) {
            fingers_ = Fingers::Ignored;
            return;
        }
        fingerDownAt_ = event->timestamp();
        fingers_ = Fingers::Paint;
        const QPoint p = canvasPointAt(fingerAt_);
        engine_.keepForTakeBack();
        showResult(engine_.byoga_oshita(p.x(), p.y()));
        holdTimer_.start(kHoldMs);
        // Two fingers may come down in the one event: then they pan at once.
    }
    const bool allUp = event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel;
    if (fingers_ == Fingers::Paint) {
        bool second = false;
        for (const QEventPoint& point : event->points())
            second |= point.id() != finger_ && point.state() == QEventPoint::Pressed;
        // The fingers' own times, as the window system stamped them: not how long this
        // program took over the first finger's steps.
        const quint64 apart = event->timestamp() - fingerDownAt_;
        if (second && !allUp && apart <= kSecondFingerMs) {
            holdTimer_.stop();
            if (const PointerResult* taken = engine_.takeBack()) showResult(*taken);
            fingers_ = Fingers::Pan;
            panFingers_ = 0;
        }
    }
    for (const QEventPoint& point : event->points()) {
        if (point.id() != finger_ || fingers_ == Fingers::Pan) continue;
        fingerAt_ = fingerPoint(point);
        const QPoint p = canvasPointAt(fingerAt_);
        if (point.state() == QEventPoint::Updated) {
            if (QLineF(fingerFrom_, fingerAt_).length() > kHeldStill) holdTimer_.stop();
            if (fingers_ == Fingers::Paint || fingers_ == Fingers::Pick)
                showResult(engine_.byoga_ido(p.x(), p.y(), fingers_ == Fingers::Paint,
                                             fingers_ == Fingers::Pick));
        } else if (point.state() == QEventPoint::Released) {
            endFingers();
            fingers_ = Fingers::Ignored;  // until all are up
        }
    }
    if (fingers_ == Fingers::Pan) panWith(event->points());
    if (allUp) {
        endFingers();
        fingers_ = Fingers::None;
        finger_ = -1;
    }
    // A finger covers the spot it paints: no outline shows until the mouse or a pen moves.
    pointerLeft();
}

// The first finger lifted, or every finger lifted or taken back by the system: what the
// fingers did ends as a release would end it.
void CanvasWidget::endFingers() {
    holdTimer_.stop();
    const QPoint p = canvasPointAt(fingerAt_);
    if (fingers_ == Fingers::Paint)
        showResult(engine_.byoga_hanashita());
    else if (fingers_ == Fingers::Pick)
        engine_.spuit_hanashita(p.x(), p.y());
    else if (fingers_ == Fingers::Pan)
        view_.tenohira_hanashita();
}

// The hold: what the finger painted goes, and it picks from here on.
void CanvasWidget::fingerHeld() {
    if (fingers_ != Fingers::Paint) return;
    if (const PointerResult* taken = engine_.takeBack()) showResult(*taken);
    fingers_ = Fingers::Pick;
    const QPoint p = canvasPointAt(fingerAt_);
    showResult(engine_.spuit_oshita(p.x(), p.y()));
}

// A pan step to the midpoint of the fingers still down. When a finger comes or goes, the
// pan starts again from where the picture is, so that the picture does not jump.
void CanvasWidget::panWith(const QList<QEventPoint>& points) {
    QPointF sum;
    int down = 0;
    for (const QEventPoint& point : points)
        if (point.state() != QEventPoint::Released) {
            sum += fingerPoint(point);
            ++down;
        }
    if (down == 0) return;
    SpacePan& pan = view_.pan;
    if (down != panFingers_) {
        if (pan.press_space == 1) view_.tenohira_hanashita();
        pan.press();
        panFingers_ = down;
    }
    const QPoint mid = canvasPointAt(sum / down);
    view_.panMotion(mid.x(), mid.y());
    view_.takeDamage(panned_);
    showChanges(panned_);
}

// A pen's tip paints as the left button does; with its side button held as it touches, it
// picks colours as the right button does; its eraser end erases, with the eraser's rule and
// radius, whatever tool is chosen. Pressure and tilt are not used. What the pen does is
// decided as it touches and holds until it is lifted. A pen only hovering paints nothing; the
// brush outline follows it, the eraser's for its eraser end.
// Every tablet event is taken, so Qt makes no mouse events of it.
void CanvasWidget::tabletEvent(QTabletEvent* event) {
    event->accept();
    const QPoint p = canvasPointAt(event->position());
    switch (event->type()) {
        case QEvent::TabletPress:
            if (event->button() != Qt::LeftButton || pen_ != Pen::Up) break;
            if (engine_.stroke.press == 1 || engine_.stroke.press_r == 1) break;
            if (event->pointerType() == QPointingDevice::PointerType::Eraser) {
                engine_.eraseThisStroke();
                showResult(engine_.byoga_oshita(p.x(), p.y()));
                pen_ = Pen::Paints;
            } else if (event->buttons() & ~Qt::MouseButtons(Qt::LeftButton)) {
                showResult(engine_.spuit_oshita(p.x(), p.y()));
                pen_ = Pen::Picks;
            } else {
                showResult(engine_.byoga_oshita(p.x(), p.y()));
                pen_ = Pen::Paints;
            }
            break;
        case QEvent::TabletMove:
            if (pen_ != Pen::Up)
                showResult(
                    engine_.byoga_ido(p.x(), p.y(), pen_ == Pen::Paints, pen_ == Pen::Picks));
            break;
        case QEvent::TabletRelease:
            if (event->button() != Qt::LeftButton) break;
            if (pen_ == Pen::Paints)
                showResult(engine_.byoga_hanashita());
            else if (pen_ == Pen::Picks)
                engine_.spuit_hanashita(p.x(), p.y());
            pen_ = Pen::Up;
            break;
        default:
            return;
    }
    pointerMoved(event->position(), event->globalPosition(),
                 event->pointerType() == QPointingDevice::PointerType::Eraser);
}

}  // namespace kb
