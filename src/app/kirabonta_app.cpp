#include "app/kirabonta_app.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <cstdio>

#include "app/file_commands.h"
#include "app/key_repeat.h"
#include "app/look_text.h"
#include "app/menu_tables.h"
#include "app/root_window.h"
#include "app/tool_commands.h"
#include "app/window_events.h"
#include "app/window_frames.h"
#include "app/window_place.h"
#include "core/appearance.h"
#include "core/default_sprites.h"
#include "core/records.h"
#include "picture/size_check.h"
#include "ui/canvas_widget.h"
#include "ui/file_dialogs.h"
#include "ui/message_note.h"
#include "ui/tool_panel.h"

namespace kb {

namespace {
// Whether the platform tells a window where it is: not under Wayland, where a window sees
// itself at (0, 0) and the compositor alone places it.
bool platformTellsWindowPlace() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
}  // namespace

KirabontaApp::KirabontaApp(const QString& dir, size_t historyBudget, const MemoryProbe* memory,
                           const QString& drawingsFolder, const KeepRules& keepRules)
    : model_(dir,
             {*this, *this,
              [this] {
                  if (started_) saikido();  // start-up runs its own relayout
              }},
             historyBudget, nullptr, memory, drawingsFolder, keepRules),
      dialogFolder_(drawingsFolder) {
    // The session's end (logout): the drawing's last change goes to the disk first.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this, [this] {
            if (model_.keeper) model_.keeper->flush();
        });
    model_.canvasSize->canvas_end = [this] { canvas_end(*this); };
    commands_.addTables(menuTables(), keysOutsideMenus(), *this);
}

KirabontaApp::~KirabontaApp() {
    events_.reset();
    delete dialogs_.joho_w.data();
    root_.reset();
}

QString KirabontaApp::look(size_t slot) const { return kb::look(model_.records.moji_haikei, slot); }

QWidget* KirabontaApp::window() { return root_.get(); }

void KirabontaApp::startUp() {
    // The records, and their text on standard output.
    model_.records.load();
    std::printf("%s\n%s\n", model_.records.moji_haikei.oneLine().c_str(),
                model_.records.brush.oneLine().c_str());
    std::fflush(stdout);

    // The main window at the remembered geometry: the size is the client area, the position
    // the window frame's top-left corner.
    root_ = std::make_unique<RootWindow>();
    root_->setWindowTitle("Kirabonta");
    // The program's icon is every window's: the main window, the dialogs and the about box.
    const RgbaImage sprite = makeCommonSprite();
    QApplication::setWindowIcon(
        QPixmap::fromImage(QImage(sprite.bytes().data(), sprite.width(), sprite.height(),
                                  sprite.width() * 4, QImage::Format_RGBA8888)
                               .copy()));
    root_->setStyleSheet(QString("QWidget#root { background: %1; }").arg(look(kBackground)));
    root_->onClose = [this] { syuryo(); };
    root_->onDrop = [this](const DroppedPicture& dropped) {
        if (!dropped.file.isEmpty())
            model_.files->openFile(dropped.file);
        else
            model_.files->openData(dropped.data);
        canvasMayChange();
    };
    Geometry g;
    parseGeometry(windowGeometry(model_.records.moji_haikei), g);
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QScreen* pointerScreen = QGuiApplication::screenAt(QCursor::pos());
    if (!pointerScreen) pointerScreen = QGuiApplication::primaryScreen();
    const QRect available = pointerScreen ? pointerScreen->availableGeometry() : QRect();
    QRect place = windowPlaceOnScreens(QRect(g.x, g.y, g.w, g.h), screens, available);
    if (!platformTellsWindowPlace())
        place.setSize(sizeWherePlaceIsUnknown(place.size(), available));
    root_->resize(place.size());
    root_->move(place.topLeft());
    note_ = new MessageNote(root_.get());

    // The three frames, in the left arrangement, still empty.
    frame_menu_ok();
    frame_tool_ok();
    frame_canvas_ok();
    root_->setFrames(frameMenu_, frameTool_, false, frameCanvas_);

    // The window's measures: the view is the window's width until the relayout sets it.
    model_.metrics.root_w = root_->width();
    model_.metrics.root_h = root_->height();
    model_.metrics.canvas_w = model_.metrics.root_w;

    // The picture at the remembered size (a size that cannot be made falls back to
    // 1000 x 1000), and the undo list with it as its one entry.
    if (!pictureSizeFits(pictureWidth(model_.records.moji_haikei),
                         pictureHeight(model_.records.moji_haikei), 0, model_.memory.available())) {
        std::fprintf(stderr,
                     "kirabonta: the remembered picture size is too large; using 1000x1000\n");
        setPictureSize(model_.records.moji_haikei, 1000, 1000);
    }
    model_.history->replacePicture({}, int(pictureWidth(model_.records.moji_haikei)),
                                   int(pictureHeight(model_.records.moji_haikei)), SizeMemory::Keep,
                                   HistoryStep::Restart);

    // The canvas (the pointer and the view start as the engine's and the view's members do).
    canvas_ok();
    // The window's events: the configure handler and the keys. A held key repeats as presses
    // only, so that letting go of the space bar ends a pan at once.
    setDetectableAutoRepeat();
    events_ = std::make_unique<WindowEvents>(
        *root_, note_, commands_, model_.view,
        [this]() -> PointerRouter* { return canvas_ ? &canvas_->router() : nullptr; },
        [this] { scheduleConfigure(); }, [this] { takeKeyboardBack(*this); },
        [this] { canvasMayChange(); });
    // The tool panel and the menu bar (the shortcuts are the window's events, above).
    tool_rdo();
    menubar();
    // The relayout, which saves the settings and builds every frame; then the window shows.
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
    const int width =
        sliderLength(model_.records.moji_haikei) + panelExtra(model_.records.moji_haikei);
    frameTool_ = makeFrame("frame_tool", new PanelFrame(width, root_.get()));
}

