#include "soak/soak.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "app/help_commands.h"
#include "app/root_window.h"
#include "codec/picture_file.h"
#include "core/record_file.h"
#include "core/records.h"
#include "support/key_text.h"
#include "tools/magic_brush.h"
#include "tools/poop_brush.h"
#include "ui/about_box.h"
#include "ui/canvas_size_dialog.h"
#include "ui/menu_bar.h"
#include "ui/side_spin_box.h"
#include "ui/value_slider.h"

namespace kb::soak {

// Answers the web addresses the Help menu opens, instead of a browser.
class Browser : public QObject {
    Q_OBJECT
  public:
    explicit Browser(uint64_t& count) : count_(count) {}
  public slots:
    void open(const QUrl&) { ++count_; }

  private:
    uint64_t& count_;
};

// The real application, whose file dialogs the soak answers instead of a user.
class AnsweringApp : public KirabontaApp {
  public:
    AnsweringApp(const QString& dir, size_t budget, std::function<QString()> answer)
        : KirabontaApp(dir, budget), answer_(std::move(answer)) {}
    QString askOpenFileName(const QString&, const QStringList&) override { return answer_(); }
    QString askSaveFileName(const QString&, const QStringList&, const QString&) override {
        return answer_();
    }

  private:
    std::function<QString()> answer_;
};

namespace {

// Picture sizes a run starts with: tiny, thin, tall, not multiples of the tile size, and the
// default.
constexpr struct {
    int w, h;
} kPictureSizes[] = {{1000, 1000}, {1, 1},      {1, 5000}, {5000, 1}, {65, 129},
                     {333, 517},   {2000, 300}, {64, 64},  {127, 1}};

// FNV-1a over 64-bit words, then the tail bytes.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void add(const uint8_t* p, size_t n) {
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            h = (h ^ w) * 1099511628211ull;
        }
        for (; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
};

}  // namespace

SoakOptions optionsFromEnvironment(uint64_t defaultEvents) {
    SoakOptions o;
    o.events = defaultEvents;
    if (const char* e = std::getenv("KB_SOAK_EVENTS")) o.events = std::strtoull(e, nullptr, 10);
    if (const char* s = std::getenv("KB_SOAK_SEED")) {
        o.seed = uint32_t(std::strtoul(s, nullptr, 10));
    } else {
        // A fixed run unless a seed is asked for: the suite's result never depends on a draw.
        // scripts/soak.sh hands new seeds.
        o.seed = 20261216;
    }
    if (const char* c = std::getenv("KB_SOAK_CHECKPOINT"))
        o.checkpointEvery = std::max<uint64_t>(1, std::strtoull(c, nullptr, 10));
    if (const char* l = std::getenv("KB_SOAK_LOG")) o.log = std::string(l) == "1";
    return o;
}

Soak::Soak(const SoakOptions& options)
    : options_(options),
      rng_(options.seed),
      browser_(std::make_unique<Browser>(figures_.webPages)) {
    // The brushes' own random draws follow the soak's seed too, so a run replays exactly.
    qputenv("KIRABONTA_SEED", QByteArray::number(options.seed));
    QDesktopServices::setUrlHandler("https", browser_.get(), "open");
    QDesktopServices::setUrlHandler("http", browser_.get(), "open");
    // Files the open dialog may be answered with.
    TiledLayer small(7, 5, {200, 30, 90, 128});
    savePictureFile(small, QDir(dir_.path()).filePath("small.png"), SaveFormat::Png);
    savePictureFile(small, QDir(dir_.path()).filePath("small.jpg"), SaveFormat::Jpeg);
    QFile text(QDir(dir_.path()).filePath("notes.png"));
    if (text.open(QIODevice::WriteOnly)) text.write("not an image\n");
    text.close();
    // The first run: a small window, and a picture size from the list.
    Record s = defaultSettings();
    s[6] = std::string("1100x800+20+30");
    const auto& size = kPictureSizes[pick(0, int(std::size(kPictureSizes)) - 1)];
    s[10] = int64_t(size.w);
    s[11] = int64_t(size.h);
    saveRecordFile(QDir(dir_.path()).filePath("save.txt"), s);
    start();
}

