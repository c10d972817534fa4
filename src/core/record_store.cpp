#include "core/record_store.h"

#include <QDir>

#include "core/message_sink.h"
#include "core/messages.h"
#include "core/record_file.h"
#include "core/records.h"

namespace kb {

RecordStore::RecordStore(QString dir)
    : moji_haikei(defaultSettings()), brush(defaultBrush(true)), dir_(std::move(dir)) {}

QString RecordStore::settingsPath() const { return QDir(dir_).filePath("save.txt"); }
QString RecordStore::brushPath() const { return QDir(dir_).filePath("brush.txt"); }

void RecordStore::load() {
    moji_haikei = loadRecordFile(settingsPath(), {defaultSettings(), settingsSlotValid});
    // A missing brush file (a first run) gives the defaults with the program's own sprites,
    // so that the poop brush works on a fresh machine.
    bool brushMissing = false;
    brush = loadRecordFile(brushPath(), {defaultBrush(true), brushSlotValid}, &brushMissing);
    // A first run writes the brush file with the program's sprites, as shipped.
    if (brushMissing) saveBrush();
}

bool RecordStore::saveSettings() { return report(saveRecordFile(settingsPath(), moji_haikei)); }
bool RecordStore::saveBrush() {
    ++brushSaves_;
    return report(saveRecordFile(brushPath(), brush));
}

bool RecordStore::report(bool ok) {
    if (!ok && !failureShown_) {
        failureShown_ = true;
        if (messages_) messages_->showMessage(QString::fromUtf8(msg::kSettingsNotSaved));
    }
    return ok;
}

}  // namespace kb
