#pragma once
// The whole application started offscreen in a temporary folder, for the window's tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/kirabonta_app.h"
#include "core/record_file.h"
#include "core/records.h"

namespace kb::test {

// Runs the event loop until queued commands, the configure handler and paints have settled.
inline void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(5);
    }
}

inline Record readSettingsFile(const QString& dir) {
    return loadRecordFile(QDir(dir).filePath("save.txt"), {defaultSettings(), settingsSlotValid});
}

// A settings record for a window that fits the offscreen screen.
inline Record smallWindow(const std::string& geometry = "1200x900+0+0") {
    Record s = defaultSettings();
    setWindowGeometry(s, geometry);
    return s;
}

// The application in `dir` (whose save.txt is written from `settings` when given), started
// and settled. Start-up's printing of the records is kept out of the test's output.
struct StartedApp {
    explicit StartedApp(const QString& folder, const Record* settings = nullptr) : dir(folder) {
        if (settings) saveRecordFile(QDir(dir).filePath("save.txt"), *settings);
        app = std::make_unique<KirabontaApp>(dir, size_t(1) << 28);
        testing::internal::CaptureStdout();
        app->startUp();
        testing::internal::GetCapturedStdout();
        settle();
    }
    KirabontaApp* operator->() const { return app.get(); }
    KirabontaApp& operator*() const { return *app; }
    Record settingsFile() const { return readSettingsFile(dir); }
    QString dir;
    std::unique_ptr<KirabontaApp> app;
};

// A key press as the X server delivers it: text is what the key types (a control character
// with Ctrl held); nativeModifiers carries Caps Lock (0x02).
inline QKeyEvent keyPress(int key, Qt::KeyboardModifiers mods, const QString& text,
                          bool autoRepeat = false, quint32 nativeModifiers = 0) {
    return QKeyEvent(QEvent::KeyPress, key, mods, 0, 0, nativeModifiers, text, autoRepeat);
}

// Sends a key press and its release to `target` (as the window system does, to the widget
// with the keyboard focus; the release only while it exists) and lets queued work run.
inline void typeKey(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text,
                    quint32 nativeModifiers = 0) {
    QPointer<QWidget> receiver = target;  // the press may destroy it (a relayout)
    QKeyEvent press = keyPress(key, mods, text, false, nativeModifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, 0, 0, nativeModifiers, text);
    if (receiver) QApplication::sendEvent(receiver, &release);
    settle();
}

}  // namespace kb::test
