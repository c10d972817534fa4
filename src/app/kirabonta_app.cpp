#include "app/kirabonta_app.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "app/colour_code.h"
#include "app/key_repeat.h"
#include "app/root_window.h"
#include "app/window_place.h"
#include "core/appearance.h"
#include "core/default_sprites.h"
#include "core/messages.h"
#include "core/records.h"
#include "picture/size_check.h"
#include "tools/rainbow_brush.h"
#include "ui/canvas_size_dialog.h"
#include "ui/canvas_widget.h"
#include "ui/file_dialogs.h"
#include "ui/menu_tables.h"
#include "ui/message_note.h"
#include "ui/side_spin_box.h"
#include "ui/tool_panel.h"

namespace kb {

namespace {
// A frame whose wanted size is its one child's size plus the border (the canvas frame).
class CanvasFrame : public QFrame {
  public:
    using QFrame::QFrame;
    QSize sizeHint() const override {
        QSize s(2, 2);
        if (!children().isEmpty())
            if (auto* w = qobject_cast<QWidget*>(children().first())) s += w->size();
        return s;
    }
};

// The tool panel's frame: as wide as the look says (the slider length plus the panel's extra
// width), as tall as its slice. The panel inside keeps its natural height: where the window is
// shorter, the panel is cut off at the bottom edge rather than squeezed.
class PanelFrame : public QFrame {
  public:
    PanelFrame(int width, QWidget* parent) : QFrame(parent), width_(width) {}
    QSize sizeHint() const override { return {width_, 2}; }
    void setPanel(QWidget* panel) {
        panel_ = panel;
        placePanel();
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        placePanel();
    }

