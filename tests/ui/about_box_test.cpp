// The about box on its own: its texts, its look and size, and the three ways it finishes.
#include "ui/about_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace kb {
namespace {

TEST(AboutBox, ShowsTheThreeLinesInTheLookAndSizeItWasMadeWith) {
    AboutLook look;
    look.text = "#ffffff";
    look.background = "#808080";
    look.fontPoints = 10;
    look.width = 300;
    look.height = 200;
    AboutBox box(look);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    EXPECT_EQ(box.windowTitle(), QString::fromUtf8("Kirabonta について"));
    EXPECT_TRUE(box.isWindow());
    EXPECT_FALSE(box.isModal());
    EXPECT_EQ(box.size(), QSize(300, 200));
    const QStringList lines = box.label()->text().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QString::fromUtf8("Kirabonta（キラボンタ）"));
    EXPECT_EQ(lines[1], "Version 1.3");
    EXPECT_FALSE(lines[2].trimmed().isEmpty());

    // The label in the window's look; the button keeps the toolkit's colours.
    EXPECT_EQ(box.label()->palette().color(QPalette::WindowText), QColor("#ffffff"));
    EXPECT_EQ(box.label()->palette().color(QPalette::Window), QColor("#808080"));
    EXPECT_EQ(box.label()->font().pointSize(), 10);
    EXPECT_EQ(box.okButton()->text(), "OK");
    EXPECT_EQ(box.okButton()->objectName(), "office.TButton");
    EXPECT_EQ(box.okButton()->font().pointSize(), 10);
    EXPECT_EQ(box.okButton()->palette().color(QPalette::Button),
              QApplication::palette().color(QPalette::Button));

    // The label above, the button below, each centred in its half of the height.
    const QRect l = box.label()->geometry(), b = box.okButton()->geometry();
    EXPECT_LT(l.bottom(), b.top());
    EXPECT_NEAR(l.center().x(), box.width() / 2, 2);
    EXPECT_NEAR(b.center().x(), box.width() / 2, 2);
    EXPECT_LT(l.center().y(), box.height() / 2);
    EXPECT_GT(b.center().y(), box.height() / 2);
}

// OK, the window's close control and Escape all finish the box, once.
TEST(AboutBox, OkCloseControlAndEscapeEachFinishItOnce) {
    const std::vector<std::pair<const char*, std::function<void(AboutBox&)>>> ways = {
        {"OK", [](AboutBox& b) { QTest::mouseClick(b.okButton(), Qt::LeftButton); }},
        {"close control", [](AboutBox& b) { b.close(); }},
        {"Escape", [](AboutBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }},
        {"Return on OK", [](AboutBox& b) { QTest::keyClick(b.okButton(), Qt::Key_Return); }},
    };
    for (const auto& [name, finish] : ways) {
        SCOPED_TRACE(name);
        AboutBox box(AboutLook{});
        box.show();
        QSignalSpy finished(&box, &AboutBox::finished);
        finish(box);
        EXPECT_EQ(finished.count(), 1);
        box.close();  // the owner closing it afterwards does not finish it again
        EXPECT_EQ(finished.count(), 1);
    }
}

}  // namespace
}  // namespace kb
