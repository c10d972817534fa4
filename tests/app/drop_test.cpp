// Pictures dropped onto the window: a file from a file manager (text/uri-list) opens as Open
// opens it, the first of several; a file that is no picture shows the message and changes
// nothing; picture data without a file (from a browser) opens with no file name; anything else
// is refused at the drag's entry.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "codec/picture_file.h"
#include "support/started_app.h"
#include "ui/message_note.h"

namespace kb {
namespace {

using test::settle;
using test::StartedApp;

// Sends a drag's entry and, when it is taken, its drop onto the main window's middle; returns
// whether the entry was taken.
bool drop(KirabontaApp& app, QMimeData& mime) {
    QWidget* window = app.window();
    const QPoint at(window->width() / 2, window->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &dropped);
    settle();
    return true;
}

QString noteOf(KirabontaApp& app) {
    const MessageNote* note = app.window()->findChild<MessageNote*>();
    return note && note->isVisible() ? note->text() : QString();
}

TEST(Drop, AFileOrPictureDataOpensAsOpenDoes) {
    QTemporaryDir dir;
    const Record small = test::smallWindow();
    StartedApp app(dir.path(), &small);
    TiledLayer picture(300, 200, {10, 20, 30, 255});
    const QString photo = QDir(dir.path()).filePath("IMG_0001.JPG");
    const QString png = QDir(dir.path()).filePath("cat.png");
    ASSERT_TRUE(savePictureFile(picture, photo, SaveFormat::Jpeg));
    ASSERT_TRUE(savePictureFile(picture, png, SaveFormat::Png));
    const QString note = QDir(dir.path()).filePath("note.png");
    QFile text(note);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QFile pngFile(png);
    ASSERT_TRUE(pngFile.open(QIODevice::ReadOnly));
    const QByteArray pngBytes = pngFile.readAll();

    // Two files from a file manager: the first opens, with its name for Save.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(photo), QUrl::fromLocalFile(png)});
    ASSERT_TRUE(drop(*app, files));
    EXPECT_EQ(app->model().layers.w, 300);
    EXPECT_EQ(app->model().files->filename, photo);
    EXPECT_EQ(app->model().history->size(), 1u);

    // A file that is no picture: the message, and nothing else changes.
    QMimeData bad;
    bad.setUrls({QUrl::fromLocalFile(note)});
    ASSERT_TRUE(drop(*app, bad));
    EXPECT_EQ(noteOf(*app), QString::fromUtf8("画像を開けませんでした"));
    EXPECT_EQ(app->model().files->filename, photo);
    EXPECT_EQ(app->model().layers.w, 300);

    // Picture data from a browser: it opens with no file name.
    QMimeData data;
    data.setData("image/png", pngBytes);
    ASSERT_TRUE(drop(*app, data));
    EXPECT_EQ(app->model().files->filename, QString());
    EXPECT_EQ(app->model().layers.img.pixel(5, 5), (Rgba{10, 20, 30, 255}));

    // Text: refused at the entry.
    QMimeData words;
    words.setText("hello");
    EXPECT_FALSE(drop(*app, words));
}

}  // namespace
}  // namespace kb
