// Open, Save, Save As, New picture and Canvas size on the model, with the file dialogs
// answered by the stand-in window.
#include <gtest/gtest.h>

#include <QFile>

#include "codec/image_fixtures.h"
#include "codec/picture_file.h"
#include "core/messages.h"
#include "core/records.h"
#include "raster/fill.h"
#include "support/model_fixture.h"

namespace kb {
namespace {

using test::Model;

// White with zero alpha. Comparisons against it include the colour, so a transparent pixel that
// still holds another colour does not pass as blank.
constexpr Rgba kBlankPx{255, 255, 255, 0};

QString message(const char* m) { return QString::fromUtf8(m); }

// The file closes when f goes out of scope, so the bytes are on disk before a test opens the path.
// A failed ASSERT_TRUE leaves only this helper; the calling test runs on.
void writeFile(const QString& path, const std::vector<uint8_t>& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

// A file that is missing or cannot be opened gives an empty array, which the Save table counts on:
// it reads as ImageKind::Other.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Judges by the bytes alone, so a test can tell what was really written whatever the name says.
ImageKind kindOf(const QByteArray& b) {
    return sniffImage(reinterpret_cast<const uint8_t*>(b.data()), size_t(b.size()));
}

// Changes the picture layer only and pushes no history step. A test that wants the paint to be a
// step of its own calls undo_redo_ok() afterwards.
void paint(Model& m, const PixelRect& r, Rgba c) { fillRect(m.layers.img.write(r), r, c); }

// Two gradients that stay within a byte without wrapping: x / 3 reaches 639 / 3 = 213 and y / 2
// reaches 479 / 2 = 239.
std::vector<uint8_t> jpeg640x480() {
    return test::makeJpeg(640, 480, 3, false,
                          [](int x, int y, int k) { return uint8_t(k == 0 ? x / 3 : y / 2); });
}

TEST(Open, JpegOpensOpaqueAtItsSizeAndStartsTheHistoryAgain) {
    Model m;
    paint(m, {0, 0, 10, 10}, {1, 2, 3, 255});
    // Pushes a second step, so that the single step found after opening proves the history was
    // started again and not merely left alone.
    m.history->undo_redo_ok();
    const QString path = m.dir.filePath("photo.jpg");
    writeFile(path, jpeg640x480());
    m.window.openAnswers = {path};
    const int relayouts = m.window.relayouts;
    m.files->hiraku_ok();
    EXPECT_EQ(m.window.dialogTitle, QString::fromUtf8("画像ファイルを開く"));
    EXPECT_EQ(m.window.dialogTypes,
              QStringList({QString::fromUtf8("対応しているすべての画像形式 (*.png *.jpg)"),
                           "PNG (*.png)", "JPEG (*.jpg)"}));
    EXPECT_EQ(m.layers.w, 640);
    EXPECT_EQ(m.layers.h, 480);
    EXPECT_EQ(m.layers.img.width(), 640);
    EXPECT_EQ(m.img_m().width(), 640);
    EXPECT_EQ(m.img_unko().height(), 480);
    for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {320, 240}}) EXPECT_EQ(m.pic(x, y).a, 255);
    EXPECT_EQ(m.files->filename, path);
    EXPECT_EQ(m.window.relayouts, relayouts + 1);
    EXPECT_EQ(m.history->size(), 1u);
    // With one step there is nothing to go back or forward to, so both calls must leave the opened
    // picture as it is.
    m.history->motonimodosu_ok();
    m.history->yarinaoshi_ok();
    EXPECT_EQ(m.layers.w, 640);
    // The new-picture size is not the opened picture's.
    EXPECT_EQ(pictureWidth(m.records.moji_haikei), 1000);
    EXPECT_TRUE(m.window.messages.isEmpty());
}

TEST(Open, PngContentUnderAJpgNameOpensAsPngAndSaveThenWritesJpeg) {
    Model m;
    test::PngSpec s;
    s.w = 2, s.h = 1;
    // One row of two pixels with the same colour, differing only in alpha. The paste mixes the
    // first with the blank picture's white: red is 10 * 128 / 255 + 255 * 127 / 255 = 132, and
    // green and blue become 137 and 142 the same way.
    s.rows = {10, 20, 30, 128, 10, 20, 30, 255};
    const QString path = m.dir.filePath("really_png.jpg");
    writeFile(path, test::makePng(s));
    m.window.openAnswers = {path};
    m.files->hiraku_ok();
    // Alpha 128 pasted onto the blank picture: 128 * 128 / 255 = 64.25, rounded.
    EXPECT_EQ(m.pic(0, 0), (Rgba{132, 137, 142, 64}));
    EXPECT_EQ(m.pic(1, 0), (Rgba{10, 20, 30, 255}));
    // Opening stored the path as the current name, so Save overwrites that same file, and the
    // format follows the ending of the name, not the PNG content that was read.
    m.files->hozon_ok();
    EXPECT_EQ(kindOf(readFile(path)), ImageKind::Jpeg);
}

TEST(Open, FailuresChangeNothingAndSayWhy) {
    Model m(300, 200);
    paint(m, {0, 0, 10, 10}, {1, 2, 3, 255});
    m.history->undo_redo_ok();
    // No such file is needed: only the name has to survive the failed opens.
    m.files->filename = "kept.png";
    const QString text = m.dir.filePath("note.png"), big = m.dir.filePath("big.jpg");
    // A .png name over bytes that are no picture, so the refusal has to come from the content.
    writeFile(text, {'h', 'e', 'l', 'l', 'o'});
    writeFile(big, jpeg640x480());
    struct Case {
        QString path;
        uint64_t memory;
        const char* message;
    } cases[] = {
        {text, uint64_t(8) << 30, msg::kCannotOpen},
        {m.dir.filePath("missing.png"), uint64_t(8) << 30, msg::kCannotOpen},
        {big, 4 << 20, msg::kTooLarge},  // 640 x 480 needs more than 3 MB of 4 MB
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        m.window.messages.clear();
        // The memory the model believes it has. With 8 GB the first two cases cannot fail for lack
        // of room, which leaves the file itself as the reason; 4 MB makes a valid JPEG too large.
        m.memoryProbe.bytes = c.memory;
        m.window.openAnswers = {c.path};
        const int relayouts = m.window.relayouts;
        m.files->hiraku_ok();
        EXPECT_EQ(m.window.messages, QStringList{message(c.message)});
        EXPECT_EQ(m.layers.w, 300);
        EXPECT_EQ(m.pic(5, 5), (Rgba{1, 2, 3, 255}));
        EXPECT_EQ(m.files->filename, "kept.png");
        // The starting step and the painted one: a failed open neither pushes a step nor starts
        // the history again.
        EXPECT_EQ(m.history->size(), 2u);
        EXPECT_EQ(m.window.relayouts, relayouts);
    }
}

TEST(Open, CancelForgetsTheNameSoSaveWritesNothing) {
    Model m;
    const QString path = m.dir.filePath("a.png");
    m.files->filename = path;
    // An empty answer stands for a cancelled dialog.
    m.window.openAnswers = {""};
    m.files->hiraku_ok();
    EXPECT_TRUE(m.files->filename.isEmpty());
    m.files->hozon_ok();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(m.window.messages, QStringList{message(msg::kNoName)});
}

// The name's ending chooses the format, in any case: "png" is PNG, "jpg" or "jpeg" JPEG (a
// camera's and a phone's pictures are named .JPG); any other ending writes nothing.
TEST(Save, TheNamesEndingInAnyCaseChoosesTheFormat) {
    // The ending is matched as the last letters of the name, not as a suffix after a dot: "apng"
    // and "ajpeg" are written, while "a.jpe" is refused and "a.png.txt" fails because its last
    // letters are "txt".
    struct Case {
        const char* name;
        ImageKind writes;  // Other: nothing written
        const char* message;
    } cases[] = {
        {"a.png", ImageKind::Png, nullptr},
        {"a.jpg", ImageKind::Jpeg, nullptr},
        {"apng", ImageKind::Png, nullptr},
        {"a.PNG", ImageKind::Png, nullptr},
        {"a.Png", ImageKind::Png, nullptr},
        {"IMG_0001.JPG", ImageKind::Jpeg, nullptr},
        {"a.jpeg", ImageKind::Jpeg, nullptr},
        {"a.JPEG", ImageKind::Jpeg, nullptr},
        {"a.JpEg", ImageKind::Jpeg, nullptr},
        {"ajpeg", ImageKind::Jpeg, nullptr},
        {"a.peg", ImageKind::Other, msg::kBadExtension},
        {"a.jpe", ImageKind::Other, msg::kBadExtension},
        {"a.gif", ImageKind::Other, msg::kBadExtension},
        {"a.png.txt", ImageKind::Other, msg::kBadExtension},
        {"a", ImageKind::Other, msg::kBadExtension},
        {"", ImageKind::Other, msg::kNoName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model m;
        paint(m, {0, 0, 5, 5}, {9, 9, 9, 255});
        // The empty name must stay an empty path. Joined to the folder it would no longer be
        // empty, and the kNoName case would not be reached.
        const QString path = *c.name ? m.dir.filePath(c.name) : QString();
        m.files->filename = path;
        m.files->hozon_ok();
        EXPECT_EQ(kindOf(readFile(path)), c.writes);
        // Other also comes back for a file with unrecognised bytes, so the kind alone does not
        // prove that nothing was written; the file must not exist either.
        if (c.writes == ImageKind::Other) {
            EXPECT_FALSE(!path.isEmpty() && QFile::exists(path));
        }
        EXPECT_EQ(m.window.messages, c.message ? QStringList{message(c.message)} : QStringList());
        EXPECT_EQ(m.files->filename, path);
    }
}

TEST(Save, AFailedWriteSaysSoAndSaveAsAsksThenSaves) {
    Model m;
    // Save does not create the missing folder, so the name is acceptable and the write itself is
    // what fails.
    m.files->filename = m.dir.filePath("no_such_folder/a.png");
    m.files->hozon_ok();
    EXPECT_EQ(m.window.messages, QStringList{message(msg::kNotSaved)});

    m.window.messages.clear();
    const QString path = m.dir.filePath("drawing.png");
    m.window.saveAnswers = {path};
    m.files->namae_hozon_ok();
    EXPECT_EQ(m.window.dialogTitle, QString::fromUtf8("名前を付けて保存"));
    EXPECT_EQ(m.window.dialogTypes, QStringList({"PNG (*.png)", "JPEG (*.jpg)"}));
    EXPECT_EQ(m.window.defaultSuffix, "png");
    EXPECT_EQ(kindOf(readFile(path)), ImageKind::Png);
    EXPECT_EQ(m.files->filename, path);
    // A cancelled Save As forgets the name and says nothing.
    m.window.saveAnswers = {""};
    m.files->namae_hozon_ok();
    EXPECT_TRUE(m.files->filename.isEmpty());
    EXPECT_TRUE(m.window.messages.isEmpty());
}

TEST(Save, JpegKeepsStoredColoursWhereAlphaIsGoneAndNeverPaintedIsWhite) {
    Model m(128, 64);
    paint(m, {0, 0, 64, 64}, {10, 200, 30, 255});
    // Takes the alpha away but leaves the painted colours stored, which is what the JPEG, having
    // no alpha, then shows. Only the left 64 columns were painted: (20, 20) lies in them and (100,
    // 20) lies in the half never painted.
    m.layers.img.clear();
    const QString path = m.dir.filePath("x.jpg");
    m.files->filename = path;
    m.files->hozon_ok();
    m.window.openAnswers = {path};
    m.files->hiraku_ok();
    const Rgba kept = m.pic(20, 20), white = m.pic(100, 20);
    // JPEG is lossy, so colours may be off by 3; the 252 asked of white is the same margin below
    // 255.
    EXPECT_NEAR(kept.r, 10, 3);
    EXPECT_NEAR(kept.g, 200, 3);
    EXPECT_NEAR(kept.b, 30, 3);
    EXPECT_GE(white.r, 252);
    EXPECT_GE(white.b, 252);
}

// Rounding down means towards minus infinity, not towards zero as C++ integer division does. From
// 1000 to 999 the change is -1 and its half, -0.5, gives -1; from 1000 to 1001 the half, 0.5,
// gives 0. From 640 x 480 to 1000 x 1000 the content moves by 360 / 2 = 180 and 520 / 2 = 260.
TEST(CanvasSize, ContentMovesByHalfTheChangeRoundedDown) {
    struct Case {
        int ow, oh, W, H;
        int64_t dx, dy;
    } cases[] = {
        {1000, 1000, 1200, 800, 100, -100},
        {1000, 1000, 999, 999, -1, -1},
        {1000, 1000, 1001, 1001, 0, 0},
        {640, 480, 1000, 1000, 180, 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H);
        Model m(c.ow, c.oh);
        // Marks at the corners and one half-transparent pixel.
        paint(m, {0, 0, 1, 1}, {1, 0, 0, 255});
        // The right and bottom edges of a PixelRect are exclusive, so this covers exactly the last
        // pixel.
        paint(m, {c.ow - 1, c.oh - 1, c.ow, c.oh}, {2, 0, 0, 255});
        paint(m, {c.ow / 2, c.oh / 2, c.ow / 2 + 1, c.oh / 2 + 1}, {200, 100, 50, 128});
        m.history->undo_redo_ok();
        int ended = 0;
        m.canvasSize->canvas_end = [&] { ++ended; };
        const int relayouts = m.window.relayouts;
        ASSERT_TRUE(m.canvasSize->canvas_size_go(c.W, c.H));
        EXPECT_EQ(m.layers.w, c.W);
        EXPECT_EQ(m.layers.h, c.H);
        EXPECT_EQ(pictureWidth(m.records.moji_haikei), c.W);
        EXPECT_EQ(pictureHeight(m.records.moji_haikei), c.H);
        // A mark may be moved off the new canvas, as with dy = -100. Such a point is answered as
        // blank here, so that the layer is not read outside its bounds.
        auto at = [&](int64_t x, int64_t y) {
            return x >= 0 && y >= 0 && x < c.W && y < c.H ? m.pic(int(x), int(y)) : kBlankPx;
        };
        const Rgba first{1, 0, 0, 255}, last{2, 0, 0, 255};
        EXPECT_EQ(at(c.dx, c.dy), c.dx >= 0 && c.dy >= 0 ? first : kBlankPx);
        // At 1200 x 800 the last pixel would land on (1099, 899), below the canvas, and is cut
        // off; at 999 x 999 it lands on (998, 998) and stays.
        EXPECT_EQ(at(c.ow - 1 + c.dx, c.oh - 1 + c.dy),
                  c.ow - 1 + c.dx < c.W && c.oh - 1 + c.dy < c.H ? last : kBlankPx);
        // The old content is pasted onto a blank picture, not copied, so half-transparent pixels
        // change: alpha 128 * 128 / 255 rounds to 64, and red 200 mixed with white gives 100.4 +
        // 127, rounded to 227.
        EXPECT_EQ(at(c.ow / 2 + c.dx, c.oh / 2 + c.dy), (Rgba{227, 177, 152, 64}));
        EXPECT_EQ(m.pic(c.W - 1, 0), kBlankPx);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(m.window.relayouts, relayouts + 1);
        // The start, the painted marks and the resize.
        EXPECT_EQ(m.history->size(), 3u);
        // Undo brings the old size and content back.
        m.history->motonimodosu_ok();
        EXPECT_EQ(m.layers.w, c.ow);
        EXPECT_EQ(pictureWidth(m.records.moji_haikei), c.ow);
        EXPECT_EQ(m.pic(0, 0), (Rgba{1, 0, 0, 255}));
        // Undo restores the stored pixel, alpha 128 and all, so the change made by the paste is
        // not permanent.
        EXPECT_EQ(m.pic(c.ow / 2, c.oh / 2), (Rgba{200, 100, 50, 128}));
    }
}

TEST(CanvasSize, UnchangedSizeStillRebuildsAndPushes) {
    Model m(100, 100);
    // Not pushed, so the two steps expected below are the start and the resize.
    paint(m, {10, 10, 11, 11}, {200, 100, 50, 128});
    const int relayouts = m.window.relayouts;
    ASSERT_TRUE(m.canvasSize->canvas_size_go(100, 100));
    EXPECT_EQ(m.window.relayouts, relayouts + 1);
    EXPECT_EQ(m.history->size(), 2u);
    // Nothing moves when the size is the same, yet the paste still takes place and thins the
    // half-transparent pixel.
    EXPECT_EQ(m.pic(10, 10), (Rgba{227, 177, 152, 64}));
}

TEST(NewPicture, IsBlankForgetsTheNameAndCannotBeUndone) {
    Model m(300, 200);
    paint(m, {0, 0, 10, 10}, {1, 2, 3, 255});
    m.history->undo_redo_ok();
    m.files->filename = "a.png";
    int ended = 0;
    m.canvasSize->canvas_end = [&] { ++ended; };
    ASSERT_TRUE(m.canvasSize->shinki_size_go(500, 400));
    EXPECT_EQ(m.layers.w, 500);
    EXPECT_EQ(m.layers.h, 400);
    EXPECT_EQ(pictureWidth(m.records.moji_haikei), 500);
    EXPECT_EQ(m.pic(5, 5), kBlankPx);
    EXPECT_TRUE(m.files->filename.isEmpty());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(m.history->size(), 1u);
    // The new picture is the only step left, so undo cannot bring the 300 x 200 one back.
    m.history->motonimodosu_ok();
    EXPECT_EQ(m.layers.w, 500);
}

TEST(NewPictureAndCanvasSize, ASizeThatCannotBeAllocatedChangesNothing) {
    // shin_can selects which of the two commands canvas_size() carries out; both must refuse in
    // the same way.
    for (int command : {0, 1}) {
        Model m(300, 200);
        paint(m, {0, 0, 10, 10}, {1, 2, 3, 255});
        m.files->filename = "a.png";
        int ended = 0;
        m.canvasSize->canvas_end = [&] { ++ended; };
        m.memoryProbe.bytes = uint64_t(64) << 20;
        m.canvasSize->shin_can = command;
        // 4000 * 4000 * 4 is 64,000,000 bytes, less than the 67,108,864 the probe reports, so the
        // refusal depends on counting more than the bare pixels of one layer.
        EXPECT_FALSE(m.canvasSize->canvas_size("4000", "4000"));  // 64 MB a layer
        EXPECT_EQ(m.window.messages, QStringList{message(msg::kTooLarge)});
        EXPECT_EQ(m.layers.w, 300);
        EXPECT_EQ(pictureWidth(m.records.moji_haikei), 300);
        EXPECT_EQ(m.pic(5, 5), (Rgba{1, 2, 3, 255}));
        EXPECT_EQ(m.files->filename, "a.png");
        EXPECT_EQ(ended, 0);
    }
}

TEST(Undo, GoesBackToAnOpenedPictureWiderThanTheSizeDialogAllows) {
    // The size dialog's 1 to 50000 rule is not the history's: a 60000 x 4 picture that was
    // open a moment ago comes back with undo, and goes again with redo.
    Model m(300, 200);
    test::PngSpec s;
    s.w = 60000, s.h = 4;
    s.colourType = PNG_COLOR_TYPE_RGB;
    // Each pixel carries its own column, low byte in red and high byte in green, so a shifted or
    // truncated row shows. Blue is the row times 60, at most 180.
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            s.rows.insert(s.rows.end(), {uint8_t(x), uint8_t(x >> 8), uint8_t(y * 60)});
    const QString path = m.dir.filePath("wide.png");
    writeFile(path, test::makePng(s));
    m.window.openAnswers = {path};
    m.files->hiraku_ok();
    ASSERT_EQ(m.layers.w, 60000);
    // The content moves by (100 - 60000) / 2 = -29950, so old column 29950 becomes column 0, which
    // is the pixel checked after redo.
    ASSERT_TRUE(m.canvasSize->canvas_size_go(100, 4));
    ASSERT_EQ(m.layers.w, 100);
    const int relayouts = m.window.relayouts;

    m.history->motonimodosu_ok();
    EXPECT_TRUE(m.window.messages.isEmpty()) << m.window.messages.join(", ").toStdString();
    // Opening left one step, at index 0, and the resize added index 1; undo returns to the opened
    // picture.
    EXPECT_EQ(m.history->ur_i(), 0u);
    EXPECT_EQ(m.layers.w, 60000);
    EXPECT_EQ(m.layers.h, 4);
    EXPECT_EQ(m.img_m().width(), 60000);
    EXPECT_EQ(m.window.relayouts, relayouts + 1);
    for (int x : {0, 29999, 59999})
        EXPECT_EQ(m.pic(x, 3), (Rgba{uint8_t(x), uint8_t(x >> 8), 180, 255})) << x;
    // The remembered new-picture size holds only sizes the size dialog can make: it stays.
    EXPECT_EQ(pictureWidth(m.records.moji_haikei), 100);
    EXPECT_EQ(pictureHeight(m.records.moji_haikei), 4);

    m.history->yarinaoshi_ok();
    EXPECT_TRUE(m.window.messages.isEmpty());
    EXPECT_EQ(m.layers.w, 100);
    EXPECT_EQ(pictureWidth(m.records.moji_haikei), 100);
    EXPECT_EQ(m.pic(0, 0), (Rgba{uint8_t(29950), uint8_t(29950 >> 8), 0, 255}));
}

}  // namespace
}  // namespace kb
