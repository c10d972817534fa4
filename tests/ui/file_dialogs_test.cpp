// The open and save dialogs' file types: each lists the names cameras give pictures
// (IMG_0001.JPG, photo.jpeg) while the texts shown stay the program's own.
#include "ui/file_dialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <set>

namespace kb {
namespace {

const QString kAll = QString::fromUtf8("対応しているすべての画像形式 (*.png *.jpg)");

TEST(FileTypes, EachPatternGainsTheOtherNamesOfItsFiles) {
    // Added patterns go after all the given ones, so the combined type keeps "*.png *.jpg" in
    // front; a pattern for another extension, or a text with no pattern, comes back unchanged.
    const std::pair<QString, QString> cases[] = {
        {"PNG (*.png)", "PNG (*.png *.PNG)"},
        {"JPEG (*.jpg)", "JPEG (*.jpg *.JPG *.jpeg *.JPEG)"},
        {kAll, QString::fromUtf8("対応しているすべての画像形式 (*.png *.jpg *.PNG *.JPG *.jpeg "
                                 "*.JPEG)")},
        {"Text (*.txt)", "Text (*.txt)"},
        {"no patterns", "no patterns"},
    };
    for (const auto& [given, wide] : cases)
        EXPECT_EQ(withCameraNames(given), wide) << given.toStdString();
}

// The names Qt's own dialog lists in its folder once it has read it.
std::set<QString> listed(QFileDialog& dialog) {
    // Found by the object name inside Qt's own dialog; without it the set is empty and the
    // caller's comparison fails instead of crashing.
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    std::set<QString> names;
    if (!view) return names;
    int last = -1;
    // The folder is read in the background, so poll every 20 ms until the row count has repeated
    // five times running. Readings of 0, 6, 6, 6, 6, 6, 6 end the loop. Zero rows reset the count,
    // so the chosen type must match at least one file.
    for (int still = 0; still < 5; QTest::qWait(20)) {
        const int rows = view->model()->rowCount(view->rootIndex());
        still = rows == last && rows > 0 ? still + 1 : 0;
        last = rows;
    }
    for (int r = 0; r < last; ++r)
        names.insert(view->model()->index(r, 0, view->rootIndex()).data().toString());
    return names;
}

TEST(FileTypes, QtsOwnDialogShowsTheGivenTextsAndListsEveryNameOfEachType) {
    QTemporaryDir dir;
    // The last three names must stay hidden under every type; "png" has no dot, so it does not
    // match "*.png".
    for (const char* name :
         {"a.png", "B.PNG", "c.jpg", "IMG_0001.JPG", "e.jpeg", "F.JPEG", "g.gif", "h.txt", "png"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QStringList types = {kAll, "PNG (*.png)", "JPEG (*.jpg)"};
    QFileDialog dialog;
    // The lookups by object name need Qt's widget dialog, as a native one has no such child
    // widgets.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepareFileDialog(dialog, "Open", types, dir.path());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();

    auto* box = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(box->itemText(i), types[i]);

    const std::set<QString> all = {"a.png", "B.PNG", "c.jpg", "IMG_0001.JPG", "e.jpeg", "F.JPEG"};
    // Same order as types, since one index selects from both.
    const std::set<QString> shown[] = {
        all, {"a.png", "B.PNG"}, {"c.jpg", "IMG_0001.JPG", "e.jpeg", "F.JPEG"}};
    for (int i = 0; i < 3; ++i) {
        box->setCurrentIndex(i);
        // Setting the index from code does not emit activated, the signal by which the dialog
        // applies a user's choice of type.
        emit box->activated(i);
        EXPECT_EQ(listed(dialog), shown[i]) << types[i].toStdString();
        EXPECT_EQ(box->itemText(i), types[i]);
    }
}

}  // namespace
}  // namespace kb
