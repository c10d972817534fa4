/*
 * Turns pointer events on the canvas into tool steps. Press and motion keep the stroke point
 * relative to the press origin, runStep maps it for the painting tool and runs that tool's step,
 * and showChanges passes what the tool reported in changed_ to the view. result() then collects
 * the view's damage for the caller. eraseThisStroke and keepForTakeBack set up state for the
 * coming stroke, so they must run before its press; the release drops both.
 */
#include "tools/stroke_engine.h"

namespace kb {

StrokeEngine::StrokeEngine(RecordStore& records, Layers& layers, CanvasView& view,
                           const ViewMetrics& metrics, std::function<void()> pushSnapshot,
                           std::function<void()> restorePicture)
    : records_(records),
      layers_(layers),
      view_(view),
      pushSnapshot_(std::move(pushSnapshot)),
      restorePicture_(std::move(restorePicture)),
      steps_(layers, view, metrics) {}

void StrokeEngine::setTool(int i, std::unique_ptr<Tool> tool, int bPlace) {
    tools_.at(size_t(i)) = std::move(tool);
    bPlaces_.at(size_t(i)) = bPlace;
}

void StrokeEngine::setEyedropper(std::unique_ptr<Eyedropper> eyedropper) {
    eyedropper_ = std::move(eyedropper);
}

Tool* StrokeEngine::toolAt(int i) const {
    return (i >= 0 && i < kToolCount) ? tools_[size_t(i)].get() : nullptr;
}

int StrokeEngine::nextInBCycle(int current) const {
    if (current < 0 || current >= kToolCount) return -1;
    // A tool outside the cycle has place 0 and so looks for place 1. After the last of three
    // tools, place 4 matches nothing and the loop ends with the tool at place 1, or -1 if there is
    // none.
    const int wanted = bPlaces_[size_t(current)] + 1;
    int first = -1;
    for (int i = 0; i < kToolCount; ++i) {
        if (bPlaces_[size_t(i)] == wanted) return i;
        if (bPlaces_[size_t(i)] == 1) first = i;
    }
    return first;
}

std::optional<StrokeEngine::DabOutline> StrokeEngine::dabOutline(int ex, int ey,
                                                                 int toolIndex) const {
    const Tool* t = toolAt(toolIndex);
    if (!t || stroke.press_r || view_.pan.press_space) return std::nullopt;
    const double radius = brushRadius(records_.brush);
    if (t->space() == ToolSpace::Picture) return DabOutline{ex, ey, radius, t->outlineForm()};
    // The origin a press here would take, or the one the stroke in progress took.
    const int ox = stroke.press ? stroke.cx2 : view_.cx;
    const int oy = stroke.press ? stroke.cy2 : view_.cy;
    const auto frame = steps_.overlayFrame(ox, oy);
    if (!frame) return std::nullopt;
    // Canvas to overlay, through the tool's own shift, and back again. With origin 100 and frame
    // offset 20, canvas x 150 is overlay x 30; a tool that leaves the point alone gets 30 + 20 +
    // 100 = 150 back.
    const OverlayPoint shown =
        t->dabShownAt({ex - ox - frame->x, ey - oy - frame->y}, frame->w, frame->h);
    return DabOutline{shown.x + frame->x + ox, shown.y + frame->y + oy, radius, t->outlineForm()};
}

Tool* StrokeEngine::current() const { return toolAt(paintingTool()); }

bool StrokeEngine::runStep(Tool& t, bool atPress) {
    Stroke& s = stroke;
    // Runs even when the mapping below then refuses, so a tool cannot count on its step following.
    t.beforeMapping(s, atPress);
    OverlayPoint at{s.x, s.y};
    if (t.space() == ToolSpace::Overlay) {
        const std::optional<OverlayPoint> mapped = steps_.mapIntoOverlay(s);
        if (!mapped) return false;  // the picture is out of view
        at = *mapped;
    }
    return atPress ? t.press(s, at, changed_) : t.motion(s, at, changed_);
}

void StrokeEngine::brush_byoga() {
    const int chosen = chosenTool();
    for (int i = 0; i < kToolCount; ++i)
        if (tools_[size_t(i)]) tools_[size_t(i)]->setUp(i == chosen, changed_);
    showChanges();
}

void StrokeEngine::showChanges() {
    if (changed_.empty()) return;
    view_.show(changed_);
    changed_.clear();
}

const PointerResult& StrokeEngine::result(std::optional<Rgba> picked) {
    view_.takeDamage(result_.damage);
    result_.picked = picked;
    return result_;
}

const PointerResult& StrokeEngine::byoga_oshita(int ex, int ey) {
    Stroke& s = stroke;
    s.cx2 = view_.cx;
    s.cy2 = view_.cy;
    s.x = ex - s.cx2;
    s.y = ey - s.cy2;
    s.xx = 0;
    s.yy = 0;
    // The press is its own previous point, so the first motion measures its dab step from here.
    s.kako_x = s.x;
    s.kako_y = s.y;
    ++s.number;
    Tool* t = current();
    // An index without a tool still starts a stroke; only a step that returns false prevents it.
    const bool starts = !t || runStep(*t, true);
    showChanges();
    // A step that ends the handler leaves press at 0: the stroke never starts.
    if (starts)
        s.press = true;
    else
        erasing_ = false;
    return result();
}

void StrokeEngine::eraseThisStroke() { erasing_ = true; }

const PointerResult& StrokeEngine::byoga_ido(int ex, int ey, bool leftHeld, bool rightHeld) {
    Stroke& s = stroke;
    // A release that went elsewhere (into a dialog) ends its drag now.
    if (s.press && !leftHeld) release();
    // After either of these endings the same event goes on below, where it may still move a pan.
    if (s.press_r && !rightHeld) spuit_hanashita(ex, ey);
    if (s.press) {
        s.x = ex - s.cx2;
        s.y = ey - s.cy2;
        // Needs the previous point, so it comes before kako_x and kako_y move on.
        const DabStep step = dabStep(s.kako_x, s.kako_y, s.x, s.y);
        s.xx = step.xx;
        s.yy = step.yy;
        s.kako_x = s.x;
        s.kako_y = s.y;
        // The result is ignored: a motion whose mapping refuses paints nothing, but the stroke
        // goes on from the new point.
        if (Tool* t = current()) runStep(*t, false);
        showChanges();
    } else if (s.press_r) {
        s.x = ex - s.cx2;
        s.y = ey - s.cy2;
        if (eyedropper_) return result(eyedropper_->spuit_ok(s));
    } else if (view_.pan.press_space) {
        view_.panMotion(ex, ey);
    }
    return result();
}

const PointerResult& StrokeEngine::byoga_hanashita() {
    release();
    return result();
}

void StrokeEngine::release() {
    // current() must be asked while erasing_ is still set, or a stroke of the eraser end would be
    // released by the chosen tool.
    if (Tool* t = current()) t->release(stroke, changed_);
    showChanges();
    // The rainbow's restore, whatever tool is chosen now.
    savedColour_.restore(records_);
    // Taken before the clear, since afterwards the layer has no ink left to tell which part needs
    // repainting.
    const PixelRect inked = layers_.img3.inkBounds();
    layers_.img3.clear();
    changed_.placed(LayerId::Overlay, inked);
    showChanges();
    stroke.press = false;
    erasing_ = false;
    kept_.reset();
    // Comes last, when the tool's commit is already in the picture the snapshot stores.
    pushSnapshot_();
}

void StrokeEngine::keepForTakeBack() {
    kept_ = std::make_unique<StrokeTakeBack>(stroke, savedColour_, tools_);
}

const PointerResult* StrokeEngine::takeBack() {
    if (!kept_ || !stroke.press) return nullptr;
    // Moving it out empties kept_, so a stroke can be taken back once only.
    const std::unique_ptr<StrokeTakeBack> kept = std::move(kept_);
    kept->putBack(stroke, savedColour_, records_, layers_, tools_, restorePicture_, changed_);
    erasing_ = false;
    showChanges();
    return &result();
}

const PointerResult& StrokeEngine::spuit_oshita(int ex, int ey) {
    return result(eyedropper_ ? eyedropper_->spuit_oshita(stroke, ex, ey) : std::nullopt);
}

void StrokeEngine::spuit_hanashita(int ex, int ey) {
    if (eyedropper_) eyedropper_->spuit_hanashita(stroke, ex, ey);
}

}  // namespace kb