Soak::~Soak() {
    app_.reset();
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
}

void Soak::start() {
    // A budget small enough that long runs drop their oldest entries.
    app_ = std::make_unique<AnsweringApp>(dir_.path(), size_t(64) << 20,
                                          [this] { return answerFileDialog(); });
    testing::internal::CaptureStdout();
    app_->startUp();
    testing::internal::GetCapturedStdout();
    leftHeld_ = rightHeld_ = spaceHeld_ = false;
    entryHash_.clear();
    settle();
}

void Soak::settle() {
    for (int i = 0; i < 2; ++i) QCoreApplication::processEvents();
}

bool Soak::idle() const {
    return !leftHeld_ && !rightHeld_ && !app_->model().engine->stroke.press &&
           !app_->model().engine->stroke.press_r;
}

std::string Soak::where() const {
    std::ostringstream s;
    s << "event " << step_ << " (" << lastAction_ << "), seed " << options_.seed;
    return s.str();
}

// ---- invariants ----------------------------------------------------------------------------

uint64_t Soak::pictureHash() const {
    const TiledLayer& pic = app_->model().layers.img;
    Hasher h;
    const int dims[2] = {pic.width(), pic.height()};
    h.add(reinterpret_cast<const uint8_t*>(dims), sizeof dims);
    std::vector<uint8_t> fillRow;
    pic.forEachTile(pic.bounds(), [&](const PixelRect& part, const uint8_t* px) {
        const size_t rowBytes = size_t(part.width()) * 4;
        if (!px) {
            const Rgba f = pic.fill();
            fillRow.resize(rowBytes);
            for (size_t i = 0; i < rowBytes; i += 4) {
                fillRow[i] = f.r, fillRow[i + 1] = f.g, fillRow[i + 2] = f.b, fillRow[i + 3] = f.a;
            }
        }
        for (int64_t y = 0; y < part.height(); ++y)
            h.add(px ? px + y * pic.stride() : fillRow.data(), rowBytes);
    });
    return h.h;
}

std::string Soak::checkRecords() {
    ++figures_.recordChecks;
    const RecordStore& r = app_->model().records;
    bool missing = false;
    testing::internal::CaptureStderr();
    const Record s =
        loadRecordFile(r.settingsPath(), {defaultSettings(), settingsSlotValid}, &missing);
    const Record b = loadRecordFile(r.brushPath(), {defaultBrush(true), brushSlotValid});
    const std::string complaints = testing::internal::GetCapturedStderr();
    if (missing) return "save.txt is missing";
    if (!complaints.empty()) return "a record file does not load cleanly: " + complaints;
    if (s != r.moji_haikei)
        return "save.txt holds " + s.oneLine() + ", memory " + r.moji_haikei.oneLine();
    if (b != r.brush) return "brush.txt holds " + b.oneLine() + ", memory " + r.brush.oneLine();
    return {};
}