  private:
    void placePanel() {
        if (panel_) panel_->setGeometry(1, 1, width() - 2, panel_->sizeHint().height());
    }
    int width_;
    QPointer<QWidget> panel_;
};
}  // namespace

KirabontaApp::KirabontaApp(const QString& dir, size_t historyBudget)
    : PaintModel(dir, *this, historyBudget) {
    canvasSize->canvas_end = [this] { canvas_end(); };
    makeCommands();
}

// The command table: one row per command, in menu order within each menu. A row's key is
// matched by the event filter; its label is the menu entry's text (from the menu tables).
// Letters are matched as typed: lower case unless the row says otherwise.
void KirabontaApp::makeCommands() {
    const auto ctrl = [](Qt::Key key, char letter) {
        return KeyMatcher{key, Qt::ControlModifier, QChar(letter)};
    };
    const auto row = [this](const QString& id, std::optional<KeyMatcher> key,
                            std::function<void()> action) {
        commands_.add({id, entryLabel(id), key, std::move(action)});
    };
    // File and edit.
    row("quit", ctrl(Qt::Key_Q, 'q'), [this] { syuryo(); });
    row("undo", ctrl(Qt::Key_Z, 'z'), [this] { history->motonimodosu_ok(); });
    row("redo", ctrl(Qt::Key_Y, 'y'), [this] { history->yarinaoshi_ok(); });
    row("fill", ctrl(Qt::Key_F, 'f'), [this] { fillAndClear->nuritsubushi_ok(); });
    row("clear", KeyMatcher{Qt::Key_Delete, Qt::NoModifier, QChar()},
        [this] { fillAndClear->zenkeshi_ok(); });
    row("clear_backspace", KeyMatcher{Qt::Key_Backspace, Qt::NoModifier, QChar()},
        [this] { fillAndClear->zenkeshi_ok(); });
    // View: the looks, the panel's side and the toggle.
    for (const TextSizeRow& size : kTextSizes)
        row(QString("moji_%1").arg(size.points), {},
            [this, points = size.points] { moji(points); });
    for (int i = 1; i <= 3; ++i) {
        row(QString("window_iro_%1").arg(i), {}, [this, i] { window_iro(i); });
        row(QString("canvas_iro_%1").arg(i), {}, [this, i] { canvas_iro(i); });
    }
    row("tool_l", {}, [this] { tool_l(); });
    row("tool_r", {}, [this] { tool_r(); });
    row("toolbar", KeyMatcher{Qt::Key_Tab, Qt::NoModifier, QChar()}, [this] { toolbar_ok(); });
    // Help.
    row("koshiki", {}, [this] { koshiki(); });
    row("shien", {}, [this] { shien(); });
    row("joho", {}, [this] { joho(); });
    // The tool keys.
    row("press_key_e", KeyMatcher{Qt::Key_E, Qt::NoModifier, QChar('e')},
        [this] { press_key_e(); });
    row("press_key_b", KeyMatcher{Qt::Key_B, Qt::NoModifier, QChar('b')},
        [this] { press_key_b(); });

    // Files and sizes.
    row("new", ctrl(Qt::Key_N, 'n'), [this] { shinkisakusei_ok(); });
    row("open", ctrl(Qt::Key_O, 'o'), [this] { files->hiraku_ok(); });
    row("save", ctrl(Qt::Key_S, 's'), [this] { files->hozon_ok(); });
    row("save_as", KeyMatcher{Qt::Key_S, Qt::ShiftModifier | Qt::AltModifier, QChar('S')},
        [this] { files->namae_hozon_ok(); });
    row("canvas_size", {}, [this] { canvas_size_ok(); });
}

void KirabontaApp::runCommand(const QString& id) {
    if (const Command* c = commands_.find(id)) c->action();
}

KirabontaApp::~KirabontaApp() {
    if (qApp) qApp->removeEventFilter(this);
    delete joho_w_.data();
    root_.reset();
}

QString KirabontaApp::look(size_t slot) const {
    return QString::fromStdString(records.moji_haikei.string(slot));
}

void KirabontaApp::startUp() {
    // 1. Both records, and their text on standard output.
    records.load();
    std::printf("%s\n%s\n", records.moji_haikei.oneLine().c_str(), records.brush.oneLine().c_str());
    std::fflush(stdout);

    // 2. The main window at the remembered geometry: the size is the client area, the
    // position the window frame's top-left corner.
    root_ = std::make_unique<RootWindow>();
    root_->setWindowTitle("Kirabonta");
    const RgbaImage sprite = makeCommonSprite();
    root_->setWindowIcon(
        QPixmap::fromImage(QImage(sprite.bytes().data(), sprite.width(), sprite.height(),
                                  sprite.width() * 4, QImage::Format_RGBA8888)
                               .copy()));
    root_->setStyleSheet(QString("QWidget#root { background: %1; }").arg(look(kBackground)));
    root_->onClose = [this] { syuryo(); };
    Geometry g;
    parseGeometry(windowGeometry(records.moji_haikei), g);
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QScreen* pointerScreen = QGuiApplication::screenAt(QCursor::pos());
    if (!pointerScreen) pointerScreen = QGuiApplication::primaryScreen();
    const QRect place =
        windowPlaceOnScreens(QRect(g.x, g.y, g.w, g.h), screens,
                             pointerScreen ? pointerScreen->availableGeometry() : QRect());
    root_->resize(place.size());
    root_->move(place.topLeft());
    note_ = new MessageNote(root_.get());

    // 3. The three frames, in the left arrangement, still empty.
    frame_menu_ok();
    frame_tool_ok();
    frame_canvas_ok();
    root_->setFrames(frameMenu_, frameTool_, false, frameCanvas_);

    // 4. Measure the window.
    metrics.root_w = root_->width();
    metrics.root_h = root_->height();
    metrics.canvas_w = metrics.root_w;

    // 6. The picture at the remembered size; a size that cannot be made falls back to
    // 1000 x 1000.
    if (!pictureSizeFits(pictureWidth(records.moji_haikei), pictureHeight(records.moji_haikei),
                         0)) {
        std::fprintf(stderr,
                     "kirabonta: the remembered picture size is too large; using 1000x1000\n");
        setPictureSize(records.moji_haikei, 1000, 1000);
    }
    layers.shinki_ok();
    layers.ichimatsumoyo();
    layers.shinki_ok2();

    // 7. Pointer and view state start as the members' initial values.
    // 8. The canvas.
    canvas_ok();
    // 9. The configure handler and the keys. A held key repeats as presses only, so that
    // letting go of the space bar ends a pan at once.
    setDetectableAutoRepeat();
    qApp->installEventFilter(this);
    // 11. The undo list: one entry.
    history->undo_redo_syokika();
    // 13. The panel's values.
    var = toolIndex(records.moji_haikei);
    R = brushChannel(records.brush, 0);
    G = brushChannel(records.brush, 1);
    B = brushChannel(records.brush, 2);
    rgb_henkan();
    for (int i = 0; i < kToolCount; ++i)
        rdo_txt[size_t(i)] = QString::fromUtf8(engine->toolAt(i)->label());
    // 14-16. The panel, the shortcuts (the event filter), the menu bar.
    tool_rdo();
    menubar();
    // 17. The relayout.
    saikido();
    started_ = true;
    root_->show();
    if (!pendingMessage_.isEmpty()) note_->showText(pendingMessage_);
    scheduleConfigure();
}

// ---- frames ----------------------------------------------------------------------------

QFrame* KirabontaApp::makeFrame(const char* name, QFrame* f) {
    f->setObjectName(name);
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    f->setLineWidth(1);
    f->setStyleSheet(QString("QFrame#%1 { background: %2; border: 1px solid %3; }")
                         .arg(name, look(kBackground), look(kTextColour)));
    f->show();
    return f;
}

void KirabontaApp::frame_menu_ok() {
    frameMenu_ = makeFrame("frame_menu", new QFrame(root_.get()));
    auto* box = new QHBoxLayout(frameMenu_);
    box->setContentsMargins(1, 1, 1, 1);
    box->setSpacing(0);
}

void KirabontaApp::frame_tool_ok() {
    const int width = sliderLength(records.moji_haikei) + panelExtra(records.moji_haikei);
    frameTool_ = makeFrame("frame_tool", new PanelFrame(width, root_.get()));
}

void KirabontaApp::frame_canvas_ok() {
    frameCanvas_ = makeFrame("frame_canvas", new CanvasFrame(root_.get()));
}

void KirabontaApp::destroyFrames() {
    for (QPointer<QFrame>* f : {&frameMenu_, &frameTool_, &frameCanvas_})
        if (*f) {
            (*f)->hide();
            delete f->data();
            *f = nullptr;
        }
}

void KirabontaApp::menubar() {
    if (!frameMenu_) return;
    const MenuLook lookOf{look(kTextColour), look(kBackground), look(kHoverColour),
                          fontPoints(records.moji_haikei)};
    // An entry's command runs from the event loop once its menu has closed: the commands that
    // relayout destroy this bar. It runs on this application, never on a destroyed bar.
    menuBar_ = new MenuBar(
        lookOf,
        [this](const QString& id) {
            const Command* c = commands_.find(id);
            return c ? c->label : QString();
        },
        [this](const QString& id) { runCommand(id); }, this, frameMenu_);
    frameMenu_->layout()->addWidget(menuBar_);
    menuBar_->show();
}

void KirabontaApp::tool_rdo() {
    if (!frameTool_) return;
    PanelLook lookOf{look(kTextColour), look(kBackground), look(kTroughColour),
                     fontPoints(records.moji_haikei), sliderLength(records.moji_haikei)};
    panel_ = new ToolPanel(lookOf, rdo_txt, frameTool_);
    static_cast<PanelFrame*>(frameTool_.data())->setPanel(panel_);
    rgb_iro();
    connect(panel_, &ToolPanel::colourMoved, this, &KirabontaApp::rgbChanged);
    connect(panel_, &ToolPanel::sizeMoved, this, &KirabontaApp::brush_size_ok);
    connect(panel_, &ToolPanel::toolClicked, this, [this](int value) {
        var = value;
        tool();
    });
    panel_->showTool(var);
    // During a stroke whose rainbow steps drift the brush, the sliders show the colour the
    // release restores, as the swatch does.
    const Stroke& stroke = engine->stroke;
    if (stroke.colourSaved)
        panel_->setValues(brushRadius(records.brush), stroke.brush1, stroke.brush2, stroke.brush3);
    else
        panel_->setValues(brushRadius(records.brush), brushChannel(records.brush, 0),
                          brushChannel(records.brush, 1), brushChannel(records.brush, 2));
    panel_->show();
}

void KirabontaApp::canvas_ok() {
    if (canvas_) delete canvas_.data();
    canvas_ = new CanvasWidget(view, *engine, QColor(look(kBackground)), frameCanvas_);
    canvas_->setFixedSize(std::max(1, metrics.canvas_w), std::max(1, 2 * metrics.root_h));
    canvas_->move(1, 1);
    canvas_->show();
    view.newCanvas(canvas_->width(), canvas_->height());
    view.canvas_ichimatsu();
    view.canvas_img();
    view.canvas_byoga_again();
    // A stroke or an eyedropper drag whose button is still held goes on over this canvas.
    const Stroke& stroke = engine->stroke;
    if ((stroke.press == 1 || stroke.press_r == 1) &&
        QGuiApplication::mouseButtons() != Qt::NoButton)
        canvas_->takeOverHeldButton();
}

// ---- relayout --------------------------------------------------------------------------

void KirabontaApp::saikido() {
    ++relayouts_;
    records.saveSettings();
    const int64_t shown = panelShown(records.moji_haikei), side = panelSide(records.moji_haikei);
    if (shown == 1 && side == 0)
        tool_l();
    else if (shown == 1 && side == 1)
        tool_r();
    else if (shown == 0)
        tool_n();
}

void KirabontaApp::tool_l() { arrange(Arrangement::Left); }
void KirabontaApp::tool_r() { arrange(Arrangement::Right); }
void KirabontaApp::tool_n() { arrange(Arrangement::Hidden); }

void KirabontaApp::arrange(Arrangement a) {
    if (a == Arrangement::Hidden) {
        setPanelShown(records.moji_haikei, 0);
    } else {
        setPanelSide(records.moji_haikei, a == Arrangement::Right ? 1 : 0);
        setPanelShown(records.moji_haikei, 1);
    }
    records.saveSettings();  // a failure shows the message; the rebuild still goes on
    destroyFrames();
    frame_menu_ok();
    if (a == Arrangement::Left) frame_tool_ok();
    frame_canvas_ok();
    if (a == Arrangement::Right) frame_tool_ok();
    menubar();
    if (a != Arrangement::Hidden) tool_rdo();
    metrics.canvas_w =
        a == Arrangement::Right
            ? metrics.root_w - sliderLength(records.moji_haikei) - panelExtra(records.moji_haikei)
            : metrics.root_w;
    canvas_ok();
    root_->setFrames(frameMenu_, frameTool_, a == Arrangement::Right, frameCanvas_);
    note_->raise();
    tool();
}

void KirabontaApp::toolbar_ok() {
    const int64_t shown = panelShown(records.moji_haikei), side = panelSide(records.moji_haikei);
    if (shown == 1)
        tool_n();
    else if (shown == 0 && side == 0)
        tool_l();
    else if (shown == 0 && side == 1)
        tool_r();
}

void KirabontaApp::scheduleConfigure() {
    if (configurePending_ || !started_) return;
    configurePending_ = true;
    QTimer::singleShot(0, this, [this] {
        configurePending_ = false;
        haba_takasa();
    });
}

void KirabontaApp::haba_takasa() {
    if (!root_) return;
    const QRect frame = root_->frameGeometry();
    setWindowGeometry(records.moji_haikei,
                      formatGeometry(root_->width(), root_->height(), frame.x(), frame.y()));
    metrics.root_h = root_->height();
    metrics.canvas_w = root_->width();
    view.img3_ok();  // a stroke drawn so far stops showing: it is never committed
    records.saveSettings();
    note_->follow();
}

void KirabontaApp::syuryo() {
    if (root_) root_->hide();
    QCoreApplication::exit(0);
}

// ---- tool panel ------------------------------------------------------------------------

void KirabontaApp::rgb_henkan() { color_code = colourCode(R, G, B); }

void KirabontaApp::rgb_iro() {
    if (panel_) panel_->paintSwatch(color_code);
}

void KirabontaApp::colourPicked(int r, int g, int b) {
    if (panel_) panel_->setValues(brushRadius(records.brush), r, g, b);
    R = r;
    G = g;
    B = b;
    rgb_henkan();
    rgb_iro();
}

void KirabontaApp::rgbChanged(int channel, int value) {
    if (channel < 0 || channel > 2) return;
    setBrushChannel(records.brush, channel, value);
    rainbowChannelChosen(engine->stroke, channel, value);
    (channel == 0 ? R : channel == 1 ? G : B) = value;
    rgb_henkan();
    rgb_iro();
    records.saveBrush();
}

void KirabontaApp::brush_size_ok(double size) {
    setBrushRadius(records.brush, size);
    records.saveBrush();
}

void KirabontaApp::tool() {
    setToolIndex(records.moji_haikei, var);
    if (var >= 0 && var < kToolCount) engine->brush_byoga();
    records.saveSettings();
    if (panel_) panel_->showTool(var);
}

void KirabontaApp::focus_off() {
    if (dialogs.canvas_win_on == 0 && dialogs.joho_w_on == 0) takeFocus();
}

// ---- shell -----------------------------------------------------------------------------

void KirabontaApp::showMessage(const QString& text) {
    if (note_ && started_)
        note_->showText(text);
    else
        pendingMessage_ = text;  // shown once the window is up
}

void KirabontaApp::canvasDamaged(const PixelRect& r) {
    if (canvas_) canvas_->damage(QRect(int(r.x0), int(r.y0), int(r.width()), int(r.height())));
}

bool KirabontaApp::canvasScrolled(int dx, int dy) {
    if (!canvas_ || !canvas_->isVisible()) return false;
    canvas_->scrollContents(dx, dy);
    return true;
}

void KirabontaApp::takeFocus() {
    if (root_) root_->setFocus(Qt::OtherFocusReason);
}

QString KirabontaApp::askOpenFileName(const QString& title, const QStringList& types) {
    return runOpenFileDialog(root_.get(), title, types);
}

QString KirabontaApp::askSaveFileName(const QString& title, const QStringList& types,
                                      const QString& defaultSuffix) {
    return runSaveFileDialog(root_.get(), title, types, defaultSuffix);
}

// ---- events of the main window ---------------------------------------------------------

bool KirabontaApp::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !root_ || widget->window() != root_.get()) return false;
    switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
            if (widget != note_) scheduleConfigure();
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space) {
                // A repeat starts a pan too when none runs: the space bar was held while
                // another window had the keyboard, and the focus came back.
                if (!key->isAutoRepeat() || view.press_space == 0) view.tenohira_oshita();
                return true;
            }
            // The shortcuts: every press of a key runs its command, a held key's repeats too.
            if (const Command* c = commands_.match(*key)) {
                c->action();
                return true;
            }
            break;
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->isAutoRepeat()) break;
            if (key->key() == Qt::Key_Space) {
                view.tenohira_hanashita();
                return true;
            }
            if (key->key() == Qt::Key_Tab) {
                focus_off();
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            focus_off();
            break;
        case QEvent::WindowDeactivate:
            // The keyboard went to another window (a dialog, another program): a space
            // release would go there, so the pan ends now, as that release would end it.
            if (widget == root_.get() && view.press_space == 1) view.tenohira_hanashita();
            break;
        default:
            break;
    }
    return false;
}

}  // namespace kb