void KirabontaApp::frame_canvas_ok() {
    // Made once and kept (see destroyFrames); each relayout gives it the look of the moment.
    if (!frameCanvas_) frameCanvas_ = new CanvasFrame(root_.get());
    makeFrame("frame_canvas", frameCanvas_);
}

void KirabontaApp::destroyFrames() {
    // The canvas frame and the canvas in it are kept, never hidden, and rebuilt in place: a
    // drag begun on the canvas goes on after a relayout through Qt's own implicit grab, which
    // follows the widget that took the press (hiding or reparenting it would end that grab),
    // and no grab is ever asked of the window system.
    for (QPointer<QFrame>* f : {&frameMenu_, &frameTool_})
        if (*f) {
            (*f)->hide();
            delete f->data();
            *f = nullptr;
        }
}

void KirabontaApp::menubar() {
    if (!frameMenu_) return;
    const MenuLook lookOf{look(kTextColour), look(kBackground), look(kHoverColour),
                          fontPoints(model_.records.moji_haikei)};
    // An entry's command runs from the event loop once its menu has closed: the commands that
    // relayout destroy this bar. It runs on this application, never on a destroyed bar.
    menuBar_ = new MenuBar(
        lookOf, menuTables(),
        [this](const QString& id) {
            const Command* c = commands_.find(id);
            return c ? c->label : QString();
        },
        [this](const QString& id) { commands_.run(id); }, this, frameMenu_);
    frameMenu_->layout()->addWidget(menuBar_);
    menuBar_->show();
}

void KirabontaApp::tool_rdo() {
    if (!frameTool_) return;
    PanelLook lookOf{look(kTextColour), look(kBackground), look(kTroughColour),
                     fontPoints(model_.records.moji_haikei),
                     sliderLength(model_.records.moji_haikei)};
    panel_ = new ToolPanel(lookOf, toolLabels(model_), frameTool_);
    static_cast<PanelFrame*>(frameTool_.data())->setPanel(panel_);
    rgb_iro();
    connect(panel_, &ToolPanel::colourMoved, this, [this](int channel, int value) {
        rgbChanged(*this, channel, value);
        canvasMayChange();
    });
    connect(panel_, &ToolPanel::sizeMoved, this, [this](double size) {
        brush_size_ok(*this, size);
        canvasMayChange();
    });
    connect(panel_, &ToolPanel::toolClicked, this, [this](int value) {
        tool(*this, value);
        canvasMayChange();
    });
    panel_->showTool(toolIndex(model_.records.moji_haikei));
    // During a stroke whose rainbow steps drift the brush, the sliders show the colour the
    // release restores, as the swatch does.
    const Rgba shown = swatchColour(model_);
    panel_->setValues(brushRadius(model_.records.brush), shown.r, shown.g, shown.b);
    panel_->show();
}

void KirabontaApp::canvas_ok() {
    if (canvas_) {
        canvas_->setBackground(QColor(look(kBackground)));
    } else {
        canvas_ =
            new CanvasWidget(model_.view, *model_.engine, QColor(look(kBackground)), frameCanvas_);
        connect(canvas_, &CanvasWidget::colourPicked, this, &KirabontaApp::colourPicked);
    }
    canvas_->setFixedSize(std::max(1, model_.metrics.canvas_w),
                          std::max(1, 2 * model_.metrics.root_h));
    canvas_->move(1, 1);
    canvas_->show();
    model_.view.remakeCanvas(canvas_->width(), canvas_->height());
    canvas_->update();
    canvasMayChange();
}

