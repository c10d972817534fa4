#pragma once
// A stand-in for the window below the model: records the messages and relayouts it was asked
// for, and answers the file dialogs from a script.
#include <QStringList>

#include "core/file_chooser.h"
#include "core/message_sink.h"

namespace kb::test {

struct FakeWindow : MessageSink, FileChooser {
    int relayouts = 0;
    QStringList messages;
    void showMessage(const QString& text) override { messages << text; }
    void relayout() { ++relayouts; }
    // The file dialogs answer with the next scripted path ("" cancels) and remember what
    // they were asked.
    QStringList openAnswers, saveAnswers;
    QString dialogTitle, defaultSuffix;
    QStringList dialogTypes;
    QString askOpenFileName(const QString& title, const QStringList& types) override {
        dialogTitle = title, dialogTypes = types;
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString askSaveFileName(const QString& title, const QStringList& types,
                            const QString& suffix) override {
        dialogTitle = title, dialogTypes = types, defaultSuffix = suffix;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
};

}  // namespace kb::test
