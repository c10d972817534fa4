#include "tools/stroke_take_back.h"

namespace kb {

StrokeTakeBack::StrokeTakeBack(const Stroke& stroke, const SavedColour& savedColour,
                               const Tools& tools)
    : stroke_(stroke), savedColour_(savedColour) {
    for (size_t i = 0; i < tools.size(); ++i)
        if (tools[i]) tools_[i] = tools[i]->keepState();
}

void StrokeTakeBack::putBack(Stroke& stroke, SavedColour& savedColour, RecordStore& records,
                             Layers& layers, const Tools& tools,
                             const std::function<void()>& restorePicture,
                             CanvasChanges& changed) const {
    // The picture: only the eraser writes it before the release.
    restorePicture();
    // The overlay, empty and placed again (the magic glow goes with it).
    const PixelRect inked = layers.img3.inkBounds();
    layers.img3.clear();
    changed.placed(LayerId::Overlay, inked);
    for (size_t i = 0; i < tools.size(); ++i)
        if (tools[i] && tools_[i]) tools[i]->putBack(*tools_[i], changed);
    // The rainbow's drift: the colour saved at its first step comes back, as at a release.
    savedColour.restore(records);
    savedColour = savedColour_;
    const unsigned number = stroke.number;
    stroke = stroke_;
    stroke.number = number;
    stroke.press = false;
}

}  // namespace kb