// What the canvas shows changes with the pointer's events on it, which the canvas widget
// hands to the engine and repaints itself, and with everything else the window runs: the
// commands (menus and keys), the space bar, the panel, the configure handler and a relayout
// (the canvas also moves under a resting pointer, and the brush outline with it). Each of
// those ends here: what it changed on the canvas is repainted and the outline drawn again.
void KirabontaApp::canvasMayChange() {
    if (!canvas_) return;
    canvas_->showChanges(model_.view.takeDamage());
    canvas_->refreshOutline();
}

void KirabontaApp::openFile(const QString& path) {
    model_.files->openFile(path);
    canvasMayChange();
}

// ---- relayout --------------------------------------------------------------------------

void KirabontaApp::saikido() {
    ++relayouts_;
    model_.records.saveSettings();
    const int64_t shown = panelShown(model_.records.moji_haikei),
                  side = panelSide(model_.records.moji_haikei);
    if (shown == 1 && side == 0)
        arrange(Arrangement::Left);
    else if (shown == 1 && side == 1)
        arrange(Arrangement::Right);
    else if (shown == 0)
        arrange(Arrangement::Hidden);
}

void KirabontaApp::arrange(Arrangement a) {
    if (a == Arrangement::Hidden) {
        setPanelShown(model_.records.moji_haikei, 0);
    } else {
        setPanelSide(model_.records.moji_haikei, a == Arrangement::Right ? 1 : 0);
        setPanelShown(model_.records.moji_haikei, 1);
    }
    model_.records.saveSettings();  // a failure shows the message; the rebuild still goes on
    destroyFrames();
    frame_menu_ok();
    if (a == Arrangement::Left) frame_tool_ok();
    frame_canvas_ok();
    if (a == Arrangement::Right) frame_tool_ok();
    menubar();
    if (a != Arrangement::Hidden) tool_rdo();
    model_.metrics.canvas_w =
        a == Arrangement::Right ? model_.metrics.root_w - sliderLength(model_.records.moji_haikei) -
                                      panelExtra(model_.records.moji_haikei)
                                : model_.metrics.root_w;
    canvas_ok();
    root_->setFrames(frameMenu_, frameTool_, a == Arrangement::Right, frameCanvas_);
    note_->raise();
    tool(*this, toolIndex(model_.records.moji_haikei));
    canvasMayChange();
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
    Geometry held;
    if (!parseGeometry(windowGeometry(model_.records.moji_haikei), held)) held = {};
    const QRect kept = placeToRemember(QRect(frame.topLeft(), root_->size()),
                                       QPoint(held.x, held.y), platformTellsWindowPlace());
    setWindowGeometry(model_.records.moji_haikei,
                      formatGeometry(kept.width(), kept.height(), kept.x(), kept.y()));
    model_.metrics.root_h = root_->height();
    model_.metrics.canvas_w = root_->width();
    model_.view.img3_ok();  // a stroke drawn so far stops showing: it is never committed
    model_.records.saveSettings();
    canvasMayChange();
    note_->follow();
}

void KirabontaApp::syuryo() {
    if (root_) root_->hide();
    QCoreApplication::exit(0);
}

// ---- what the model and the commands ask of the window ----------------------------------

void KirabontaApp::rgb_iro() {
    if (panel_) panel_->paintSwatch(color_code(model_));
}

void KirabontaApp::colourPicked(int r, int g, int b) {
    if (panel_) panel_->setValues(brushRadius(model_.records.brush), r, g, b);
    rgb_iro();
}

void KirabontaApp::showMessage(const QString& text) {
    if (note_ && started_)
        note_->showText(text);
    else
        pendingMessage_ = text;  // shown once the window is up
}

void KirabontaApp::takeFocus() {
    if (root_) root_->setFocus(Qt::OtherFocusReason);
}

// QDesktopServices starts the browser as a detached process and returns at once; with no
// browser it only returns false, which is ignored.
void KirabontaApp::openUrl(const QString& address) {
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

QString KirabontaApp::askOpenFileName(const QString& title, const QStringList& types) {
    if (!dialogFolder_.isEmpty()) QDir().mkpath(dialogFolder_);  // the drawings' folder
    return runOpenFileDialog(root_.get(), title, types, dialogFolder_);
}

QString KirabontaApp::askSaveFileName(const QString& title, const QStringList& types,
                                      const QString& defaultSuffix) {
    if (!dialogFolder_.isEmpty()) QDir().mkpath(dialogFolder_);
    return runSaveFileDialog(root_.get(), title, types, defaultSuffix, dialogFolder_);
}

}  // namespace kb
