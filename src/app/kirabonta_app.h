#pragma once
// The application: the main window around the paint model it holds (records, layers, view,
// history, stroke engine). This class builds the window and its three frames, rebuilds them
// (the relayout) and implements the shell; the window's keys and other events go to a
// WindowEvents. Each command lives in the file of its area (file_commands.cpp,
// appearance_actions.cpp, tool_commands.cpp, help_menu.cpp) and is reached from the command
// table (command_wiring.cpp).
#include <QFrame>
#include <QObject>
#include <QPointer>
#include <array>
#include <memory>

#include "app/commands.h"
#include "model/paint_model.h"
#include "ui/about_box.h"
#include "ui/canvas_size_dialog.h"
#include "ui/canvas_widget.h"
#include "ui/menu_bar.h"
#include "ui/tool_panel.h"

namespace kb {

class MessageNote;
class RootWindow;
class WindowEvents;

class KirabontaApp : public QObject, public Shell {
    Q_OBJECT
  public:
    // dir: the working directory holding save.txt and brush.txt.
    // memory: the memory figure (null: the system's).
    explicit KirabontaApp(const QString& dir, size_t historyBudget = defaultHistoryBudget(),
                          const MemoryProbe* memory = nullptr);
    ~KirabontaApp() override;

    // Everything the program paints with, below the window.
    PaintModel& model() { return model_; }
    const PaintModel& model() const { return model_; }

    // Start-up up to the event loop: loads the records (printing both), makes the window,
    // the picture, the canvas, the history and the panel, then runs the relayout and shows
    // the window.
    void startUp();

    // The relayout: saves the settings and rebuilds every frame of the window.
    void saikido();

    // Shell.
    // Before start-up's own relayout, nothing.
    void pictureSizeChanged() override {
        if (started_) saikido();
    }
    void rgb_iro() override;
    void colourPicked(int r, int g, int b) override;
    void showMessage(const QString& text) override;
    void canvasDamaged(const PixelRect& canvasRect) override;
    bool canvasScrolled(int dx, int dy) override;
    void takeFocus() override;
    void openUrl(const QString& address) override;
    QString askOpenFileName(const QString& title, const QStringList& types) override;
    QString askSaveFileName(const QString& title, const QStringList& types,
                            const QString& defaultSuffix) override;

    // The three arrangements, the panel toggle, the configure handler and quit.
    void tool_l();
    void tool_r();
    void tool_n();
    void toolbar_ok();
    void haba_takasa();
    void syuryo();

    // The tool panel's operations. tool(var): tool index var becomes the current tool.
    void tool(int var);
    void rgbChanged(int channel, int value);  // rgb_r_ok, rgb_g_ok, rgb_b_ok
    void brush_size_ok(double size);
    void focus_off();

    // The tool keys: e chooses the eraser, b the next brush (never the eraser).
    void press_key_e();
    void press_key_b();

    // The View menu's looks (moji_10 .. moji_100, window_iro_1..3, canvas_iro_1..3): each
    // writes its row into the settings and ends with the relayout. points: 10, 20, .. 100;
    // scheme: 1 to 3, in menu order.
    void moji(int points);
    void window_iro(int scheme);
    void canvas_iro(int scheme);

    // The Help menu: the two web pages and the about box (joho opens it unless one is open;
    // joho_end closes it, from OK, the close control or Escape).
    void koshiki();
    void shien();
    void joho();
    void joho_end();

    // Runs the command with this id (a chosen menu entry), if there is one.
    void runCommand(const QString& id);
    // New picture and Canvas size: choose what the size dialog's OK does, then open it.
    void shinkisakusei_ok();
    void canvas_size_ok();
    // Builds and shows the size dialog unless it is open already.
    void shinki_canvas_size();
    // Closes the size dialog.
    void canvas_end();
    CanvasSizeDialog* canvas_win() const { return canvasWin_; }

    // The colour the panel shows (see panelColour) and its code ("#rrggbb").
    Rgba swatchColour() const;
    QString color_code() const;

    RootWindow* root() const { return root_.get(); }
    QFrame* frame_menu() const { return frameMenu_; }
    QFrame* frame_tool() const { return frameTool_; }
    QFrame* frame_canvas() const { return frameCanvas_; }
    CanvasWidget* canvas() const { return canvas_; }
    ToolPanel* panel() const { return panel_; }
    MessageNote* note() const { return note_; }
    int relayoutCount() const { return relayouts_; }
    // The commands of the menus and the shortcuts.
    const CommandTable& commands() const { return commands_; }
    CommandTable& commands() { return commands_; }
    MenuBar* menuBar() const { return menuBar_; }
    // The about box while one is open, else null.
    AboutBox* joho_w() const { return joho_w_; }

  private:
    enum class Arrangement { Left, Right, Hidden };
    void arrange(Arrangement a);
    void destroyFrames();
    // Gives a new frame of the window its name, border and background, and shows it.
    QFrame* makeFrame(const char* name, QFrame* frame);
    void frame_menu_ok();
    void frame_tool_ok();
    void frame_canvas_ok();
    void menubar();
    void tool_rdo();
    void canvas_ok();
    void scheduleConfigure();
    void makeCommands();
    // Chooses tool index `index` as the tool keys do.
    void chooseToolByKey(int index);
    // The tool buttons' labels, in tool index order.
    std::array<QString, kToolCount> toolLabels() const;
    QString look(size_t slot) const;

    PaintModel model_;
    std::unique_ptr<RootWindow> root_;
    std::unique_ptr<WindowEvents> events_;  // the window's keys, moves and resizes
    QPointer<QFrame> frameMenu_, frameTool_, frameCanvas_;
    QPointer<CanvasWidget> canvas_;
    QPointer<ToolPanel> panel_;
    QPointer<MenuBar> menuBar_;
    QPointer<AboutBox> joho_w_;
    MessageNote* note_ = nullptr;
    CommandTable commands_;
    QPointer<CanvasSizeDialog> canvasWin_;
    QString pendingMessage_;
    bool configurePending_ = false;
    bool started_ = false;
    int relayouts_ = 0;
};

}  // namespace kb
