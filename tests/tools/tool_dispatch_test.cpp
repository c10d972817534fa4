// The stroke engine's routing: what each tool step is handed and when it runs, the set-up of
// every tool, the eyedropper-drag and pan branches. A recording tool stands in for a real one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/model_fixture.h"
#include "support/tool_rows.h"
#include "tools/stroke_engine.h"

namespace kb {
namespace {

using test::Model;

// Records each step as "<name> x,y kako_x,kako_y xx,yy cx2,cy2" (an overlay tool adds "at
// x,y", the point it was handed), answers press and motion with `pressOk` and `motionOk`, and
// reports the changes in `report` at each step.
struct RecordingTool : Tool {
    RecordingTool(const ToolContext& c, std::vector<std::string>& log, std::string name)
        : Tool(c), log_(log), name_(std::move(name)) {}
    const char* label() const override { return "recording"; }
    ToolSpace space() const override { return space_; }
    OutlineForm outlineForm() const override { return form_; }
    void beforeMapping(Stroke&, bool atPress) override {
        if (space_ == ToolSpace::Overlay)
            log_.push_back(name_ + (atPress ? " before press" : " before motion"));
    }
    void setUp(bool chosen, CanvasChanges&) override {
        log_.push_back(name_ + (chosen ? " setUp chosen" : " setUp"));
    }
    bool press(Stroke& s, OverlayPoint at, CanvasChanges& changed) override {
        note("press", s, at, changed);
        return pressOk;
    }
    bool motion(Stroke& s, OverlayPoint at, CanvasChanges& changed) override {
        note("motion", s, at, changed);
        return motionOk;
    }
    void release(Stroke& s, CanvasChanges& changed) override {
        note("release", s);
        reportInto(changed);
        releasePressFlag = s.press;
    }
    std::unique_ptr<ToolState> keepState() const override { return nullptr; }
    void putBack(const ToolState&, CanvasChanges&) override {}
    void note(const char* step, const Stroke& s, OverlayPoint at, CanvasChanges& changed) {
        note(step, s);
        if (space_ == ToolSpace::Overlay)
            log_.back() += " at " + std::to_string(at.x) + "," + std::to_string(at.y);
        reportInto(changed);
    }
    // The sprite's place shows the tool's own layer; the others their own.
    void reportInto(CanvasChanges& changed) const {
        for (const auto& [place, damage] : report) {
            if (place == LayerId::Sprite)
                changed.placed(place, own.layer, damage);
            else
                changed.placed(place, damage);
        }
    }
    void note(const char* step, const Stroke& s) {
        log_.push_back(name_ + " " + step + " " + std::to_string(s.x) + "," + std::to_string(s.y) +
                       " " + std::to_string(s.kako_x) + "," + std::to_string(s.kako_y) + " " +
                       std::to_string(s.xx) + "," + std::to_string(s.yy) + " " +
                       std::to_string(s.cx2) + "," + std::to_string(s.cy2));
    }
    bool pressOk = true, motionOk = true;
    std::vector<std::pair<LayerId, PixelRect>> report;
    int releasePressFlag = -1;
    ToolSpace space_ = ToolSpace::Picture;
    OutlineForm form_ = OutlineForm::Ring;
    ToolLayer own{ctx.layers, ToolLayer::Remade::AtPictureSize};

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

// A model whose tools 1 and 2 are recording tools.
struct RoutedModel : Model {
    RoutedModel() {
        ToolContext c{records, layers, view,  metrics, engine->steps(), engine->savedColour(),
                      random,  memory, window};
        auto a = std::make_unique<RecordingTool>(c, log, "A");
        auto b = std::make_unique<RecordingTool>(c, log, "B");
        toolA = a.get();
        toolB = b.get();
        engine->setTool(kNormalBrush, std::move(a));
        engine->setTool(kRainbowBrush, std::move(b));
        setToolIndex(records.moji_haikei, kNormalBrush);
    }
    std::vector<std::string> log;
    RecordingTool* toolA = nullptr;
    RecordingTool* toolB = nullptr;
};

TEST(ToolDispatch, PressMotionReleaseHandTheToolThePointerStateInPictureCoordinates) {
    RoutedModel m;
    m.view.cx = 40;
    m.view.cy = 30;
    m.engine->byoga_oshita(140, 130);  // picture (100, 100)
    EXPECT_TRUE(m.engine->stroke.press);
    m.view.cx = 0;  // a view origin changed mid-stroke: motions keep the press origin
    m.engine->byoga_ido(222, 89, true, false);  // picture (182, 59)
    m.engine->byoga_hanashita();
    EXPECT_EQ(m.log,
              (std::vector<std::string>{"A press 100,100 100,100 0.000000,0.000000 40,30",
                                        "A motion 182,59 182,59 2.000000,-1.000000 40,30",
                                        "A release 182,59 182,59 2.000000,-1.000000 40,30"}));
    EXPECT_EQ(m.toolA->releasePressFlag, 1);  // the tool's release runs before press drops
    EXPECT_FALSE(m.engine->stroke.press);
    EXPECT_EQ(m.history->size(), 2u);
}

// What a step reports is placed by the engine once the step returns, in the reported order,
// and only the reported parts are repainted; nothing is placed for a step that reports nothing.
TEST(ToolDispatch, TheEngineShowsWhatEachStepReports) {
    RoutedModel m;
    m.view.cx = 40;
    m.view.cy = 30;
    m.view.tenohira_ok();
    m.engine->byoga_oshita(140, 130);
    // Reports nothing.
    EXPECT_TRUE(m.engine->byoga_ido(150, 130, true, false).damage.empty());
    EXPECT_EQ(m.view.placements().back().id, LayerId::Overlay);

    m.toolA->report = {{LayerId::Sprite, {5, 6, 7, 8}}, {LayerId::Picture, {10, 20, 30, 40}}};
    const PixelRect damage = m.engine->byoga_ido(160, 130, true, false).damage.bounds();
    const std::vector<Placement>& p = m.view.placements();
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[p.size() - 2].id, LayerId::Sprite);
    EXPECT_EQ(p[p.size() - 2].layer, &m.toolA->own.layer);  // the layer the tool reported
    EXPECT_EQ(p.back().id, LayerId::Picture);               // placed last, so on top
    EXPECT_EQ(p.back().layer, &m.layers.img);
    // The picture (canvas offset 40, 30) repaints the reported part and, raised above the
    // overlay, nothing else: the overlay is empty.
    EXPECT_EQ(damage.intersected(PixelRect{50, 50, 70, 70}), (PixelRect{50, 50, 70, 70}));