// ---- new picture and canvas size ----------------------------------------------------------

namespace kb {

void KirabontaApp::shinkisakusei_ok() {
    canvasSize->shin_can = 0;
    shinki_canvas_size();
}

void KirabontaApp::canvas_size_ok() {
    canvasSize->shin_can = 1;
    shinki_canvas_size();
}

void KirabontaApp::shinki_canvas_size() {
    if (canvasWin_) return;
    dialogs.canvas_win_on = 1;
    const DialogLook lookOf{look(kTextColour), look(kBackground), fontPoints(records.moji_haikei),
                            look(kDialogSize)};
    canvasWin_ = new CanvasSizeDialog(QString::number(pictureWidth(records.moji_haikei)),
                                      QString::number(pictureHeight(records.moji_haikei)), lookOf,
                                      root_.get());
    connect(canvasWin_, &CanvasSizeDialog::okClicked, this, [this] {
        if (canvasWin_)
            canvasSize->canvas_size(canvasWin_->widthField()->text(),
                                    canvasWin_->heightField()->text());
    });
    connect(canvasWin_, &CanvasSizeDialog::cancelled, this, &KirabontaApp::canvas_end);
    canvasWin_->show();
    canvasWin_->activateWindow();
}

void KirabontaApp::canvas_end() {
    dialogs.canvas_win_on = 0;
    if (CanvasSizeDialog* w = canvasWin_) {
        canvasWin_ = nullptr;
        w->hide();
        w->deleteLater();
    }
}

}  // namespace kb
