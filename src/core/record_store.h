#pragma once
// The two records the program remembers, moji_haikei (settings) and brush, with their files
// in the working directory.
#include <QString>
#include <cstdint>

#include "core/record.h"

namespace kb {

class MessageSink;

class RecordStore {
  public:
    // dir: the folder holding save.txt and brush.txt.
    explicit RecordStore(QString dir);

    // Loads both records (a missing or damaged file gives defaults, see record_file.h).
    void load();
    QString settingsPath() const;
    QString brushPath() const;

    // Saves a whole record. A failure shows the message once per run (through `messages`,
    // when set) and returns false; the record in memory keeps its values.
    bool saveSettings();
    bool saveBrush();
    // How many brush saves were asked for so far in this run, so that a caller can tell
    // whether the brush file was written since some moment.
    uint64_t brushSaves() const { return brushSaves_; }
    void setMessages(MessageSink* messages) { messages_ = messages; }

    Record moji_haikei;
    Record brush;

  private:
    bool report(bool ok);

    QString dir_;
    MessageSink* messages_ = nullptr;
    bool failureShown_ = false;
    uint64_t brushSaves_ = 0;
};

}  // namespace kb
