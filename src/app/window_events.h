#pragma once
// The main window's events, seen before any widget gets them (an event filter on the whole
// application): the space bar's pan, the shortcuts of the command table, Tab and pointer
// motion handing the keyboard back to the window, and moves and resizes reported to the
// configure handler. Events of other windows (the dialogs) pass untouched.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/commands.h"
#include "picture/canvas_view.h"

namespace kb {

class PointerRouter;

class WindowEvents : public QObject {
    Q_OBJECT
  public:
    // window: the main window; note: its message note, whose own moves are not the window's;
    // commands: the shortcuts; view: the pan's; router: the canvas's pointer router, where
    // every pan begins and ends (null before the canvas is made: the view's own pan state);
    // configured: runs after the window moved or changed size; focusOff: the window takes the
    // keyboard back (takeKeyboardBack); keyDone: runs after a key this filter took did what it
    // does (a tool chosen, a pan begun or ended: the canvas and the brush outline follow).
    // Installs itself on the application.
    WindowEvents(QWidget& window, QWidget* note, const CommandTable& commands, CanvasView& view,
                 std::function<PointerRouter*()> router, std::function<void()> configured,
                 std::function<void()> focusOff, std::function<void()> keyDone);
    ~WindowEvents() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool panning() const;
    void spaceBar(bool down);

    QPointer<QWidget> window_, note_;
    const CommandTable& commands_;
    CanvasView& view_;
    std::function<PointerRouter*()> router_;
    std::function<void()> configured_, focusOff_, keyDone_;
};

}  // namespace kb
