// The size dialog of New picture and Canvas size, through its real widgets in an offscreen
// window, and the file commands' keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "app/edit_commands.h"
#include "app/file_commands.h"
#include "app/kirabonta_app.h"
#include "app/root_window.h"
#include "app/view_commands.h"
#include "core/messages.h"
#include "core/records.h"
#include "support/settable_memory.h"
#include "ui/canvas_size_dialog.h"
#include "ui/side_spin_box.h"

namespace kb {
namespace {

// Works the size dialog as a user does, with keys and mouse clicks on its real widgets, and reads
// the outcome from the application's model. Each test starts an application of its own through
// Started, opens the dialog with shinkisakusei_ok or canvas_size_ok, types into the fields and
// confirms or cancels. An accepted size shows in the layers and the dialog goes away; a refused
// one leaves both as they were. settle() follows the actions whose effects Qt may queue, so that
// the checks see the finished state. The memory figure has to be set before OK, where it decides
// whether a size is accepted.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(5);
    }
}

// The order of the members matters: the folder and the memory figure are built before the
// application that is given them, and are destroyed after it.
struct Started {
    QTemporaryDir dir;
    test::SettableMemory memory;
    std::unique_ptr<KirabontaApp> app;
    Started() : app(std::make_unique<KirabontaApp>(dir.path(), 1 << 28, &memory)) {
        // Start-up prints the settings, which are caught here to keep them out of the test's own
        // output.
        testing::internal::CaptureStdout();
        app->startUp();
        testing::internal::GetCapturedStdout();
        settle();
    }
    // Asks the application anew on each call, so a test sees null after the dialog has closed
    // instead of holding an old pointer.
    CanvasSizeDialog* dialog() const { return app->canvas_win(); }
    // Searches by the visible text and needs an open dialog; null means that no button bears the
    // text.
    QPushButton* button(const QString& text) const {
        for (QPushButton* b : dialog()->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    // The keys go to the line edit inside the spin box, as a user's would. Delete is pressed
    // separately so that an empty `text` also empties the field.
    void type(SideSpinBox* field, const QString& text) {
        field->setFocus();
        QLineEdit* edit = field->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void ok() {
        QTest::mouseClick(button("OK"), Qt::LeftButton);
        settle();
    }
};

TEST(SizeDialog, OkValidatesTheTypedText) {
    struct Case {
        const char* width;
        int made;  // the new picture's width, 0: nothing changes and the dialog stays
    } cases[] = {
        {"", 0},      {"abc", 0},   {"1.5", 0},   {"0", 0},       {"-3", 0},   {"+5", 0},
        {"50001", 0}, {"60000", 0}, {"0012", 12}, {" 120 ", 120}, {"50000", 0}};  // 50000 x 400
                                                                                  // fits the rule
                                                                                  // but not the
                                                                                  // memory given
                                                                                  // below
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // A fresh application for each row: a row that succeeds changes the picture, and the next
        // one must start from a width of 1000 again.
        Started s;
        // This is 67,108,864 bytes. One layer of 50000 x 400 at four bytes a pixel takes
        // 80,000,000, so that row is refused, while 120 x 400 needs only 192,000 a layer.
        s.memory.bytes = uint64_t(64) << 20;
        shinkisakusei_ok(*s.app);
        ASSERT_NE(s.dialog(), nullptr);
        EXPECT_EQ(s.dialog()->widthField()->text(), "1000");
        s.type(s.dialog()->widthField(), c.width);
        s.type(s.dialog()->heightField(), "400");
        // The field holds exactly what was typed.
        EXPECT_EQ(s.dialog()->widthField()->text(), QString(c.width));
        // Counted after the typing, so that a difference can only come from pressing OK.
        const int relayouts = s.app->relayoutCount();
        s.ok();
        if (c.made) {
            EXPECT_EQ(s.app->model().layers.w, c.made);
            EXPECT_EQ(s.app->model().layers.h, 400);
            EXPECT_EQ(s.dialog(), nullptr);
            EXPECT_EQ(s.app->model().dialogs.canvas_win_on, 0);
        } else {
            EXPECT_EQ(s.app->model().layers.w, 1000);
            EXPECT_EQ(s.app->relayoutCount(), relayouts);
            // The dialog must still be there for another try, and its flag in the model must
            // agree.
            ASSERT_NE(s.dialog(), nullptr);
            EXPECT_EQ(s.app->model().dialogs.canvas_win_on, 1);
        }
    }
}

TEST(SizeDialog, TooLargeShowsTheMessageAndStaysOpen) {
    Started s;
    // One layer of 5000 x 5000 at four bytes a pixel takes 100,000,000 bytes, more than the
    // 67,108,864 given here, though each side is within 50000.
    s.memory.bytes = uint64_t(64) << 20;
    canvas_size_ok(*s.app);
    s.type(s.dialog()->widthField(), "5000");
    s.type(s.dialog()->heightField(), "5000");
    testing::internal::CaptureStdout();
    s.ok();
    testing::internal::GetCapturedStdout();
    EXPECT_NE(s.dialog(), nullptr);
    EXPECT_EQ(s.app->model().layers.w, 1000);
    // The refused width must not reach the settings record either, which is kept apart from the
    // layers.
    EXPECT_EQ(pictureWidth(s.app->model().records.moji_haikei), 1000);
}

TEST(SizeDialog, ArrowsStepByTenAndPrintTheValue) {
    Started s;
    shinkisakusei_ok(*s.app);
    SideSpinBox* w = s.dialog()->widthField();
    QStyleOptionSpinBox opt;
    // The arrows are not widgets of their own, so the style is asked where it draws the upper one.
    // The option has to carry the field's size and both arrows for the answer to match what is on
    // the screen.
    opt.initFrom(w);
    opt.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect up = w->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxUp, w);
    testing::internal::CaptureStdout();
    QTest::mouseClick(w, Qt::LeftButton, {}, up.center());
    s.type(w, "49995");
    QTest::keyClick(w, Qt::Key_Up);
    s.type(w, "abc");
    QTest::keyClick(w, Qt::Key_Down);
    const std::string out = testing::internal::GetCapturedStdout();
    // The first click goes from 1000 to 1010. From 49995 a step would reach 50005, so it stops at
    // the limit of 50000. Text that is no number steps down to 1, the lowest value. Typing by
    // itself prints nothing.
    EXPECT_EQ(out, "1010\n50000\n1\n");
    EXPECT_EQ(w->text(), "1");
}

TEST(SizeDialog, TabOrderAndEscapeAndTheCloseControlCancel) {
    Started s;
    shinkisakusei_ok(*s.app);
    CanvasSizeDialog* d = s.dialog();
    d->activateWindow();
    // Keyboard focus is only reported for the active window, and offscreen no user or window
    // manager activates the dialog.
    QApplication::setActiveWindow(d);
    d->widthField()->setFocus();
    settle();
    std::vector<QWidget*> order;
    // The focused widget is noted before Tab is pressed, so the list starts with the width field,
    // and where the fourth Tab leads is not checked.
    for (int i = 0; i < 4; ++i) {
        order.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(order.size(), 4u);
    // Focus may be reported on the spin box or on the line edit inside it; both count as the
    // field.
    EXPECT_TRUE(order[0] == d->widthField() || order[0]->parent() == d->widthField());
    EXPECT_TRUE(order[1] == d->heightField() || order[1]->parent() == d->heightField());
    EXPECT_EQ(order[2], s.button("OK"));
    EXPECT_EQ(order[3], s.button(QString::fromUtf8("キャンセル")));
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("キャンバスサイズ"));

    QTest::keyClick(d->widthField(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(s.dialog(), nullptr);
    EXPECT_EQ(s.app->model().dialogs.canvas_win_on, 0);
    EXPECT_EQ(s.app->model().layers.w, 1000);

    shinkisakusei_ok(*s.app);
    // Opening again after Escape must work, and closing the window has to reset the flag just as
    // Escape did.
    s.dialog()->close();
    settle();
    EXPECT_EQ(s.dialog(), nullptr);
    EXPECT_EQ(s.app->model().dialogs.canvas_win_on, 0);
}

TEST(SizeDialog, ChoosingAgainKeepsOneDialogAndOkDoesTheLastChoice) {
    Started s;
    s.app->model().layers.img.write({0, 0, 1, 1});
    shinkisakusei_ok(*s.app);
    CanvasSizeDialog* first = s.dialog();
    canvas_size_ok(*s.app);
    // The second command takes over the open dialog instead of stacking another on it, so one OK
    // cannot carry out two commands.
    EXPECT_EQ(s.dialog(), first);
    EXPECT_EQ(s.app->root()->findChildren<CanvasSizeDialog*>().size(), 1u);
    s.type(s.dialog()->widthField(), "1200");
    s.ok();
    EXPECT_EQ(s.app->model().layers.w, 1200);
    EXPECT_EQ(s.app->model().history->size(), 2u);  // canvas size pushes; a new picture would reset
}

TEST(SizeDialog, FieldsTakeTheTextSizeAndAreTenCharactersWide) {
    for (int points : {10, 50, 100}) {
        SCOPED_TRACE(points);
        Started s;
        // The text size is set before the dialog is opened, so the dialog is built with it.
        moji(*s.app, points);
        settle();
        shinkisakusei_ok(*s.app);
        for (SideSpinBox* field : {s.dialog()->widthField(), s.dialog()->heightField()}) {
            EXPECT_EQ(field->font().pointSize(), points);
            EXPECT_EQ(field->font().family(), QApplication::font().family());
            const int tenChars =
                QFontMetrics(field->font()).horizontalAdvance(QLatin1Char('0')) * 10;
            // With digits 8 pixels wide the field must be at least 80 and less than 120 pixels
            // wide: room for ten characters and the arrows, but not much more.
            EXPECT_GE(field->width(), tenChars);
            EXPECT_LT(field->width(), tenChars + tenChars / 2);
        }
    }
}

// "OK" and "キャンセル" stand side by side at one height at every text size, each with room
// around its text: the Japanese text (drawn in a font of its own, with taller lines) does not
// make its button taller, nor fill it.
TEST(SizeDialog, TheTwoButtonsShareAHeightWithRoomAroundTheirText) {
    for (int points : {10, 20, 50}) {
        SCOPED_TRACE(points);
        Started s;
        moji(*s.app, points);
        settle();
        shinkisakusei_ok(*s.app);
        // The layout must have run before the heights and widths mean anything.
        settle();
        QPushButton* ok = s.button("OK");
        QPushButton* cancel = s.button(QString::fromUtf8("キャンセル"));
        ASSERT_TRUE(ok && cancel);
        EXPECT_EQ(ok->height(), cancel->height());
        for (QPushButton* b : {ok, cancel}) {
            // Measured as the button draws it, with an ampersand that marks a shortcut left out.
            const QSize text = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
            // Text 15 pixels high and 20 wide needs a button at least 20 high and 30 wide.
            EXPECT_GE(b->height(), text.height() * 4 / 3) << b->text().toStdString();
            EXPECT_GE(b->width(), text.width() + text.height() * 2 / 3) << b->text().toStdString();
        }
    }
}

TEST(SizeDialog, ReturnOrEnterInAFieldActsAsOk) {
    struct Case {
        Qt::Key key;
        bool inHeight;  // the key is typed in the height field, else in the width field
    } cases[] = {{Qt::Key_Return, false},
                 {Qt::Key_Enter, false},
                 {Qt::Key_Return, true},
                 {Qt::Key_Enter, true}};
    // Both sizes must arrive whichever field has the focus, so the text typed in the other field
    // may not be lost.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.inHeight);
        Started s;
        shinkisakusei_ok(*s.app);
        CanvasSizeDialog* d = s.dialog();
        d->activateWindow();
        QApplication::setActiveWindow(d);
        s.type(d->widthField(), "300");
        s.type(d->heightField(), "200");
        SideSpinBox* field = c.inHeight ? d->heightField() : d->widthField();
        field->setFocus();
        settle();
        // Sent to the inner line edit, where a real key press lands, so the key has to find its
        // way from there to the dialog.
        QTest::keyClick(field->findChild<QLineEdit*>(), c.key);
        settle();
        EXPECT_EQ(s.app->model().layers.w, 300);
        EXPECT_EQ(s.app->model().layers.h, 200);
        EXPECT_EQ(s.dialog(), nullptr);
    }
}

TEST(FileKeys, CtrlNOpensTheDialogAndCtrlSSaves) {
    Started s;
    QTest::keyClick(s.app->root(), Qt::Key_N, Qt::ControlModifier);
    settle();
    ASSERT_NE(s.dialog(), nullptr);
    // The dialog is closed first, so that the next key is judged with the main window alone.
    canvas_end(*s.app);
    const QString path = QDir(s.dir.path()).filePath("x.png");
    // With a file name in the model, the key is expected to write straight to that path.
    s.app->model().files->filename = path;
    QTest::keyClick(s.app->root(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(path));
}

}  // namespace
}  // namespace kb