std::string Soak::checkStep() {
    ++figures_.invariantChecks;
    const Layers& L = app_->model().layers;
    auto sized = [&](const TiledLayer& layer, const char* name) -> std::string {
        if (layer.width() == L.w && layer.height() == L.h) return {};
        std::ostringstream s;
        s << name << " is " << layer.width() << "x" << layer.height() << ", the picture " << L.w
          << "x" << L.h;
        return s.str();
    };
    if (L.w < 1 || L.h < 1) return "the picture has no pixels";
    const StrokeEngine& engine = *app_->model().engine;
    const TiledLayer& magic =
        static_cast<const MagicBrush*>(engine.toolAt(kMagicBrush))->img_m.layer;
    const TiledLayer& sprites =
        static_cast<const PoopBrush*>(engine.toolAt(kPoopBrush))->img_unko.layer;
    for (auto [layer, name] :
         {std::pair{&L.img, "img"}, std::pair{&magic, "img_m"}, std::pair{&sprites, "img_unko"}}) {
        if (std::string e = sized(*layer, name); !e.empty()) return e;
    }
    if (L.img3.width() < 1 || L.img3.height() < 1) return "the stroke overlay has no pixels";
    const UndoHistory& h = *app_->model().history;
    if (h.size() < 1 || h.ur_i() >= h.size()) {
        return "ur_i " + std::to_string(h.ur_i()) + " outside a history of " +
               std::to_string(h.size());
    }
    if (h.list().entryWidth(h.ur_i()) != L.w || h.list().entryHeight(h.ur_i()) != L.h)
        return "the current undo entry has another size than the picture";
    if (!idle()) return {};
    // A new entry: the picture as it was pushed.
    const uint64_t id = h.list().entryId(h.ur_i());
    if (!entryHash_.count(id)) {
        entryHash_[id] = pictureHash();
        ++figures_.pushesHashed;
    }
    return checkRecords();
}

// Undo to the oldest entry kept, redo to the newest, then back to where the run was: every
// entry must show the picture it held when it was pushed.
std::string Soak::checkpoint() {
    ++figures_.checkpoints;
    if (leftHeld_) leftRelease();
    if (rightHeld_) rightRelease();
    settle();
    UndoHistory& h = *app_->model().history;
    const size_t back = h.ur_i();
    auto compare = [&]() -> std::string {
        ++figures_.entriesWalked;
        const uint64_t id = h.list().entryId(h.ur_i());
        const auto known = entryHash_.find(id);
        if (known != entryHash_.end() && known->second != pictureHash()) {
            return "undo entry " + std::to_string(h.ur_i()) + " (id " + std::to_string(id) +
                   ") no longer shows the picture it was pushed with";
        }
        if (known == entryHash_.end()) entryHash_[id] = pictureHash();
        return {};
    };
    if (std::string e = compare(); !e.empty()) return e;
    while (h.ur_i() > 0) {
        const size_t before = h.ur_i();
        h.motonimodosu_ok();
        settle();
        if (h.ur_i() != before - 1) return "undo did not step back from " + std::to_string(before);
        if (std::string e = compare(); !e.empty()) return e;
    }
    while (h.ur_i() + 1 < h.size()) {
        const size_t before = h.ur_i();
        h.yarinaoshi_ok();
        settle();
        if (h.ur_i() != before + 1) return "redo did not step on from " + std::to_string(before);
        if (std::string e = compare(); !e.empty()) return e;
    }
    while (h.ur_i() > back) {
        h.motonimodosu_ok();
        settle();
    }
    return checkStep();
}

// ---- events --------------------------------------------------------------------------------

QPoint Soak::canvasPoint() {
    CanvasWidget* c = app_->canvas();
    const int w = c ? c->width() : 1000, hgt = c ? c->height() : 1000;
    // Mostly inside the canvas, sometimes well outside it (a held button keeps the events
    // coming to the canvas).
    if (pick(0, 9) == 0) return {pick(-400, w + 400), pick(-400, hgt + 400)};
    // Near the picture more often than not.
    const int cx = app_->model().view.cx, cy = app_->model().view.cy;
    if (pick(0, 1)) {
        return {cx + pick(-20, std::min(app_->model().layers.w, 1500) + 20),
                cy + pick(-20, std::min(app_->model().layers.h, 1500) + 20)};
    }
    return {pick(0, std::max(0, w - 1)), pick(0, std::max(0, hgt - 1))};
}

void Soak::mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
    CanvasWidget* c = app_->canvas();
    if (!c) return;
    QMouseEvent e(type, QPointF(p), c->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
    QApplication::sendEvent(c, &e);
}

void Soak::key(QEvent::Type type, int k, Qt::KeyboardModifiers mods, const QString& text,
               bool autoRepeat) {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != app_->root()) target = app_->root();
    QKeyEvent e(type, k, mods, text, autoRepeat);
    QApplication::sendEvent(target, &e);
}

