#include "ui/pointer_router.h"

#include <QGuiApplication>
#include <QLineF>

#include "ui/device_grid.h"

namespace kb {

namespace {
// A second finger that touches within this of the first makes the touch a pan.
constexpr quint64 kSecondFingerMs = 250;
// A finger held this long within kHeldStill (widget pixels) of where it touched picks.
constexpr int kHoldMs = 500;
constexpr double kHeldStill = 6;
}  // namespace

PointerRouter::PointerRouter(QWidget& canvas, CanvasView& view, StrokeEngine& engine,
                             CanvasCompositor& compositor, OutlineOverlay& overlay,
                             std::function<void(Rgba)> picked)
    : canvas_(canvas),
      view_(view),
      engine_(engine),
      compositor_(compositor),
      overlay_(overlay),
      picked_(std::move(picked)) {
    holdTimer_.setSingleShot(true);
    QObject::connect(&holdTimer_, &QTimer::timeout, &canvas_, [this] { fingerHeld(); });
}

QPoint PointerRouter::canvasPointAt(const QPointF& position) {
    return {int(canvasPixelAt(position.x())), int(canvasPixelAt(position.y()))};
}

void PointerRouter::show(const PointerResult& result) {
    compositor_.showChanges(result.damage);
    if (result.picked) picked_(*result.picked);
}

// ---- the actions -------------------------------------------------------------------------

void PointerRouter::begin(Action a, QPoint p) {
    switch (a) {
        case Action::Paint:
            show(engine_.byoga_oshita(p.x(), p.y()));
            break;
        case Action::Pick:
            show(engine_.spuit_oshita(p.x(), p.y()));
            break;
        case Action::Pan:
            view_.tenohira_oshita();
            break;
    }
}

void PointerRouter::move(QPoint p, bool paintHeld, bool pickHeld) {
    show(engine_.byoga_ido(p.x(), p.y(), paintHeld, pickHeld));
}

void PointerRouter::end(Action a, QPoint p) {
    switch (a) {
        case Action::Paint:
            show(engine_.byoga_hanashita());
            break;
        case Action::Pick:
            engine_.spuit_hanashita(p.x(), p.y());
            break;
        case Action::Pan:
            view_.tenohira_hanashita();
            break;
    }
}

// What a finger painted goes: the picture, the tools and the pointer as they were at its touch.
void PointerRouter::cancel() {
    if (const PointerResult* taken = engine_.takeBack()) show(*taken);
}

// A pan step to canvas point p, the midpoint of `fingers` fingers. When a finger comes or goes,
// the pan starts again from where the picture is, so that the picture does not jump.
void PointerRouter::panTo(QPoint p, int fingers) {
    if (fingers != panFingers_) {
        if (panning()) end(Action::Pan, p);
        begin(Action::Pan, p);
        panFingers_ = fingers;
    }
    view_.panMotion(p.x(), p.y());
    view_.takeDamage(panned_);
    compositor_.showChanges(panned_);
}

bool PointerRouter::panning() const { return view_.pan.press_space; }

// The space bar: the picture follows the mouse's motions (the engine's pan branch) from its
// press to its release.
void PointerRouter::spaceBar(bool down) {
    if (down)
        begin(Action::Pan, {});
    else
        end(Action::Pan, {});
}

// ---- the mouse ---------------------------------------------------------------------------

bool PointerRouter::fingerOrPenDrives() const {
    const bool fingers =
        fingers_ == Fingers::Paint || fingers_ == Fingers::Pick || fingers_ == Fingers::Pan;
    return fingers || pen_ != Pen::Up;
}

bool PointerRouter::holdsOutlineOff() const {
    return fingers_ != Fingers::None || pen_ == Pen::Picks;
}

// What the fingers or the pen do changes: the outline is told at once whether it is held off.
void PointerRouter::setFingers(Fingers f) {
    fingers_ = f;
    overlay_.holdOff(holdsOutlineOff());
}

void PointerRouter::setPen(Pen p) {
    pen_ = p;
    overlay_.holdOff(holdsOutlineOff());
}

void PointerRouter::mousePress(QMouseEvent* event) {
    if (fingerOrPenDrives()) return;
    const QPoint p = canvasPointAt(event->position());
    if (event->button() == Qt::LeftButton)
        begin(Action::Paint, p);
    else if (event->button() == Qt::RightButton)
        begin(Action::Pick, p);
    overlay_.pointerAt(event->position(), event->globalPosition());
}

void PointerRouter::mouseMove(QMouseEvent* event) {
    if (fingerOrPenDrives()) return;
    move(canvasPointAt(event->position()), event->buttons() & Qt::LeftButton,
         event->buttons() & Qt::RightButton);
    letGoWhenDone();
    overlay_.pointerAt(event->position(), event->globalPosition());
}

void PointerRouter::mouseRelease(QMouseEvent* event) {
    if (fingerOrPenDrives()) return;
    const QPoint p = canvasPointAt(event->position());
    if (event->button() == Qt::LeftButton)
        end(Action::Paint, p);
    else if (event->button() == Qt::RightButton)
        end(Action::Pick, p);
    letGoWhenDone();
    overlay_.pointerAt(event->position(), event->globalPosition());
}

void PointerRouter::enter(QEnterEvent* event) {
    if (!fingerOrPenDrives()) overlay_.pointerAt(event->position(), event->globalPosition());
}

void PointerRouter::leave() { overlay_.pointerLeft(); }

void PointerRouter::blocked() { overlay_.pointerLeft(); }

// While a modal window (the open and save dialogs) blocks the main window, Qt forgets which
// widget took the press; afterwards it would drop every motion with a button held and every
// release until a new press. A stroke or an eyedropper drag begun here whose button is still
// held when the dialog closes takes the pointer, so that it goes on as it would have, and
// gives it back as it ends: at its release, or at the first motion without its button.
void PointerRouter::unblocked() {
    const Qt::MouseButtons held = QGuiApplication::mouseButtons();
    if (!engine_.dragging(held & Qt::LeftButton, held & Qt::RightButton) || keepsDrag_) return;
    canvas_.grabMouse();
    keepsDrag_ = true;
}

void PointerRouter::letGoWhenDone() {
    if (!keepsDrag_ || engine_.dragging()) return;
    canvas_.releaseMouse();
    keepsDrag_ = false;
}

// ---- fingers -----------------------------------------------------------------------------

// Where a finger is, in widget coordinates: from its place on the screen, which every delivery
// of a touch event sets (one sent to the widget directly carries no widget position).
QPointF PointerRouter::fingerPoint(const QEventPoint& point) const {
    return canvas_.mapFromGlobal(point.globalPosition());
}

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
void PointerRouter::touch(QTouchEvent* event) {
    event->accept();
    bool firstAgain = false;
    for (const QEventPoint& point : event->points())
        firstAgain |= point.id() == finger_ && point.state() == QEventPoint::Pressed;
    if (event->type() == QEvent::TouchBegin && (fingers_ == Fingers::None || firstAgain)) {
        endFingers();  // a touch whose end never came
        const QEventPoint& first = event->points().first();
        finger_ = first.id();
        fingerFrom_ = fingerAt_ = fingerPoint(first);
        if (engine_.dragging()) {
            setFingers(Fingers::Ignored);
            return;
        }
        fingerDownAt_ = event->timestamp();
        setFingers(Fingers::Paint);
        engine_.keepForTakeBack();
        begin(Action::Paint, canvasPointAt(fingerAt_));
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
            cancel();
            setFingers(Fingers::Pan);
            panFingers_ = 0;
        }
    }
    for (const QEventPoint& point : event->points()) {
        if (point.id() != finger_ || fingers_ == Fingers::Pan) continue;
        fingerAt_ = fingerPoint(point);
        if (point.state() == QEventPoint::Updated) {
            if (QLineF(fingerFrom_, fingerAt_).length() > kHeldStill) holdTimer_.stop();
            if (fingers_ == Fingers::Paint || fingers_ == Fingers::Pick)
                move(canvasPointAt(fingerAt_), fingers_ == Fingers::Paint,
                     fingers_ == Fingers::Pick);
        } else if (point.state() == QEventPoint::Released) {
            endFingers();
            setFingers(Fingers::Ignored);  // until all are up
        }
    }
    if (fingers_ == Fingers::Pan) panWith(event->points());
    if (allUp) {
        endFingers();
        setFingers(Fingers::None);
        finger_ = -1;
    }
    // A finger covers the spot it paints: no outline shows until the mouse or a pen moves.
    overlay_.pointerLeft();
}

