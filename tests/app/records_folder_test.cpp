// The records folder the command line chooses, and a start-up whose folder is missing.
#include "app/records_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/kirabonta_app.h"
#include "app/view_commands.h"
#include "ui/message_note.h"

namespace kb {
namespace {

// Checks how the command line's options turn into a records folder, and how the application starts
// when that folder is missing. choose() runs the arguments through a real parser, and a Place
// fixes the working directory and XDG_DATA_HOME beforehand, because the chosen path depends on
// both. A refused command line comes back as an error, while a folder that cannot be used comes
// back as a path with a warning. The last test goes on to a whole application, whose printed
// settings and message note show the effect.
RecordsFolder choose(const QStringList& args) {
    QCommandLineParser parser;
    addRecordsFolderOptions(parser);
    EXPECT_TRUE(parser.parse(QStringList{"kirabonta"} + args)) << parser.errorText().toStdString();
    return chooseRecordsFolder(parser);
}

// Runs the test in `dir` as the working directory, with XDG_DATA_HOME set to `dataHome`.
struct Place {
    // The old values are read in the initialiser list, before the body replaces them. Places can
    // nest: the inner one is destroyed first and puts back what the outer one had set.
    Place(const QString& dir, const QString& dataHome)
        : oldDir(QDir::currentPath()), oldData(qgetenv("XDG_DATA_HOME")) {
        QDir::setCurrent(dir);
        qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    }
    ~Place() {
        QDir::setCurrent(oldDir);
        qputenv("XDG_DATA_HOME", oldData);
    }
    QString oldDir;
    QByteArray oldData;
};

TEST(RecordsFolder, EachCommandLineChoosesItsFolder) {
    QTemporaryDir tmp;
    // The working directory is reported with symbolic links resolved, so the temporary path is
    // resolved too. Otherwise the expected paths would differ wherever the temporary folder is
    // reached through a link.
    const QString root = QDir(tmp.path()).canonicalPath();
    QDir(root).mkpath("work/sub");
    // The unnamed QFile creates an empty file and closes it at the end of the statement.
    QFile(root + "/work/plain").open(QIODevice::WriteOnly);
    QFile(root + "/blocked").open(QIODevice::WriteOnly);
    Place place(root + "/work", root + "/data");

    struct Case {
        const char* name;
        QStringList args;
        QString path;     // expected folder; empty when the command line is refused
        QString warning;  // a part of the warning expected, or empty for none
    };
    const Case cases[] = {
        {"no option: the working directory", {}, root + "/work", ""},
        {"a relative folder", {"--records-dir", "sub"}, root + "/work/sub", ""},
        {"an absolute folder", {"--records-dir", root + "/work/sub/"}, root + "/work/sub", ""},
        {"a missing folder is not made",
         {"--records-dir", "gone"},
         root + "/work/gone",
         "does not exist"},
        {"a file is no folder", {"--records-dir", "plain"}, root + "/work/plain", "cannot write"},
        {"the per-user folder is made", {"--user-records"}, root + "/data/kirabonta", ""},
        {"both options", {"--user-records", "--records-dir", "sub"}, "", ""},
        {"an empty folder name", {"--records-dir", ""}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordsFolder f = choose(c.args);
        // A refused command line is judged by its error alone; the path and the warning are not
        // looked at.
        if (c.path.isEmpty()) {
            EXPECT_FALSE(f.error.isEmpty());
            continue;
        }
        EXPECT_TRUE(f.error.isEmpty()) << f.error.toStdString();
        EXPECT_EQ(f.path, c.path);
        if (c.warning.isEmpty())
            EXPECT_TRUE(f.warning.isEmpty()) << f.warning.toStdString();
        else
            EXPECT_TRUE(f.warning.contains(c.warning)) << f.warning.toStdString();
    }
    // Choosing a named folder must leave the disk as it was, while choosing the per-user folder
    // makes it, parents included.
    EXPECT_FALSE(QFileInfo::exists(root + "/work/gone"));
    EXPECT_TRUE(QFileInfo(root + "/data/kirabonta").isDir());

    // A data folder that cannot be made (its parent is a file) is reported, not fatal.
    Place blocked(root + "/work", root + "/blocked/data");
    // No folder can be made below a plain file, so this fails whatever the user's permissions are.
    // The path is still returned beside the warning.
    const RecordsFolder f = choose({"--user-records"});
    EXPECT_TRUE(f.error.isEmpty());
    EXPECT_EQ(f.path, root + "/blocked/data/kirabonta");
    EXPECT_TRUE(f.warning.contains("cannot make")) << f.warning.toStdString();
}

TEST(RecordsFolder, AMissingFolderStartsWithDefaultsAndSaysOnceThatSettingsAreNotSaved) {
    QTemporaryDir tmp;
    const QString missing = QDir(tmp.path()).filePath("gone");
    KirabontaApp app(missing, 1 << 28);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    app.startUp();
    // Several rounds with short waits let queued and timed work run before the note is read.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(5);
    }
    testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("['#ffffff', '#000000', 20,"), std::string::npos);
    EXPECT_EQ(app.note()->text(), QString::fromUtf8("設定を保存できません"));
    EXPECT_TRUE(app.note()->isVisible());
    // The note is hidden by hand so that a second showing would turn isVisible() true again.
    app.note()->hide();
    toolbar_ok(app);  // the rebuild still happens; the message is not shown again
    QCoreApplication::processEvents();
    EXPECT_FALSE(app.note()->isVisible());
    // The toggle takes effect in the model and the window although nothing can be saved: entry 9
    // is 0 and the panel is gone, while the canvas is there.
    EXPECT_EQ(app.model().records.moji_haikei.integer(9), 0);
    ASSERT_NE(app.canvas(), nullptr);
    EXPECT_EQ(app.panel(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

}  // namespace
}  // namespace kb

int main(int argc, char** argv) {
    // Qt reads this variable when the QApplication is built, so it has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The per-user folder expected above ends in this name.
    QApplication::setApplicationName("kirabonta");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
