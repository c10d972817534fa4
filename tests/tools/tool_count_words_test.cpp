// The texts that say how many tools there are (the README, the package's description, the
// AppStream metadata, the manual page and the guide) say as many as the tool table holds.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "core/records.h"

namespace kb {
namespace {

TEST(ToolCountWords, EveryTextThatCountsTheToolsCountsTheTable) {
    const QStringList english = {"zero",  "one",   "two",  "three", "four",   "five",  "six",
                                 "seven", "eight", "nine", "ten",   "eleven", "twelve"};
    ASSERT_LT(int(kToolCount), english.size());
    // "six tools", "six playful tools", "the six tool buttons"; the guide: "6つの どうぐ",
    // "6つの ふしぎな どうぐ", "6つの ボタン".
    const QRegularExpression inEnglish(
        QStringLiteral("\\b(%1)\\s+(playful\\s+)?tool(s\\b|\\s+buttons)").arg(english.join('|')),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression inJapanese(
        QString::fromUtf8("(\\d+)つの\\s+(ふしぎな\\s+)?(どうぐ|ボタン)"));
    const char* files[] = {"README.md", "debian/control", "resources/kirabonta.metainfo.xml.in",
                           "resources/kirabonta.1", "docs/guide-ja.md"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        QFile file(QStringLiteral(KB_SOURCE_DIR "/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        int counts = 0;
        for (auto it = inEnglish.globalMatch(text); it.hasNext(); ++counts)
            EXPECT_EQ(english.indexOf(it.next().captured(1).toLower()), int(kToolCount));
        for (auto it = inJapanese.globalMatch(text); it.hasNext(); ++counts)
            EXPECT_EQ(it.next().captured(1).toInt(), int(kToolCount));
        EXPECT_GT(counts, 0) << "no count of the tools found";
    }
}

}  // namespace
}  // namespace kb
