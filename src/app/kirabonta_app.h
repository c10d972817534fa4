#pragma once
// The application: owns the records, the layers, the view, the history and the stroke
// engine, builds the main window and its three frames, and rebuilds them (the relayout).
#include <QFrame>
#include <QObject>
#include <QPointer>
#include <array>
#include <memory>

#include "app/commands.h"
#include "model/paint_model.h"
#include "ui/canvas_widget.h"
#include "ui/tool_panel.h"

namespace kb {

class MessageNote;
class RootWindow;

class KirabontaApp : public QObject, public Shell, public PaintModel {
    Q_OBJECT
  public:
    // dir: the working directory holding save.txt and brush.txt.
    explicit KirabontaApp(const QString& dir, size_t historyBudget = defaultHistoryBudget());
    ~KirabontaApp() override;

    // Start-up up to the event loop: loads the records (printing both), makes the window,
    // the picture, the canvas, the history and the panel, then runs the relayout and shows
    // the window.
    void startUp();

    // Shell.
    void saikido() override;
    void rgb_iro() override;
    void showMessage(const QString& text) override;
    void canvasDamaged(const PixelRect& canvasRect) override;
    void takeFocus() override;

    // The three arrangements, the panel toggle, the configure handler and quit.
    void tool_l();
    void tool_r();
    void tool_n();
    void toolbar_ok();
    void haba_takasa();
    void syuryo();

    // The tool panel's operations.
    void rgb_henkan();
    void tool();
    void rgbChanged(int channel, int value);  // rgb_r_ok, rgb_g_ok, rgb_b_ok
    void brush_size_ok(double size);
    void focus_off();

    int var = 1;
    int R = 0, G = 0, B = 0;
    QString color_code;
    std::array<QString, kToolCount> rdo_txt;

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

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    QString look(size_t slot) const;

    std::unique_ptr<RootWindow> root_;
    QPointer<QFrame> frameMenu_, frameTool_, frameCanvas_;
    QPointer<CanvasWidget> canvas_;
    QPointer<ToolPanel> panel_;
    MessageNote* note_ = nullptr;
    CommandTable commands_;
    QString pendingMessage_;
    bool configurePending_ = false;
    bool started_ = false;
    int relayouts_ = 0;
};

}  // namespace kb