// The first finger lifted, or every finger lifted or taken back by the system: what the
// fingers did ends as a release would end it.
void PointerRouter::endFingers() {
    holdTimer_.stop();
    const QPoint p = canvasPointAt(fingerAt_);
    if (fingers_ == Fingers::Paint)
        end(Action::Paint, p);
    else if (fingers_ == Fingers::Pick)
        end(Action::Pick, p);
    else if (fingers_ == Fingers::Pan)
        end(Action::Pan, p);
}

// The hold: what the finger painted goes, and it picks from here on.
void PointerRouter::fingerHeld() {
    if (fingers_ != Fingers::Paint) return;
    cancel();
    setFingers(Fingers::Pick);
    begin(Action::Pick, canvasPointAt(fingerAt_));
}

// A pan step to the midpoint of the fingers still down.
void PointerRouter::panWith(const QList<QEventPoint>& points) {
    QPointF sum;
    int down = 0;
    for (const QEventPoint& point : points)
        if (point.state() != QEventPoint::Released) {
            sum += fingerPoint(point);
            ++down;
        }
    if (down == 0) return;
    panTo(canvasPointAt(sum / down), down);
}

// ---- a pen -------------------------------------------------------------------------------

// A pen's tip paints as the left button does; with its side button held as it touches, it
// picks colours as the right button does; its eraser end erases, with the eraser's rule and
// radius, whatever tool is chosen. Pressure and tilt are not used. What the pen does is
// decided as it touches and holds until it is lifted. A pen only hovering paints nothing; the
// brush outline follows it, the eraser's for its eraser end.
// Every tablet event is taken, so Qt makes no mouse events of it.
void PointerRouter::tablet(QTabletEvent* event) {
    event->accept();
    const QPoint p = canvasPointAt(event->position());
    switch (event->type()) {
        case QEvent::TabletPress:
            if (event->button() != Qt::LeftButton || pen_ != Pen::Up) break;
            if (engine_.dragging()) break;
            if (event->pointerType() == QPointingDevice::PointerType::Eraser) {
                engine_.eraseThisStroke();
                begin(Action::Paint, p);
                setPen(Pen::Paints);
            } else if (event->buttons() & ~Qt::MouseButtons(Qt::LeftButton)) {
                begin(Action::Pick, p);
                setPen(Pen::Picks);
            } else {
                begin(Action::Paint, p);
                setPen(Pen::Paints);
            }
            break;
        case QEvent::TabletMove:
            if (pen_ != Pen::Up) move(p, pen_ == Pen::Paints, pen_ == Pen::Picks);
            break;
        case QEvent::TabletRelease:
            if (event->button() != Qt::LeftButton) break;
            if (pen_ == Pen::Paints)
                end(Action::Paint, p);
            else if (pen_ == Pen::Picks)
                end(Action::Pick, p);
            setPen(Pen::Up);
            break;
        default:
            return;
    }
    overlay_.pointerAt(event->position(), event->globalPosition(),
                       event->pointerType() == QPointingDevice::PointerType::Eraser);
}

}  // namespace kb
