#pragma once
// The application: the main window around the paint model it holds (records, layers, view,
// history, stroke engine). This class builds the window and its three frames, rebuilds them
// (the relayout), answers what the model asks of the window (messages, file dialogs, the
// relayout) and is the host every command runs on; the window's
// keys and other events go to a WindowEvents. The commands are free functions by menu
// (file_commands.h, edit_commands.h, view_commands.h, help_commands.h, tool_commands.h),
// each named with its label and key by a row of the menu tables (menu_tables.cpp).
#include <QFrame>
#include <QObject>
#include <QPointer>
#include <memory>

#include "app/commands.h"
#include "model/paint_model.h"
#include "ui/canvas_widget.h"
#include "ui/command_host.h"
#include "ui/menu_bar.h"
#include "ui/tool_panel.h"

namespace kb {

class MessageNote;
class RootWindow;
class WindowEvents;

class KirabontaApp : public QObject, public MessageSink, public FileChooser, public CommandHost {
    Q_OBJECT
  public:
    // dir: the working directory holding save.txt and brush.txt.
    // memory: the memory figure (null: the system's).
    // drawingsFolder: where every drawing is kept as it is drawn (empty: nowhere), by
    // keepRules; the first file dialog of the run starts there.
    explicit KirabontaApp(const QString& dir, size_t historyBudget = defaultHistoryBudget(),
                          const MemoryProbe* memory = nullptr,
                          const QString& drawingsFolder = QString(),
                          const KeepRules& keepRules = {});
    ~KirabontaApp() override;

    // Start-up up to the event loop: loads the records (printing both), makes the window,
    // the picture, the canvas, the history and the panel, then runs the relayout and shows
    // the window.
    void startUp();
    // Opens `path` as Open does with that file chosen (a file named on the command line, once
    // the window stands): a file that does not open leaves the picture and shows the message.
    void openFile(const QString& path);

    // CommandHost.
    // Everything the program paints with, below the window.
    PaintModel& model() override { return model_; }
    const PaintModel& model() const { return model_; }
    QWidget* window() override;
    ToolPanel* panel() override { return panel_; }
    OpenDialogs& dialogs() override { return dialogs_; }
    void arrange(Arrangement a) override;
    // The relayout: saves the settings and rebuilds every frame of the window.
    void saikido() override;
    void syuryo() override;
    void rgb_iro() override;
    void takeFocus() override;
    void openUrl(const QString& address) override;
    void canvasMayChange() override;

    // MessageSink.
    void showMessage(const QString& text) override;
    // FileChooser.
    QString askOpenFileName(const QString& title, const QStringList& types) override;
    QString askSaveFileName(const QString& title, const QStringList& types,
                            const QString& defaultSuffix) override;

    // The configure handler: the window moved or changed size.
    void haba_takasa();

    RootWindow* root() const { return root_.get(); }
    QFrame* frame_menu() const { return frameMenu_; }
    QFrame* frame_tool() const { return frameTool_; }
    QFrame* frame_canvas() const { return frameCanvas_; }
    CanvasWidget* canvas() const { return canvas_; }
    MessageNote* note() const { return note_; }
    int relayoutCount() const { return relayouts_; }
    // The commands of the menus and the shortcuts.
    const CommandTable& commands() const { return commands_; }
    CommandTable& commands() { return commands_; }
    MenuBar* menuBar() const { return menuBar_; }
    // The dialogs while they are open, else null.
    AboutBox* joho_w() const { return dialogs_.joho_w; }
    CanvasSizeDialog* canvas_win() const { return dialogs_.canvas_win; }

  private:
    void destroyFrames();
    // Gives a new frame of the window its name, border and background, and shows it.
    QFrame* makeFrame(const char* name, QFrame* frame);
    void frame_menu_ok();
    void frame_tool_ok();
    void frame_canvas_ok();
    void menubar();
    void tool_rdo();
    void canvas_ok();
    // The eyedropper put colour (r, g, b) into the brush: the sliders move to it without
    // running their commands, R, G, B and the colour code follow, and the swatch is painted.
    void colourPicked(int r, int g, int b);
    void scheduleConfigure();
    QString look(size_t slot) const;

    PaintModel model_;
    std::unique_ptr<RootWindow> root_;
    std::unique_ptr<WindowEvents> events_;  // the window's keys, moves and resizes
    QPointer<QFrame> frameMenu_, frameTool_, frameCanvas_;
    QPointer<CanvasWidget> canvas_;
    QPointer<ToolPanel> panel_;
    QPointer<MenuBar> menuBar_;
    OpenDialogs dialogs_;
    MessageNote* note_ = nullptr;
    CommandTable commands_;
    QString pendingMessage_;
    // Where the next file dialog starts: the drawings' folder for the first of a run (empty:
    // the working directory), then wherever the last one was left.
    QString dialogFolder_;
    bool configurePending_ = false;
    bool started_ = false;
    int relayouts_ = 0;
};

}  // namespace kb
