#pragma once
// What a command may use of the window: the paint model, the window itself (the parent of
// the dialogs), the tool panel and its swatch, the dialogs while they are open, the panel's
// three arrangements, the relayout, the keyboard focus, the browser and quitting. The application
// implements it; every command is a free function over it (the menu tables name them), so a new
// command adds a row and a function, never a method to the window.
#include <QPointer>
#include <QWidget>

#include "model/paint_model.h"
#include "ui/about_box.h"
#include "ui/canvas_size_dialog.h"
#include "ui/tool_panel.h"

namespace kb {

// The two dialogs while they are open, else null.
struct OpenDialogs {
    QPointer<AboutBox> joho_w;              // the about box
    QPointer<CanvasSizeDialog> canvas_win;  // the size dialog (new picture, canvas size)
};

// Where the tool panel stands: left or right of the canvas, or hidden.
enum class Arrangement { Left, Right, Hidden };

class CommandHost {
  public:
    virtual ~CommandHost() = default;
    virtual PaintModel& model() = 0;
    // The main window; null before start-up.
    virtual QWidget* window() = 0;
    // The tool panel; null while it is hidden.
    virtual ToolPanel* panel() = 0;
    virtual OpenDialogs& dialogs() = 0;
    // Writes the arrangement into the settings, saves them and rebuilds every frame.
    virtual void arrange(Arrangement arrangement) = 0;
    // The relayout: saves the settings and rebuilds every frame in the arrangement they hold.
    virtual void saikido() = 0;
    // Hides the window and ends the event loop.
    virtual void syuryo() = 0;
    // Paints the tool panel's swatch in the current colour code (nothing while it is hidden).
    virtual void rgb_iro() = 0;
    // The main window takes the keyboard focus.
    virtual void takeFocus() = 0;
    // Asks the system's browser to open a web address and returns at once; whether a
    // browser could open it is not reported.
    virtual void openUrl(const QString& address) = 0;
    // Shows on the canvas what a command changed there (CanvasView::takeDamage) and draws the
    // brush outline again: run after every command.
    virtual void canvasMayChange() = 0;
};

// The command a menu entry or a key runs.
using CommandFn = void (*)(CommandHost&);

}  // namespace kb