Qt::MouseButtons heldButtons(bool left, bool right) {
    Qt::MouseButtons b;
    if (left) b |= Qt::LeftButton;
    if (right) b |= Qt::RightButton;
    return b;
}

void Soak::leftPress() {
    leftHeld_ = true;
    mouse(QEvent::MouseButtonPress, canvasPoint(), Qt::LeftButton, heldButtons(true, rightHeld_));
}

void Soak::leftMotion() {
    // A few motions in a row, as a drag delivers them.
    for (int i = pick(1, 4); i > 0; --i)
        mouse(QEvent::MouseMove, canvasPoint(), Qt::NoButton, heldButtons(leftHeld_, rightHeld_));
}

void Soak::leftRelease() {
    leftHeld_ = false;
    mouse(QEvent::MouseButtonRelease, canvasPoint(), Qt::LeftButton,
          heldButtons(false, rightHeld_));
}

void Soak::rightPress() {
    rightHeld_ = true;
    mouse(QEvent::MouseButtonPress, canvasPoint(), Qt::RightButton, heldButtons(leftHeld_, true));
}

void Soak::rightMotion() {
    mouse(QEvent::MouseMove, canvasPoint(), Qt::NoButton, heldButtons(leftHeld_, rightHeld_));
}

void Soak::rightRelease() {
    rightHeld_ = false;
    mouse(QEvent::MouseButtonRelease, canvasPoint(), Qt::RightButton,
          heldButtons(leftHeld_, false));
}

void Soak::hover() { mouse(QEvent::MouseMove, canvasPoint(), Qt::NoButton, Qt::NoButton); }

void Soak::spacePress() {
    // A held key repeats as release and press pairs.
    if (spaceHeld_ && pick(0, 1)) key(QEvent::KeyRelease, Qt::Key_Space, {}, " ", true);
    key(QEvent::KeyPress, Qt::Key_Space, {}, " ", spaceHeld_);
    spaceHeld_ = true;
}

void Soak::spaceRelease() {
    key(QEvent::KeyRelease, Qt::Key_Space, {}, " ");
    spaceHeld_ = false;
    QTest::qWait(45);  // the release counts once no repeated press follows
}

// Every shortcut of the command table, typed as a keyboard types it.
void Soak::shortcut() {
    std::vector<const Command*> keyed;
    for (const Command& c : app_->commands().rows())
        if (c.key.any()) keyed.push_back(&c);
    if (keyed.empty()) return;
    const KeyMatcher& k = keyed[size_t(pick(0, int(keyed.size()) - 1))]->key;
    const QString text = test::keyText(k);
    key(QEvent::KeyPress, k.key, k.modifiers, text);
    key(QEvent::KeyRelease, k.key, k.modifiers, text);
}

// Keys that are no shortcut, or a shortcut's key with the wrong case or modifiers.
void Soak::strayKey() {
    static const struct {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
    } keys[] = {{Qt::Key_E, Qt::ShiftModifier, "E"},
                {Qt::Key_B, Qt::ShiftModifier, "B"},
                {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "\x13"},
                {Qt::Key_Escape, {}, "\x1b"},
                {Qt::Key_Return, {}, "\r"},
                {Qt::Key_Left, {}, ""},
                {Qt::Key_Q, {}, "q"},
                {Qt::Key_Z, Qt::AltModifier, "z"},
                {Qt::Key_Tab, Qt::ShiftModifier, ""}};
    const auto& k = keys[pick(0, int(std::size(keys)) - 1)];
    key(QEvent::KeyPress, k.key, k.mods, QString::fromLatin1(k.text));
    key(QEvent::KeyRelease, k.key, k.mods, QString::fromLatin1(k.text));
}

void Soak::toolButton() {
    if (ToolPanel* p = app_->panel())
        if (QAbstractButton* b = p->toolButton(pick(0, kToolCount - 1))) b->click();
}