    m.toolA->report = {{LayerId::Picture, PixelRect{}}};
    // Placed again where it is: nothing repainted.
    EXPECT_TRUE(m.engine->byoga_ido(170, 130, true, false).damage.empty());
}

// The brush outline takes the shape the painting tool gives its dab, whatever its space.
TEST(ToolDispatch, TheOutlineHasTheShapeOfTheToolsDab) {
    RoutedModel m;
    for (OutlineForm form : {OutlineForm::Ring, OutlineForm::Square})
        for (ToolSpace space : {ToolSpace::Picture, ToolSpace::Overlay}) {
            m.toolA->form_ = form;
            m.toolA->space_ = space;
            const auto o = m.engine->dabOutline(300, 200, kNormalBrush);
            ASSERT_TRUE(o);
            EXPECT_EQ(o->form, form);
        }
}

TEST(ToolDispatch, APressThatEndsTheHandlerStartsNoStrokeButTheReleaseStillRuns) {
    RoutedModel m;
    m.toolA->pressOk = false;
    m.engine->byoga_oshita(150, 150);
    EXPECT_FALSE(m.engine->stroke.press);
    m.engine->byoga_ido(160, 150, true, false);  // no stroke: the tool sees no motion
    m.engine->byoga_hanashita();
    ASSERT_EQ(m.log.size(), 2u);
    EXPECT_EQ(m.log[0].rfind("A press", 0), 0u);
    EXPECT_EQ(m.log[1].rfind("A release", 0), 0u);
    EXPECT_EQ(m.history->size(), 2u);
}

TEST(ToolDispatch, EachEventGoesToTheToolChosenAtThatMoment) {
    RoutedModel m;
    m.engine->byoga_oshita(150, 150);
    setToolIndex(m.records.moji_haikei, kRainbowBrush);
    m.engine->byoga_ido(160, 150, true, false);
    // The button came up outside the canvas: the next motion without it releases first.
    m.engine->byoga_ido(170, 150, false, false);
    m.engine->byoga_ido(180, 150, false, false);
    ASSERT_EQ(m.log.size(), 3u);
    EXPECT_EQ(m.log[0].rfind("A press", 0), 0u);
    EXPECT_EQ(m.log[1].rfind("B motion", 0), 0u);
    EXPECT_EQ(m.log[2].rfind("B release 60,50", 0), 0u);  // at the last stroke point
    EXPECT_FALSE(m.engine->stroke.press);
    EXPECT_EQ(m.history->size(), 2u);
}

TEST(ToolDispatch, SetUpRunsEveryToolInIndexOrderTellingTheChosenOne) {
    RoutedModel m;
    setToolIndex(m.records.moji_haikei, kRainbowBrush);
    m.engine->stroke.press = true;  // a stroke in progress goes on
    m.engine->brush_byoga();
    EXPECT_EQ(m.log, (std::vector<std::string>{"A setUp", "B setUp chosen"}));
    EXPECT_TRUE(m.engine->stroke.press);
}

TEST(ToolDispatch, MotionBranchesStrokeThenEyedropperDragThenPan) {
    RoutedModel m;
    m.view.tenohira_oshita();
    m.engine->stroke.press_r = true;  // an eyedropper drag from a right press at origin (100, 100)
    m.engine->stroke.cx2 = 100;
    m.engine->stroke.cy2 = 100;
    m.engine->byoga_ido(130, 170, false, true);
    EXPECT_EQ(m.engine->stroke.x, 30);  // picture coordinates from the press origin
    EXPECT_EQ(m.engine->stroke.y, 70);
    EXPECT_EQ(m.view.cx, 100);  // the drag wins over the space bar
    m.engine->stroke.press_r = false;
    m.engine->byoga_ido(130, 170, false, false);
    m.engine->byoga_ido(150, 180, false, false);
    EXPECT_EQ(m.view.cx, 120);  // now the space bar pans
    EXPECT_EQ(m.view.cy, 110);
    EXPECT_TRUE(m.log.empty());
}

// An overlay tool is handed the point the overlay mapping made, after its beforeMapping step;
// where the mapping refuses (the picture lies wholly left of the view), only that step runs
// and the handler ends.
TEST(ToolDispatch, AnOverlayToolGetsThePointMappedOnceByTheEngine) {
    RoutedModel m;
    m.toolA->space_ = ToolSpace::Overlay;
    m.view.cx = -40;  // the picture reaches past the view's left edge: overlay x = picture x - 40
    m.view.cy = 30;
    m.view.tenohira_ok();
    m.engine->byoga_oshita(60, 130);  // picture (100, 100)
    m.engine->byoga_ido(70, 130, true, false);
    m.engine->byoga_hanashita();
    EXPECT_EQ(m.engine->stroke.img3_x, 40);
    EXPECT_EQ(m.log,
              (std::vector<std::string>{
                  "A before press", "A press 100,100 100,100 0.000000,0.000000 -40,30 at 60,100",
                  "A before motion", "A motion 110,100 110,100 0.243902,0.000000 -40,30 at 70,100",
                  "A release 110,100 110,100 0.243902,0.000000 -40,30"}));

    m.log.clear();
    m.view.cx = -1500;
    m.view.tenohira_ok();
    m.engine->byoga_oshita(5, 5);
    EXPECT_FALSE(m.engine->stroke.press);
    EXPECT_EQ(m.log, (std::vector<std::string>{"A before press"}));
}

// The tool table: every number has its tool, of the coordinates it paints in and the shape of
// its dab's outline, and the b key runs through the brushes in their order, never to the eraser.
constexpr struct {
    int tool;
    ToolSpace space;
    OutlineForm form;
    int next;  // after the b key
} kToolRows[] = {
    {kEraser, ToolSpace::Picture, OutlineForm::Ring, kNormalBrush},
    {kNormalBrush, ToolSpace::Overlay, OutlineForm::Ring, kRainbowBrush},
    {kRainbowBrush, ToolSpace::Overlay, OutlineForm::Ring, kUpsideDownBrush},
    {kUpsideDownBrush, ToolSpace::Overlay, OutlineForm::Ring, kMagicBrush},
    {kMagicBrush, ToolSpace::Picture, OutlineForm::Ring, kPoopBrush},
    {kPoopBrush, ToolSpace::Overlay, OutlineForm::Ring, kNormalBrush},
};
static_assert(test::oneRowPerTool(kToolRows), "each tool needs its row here");

TEST(ToolDispatch, TheToolTableGivesEachNumberItsToolAndItsPlaceInTheBCycle) {
    Model m;
    for (const auto& row : kToolRows) {
        SCOPED_TRACE(row.tool);
        ASSERT_NE(m.engine->toolAt(row.tool), nullptr);
        EXPECT_EQ(m.engine->toolAt(row.tool)->space(), row.space);
        EXPECT_EQ(m.engine->toolAt(row.tool)->outlineForm(), row.form);
        EXPECT_EQ(m.engine->nextInBCycle(row.tool), row.next);
    }
    for (int outside : {-1, int(kToolCount)}) {
        EXPECT_EQ(m.engine->toolAt(outside), nullptr);
        EXPECT_EQ(m.engine->nextInBCycle(outside), -1);
    }
}

}  // namespace
}  // namespace kb
