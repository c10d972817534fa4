#pragma once
// Every pointer on the canvas, the mouse, fingers and a pen, turned into a few actions: paint,
// pick and pan, each begun, moved, ended or cancelled (taken back), done through the stroke
// engine and the view; what each one changed goes to the compositor, the pointer's place to
// the brush outline. The canvas widget hands it its events and nothing else.
//
// - The mouse: the left button paints, the right one picks; a motion with no button held ends
//   a drag whose release went elsewhere, as its release would (the engine's rule). A drag whose
//   button is still held when a modal dialog closes takes the pointer until it ends.
// - Fingers: see touch() in pointer_router.cpp (one paints, a second within 250 ms pans, one
//   held still picks).
// - A pen: its tip paints, with its side button held as it touches it picks, its eraser end
//   erases.
// - The space bar (handed on by the window): the view pans from its press to its release.
// The mouse is not followed while a finger or a pen drives a drag.
#include <QEventPoint>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QTimer>
#include <QTouchEvent>
#include <QWidget>
#include <functional>

#include "picture/canvas_view.h"
#include "tools/stroke_engine.h"
#include "ui/canvas_compositor.h"
#include "ui/outline_overlay.h"

namespace kb {

class PointerRouter {
  public:
    // picked: the eyedropper put this colour into the brush.
    PointerRouter(QWidget& canvas, CanvasView& view, StrokeEngine& engine,
                  CanvasCompositor& compositor, OutlineOverlay& overlay,
                  std::function<void(Rgba)> picked);

    void mousePress(QMouseEvent* event);
    void mouseMove(QMouseEvent* event);
    void mouseRelease(QMouseEvent* event);
    void enter(QEnterEvent* event);
    void leave();
    void touch(QTouchEvent* event);
    void tablet(QTabletEvent* event);
    // A modal window blocks the canvas's window (it has the pointer now), and lets it go.
    void blocked();
    void unblocked();

    // The space bar went down or up on the window: a pan begins or ends. Whether a pan (the
    // space bar's or the fingers') runs now.
    void spaceBar(bool down);
    bool panning() const;

    // Whether the outline is held off now: a finger touches, or the pen picks.
    bool holdsOutlineOff() const;

    // The canvas pixel shown under a pointer at `position` (widget coordinates, as Qt gives
    // them), at any device pixel ratio: floor(position + 0.5) (see ui/device_grid.h).
    static QPoint canvasPointAt(const QPointF& position);

  private:
    // The actions. A paint or a pick begins at p, moves to p (with which of them is held: the
    // engine ends one whose button is no longer held) and ends; cancel takes back the paint a
    // finger began. A pan follows the midpoint of the fingers.
    enum class Action { Paint, Pick, Pan };
    void begin(Action a, QPoint p);
    void move(QPoint p, bool paintHeld, bool pickHeld);
    void end(Action a, QPoint p);
    void cancel();
    void panTo(QPoint p, int fingers);

    // Shows what the engine's last handler changed and reports its pick.
    void show(const PointerResult& result);
    // The mouse is not followed while a finger or a pen drives a stroke: its motion without a
    // button would end that stroke as a lost release.
    bool fingerOrPenDrives() const;
    // See unblocked(): letGoWhenDone gives the pointer back when the drag ends.
    void letGoWhenDone();

    // Fingers (see pointer_router.cpp).
    QPointF fingerPoint(const QEventPoint& point) const;
    void fingerHeld();
    void endFingers();
    void panWith(const QList<QEventPoint>& points);

    QWidget& canvas_;
    CanvasView& view_;
    StrokeEngine& engine_;
    CanvasCompositor& compositor_;
    OutlineOverlay& overlay_;
    std::function<void(Rgba)> picked_;
    bool keepsDrag_ = false;  // the pointer grabbed by unblocked()
    // What the fingers on the canvas do until all are lifted; the finger that touched first,
    // where and when (event time, ms); the wait for it to be held still.
    enum class Fingers { None, Paint, Pick, Pan, Ignored };
    Fingers fingers_ = Fingers::None;
    void setFingers(Fingers f);
    int finger_ = -1;
    QPointF fingerFrom_, fingerAt_;
    quint64 fingerDownAt_ = 0;  // the first finger's touch, as the window system stamped it
    QTimer holdTimer_;
    int panFingers_ = 0;   // fingers the pan's midpoint was last taken from
    CanvasDamage panned_;  // what the fingers' last pan step changed
    // What a pen touching the canvas does until it is lifted.
    enum class Pen { Up, Paints, Picks };
    Pen pen_ = Pen::Up;
    void setPen(Pen p);
};

}  // namespace kb
