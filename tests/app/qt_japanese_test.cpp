// Qt's own texts come in Japanese once the translation is installed, whatever the locale.
#include "app/qt_japanese.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

namespace kb {
namespace {

bool hasNonAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() > 0x7f) return true;
    return false;
}

TEST(QtJapanese, FileDialogTextsAreJapaneseWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(installQtJapanese(*qApp));
    struct Text {
        const char* context;
        const char* source;
    };
    // The open and save dialogs' labels, their overwrite question and the buttons.
    const Text texts[] = {
        {"QFileDialog", "Look in:"},
        {"QFileDialog", "File &name:"},
        {"QFileDialog", "Files of type:"},
        {"QFileDialog", "%1 already exists.\nDo you want to replace it?"},
        {"QFileDialog", "&Open"},
        {"QFileDialog", "&Save"},
        {"QPlatformTheme", "Cancel"},
    };
    for (const Text& t : texts) {
        const QString shown = QCoreApplication::translate(t.context, t.source);
        EXPECT_NE(shown, QString::fromUtf8(t.source)) << t.context << " " << t.source;
        EXPECT_TRUE(hasNonAscii(shown)) << qPrintable(shown);
    }
}

}  // namespace
}  // namespace kb
