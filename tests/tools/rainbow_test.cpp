// The rainbow brush: the random start colour, the drift and its clamping, and the saved
// colour that belongs to the stroke (restored at the release of any stroke in which a rainbow
// step ran, whatever tool is chosen then).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <string>
#include <vector>

#include "core/record_file.h"
#include "core/records.h"
#include "raster/fill.h"
#include "support/model_fixture.h"
#include "support/scripted_random.h"

namespace kb {

void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

namespace {

using test::Model;
using test::ScriptedRandom;

Rgba brushRgb(const Model& m) {
    const Rgba c = brushColour(m.records.brush);
    return {c.r, c.g, c.b, 255};
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The user's colour: (10, 20, 30). Random draws: the start colour, then one drift per event.
constexpr Rgba kChosen{10, 20, 30, 255};

struct RainbowModel {
    explicit RainbowModel(std::vector<int> script) : random(std::move(script)) {
        m = std::make_unique<Model>(1000, 1000, 1920, 1000, size_t(1) << 30, &random);
        setBrushRgb(m->records.brush, kChosen.r, kChosen.g, kChosen.b);
        setBrushRadius(m->records.brush, 3.0);
        choose(kRainbowBrush);
        m->records.saveBrush();
        brushFile = fileBytes(m->records.brushPath());
    }
    // A tool chosen the way the e and b keys and the tool buttons choose it.
    void choose(int tool) {
        setToolIndex(m->records.moji_haikei, tool);
        m->engine->brush_byoga();
    }
    ScriptedRandom random;
    std::unique_ptr<Model> m;
    QByteArray brushFile;
    std::optional<Rgba> picked;  // what the eyedropper reported picking
};

// After each of these, the brush colour is the one the user had chosen (or picked) and the
// brush file, the sliders and the swatch were never touched by the rainbow brush.
TEST(Rainbow, TheSavedColourBelongsToTheStroke) {
    struct Row {
        const char* name;
        std::vector<int> script;
        std::function<void(RainbowModel&)> act;
        Rgba after;
        bool picked;  // an eyedropper pick showed and saved a colour
    };
    const Rgba kPaintedThere{200, 100, 50, 255};
    const Row rows[] = {
        {"rainbowPressRelease",
         {100, 150, 200, 5, -5, 10},
         [](RainbowModel& r) {
             r.m->engine->byoga_oshita(200, 200);
             EXPECT_EQ(r.m->layers.img3.pixel(100, 100), (Rgba{105, 145, 210, 255}));
             r.m->engine->byoga_hanashita();
             EXPECT_EQ(r.m->pic(100, 100), (Rgba{105, 145, 210, 255}));
         },
         kChosen,
         false},
        {"normalPressThenRainbowByKey",
         {1, 2, 3, -1, -1, -1},
         [](RainbowModel& r) {
             r.choose(kNormalBrush);
             r.m->engine->byoga_oshita(200, 200);
             r.choose(kRainbowBrush);
             // The first rainbow motion saves the colour and drifts from it: no random start.
             r.m->engine->byoga_ido(210, 200, true, false);
             EXPECT_EQ(brushRgb(*r.m), (Rgba{11, 22, 33, 255}));
             r.m->engine->byoga_ido(220, 200, true, false);
             EXPECT_EQ(brushRgb(*r.m), (Rgba{10, 21, 32, 255}));
             r.m->engine->byoga_hanashita();
         },
         kChosen,
         false},
        {"rainbowPressReleasedWithTheEraser",
         {40, 50, 60, 0, 0, 0},
         [](RainbowModel& r) {
             r.m->engine->byoga_oshita(200, 200);
             r.choose(kEraser);
             r.m->engine->byoga_ido(230, 200, true, false);
             r.m->engine->byoga_hanashita();
         },
         kChosen,
         false},
        {"rainbowPressTheMappingRefuses",
         {70, 80, 90},
         [](RainbowModel& r) {
             r.m->view.cx = -1500;  // the picture lies wholly left of the view
             r.m->view.tenohira_ok();
             r.m->engine->byoga_oshita(5, 5);
             EXPECT_FALSE(r.m->engine->stroke.press);
             EXPECT_EQ(brushRgb(*r.m), (Rgba{70, 80, 90, 255}));  // the random start stands
             r.m->engine->byoga_hanashita();
         },
         kChosen,
         false},
        {"rightClickPickMidStroke",
         {1, 2, 3, 0, 0, 0, 0, 0, 0},
         [&](RainbowModel& r) {
             fillRect(r.m->layers.img.write({500, 500, 510, 510}), {500, 500, 510, 510},
                      kPaintedThere);
             r.m->engine->byoga_oshita(200, 200);
             r.picked = r.m->engine->spuit_oshita(605, 605).picked;  // picture (505, 505)
             r.m->engine->spuit_hanashita(605, 605);
             r.m->engine->byoga_ido(210, 200, true, false);
             EXPECT_EQ(r.m->layers.img3.pixel(110, 100), kPaintedThere);
             r.m->engine->byoga_hanashita();
         },
         kPaintedThere,
         true},
        {"aStrokeWithoutARainbowStepLeavesTheColourAlone",
         {5, 5, 5, 0, 0, 0},
         [](RainbowModel& r) {
             r.m->engine->byoga_oshita(200, 200);
             r.m->engine->byoga_hanashita();
             // A colour chosen since: the next stroke, with no rainbow step, keeps it.
             setBrushRgb(r.m->records.brush, 1, 2, 3);
             r.choose(kNormalBrush);
             r.m->engine->byoga_oshita(300, 300);
             r.m->engine->byoga_hanashita();
             EXPECT_EQ(r.m->pic(200, 200), (Rgba{1, 2, 3, 255}));
         },
         Rgba{1, 2, 3, 255},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RainbowModel r(row.script);
        row.act(r);
        EXPECT_EQ(brushRgb(*r.m), row.after);
        EXPECT_FALSE(r.m->engine->savedColour().held());
        EXPECT_EQ(r.random.next, r.random.values.size()) << "draws left over";
        if (row.picked) {
            EXPECT_EQ(r.picked, row.after);
        } else {
            EXPECT_FALSE(r.picked);
            EXPECT_EQ(fileBytes(r.m->records.brushPath()), r.brushFile);
        }
    }
}

// A brush save in the middle of a rainbow stroke (the size slider moved) writes the drifting
// colour; the release restores the colour and writes the file again, so the file holds what
// the next start must load.
TEST(Rainbow, ABrushSaveMidStrokeIsWrittenAgainAfterTheRestore) {
    RainbowModel r({100, 150, 200, 5, -5, 10, 1, 1, 1});
    r.m->engine->byoga_oshita(200, 200);
    setBrushRadius(r.m->records.brush, 7.5);
    r.m->records.saveBrush();
    r.m->engine->byoga_ido(210, 200, true, false);
    r.m->engine->byoga_hanashita();
    EXPECT_EQ(brushRgb(*r.m), kChosen);
    EXPECT_EQ(loadRecordFile(r.m->records.brushPath(), {defaultBrush(true), brushSlotValid}),
              r.m->records.brush);
}

// The press draws the start colour (three draws of 0..255) and then the drift (three of
// -10..10), in the order red, green, blue; each motion draws one drift.
TEST(Rainbow, DrawsInTheOrderTheStrokeNeedsThem) {
    RainbowModel r({10, 20, 30, 1, 2, 3, -4, -5, -6});
    r.m->engine->byoga_oshita(200, 200);
    r.m->engine->byoga_ido(240, 200, true, false);
    EXPECT_EQ(r.m->layers.img3.pixel(140, 100), (Rgba{7, 17, 27, 255}));
    EXPECT_EQ(r.m->layers.img3.pixel(97, 100), (Rgba{11, 22, 33, 255}));  // the press's alone
    using P = std::pair<int, int>;
    EXPECT_EQ(r.random.ranges, (std::vector<P>{{0, 255},
                                               {0, 255},
                                               {0, 255},
                                               {-10, 10},
                                               {-10, 10},
                                               {-10, 10},
                                               {-10, 10},
                                               {-10, 10},
                                               {-10, 10}}));
}

// A long stroke pressed against both ends of the range: no channel leaves 0..255, each stays
// pinned while the drift pushes it outward, and every event paints in the clamped colour.
TEST(Rainbow, TheDriftIsClampedPerChannel) {
    std::vector<int> script{3, 250, 128};
    const int events = 120;
    for (int i = 0; i <= events; ++i) {
        script.push_back(-10);               // red: pushed below 0
        script.push_back(10);                // green: pushed above 255
        script.push_back(i % 2 ? -10 : 10);  // blue: moves both ways
    }
    RainbowModel r(script);
    r.m->engine->byoga_oshita(100, 500);
    for (int i = 1; i <= events; ++i) {
        r.m->engine->byoga_ido(100 + 5 * i, 500, true, false);
        const Rgba c = brushRgb(*r.m);
        ASSERT_EQ(c.r, 0) << i;
        ASSERT_EQ(c.g, 255) << i;
        ASSERT_EQ(c.b, i % 2 ? 128 : 138) << i;
        ASSERT_EQ(r.m->layers.img3.pixel(5 * i, 400), c) << i;
    }
    r.m->engine->byoga_hanashita();
    EXPECT_EQ(brushRgb(*r.m), kChosen);
}

// Each stroke starts from a colour of its own: the press draws afresh, whatever the last
// stroke ended on.
TEST(Rainbow, TwoStrokesStartFromIndependentColours) {
    RainbowModel r({250, 0, 9, 0, 0, 0, 0, 0, 0, 17, 200, 44, 0, 0, 0});
    r.m->engine->byoga_oshita(200, 200);
    r.m->engine->byoga_ido(220, 200, true, false);
    r.m->engine->byoga_hanashita();
    r.m->engine->byoga_oshita(200, 400);
    EXPECT_EQ(r.m->layers.img3.pixel(100, 300), (Rgba{17, 200, 44, 255}));
    r.m->engine->byoga_hanashita();
    EXPECT_EQ(r.m->pic(100, 100), (Rgba{250, 0, 9, 255}));
    EXPECT_EQ(r.m->pic(100, 300), (Rgba{17, 200, 44, 255}));

    // With the program's own source, seeded, two strokes' start colours differ.
    StdRandomSource seeded(12345);
    Model m(1000, 1000, 1920, 1000, size_t(1) << 30, &seeded);
    setToolIndex(m.records.moji_haikei, kRainbowBrush);
    m.engine->byoga_oshita(200, 200);
    m.engine->byoga_hanashita();
    m.engine->byoga_oshita(200, 400);
    m.engine->byoga_hanashita();
    EXPECT_NE(m.pic(100, 100), m.pic(100, 300));
}

}  // namespace
}  // namespace kb
