#pragma once
// A soak of the real main window: a seeded random sequence of input events (pointer, keys,
// panel controls, window moves and resizes, quits and restarts), with the program's
// invariants checked after every event and the undo history walked end to end at
// checkpoints. The same seed gives the same sequence of events.
#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "app/kirabonta_app.h"

namespace kb::soak {

struct SoakOptions {
    uint64_t events = 3000;
    uint32_t seed = 1;
    uint64_t checkpointEvery = 400;
    bool log = false;  // one line per event on standard error
};

struct SoakFigures {
    uint64_t events = 0;
    uint64_t invariantChecks = 0;
    uint64_t recordChecks = 0;  // both files loaded and compared with memory
    uint64_t pushesHashed = 0;  // undo entries whose picture was hashed when pushed
    uint64_t checkpoints = 0;
    uint64_t entriesWalked = 0;  // entries compared with their hash at checkpoints
    uint64_t restarts = 0;
    uint64_t relayouts = 0;
    uint64_t webPages = 0;     // addresses handed to the stand-in browser
    uint64_t fileDialogs = 0;  // open and save dialogs answered
    std::map<std::string, uint64_t> perAction;
};

class Browser;

class Soak {
  public:
    explicit Soak(const SoakOptions& options);
    ~Soak();

    // Runs the events; stops at the first broken invariant and returns its description
    // (empty when every check held).
    std::string run();
    const SoakFigures& figures() const { return figures_; }

  private:
    using Action = void (Soak::*)();
    struct WeightedAction {
        const char* name;
        int weight;
        Action act;
    };

    void start();
    void quitAndRestart();
    void settle();
    bool idle() const;

    // Invariants; each returns a description of what is wrong, or empty.
    std::string checkStep();
    std::string checkRecords();
    std::string checkpoint();
    uint64_t pictureHash() const;
    std::string where() const;

    // Events.
    QPoint canvasPoint();
    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held);
    void key(QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text,
             bool autoRepeat = false);
    void leftPress();
    void leftMotion();
    void leftRelease();
    void rightPress();
    void rightMotion();
    void rightRelease();
    void hover();
    void spacePress();
    void spaceRelease();
    void shortcut();
    void strayKey();
    void toolButton();
    void slider();
    void moveWindow();
    void resizeWindow();
    void relayoutNow();
    void restart();
    void menuEntry();
    // The answer to an open or save dialog: a cancel (empty), or one of a few names (a PNG, a
    // JPEG, a file that is no image, a missing file, a name with another ending).
    QString answerFileDialog();
    void aboutBox();
    void sizeDialog();

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    SoakOptions options_;
    SoakFigures figures_;
    std::mt19937 rng_;
    QTemporaryDir dir_;
    std::unique_ptr<KirabontaApp> app_;
    std::unique_ptr<Browser> browser_;
    std::map<uint64_t, uint64_t> entryHash_;  // undo entry id -> picture hash when pushed
    bool leftHeld_ = false, rightHeld_ = false, spaceHeld_ = false;
    uint64_t step_ = 0;
    const char* lastAction_ = "start";
};

// Options from the environment: KB_SOAK_EVENTS, KB_SOAK_SEED (a fixed seed when unset),
// KB_SOAK_CHECKPOINT, KB_SOAK_LOG=1.
SoakOptions optionsFromEnvironment(uint64_t defaultEvents);

}  // namespace kb::soak