void Soak::slider() {
    ToolPanel* p = app_->panel();
    if (!p) return;
    ValueSlider* sliders[4] = {p->red(), p->green(), p->blue(), p->size()};
    QSlider* s = sliders[pick(0, 3)]->slider();
    // A drag (several values) or one step of the keyboard or a page click.
    if (pick(0, 2) == 0) {
        s->triggerAction(pick(0, 1) ? QAbstractSlider::SliderPageStepAdd
                                    : QAbstractSlider::SliderSingleStepSub);
    } else {
        for (int i = pick(1, 5); i > 0; --i) s->setValue(pick(s->minimum(), s->maximum()));
    }
}

void Soak::moveWindow() { app_->root()->move(pick(-50, 400), pick(-50, 300)); }

void Soak::resizeWindow() { app_->root()->resize(pick(300, 1600), pick(200, 1200)); }

void Soak::relayoutNow() { app_->saikido(); }

void Soak::restart() { quitAndRestart(); }

// Any entry of any menu, cascades included, chosen as a click chooses it (its command runs
// once the menu has closed, from the event queue).
void Soak::menuEntry() {
    MenuBar* bar = app_->menuBar();
    if (!bar) return;
    std::vector<QAction*> entries;
    for (QMenu* menu : bar->findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && !a->menu() && a->isEnabled()) entries.push_back(a);
    if (entries.empty()) return;
    entries[size_t(pick(0, int(entries.size()) - 1))]->trigger();
}

QString Soak::answerFileDialog() {
    ++figures_.fileDialogs;
    static const char* names[] = {"small.png", "small.jpg", "notes.png", "missing.png",
                                  "saved.png", "saved.jpg", "saved.bmp"};
    const int choice = pick(0, int(std::size(names)));
    if (choice == int(std::size(names))) return {};  // cancelled
    return QDir(dir_.path()).filePath(names[choice]);
}

// The dialog of New picture and Canvas size: opened from its key or menu entry; while it
// shows, a field gets a size that fits, one that is refused or text that is no number, an
// arrow step, or the dialog is answered with OK, Cancel, Escape or its close control.
void Soak::sizeDialog() {
    CanvasSizeDialog* dialog = app_->canvas_win();
    if (!dialog) {
        if (pick(0, 1))
            app_->commands().find("new")->action();
        else
            app_->commands().find("canvas_size")->action();
        return;
    }
    static const char* texts[] = {"1",
                                  "5",
                                  "64",
                                  "65",
                                  "127",
                                  "300",
                                  "1000",
                                  "0",
                                  "-3",
                                  "50001",
                                  "60000",
                                  "",
                                  "abc",
                                  "12x",
                                  " 40",
                                  "4e2",
                                  "99999999999999999999"};
    SideSpinBox* field = pick(0, 1) ? dialog->widthField() : dialog->heightField();
    switch (pick(0, 6)) {
        case 0:
        case 1:
        case 2: {
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(texts[pick(0, int(std::size(texts)) - 1)]));
            break;
        }
        case 3:
            field->stepBy(pick(0, 1) ? 1 : -1);
            break;
        case 4: {
            // OK: the picture changes to a size that fits, or a note tells why not.
            const auto buttons = dialog->findChildren<QPushButton*>();
            for (QPushButton* b : buttons)
                if (b->text() == "OK") b->click();
            break;
        }
        case 5: {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
            QApplication::sendEvent(dialog, &esc);
            break;
        }
        default:
            if (pick(0, 1)) {
                dialog->close();
            } else {
                for (QPushButton* b : dialog->findChildren<QPushButton*>())
                    if (b->text() != "OK") b->click();
            }
            break;
    }
}

// The about box: opened from its menu entry, then OK, Escape, its close control or stray
// keys; a second opening while it shows does nothing.
void Soak::aboutBox() {
    AboutBox* box = app_->joho_w();
    if (!box || pick(0, 5) == 0) {
        joho(*app_);
        return;
    }
    switch (pick(0, 3)) {
        case 0:
            box->okButton()->click();
            break;
        case 1: {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
            QApplication::sendEvent(box, &esc);
            break;
        }
        case 2:
            box->close();
            break;
        default: {
            // Keys typed in a dialog reach no shortcut of the main window.
            QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, "\x1a");
            QApplication::sendEvent(box, &z);
            break;
        }
    }
}

