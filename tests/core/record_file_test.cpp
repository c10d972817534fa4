/*
 * Exercises how settings and brush records travel between memory and disk as gzip-compressed JSON
 * arrays, one array element per slot. Helpers build byte strings by hand: a record is encoded,
 * split into the JSON text of its slots, some texts are swapped for raw ones, and the result is
 * compressed again, so a test can hold values the encoder would not write. Those bytes are decoded
 * in memory, or written to a temporary directory and loaded from there, with standard error
 * captured to see what was reported. The expected result is a full record, so a wrong neighbouring
 * slot shows up as well as the one under test. Later tests cover the file around the record:
 * missing paths, directories, and saves that must or must not touch the disk.
 */
#include "core/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/records.h"
#include "support/child_process.h"

namespace kb {
namespace {

using namespace std::string_literals;

// A schema pairs the record to fall back on with the function that judges a slot. The tests below
// expect a slot the function refuses to take the value at the same index of that fallback record.
RecordSchema settingsSchema() { return {defaultSettings(), settingsSlotValid}; }
// The fallback brush is the one with sprites, so a refused sprite in slot 6 or 7 comes back as a
// default image and not as the integer 0 that defaultBrush(false) holds there.
RecordSchema brushSchema() { return {defaultBrush(true), brushSlotValid}; }

// ---- fixtures ------------------------------------------------------------------------------

// Straight alpha with colour under every alpha level, including fully transparent pixels that
// are not white: a premultiplying or alpha-dropping codec path changes some of these.
RgbaImage fixtureImage() {
    RgbaImage img(3, 2);
    img.setPixel(0, 0, {10, 20, 30, 0});
    img.setPixel(1, 0, {200, 100, 50, 128});
    img.setPixel(2, 0, {255, 255, 255, 255});
    img.setPixel(0, 1, {0, 0, 0, 1});
    img.setPixel(1, 1, {1, 2, 3, 254});
    img.setPixel(2, 1, {250, 5, 7, 64});
    return img;
}

// Every slot valid and different from its default, so a slot falling back is visible.
Record customSettings() {
    using S = std::string;
    // The position in this list is the slot number: 37 is slot 2, 12.3 is slot 12 and the last 0
    // is slot 20. Slots 8 and 9 are the defaults 0 and 1 swapped round, and slot 1 mixes upper and
    // lower case hex digits so that a load which normalised colours would not compare equal.
    return Record({S("#102030"),  S("#A0b0c0"),       int64_t(37),  S("#00ff00"), S("640x480"),
                   int64_t(3),    S("800x600+-5+10"), S("#abcdef"), int64_t(1),   int64_t(0),
                   int64_t(1200), int64_t(900),       12.3,         int64_t(0),   int64_t(17),
                   int64_t(128),  int64_t(100),       int64_t(50),  int64_t(1),   int64_t(400),
                   int64_t(0)});
}

// Slot 6 holds an image and slot 7 the integer 0, so one record covers both forms a sprite slot
// accepts. The 0 also differs from the schema's default, which is an image, and slot 5 is
// reserved, so it may hold a string.
Record customBrush() {
    return Record({12.3, int64_t(40), int64_t(80), int64_t(120), int64_t(200), "odd"s,
                   fixtureImage(), int64_t(0)});
}

// The record is taken by value, so the caller's copy stays as it was and calls can be nested to
// change several slots, as in with(with(s, 2, x), 18, y).
Record with(Record r, size_t i, Slot s) {
    r[i] = std::move(s);
    return r;
}

// ---- bytes ---------------------------------------------------------------------------------

QByteArray gzipBytes(const QByteArray& data) {
    // Window bits of 31 mean the largest window, 15, plus 16, which asks zlib for a gzip header
    // and trailer instead of its own wrapper.
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the worst-case size for this stream, so the single Z_FINISH call below
    // can complete. It has to come after deflateInit2 because the bound depends on the stream's
    // settings and wrapper.
    QByteArray out(qsizetype(deflateBound(&zs, uLong(data.size()))), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    // The buffer was sized for the worst case. Without this cut the file would end in zero bytes
    // that are not part of the gzip stream.
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

// Inflates a whole gzip stream in pieces of up to 4096 bytes. It expects a complete stream: input
// that stops early makes inflate return something other than Z_OK, which ends the loop and fails
// the Z_STREAM_END check after it.
QByteArray gunzipBytes(const QByteArray& data) {
    z_stream zs{};
    // 31 accepts a gzip wrapper and nothing else, so a plain zlib stream or bare JSON fails here
    // and is not quietly read.
    EXPECT_EQ(inflateInit2(&zs, 31), Z_OK);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    QByteArray out;
    char buf[4096];
    int rc;
    do {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        // avail_out is what inflate left unused, so the difference is what this round produced.
        // The append comes before the loop test because the round that returns Z_STREAM_END
        // usually carries data too.
        out.append(buf, qsizetype(sizeof buf - zs.avail_out));
    } while (rc == Z_OK);
    EXPECT_EQ(rc, Z_STREAM_END);
    inflateEnd(&zs);
    return out;
}

// The JSON text of each slot of r, as the program writes it.
std::vector<QByteArray> slotTexts(const Record& r) {
    // The texts come from the real encoder, so slots that a test leaves alone are in exactly the
    // form the program saves.
    const QJsonArray a = QJsonDocument::fromJson(gunzipBytes(encodeRecordFile(r))).array();
    std::vector<QByteArray> out;
    for (const QJsonValue& v : a) {
        // A QJsonDocument holds an array or an object at its top level, not a bare value, so the
        // value is wrapped in a one-element array. The next line takes the brackets off again:
        // "[20]" has 4 characters, and mid(1, 2) leaves "20".
        const QByteArray t = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        out.push_back(t.mid(1, t.size() - 2));
    }
    return out;
}

// Joins slot texts into a JSON array without checking them, so invalid values and wrong slot
// counts pass through. The padding goes right after the opening bracket, where JSON allows white
// space, so spaces lengthen the text without changing its value.
QByteArray arrayText(const std::vector<QByteArray>& texts, const QByteArray& padding = {}) {
    QByteArray text = "[" + padding;
    for (size_t i = 0; i < texts.size(); ++i) text += (i ? "," : "") + texts[i];
    return text + "]";
}

// A gzip record file holding base's slots with some replaced by raw JSON text.
QByteArray fileWith(const Record& base, const std::map<size_t, QByteArray>& replaced) {
    // The map's keys are slot numbers. at() throws for a number past the end, so a mistyped slot
    // in a test case fails loudly and does not leave the file unchanged.
    std::vector<QByteArray> texts = slotTexts(base);
    for (const auto& [i, text] : replaced) texts.at(i) = text;
    return gzipBytes(arrayText(texts));
}

// Encodes through Qt's own PNG writer, so the sprites in hand-made files come from a different
// path than the images the record encoder writes.
QByteArray pngBytes(const QImage& img) {
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(img.save(&buf, "png"));
    return png;
}

// The PNG with every whole chunk's CRC made right again after a change to its data.
QByteArray withChunkCrcsFixed(QByteArray png) {
    // The non-const data() call detaches this copy from any array it shares storage with, so
    // writing through p leaves the caller's bytes alone.
    auto* p = reinterpret_cast<uchar*>(png.data());
    auto be32 = [](const uchar* q) {
        return uint32_t(q[0]) << 24 | uint32_t(q[1]) << 16 | uint32_t(q[2]) << 8 | q[3];
    };
    // Chunks start after the 8-byte signature. Each has a 4-byte length, a 4-byte type, the data
    // and a 4-byte CRC, so one takes len + 12 bytes and the smallest takes 12.
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const uint32_t len = be32(p + at);
        // The loop condition keeps the right-hand side from going below zero. Stopping here leaves
        // a chunk whose stated length runs past the end as it is, and keeps the CRC code below
        // within the buffer.
        if (len > png.size() - at - 12) break;
        // A PNG checksum covers the type and the data but not the length field, hence the start at
        // at + 4 and the count of len + 4.
        const uint32_t crc = uint32_t(crc32(crc32(0, nullptr, 0), p + at + 4, len + 4));
        for (int i = 0; i < 4; ++i) p[at + 8 + len + i] = uchar(crc >> (24 - 8 * i));
        at += len + 12;
    }
    return png;
}

// Builds the JSON form of an image slot, an object with one "png" key. Base64 uses no quotes or
// backslashes, so the text needs no escaping.
QByteArray pngSlot(const QByteArray& png) { return R"({"png":")" + png.toBase64() + R"("})"; }

QImage opaqueImage(int w, int h) {
    QImage img(w, h, QImage::Format_RGBA8888);
    img.fill(QColor(90, 160, 30));
    return img;
}

// Same colour as opaqueImage, but as the type a record slot holds. Use this one for slots in
// memory and the QImage one for PNG bytes put in a file.
RgbaImage opaqueRgba(int w, int h) { return RgbaImage(w, h, {90, 160, 30, 255}); }

// The ASSERT macros return from the function they stand in, which must therefore be void. A
// failure here is recorded but the calling test carries on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// An unreadable or missing file gives the same empty array as an empty one, so a caller that cares
// about the difference has to check for existence itself.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Loads path and returns what it printed on standard error.
std::string loadCapturingStderr(const QString& path, const RecordSchema& schema, Record& out,
                                bool& missing) {
    // Capturing starts right before the load and ends right after, so the returned text is what
    // the load printed. GoogleTest allows one capture at a time, so calls to this helper must not
    // be nested inside another.
    testing::internal::CaptureStderr();
    out = loadRecordFile(path, schema, &missing);
    return testing::internal::GetCapturedStderr();
}

// Checks the shape of a report, not its wording: it starts with the program's name and the path,
// has at least one character of explanation, and is a single line ending in a newline.
void expectOneComplaint(const std::string& err, const QString& path) {
    const std::string prefix = "kirabonta: " + path.toStdString() + ": ";
    EXPECT_EQ(err.rfind(prefix, 0), 0u) << err;
    // The extra 1 accounts for the final newline, so a message with nothing between the prefix and
    // the line end fails.
    EXPECT_GT(err.size(), prefix.size() + 1) << "no problem after the path: " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.back(), '\n');
}

// GoogleTest builds a new fixture for every test, so each test has its own directory, which goes
// away with the QTemporaryDir. Within one test file() keeps returning the same path, so the cases
// of a loop overwrite one another.
class RecordFileTest : public testing::Test {
  protected:
    QString file(const QString& name = "record.txt") const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

// ---- defaults ------------------------------------------------------------------------------

TEST(RecordDefaults, MatchTheTablesAndPassTheirOwnValidation) {
    using S = std::string;
    // Spelled out instead of taken from the program's constants, so a changed default fails here.
    // Files that lose slots take these values, which makes a change visible to users.
    const std::vector<Slot> settings = {
        S("#ffffff"),       S("#000000"), int64_t(20),  S("#3794ff"), S("500x300"),  int64_t(1),
        S("2000x2000+0+0"), S("#1858a1"), int64_t(0),   int64_t(1),   int64_t(1000), int64_t(1000),
        S("#ffffff"),       int64_t(255), int64_t(255), int64_t(255), int64_t(200),  int64_t(200),
        int64_t(200),       int64_t(200), int64_t(35)};
    const Record s = defaultSettings();
    ASSERT_EQ(s.size(), kSettingsSlots);
    for (size_t i = 0; i < kSettingsSlots; ++i) {
        EXPECT_EQ(s[i], settings[i]) << "settings slot " << i;
        EXPECT_TRUE(settingsSlotValid(i, s[i])) << "settings slot " << i;
    }

    // These are the values without sprites. With sprites, slots 6 and 7 hold images instead of 0,
    // which is why the loop compares the two records only below slot 6.
    const std::vector<int64_t> brush = {10, 0, 0, 0, 255, 0, 0, 0};
    const Record plain = defaultBrush(false);
    const Record sprites = defaultBrush(true);
    ASSERT_EQ(plain.size(), kBrushSlots);
    ASSERT_EQ(sprites.size(), kBrushSlots);
    for (size_t i = 0; i < kBrushSlots; ++i) {
        EXPECT_EQ(plain[i], Slot(brush[i])) << "brush slot " << i;
        EXPECT_TRUE(brushSlotValid(i, plain[i])) << "brush slot " << i;
        EXPECT_TRUE(brushSlotValid(i, sprites[i])) << "brush slot " << i << " with sprites";
        if (i < 6) {
            EXPECT_EQ(sprites[i], plain[i]) << "brush slot " << i << " with sprites";
        }
    }
    for (size_t i : {6, 7}) {
        ASSERT_TRUE(sprites.isImage(i)) << "brush slot " << i;
        EXPECT_FALSE(sprites.image(i)->isNull()) << "brush slot " << i;
    }
    // The results are dereferenced so that the two images are compared, not their pointers.
    EXPECT_NE(*sprites.image(6), *sprites.image(7));
}

// What each slot of a loaded file keeps, at the edges of what it accepts, and the nearest
// values it refuses (which give the slot its default).
TEST(RecordSlots, EachSlotKeepsItsRangeAndRefusesWhatLiesJustOutside) {
    using S = std::string;
    // Six hex digits after the # in either case are kept. The refused list goes one digit short,
    // one digit long, without the #, beyond f, to a colour name and to a number.
    const std::vector<Slot> colourKept = {S("#000000"), S("#aAfF09"), S("#FFFFFF")};
    const std::vector<Slot> colourRefused = {S("#fffff"),  S("#fffffff"), S("ffffff"),
                                             S("#gggggg"), S("white"),    int64_t(0)};
    // Builds the edge values for a slot that takes whole numbers from lo to hi. For integers(1,
    // 400) it keeps 1 and 400 and refuses 0, 401, 1.5 and the string "1"; the last two would be in
    // range if only the size were checked.
    auto integers = [](int64_t lo, int64_t hi) {
        return std::pair<std::vector<Slot>, std::vector<Slot>>{
            {int64_t(lo), int64_t(hi)},
            {int64_t(lo - 1), int64_t(hi + 1), double(lo) + 0.5, S(std::to_string(lo))}};
    };
    const auto [fontKept, fontRefused] = integers(1, 400);
    const auto [toolKept, toolRefused] = integers(0, kToolCount - 1);
    const auto [flagKept, flagRefused] = integers(0, 1);
    const auto [sideKept, sideRefused] = integers(1, 50000);
    const auto [byteKept, byteRefused] = integers(0, 255);
    const auto [sliderKept, sliderRefused] = integers(1, 10000);
    const auto [extraKept, extraRefused] = integers(0, 10000);
    const std::vector<Slot> anything = {int64_t(-7), 0.5, S("odd"), opaqueRgba(2, 2)};
    const RgbaImage none;

    // One case covers every slot number that shares a rule. Its values are tried on each of those
    // slots, and brush picks which of the two validators is asked.
    struct Case {
        bool brush;
        std::vector<size_t> numbers;
        std::vector<Slot> kept, refused;
    };
    const Case cases[] = {
        {false, {kTextColour, kBackground, kTroughColour, kHoverColour}, colourKept, colourRefused},
        {false, {kFontPoints}, fontKept, fontRefused},
        {false,
         {kDialogSize},
         {S("1x1"), S("16000x16000")},
         {S("16001x1"), S("1x16001"), S("0x5"), S("5x5+0+0"), S("5 x 5"), int64_t(5)}},
        {false, {kToolIndex}, toolKept, toolRefused},
        {false,
         {kWindowGeometry},
         {S("1x1+0+0"), S("16000x16000-5-5"), S("800x600+-5+10")},
         {S("16001x1+0+0"), S("1x16001+0+0"), S("5x5"), S("0x5+0+0"), int64_t(5)}},
        {false, {kPanelSide, kPanelShown}, flagKept, flagRefused},
        {false, {kPictureWidth, kPictureHeight}, sideKept, sideRefused},
        {false, {kSettingsReserved}, anything, {}},
        {false,
         {kCheckerA, kCheckerA + 1, kCheckerA + 2, kCheckerB, kCheckerB + 1, kCheckerB + 2},
         byteKept,
         byteRefused},
        {false, {kSliderLength}, sliderKept, sliderRefused},
        {false, {kPanelExtra}, extraKept, extraRefused},
        {true,
         {kBrushRadius},
         {0.1, int64_t(1), 12.3, int64_t(500), 500.0},
         {0.0999, int64_t(0), 500.001, int64_t(501), S("10"), int64_t(-1)}},
        {true, {kBrushRed, kBrushGreen, kBrushBlue, kBrushAlpha}, byteKept, byteRefused},
        {true, {kBrushReserved}, anything, {}},
        {true,
         {kCommonSprite, kRareSprite},
         {int64_t(0), opaqueRgba(kMaxSpriteSide, kMaxSpriteSide), opaqueRgba(1, 1)},
         {int64_t(1), opaqueRgba(kMaxSpriteSide + 1, 1), opaqueRgba(1, kMaxSpriteSide + 1), none,
          0.0, S("")}},
    };
    // One flag per slot, set as cases run, with index 0 for settings and 1 for brush. The loop
    // after the cases fails for a slot nobody listed, so a slot added to either record needs a
    // case here.
    std::vector<bool> seen[2] = {std::vector<bool>(kSettingsSlots), std::vector<bool>(kBrushSlots)};
    for (const Case& c : cases) {
        auto valid = c.brush ? brushSlotValid : settingsSlotValid;
        for (size_t slot : c.numbers) {
            SCOPED_TRACE((c.brush ? "brush slot " : "settings slot ") + std::to_string(slot));
            seen[c.brush].at(slot) = true;
            for (const Slot& v : c.kept) EXPECT_TRUE(valid(slot, v)) << Record({v}).oneLine();
            for (const Slot& v : c.refused) EXPECT_FALSE(valid(slot, v)) << Record({v}).oneLine();
        }
    }
    for (bool brush : {false, true})
        for (size_t slot = 0; slot < seen[brush].size(); ++slot)
            EXPECT_TRUE(seen[brush][slot])
                << (brush ? "brush" : "settings") << " slot " << slot << " has no case";
    // A slot number past the end holds nothing.
    EXPECT_FALSE(settingsSlotValid(kSettingsSlots, int64_t(0)));
    EXPECT_FALSE(brushSlotValid(kBrushSlots, int64_t(0)));
}

// ---- round trip ----------------------------------------------------------------------------

TEST_F(RecordFileTest, SaveThenLoadGivesTheSameRecordBack) {
    // The integer limits show whether numbers pass through a double on the way. A double cannot
    // hold 9223372036854775807; it would round to 9223372036854775808 and come back changed.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Case {
        const char* name;
        Record record;
        RecordSchema schema;
    };
    // Slots 12 and 5 are the reserved ones and accept any kind of value, so they carry the odd
    // numbers and strings through the encoder. 1e300 is whole but far outside the 64-bit range, so
    // it has to stay a real.
    const std::vector<Case> cases = {
        {"custom settings", customSettings(), settingsSchema()},
        {"default settings", defaultSettings(), settingsSchema()},
        {"reserved slot holds an integer", with(customSettings(), 12, int64_t(7)),
         settingsSchema()},
        {"reserved slot holds a string", with(customSettings(), 12, "odd"s), settingsSchema()},
        {"reserved slot holds 0.1", with(customSettings(), 12, 0.1), settingsSchema()},
        {"reserved slot holds a tiny real", with(customSettings(), 12, -1.5e-300),
         settingsSchema()},
        {"reserved slot holds a huge real", with(customSettings(), 12, 1e300), settingsSchema()},
        {"reserved slot holds int64 max", with(customSettings(), 12, kMax), settingsSchema()},
        {"reserved slot holds int64 min", with(customSettings(), 12, kMin), settingsSchema()},
        {"reserved slot holds UTF-8 text",
         with(customSettings(), 12, "h\xc3\xa9llo \xe2\x98\x83 \"q\" \\ \n"s), settingsSchema()},
        {"custom brush", customBrush(), brushSchema()},
        {"reserved brush slot holds 2.5", with(customBrush(), 5, 2.5), brushSchema()},
        {"reserved brush slot holds a string", with(customBrush(), 5, "x"s), brushSchema()},
        {"brush radius at its smallest", with(customBrush(), 0, 0.1), brushSchema()},
        {"brush radius at its largest", with(customBrush(), 0, int64_t(500)), brushSchema()},
        {"default brush with sprites", defaultBrush(true), brushSchema()},
        {"default brush without sprites", defaultBrush(false), brushSchema()},
        {"sprite at the largest side",
         with(with(customBrush(), 6, opaqueRgba(kMaxSpriteSide, 1)), 7,
              opaqueRgba(1, kMaxSpriteSide)),
         brushSchema()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(saveRecordFile(file(), c.record));
        Record loaded;
        // Starts as the opposite of the expected answer, so the check below fails if the load does
        // not set it.
        bool missing = true;
        EXPECT_EQ(loadCapturingStderr(file(), c.schema, loaded, missing), "");
        EXPECT_FALSE(missing);
        EXPECT_EQ(loaded, c.record) << loaded.oneLine() << "\n" << c.record.oneLine();
    }
}

TEST_F(RecordFileTest, SpritePixelsSurviveExactly) {
    // Spelled out pixel by pixel so a failure names the pixel that changed.
    ASSERT_TRUE(saveRecordFile(file(), customBrush()));
    const Record loaded = loadRecordFile(file(), brushSchema());
    ASSERT_TRUE(loaded.isImage(6));
    const RgbaImage& img = *loaded.image(6);
    const RgbaImage want = fixtureImage();
    // The sizes are asserted before the loops, because the loops read both images at the expected
    // image's coordinates.
    ASSERT_EQ(img.width(), want.width());
    ASSERT_EQ(img.height(), want.height());
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            const Rgba a = img.pixel(x, y), b = want.pixel(x, y);
            EXPECT_TRUE(a == b) << "pixel " << x << "," << y << ": got " << int(a.r) << ","
                                << int(a.g) << "," << int(a.b) << "," << int(a.a);
        }
    }
}

TEST(RecordFileDecode, JsonNumbersBecomeIntegersWhenWholeAndInRange) {
    // Slot 12 is reserved and keeps whatever it holds, so it shows the raw reading.
    struct Case {
        QByteArray text;
        Slot want;
    };
    // A number becomes an integer by its value, not its spelling: 20.0 and 2e1 both give 20.
    // 9223372036854775807 is the largest that fits; one more, 9223372036854775808, turns into a
    // real.
    const std::vector<Case> cases = {
        {"7", int64_t(7)},
        {"-3", int64_t(-3)},
        {"12.3", 12.3},
        {"0.1", 0.1},
        {"20.0", int64_t(20)},
        {"2e1", int64_t(20)},
        {"1.5e300", 1.5e300},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", 9223372036854775808.0},
        {"1e19", 1e19},
        {R"("odd")", "odd"s},
        {R"("caf\u00e9")", "caf\xc3\xa9"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Starts non-empty because a successful decode is expected to clear it, not just leave it
        // alone.
        QString problem = "unset";
        const Record r = decodeRecordFile(fileWith(customSettings(), {{12, c.text}}),
                                          settingsSchema(), &problem);
        EXPECT_EQ(problem.toStdString(), "");
        EXPECT_EQ(r, with(customSettings(), 12, c.want)) << r.oneLine();
    }
    // A whole real in an integer-only slot is accepted as the integer.
    QString problem;
    const Record r =
        decodeRecordFile(fileWith(customSettings(), {{2, "40.0"}}), settingsSchema(), &problem);
    EXPECT_EQ(problem.toStdString(), "");
    EXPECT_EQ(r, with(customSettings(), 2, int64_t(40)));
}

TEST(RecordFileDecode, OtherPngKindsReadAsStraightRgba) {
    QImage gray(2, 1, QImage::Format_Grayscale8);
    gray.scanLine(0)[0] = 0;
    gray.scanLine(0)[1] = 200;
    QImage rgb(1, 1, QImage::Format_RGB888);
    rgb.setPixelColor(0, 0, QColor(1, 2, 3));
    QImage indexed(2, 1, QImage::Format_Indexed8);
    // The pixels below use entry 1 first and then entry 0, so a reader that ignored the indices
    // and took the palette in order would give the two colours the wrong way round.
    indexed.setColorTable({qRgba(40, 50, 60, 255), qRgba(250, 0, 0, 100)});
    indexed.scanLine(0)[0] = 1;
    indexed.scanLine(0)[1] = 0;
    QImage deep(1, 1, QImage::Format_RGBA64);
    reinterpret_cast<quint16*>(deep.scanLine(0))[0] = 0x2020;  // 16 bits per channel, each
    reinterpret_cast<quint16*>(deep.scanLine(0))[1] = 0x4141;  // a multiple of 257 so the
    reinterpret_cast<quint16*>(deep.scanLine(0))[2] = 0xfefe;  // 8-bit value is exact
    reinterpret_cast<quint16*>(deep.scanLine(0))[3] = 0x8080;
    // Samples that are not multiples of 257: a sprite scales them (v * 255 / 65535, rounded),
    // where their high bytes would give (0, 255, 127).
    QImage deeper(1, 1, QImage::Format_RGBA64);
    // Red 0x00ff is 255, and 255 * 255 / 65535 is 0.99, which rounds to 1. Green 0xff00 is 65280
    // and gives 254.01, so 254. Blue 0x7f80 gives 127 either way, and full alpha stays 255.
    const quint16 samples[4] = {0x00ff, 0xff00, 0x7f80, 0xffff};
    std::memcpy(deeper.scanLine(0), samples, sizeof samples);

    // Takes the pixels row by row; the height follows from the count. With w = 2, pixel 1 lands at
    // (1, 0) and pixel 2 would start the next row.
    auto image = [](int w, std::vector<Rgba> px) {
        RgbaImage img(w, int(px.size()) / w);
        for (size_t i = 0; i < px.size(); ++i) img.setPixel(int(i) % w, int(i) / w, px[i]);
        return img;
    };
    struct Case {
        const char* name;
        QImage png;
        RgbaImage want;
    };
    const std::vector<Case> cases = {
        {"grayscale", gray, image(2, {{0, 0, 0, 255}, {200, 200, 200, 255}})},
        {"rgb without alpha", rgb, image(1, {{1, 2, 3, 255}})},
        {"palette with alpha", indexed, image(2, {{250, 0, 0, 100}, {40, 50, 60, 255}})},
        {"16 bits per channel", deep, image(1, {{0x20, 0x41, 0xfe, 0x80}})},
        {"16 bits scaled", deeper, image(1, {{1, 254, 127, 255}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString problem;
        // customBrush holds the integer 0 in slot 7, so an image found there afterwards must come
        // from the file.
        const Record r = decodeRecordFile(fileWith(customBrush(), {{7, pngSlot(pngBytes(c.png))}}),
                                          brushSchema(), &problem);
        EXPECT_EQ(problem.toStdString(), "");
        EXPECT_EQ(r, with(customBrush(), 7, c.want));
    }
}

// ---- the file itself -----------------------------------------------------------------------

TEST_F(RecordFileTest, FileIsDeterministicGzipOfCompactJson) {
    const QByteArray bytes = encodeRecordFile(defaultSettings());
    EXPECT_EQ(bytes, encodeRecordFile(defaultSettings()));
    // A gzip header is 10 bytes long. Asserting the size first keeps the byte reads below within
    // the array.
    ASSERT_GE(bytes.size(), 10);
    EXPECT_EQ(uchar(bytes[0]), 0x1f);
    EXPECT_EQ(uchar(bytes[1]), 0x8b);
    // Bytes 4 to 7 of a gzip header are the modification time. A real time there would make two
    // saves of one record differ, and the comparison that avoids needless writes would then find a
    // change every time.
    EXPECT_EQ(bytes.mid(4, 4), QByteArray(4, '\0')) << "gzip header carries a time stamp";
    EXPECT_EQ(gunzipBytes(bytes),
              R"(["#ffffff","#000000",20,"#3794ff","500x300",1,"2000x2000+0+0","#1858a1",0,1,)"
              R"(1000,1000,"#ffffff",255,255,255,200,200,200,200,35])");

    // Reals keep their shortest form; images are objects; the same record gives the same
    // bytes even when it holds images.
    const QByteArray brush = gunzipBytes(encodeRecordFile(customBrush()));
    EXPECT_TRUE(brush.startsWith(R"([12.3,40,80,120,200,"odd",{"png":"iVBORw0KGgo)"))
        << brush.left(200).toStdString();
    EXPECT_EQ(encodeRecordFile(defaultBrush(true)), encodeRecordFile(defaultBrush(true)));

    // Standard tools read it.
    ASSERT_TRUE(saveRecordFile(file(), customSettings()));
    // Skipping ends the test at this point, so the checks that need no other program stand above
    // it.
    if (const std::string why = test::whyNoChildProcess(); !why.empty()) GTEST_SKIP() << why;
    QProcess zcat;
    zcat.start("gzip", {"-dc", file()});
    if (!zcat.waitForStarted()) GTEST_SKIP() << "no gzip program to check against";
    ASSERT_TRUE(zcat.waitForFinished());
    EXPECT_EQ(zcat.exitCode(), 0);
    const QByteArray text = zcat.readAllStandardOutput();
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    ASSERT_TRUE(doc.isArray()) << text.toStdString();
    EXPECT_EQ(doc.array().size(), qsizetype(kSettingsSlots));
    // Slot 12 has a neighbour on both sides, so the commas show that the number was written as
    // 12.3 and not with a tail of rounding digits.
    EXPECT_TRUE(text.contains(",12.3,")) << text.toStdString();
}

// ---- damaged files -------------------------------------------------------------------------

TEST_F(RecordFileTest, DamagedFilesFallBackToDefaultsWhereWrong) {
    // Two kinds of damage give two results. If the array cannot be read or has the wrong number of
    // slots, the whole record is the default; if one slot is bad, that slot alone is the default
    // and the others keep the custom values.
    const Record s = customSettings();
    const Record b = customBrush();
    const Record sd = defaultSettings();
    const Record bd = defaultBrush(true);
    const QByteArray good = encodeRecordFile(s);
    const QByteArray goodBrush = encodeRecordFile(b);
    const std::vector<QByteArray> settingsSlots = slotTexts(s);
    const std::vector<QByteArray> brushSlots = slotTexts(b);
    // Both helpers take the list by value, so settingsSlots and brushSlots stay whole for the
    // other cases. The remaining slots are valid, which leaves the count as the one thing wrong.
    auto withoutLast = [](std::vector<QByteArray> t) {
        t.pop_back();
        return gzipBytes(arrayText(t));
    };
    auto withExtra = [](std::vector<QByteArray> t) {
        t.push_back(t.back());
        return gzipBytes(arrayText(t));
    };
    const QByteArray wide = pngSlot(pngBytes(opaqueImage(kMaxSpriteSide + 1, 1)));
    const QByteArray tall = pngSlot(pngBytes(opaqueImage(1, kMaxSpriteSide + 1)));
    const QByteArray png = pngBytes(opaqueImage(4, 4));
    QByteArray flipped = png;
    // One bit changes in the middle of the file and the chunk checksums are left as they were,
    // unlike the two images below, whose checksums are made right again.
    flipped[png.size() / 2] = char(flipped[png.size() / 2] ^ 0x40);
    // Damage behind intact chunk CRCs, which only the PNG decoder itself can see.
    QByteArray zeroHeight = png;
    // The header chunk's data starts at byte 16, after the 8-byte signature and the chunk's length
    // and type. The width takes bytes 16 to 19 and the height 20 to 23.
    zeroHeight[20] = zeroHeight[21] = zeroHeight[22] = zeroHeight[23] = 0;
    zeroHeight = withChunkCrcsFixed(zeroHeight);
    QByteArray badPixels = png;
    const qsizetype idat = png.indexOf("IDAT");
    // idat is where the chunk's type begins, so its data starts at idat + 4. Two bytes of zlib
    // header come first, which makes idat + 6 the first byte of compressed data.
    badPixels[idat + 6] = char(badPixels[idat + 6] ^ 0x5a);
    badPixels = withChunkCrcsFixed(badPixels);
    // 2 << 20 is 2097152 spaces, twice the limit, yet they compress to very little. The slots
    // themselves are valid, so the inflated size is the only reason to refuse this file.
    const QByteArray bomb = gzipBytes(arrayText(settingsSlots, QByteArray(2 << 20, ' ')));

    struct Case {
        std::string name;
        bool brush;
        QByteArray bytes;
        Record want;
    };
    std::vector<Case> cases = {
        {"empty file", false, "", sd},
        {"plain text", false, "#ffffff\n#000000\n20\n", sd},
        {"JSON without gzip", false, arrayText(settingsSlots), sd},
        {"gzip of non-JSON", false, gzipBytes("this is not json"), sd},
        {"gzip of a JSON object", false, gzipBytes(R"({"0":"#ffffff"})"), sd},
        {"gzip of a JSON string", false, gzipBytes(R"("#ffffff")"), sd},
        {"20 slots", false, withoutLast(settingsSlots), sd},
        {"22 slots", false, withExtra(settingsSlots), sd},
        {"empty array", false, gzipBytes("[]"), sd},
        {"inflates past 1 MB", false, bomb, sd},
        {"brush with 7 slots", true, withoutLast(brushSlots), bd},
        {"brush with 9 slots", true, withExtra(brushSlots), bd},

        {"string in an integer slot", false, fileWith(s, {{2, R"("20")"}}), with(s, 2, sd[2])},
        {"fraction in an integer slot", false, fileWith(s, {{2, "20.5"}}), with(s, 2, sd[2])},
        {"number in a colour slot", false, fileWith(s, {{0, "5"}}), with(s, 0, sd[0])},
        {"colour without #", false, fileWith(s, {{1, R"("ffffff")"}}), with(s, 1, sd[1])},
        {"bool", false, fileWith(s, {{1, "true"}}), with(s, 1, sd[1])},
        {"null", false, fileWith(s, {{3, "null"}}), with(s, 3, sd[3])},
        {"array", false, fileWith(s, {{4, "[500,300]"}}), with(s, 4, sd[4])},
        {"object without png", false, fileWith(s, {{7, R"({"x":1})"}}), with(s, 7, sd[7])},
        {"image in a colour slot", false, fileWith(s, {{0, pngSlot(png)}}), with(s, 0, sd[0])},
        {"size with a position", false, fileWith(s, {{4, R"("500x300+0+0")"}}), with(s, 4, sd[4])},
        {"geometry without a position", false, fileWith(s, {{6, R"("2000x2000")"}}),
         with(s, 6, sd[6])},
        {"window taller than a window system allows", false,
         fileWith(s, {{6, R"("2000x40000+0+0")"}}), with(s, 6, sd[6])},
        {"slot 5 = 9", false, fileWith(s, {{5, "9"}}), with(s, 5, sd[5])},
        {"slot 9 = 2", false, fileWith(s, {{9, "2"}}), with(s, 9, sd[9])},
        {"slot 13 = 256", false, fileWith(s, {{13, "256"}}), with(s, 13, sd[13])},
        {"slot 13 = -1", false, fileWith(s, {{13, "-1"}}), with(s, 13, sd[13])},
        {"slot 19 = 0", false, fileWith(s, {{19, "0"}}), with(s, 19, sd[19])},
        {"two bad slots", false, fileWith(s, {{2, "0"}, {18, "true"}}),
         with(with(s, 2, sd[2]), 18, sd[18])},

        {"brush radius 0", true, fileWith(b, {{0, "0"}}), with(b, 0, bd[0])},
        {"brush radius 501", true, fileWith(b, {{0, "501"}}), with(b, 0, bd[0])},
        {"brush radius 0.05", true, fileWith(b, {{0, "0.05"}}), with(b, 0, bd[0])},
        {"brush radius as a string", true, fileWith(b, {{0, R"("10")"}}), with(b, 0, bd[0])},
        {"brush colour 256", true, fileWith(b, {{1, "256"}}), with(b, 1, bd[1])},
        {"sprite slot holding 1", true, fileWith(b, {{7, "1"}}), with(b, 7, bd[7])},
        {"sprite that is not a PNG", true, fileWith(b, {{6, R"({"png":"aGVsbG8="})"}}),
         with(b, 6, bd[6])},
        {"sprite that is not base64", true, fileWith(b, {{6, R"({"png":"*not base64*"})"}}),
         with(b, 6, bd[6])},
        {"sprite png that is a number", true, fileWith(b, {{6, R"({"png":5})"}}),
         with(b, 6, bd[6])},
        {"sprite under another key", true, fileWith(b, {{6, R"({"jpg":"aGVsbG8="})"}}),
         with(b, 6, bd[6])},
        {"sprite PNG cut short", true, fileWith(b, {{6, pngSlot(png.left(png.size() - 20))}}),
         with(b, 6, bd[6])},
        {"sprite PNG with a damaged byte", true, fileWith(b, {{6, pngSlot(flipped)}}),
         with(b, 6, bd[6])},
        {"sprite PNG 0 pixels tall, CRCs intact", true, fileWith(b, {{6, pngSlot(zeroHeight)}}),
         with(b, 6, bd[6])},
        {"sprite PNG with damaged pixel data, CRCs intact", true,
         fileWith(b, {{7, pngSlot(badPixels)}}), with(b, 7, bd[7])},
        {"sprite 1025 wide", true, fileWith(b, {{7, wide}}), with(b, 7, bd[7])},
        {"sprite 1025 tall", true, fileWith(b, {{6, tall}}), with(b, 6, bd[6])},
    };
    // A gzip header takes 10 bytes and its trailer 8. Cutting to 10 leaves a bare header, 11 adds
    // one byte of data, and size - 8 keeps all the compressed data but loses the checksum and
    // length. Even then the file counts as damaged and gives full defaults.
    for (qsizetype cut : {qsizetype(1), qsizetype(2), qsizetype(10), qsizetype(11), good.size() / 2,
                          good.size() - 8, good.size() - 1}) {
        cases.push_back(
            {"gzip cut to " + std::to_string(cut) + " bytes", false, good.left(cut), sd});
    }
    cases.push_back({"brush gzip cut in half", true, goodBrush.left(goodBrush.size() / 2), bd});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordSchema schema = c.brush ? brushSchema() : settingsSchema();

        QString problem;
        // Every case goes through the decoder directly first and then through a file, so a failure
        // shows whether the decoding or the loading around it went wrong.
        const Record decoded = decodeRecordFile(c.bytes, schema, &problem);
        EXPECT_EQ(decoded, c.want) << decoded.oneLine();
        EXPECT_FALSE(problem.isEmpty());

        writeFile(file(), c.bytes);
        Record loaded;
        bool missing = true;
        const std::string err = loadCapturingStderr(file(), schema, loaded, missing);
        EXPECT_EQ(loaded, c.want);
        // A damaged file is still there. Callers can tell it from an absent one by this flag,
        // although both may end in the same default record.
        EXPECT_FALSE(missing);
        expectOneComplaint(err, file());
    }
}

// Whatever radius the size slider sets, the brush record in memory equals the one its file
// gives back (a whole radius such as 16.0 reads back as the integer 16).
TEST(RecordFileDecode, EverySliderRadiusSurvivesSaveAndLoadAsTheSameSlot) {
    for (double radius : {16.0, 12.3, 0.1, 0.5, 1.0, 160.0, 499.9, 500.0}) {
        SCOPED_TRACE(radius);
        Record b = defaultBrush(true);
        setBrushRadius(b, radius);
        QString problem;
        // Comparing with b covers the kind of number as well as its size, so setBrushRadius has to
        // store a whole radius in the form the decoder will produce.
        EXPECT_EQ(decodeRecordFile(encodeRecordFile(b), brushSchema(), &problem), b);
        EXPECT_EQ(problem, "");
        // brushRadius gives a double whichever kind the slot holds, so 16.0 and 12.3 can be
        // checked the same way.
        EXPECT_DOUBLE_EQ(brushRadius(b), radius);
    }
}

TEST(RecordFileDecode, ProblemNamesEveryBadSlot) {
    QString problem;
    decodeRecordFile(fileWith(customSettings(), {{2, "0"}, {18, "true"}}), settingsSchema(),
                     &problem);
    EXPECT_TRUE(problem.contains("slot 2")) << problem.toStdString();
    EXPECT_TRUE(problem.contains("slot 18")) << problem.toStdString();
    // The load test expects a report of exactly one line, so several bad slots must be named
    // without a line break between them.
    EXPECT_FALSE(problem.contains('\n'));
}

TEST(RecordFileDecode, InflatedSizeLimitIsOneMegabyte) {
    // Whitespace padding inside the array makes the JSON text exactly as long as wanted.
    const std::vector<QByteArray> texts = slotTexts(customSettings());
    // The length without padding. Adding total - bare spaces brings the text to exactly 1048576
    // bytes, which must be read, and then to 1048577, which must be refused.
    const qsizetype bare = arrayText(texts).size();
    for (qsizetype total : {qsizetype(1) << 20, (qsizetype(1) << 20) + 1}) {
        SCOPED_TRACE(total);
        const QByteArray text = arrayText(texts, QByteArray(total - bare, ' '));
        ASSERT_EQ(text.size(), total);
        QString problem;
        const Record r = decodeRecordFile(gzipBytes(text), settingsSchema(), &problem);
        const bool fits = total <= (qsizetype(1) << 20);
        EXPECT_EQ(r, fits ? customSettings() : defaultSettings());
        EXPECT_EQ(problem.isEmpty(), fits) << problem.toStdString();
    }
}

// ---- files that are not there or not files -------------------------------------------------

TEST_F(RecordFileTest, MissingFileGivesDefaultsSilently) {
    Record loaded;
    // Starts false here, the reverse of the other load tests, because this time the load is
    // expected to set it to true.
    bool missing = false;
    EXPECT_EQ(loadCapturingStderr(file("absent.txt"), brushSchema(), loaded, missing), "");
    EXPECT_TRUE(missing);
    EXPECT_EQ(loaded, defaultBrush(true));
}

TEST_F(RecordFileTest, DirectoryIsNeitherLoadedNorReplaced) {
    const QString path = file("save.txt");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("save.txt"));
    // A file inside the directory gives the later checks something to lose: it shows that the
    // failed save neither emptied nor replaced the directory.
    writeFile(path + "/inside", "keep me");

    Record loaded;
    bool missing = true;
    const std::string err = loadCapturingStderr(path, settingsSchema(), loaded, missing);
    EXPECT_EQ(loaded, defaultSettings());
    // Something does exist at the path, so this is reported as a problem and not treated as a
    // first start without a file.
    EXPECT_FALSE(missing);
    expectOneComplaint(err, path);

    EXPECT_FALSE(saveRecordFile(path, customSettings()));
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(readFile(path + "/inside"), "keep me");
    // Hidden entries are listed too, so a temporary file left behind by the failed save would show
    // up even if its name began with a dot.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"save.txt"});
}

TEST_F(RecordFileTest, SaveIntoMissingDirectoryFails) {
    EXPECT_FALSE(saveRecordFile(file("no/such/dir/save.txt"), customSettings()));
    // Checks the topmost missing directory, so a save that created part of the path before failing
    // would be noticed.
    EXPECT_FALSE(QFileInfo::exists(file("no")));
}

// ---- saving only what changed --------------------------------------------------------------

TEST_F(RecordFileTest, SavingTheSameBytesLeavesTheFileUntouched) {
    namespace fs = std::filesystem;
    const fs::path path = file().toStdString();
    ASSERT_TRUE(saveRecordFile(file(), customBrush()));
    // Ten years back, so a rewrite gives a clearly different time even on a file system that
    // stores times coarsely.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 10);
    fs::last_write_time(path, past);
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    ASSERT_TRUE(saveRecordFile(file(), customBrush()));
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(fs::last_write_time(path), past);
    // The inode adds to the time check: a save that wrote a new file and renamed it over the old
    // one would change the number, even if it copied the old time across.
    EXPECT_EQ(after.st_ino, before.st_ino);

    // Slot 1 goes from 40 to 41, a difference of one value, and the save must write again. Without
    // this half, a save that did nothing at all would pass.
    ASSERT_TRUE(saveRecordFile(file(), with(customBrush(), 1, int64_t(41))));
    EXPECT_NE(fs::last_write_time(path), past);
    EXPECT_EQ(loadRecordFile(file(), brushSchema()), with(customBrush(), 1, int64_t(41)));
}

TEST_F(RecordFileTest, SavingOverDifferentBytesRewrites) {
    // Each time the program has just saved the record itself, then something else changed the
    // file: only the bytes on disk may decide whether to write.
    const Record r = customSettings();
    const QByteArray bytes = encodeRecordFile(r);
    struct Case {
        const char* name;
        QByteArray onDisk;
    };
    // The cases differ from the right bytes in length, at the end or in the middle. The last one
    // keeps the length, so comparing sizes alone would miss it, and the cut one is a prefix, so
    // comparing just the shared part would too.
    const std::vector<Case> cases = {
        {"another record", encodeRecordFile(defaultSettings())},
        {"same bytes and one more", bytes + "x"},
        {"same bytes but the last", bytes.left(bytes.size() - 1)},
        {"empty", ""},
        {"one byte changed",
         [&] {
             QByteArray b = bytes;
             b[b.size() / 2] = char(b[b.size() / 2] ^ 1);
             return b;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saves the right bytes first in each round, so a save that remembered its last record and
        // skipped the disk would leave the changed file in place and fail below.
        ASSERT_TRUE(saveRecordFile(file(), r));
        writeFile(file(), c.onDisk);
        EXPECT_TRUE(saveRecordFile(file(), r));
        EXPECT_EQ(readFile(file()), bytes);
    }
}

}  // namespace
}  // namespace kb