// Quits as closing the window does, checks that the files hold the records, and starts again
// in the same folder, sometimes with another picture size.
void Soak::quitAndRestart() {
    ++figures_.restarts;
    if (leftHeld_) leftRelease();
    if (rightHeld_) rightRelease();
    if (spaceHeld_) spaceRelease();
    settle();
    app_->root()->close();
    settle();
    const Record settings = app_->model().records.moji_haikei, brush = app_->model().records.brush;
    figures_.relayouts += uint64_t(app_->relayoutCount());
    app_.reset();
    if (pick(0, 1)) {
        Record s = settings;
        const auto& size = kPictureSizes[pick(0, int(std::size(kPictureSizes)) - 1)];
        s[10] = int64_t(size.w);
        s[11] = int64_t(size.h);
        saveRecordFile(QDir(dir_.path()).filePath("save.txt"), s);
    }
    start();
    if (app_->model().records.brush != brush) {
        ADD_FAILURE() << where() << ": the brush record changed over a restart";
    }
}

std::string Soak::run() {
    static const WeightedAction actions[] = {
        {"left press", 10, &Soak::leftPress},
        {"left motion", 30, &Soak::leftMotion},
        {"left release", 10, &Soak::leftRelease},
        {"right press", 3, &Soak::rightPress},
        {"right motion", 4, &Soak::rightMotion},
        {"right release", 3, &Soak::rightRelease},
        {"hover", 6, &Soak::hover},
        {"space press", 2, &Soak::spacePress},
        {"space release", 1, &Soak::spaceRelease},
        {"shortcut", 4, &Soak::shortcut},
        {"stray key", 2, &Soak::strayKey},
        {"tool button", 4, &Soak::toolButton},
        {"slider", 4, &Soak::slider},
        {"window move", 2, &Soak::moveWindow},
        {"window resize", 2, &Soak::resizeWindow},
        {"relayout", 1, &Soak::relayoutNow},
        {"menu entry", 3, &Soak::menuEntry},
        {"about box", 1, &Soak::aboutBox},
        {"size dialog", 3, &Soak::sizeDialog},
    };
    int total = 0;
    for (const auto& a : actions) total += a.weight;
    std::printf("soak: seed %u, %llu events (KB_SOAK_SEED=%u replays this run)\n", options_.seed,
                static_cast<unsigned long long>(options_.events), options_.seed);
    std::fflush(stdout);
    for (step_ = 1; step_ <= options_.events; ++step_) {
        // A quit and restart now and then; otherwise one event by weight.
        if (pick(0, 999) == 0) {
            lastAction_ = "quit and restart";
            quitAndRestart();
        } else {
            int r = pick(0, total - 1);
            const WeightedAction* a = actions;
            while (r >= a->weight) r -= (a++)->weight;
            lastAction_ = a->name;
            (this->*(a->act))();
        }
        ++figures_.perAction[lastAction_];
        ++figures_.events;
        settle();
        if (options_.log)
            std::fprintf(stderr, "soak %llu: %s\n", (unsigned long long)step_, lastAction_);
        // A shortcut may have quit: the window is gone, as after closing it.
        if (!app_->root()->isVisible()) {
            lastAction_ = "restart after quit";
            quitAndRestart();
        }
        if (std::string e = checkStep(); !e.empty()) return where() + ": " + e;
        if (step_ % options_.checkpointEvery == 0 || step_ == options_.events) {
            if (std::string e = checkpoint(); !e.empty()) return where() + " checkpoint: " + e;
        }
    }
    figures_.relayouts += uint64_t(app_->relayoutCount());
    return {};
}

}  // namespace kb::soak

#include "soak.moc"
