#pragma once
// What one step changed on the canvas, in the order it must show. A tool fills it and the
// stroke engine hands it to the canvas view (picture/canvas_view.h), which alone places
// layers and says what to repaint.
#include <cstddef>
#include <vector>

#include "picture/layer_id.h"

namespace kb {

class CanvasChanges {
  public:
    // What a placed layer shows.
    enum class Shows {
        Layer,   // the layer itself
        Turned,  // the overlay's place only: the turned overlay img3_r
        Frozen,  // a frozen display copy (see FrozenImage)
    };
    struct Change {
        LayerId layer;
        Shows shows;
        PixelRect damage;             // the part of the layer that changed (layer coordinates)
        FrozenImage frozen;           // when shows is Frozen
        size_t bandsBegin, bandsEnd;  // more changed parts, in bands()
    };

    // The layer placed again (rising above everything placed before it), `damage` of it
    // changed; the default is all of it.
    void placed(LayerId layer, const PixelRect& damage = kWholeLayer) {
        add(layer, Shows::Layer, damage, {});
    }
    // The same with only these parts changed (layer coordinates; empty ones are skipped).
    void placed(LayerId layer, const std::vector<PixelRect>& bands) {
        placedAs(layer, Shows::Layer, bands);
    }
    // The overlay's place shows the turned overlay, `damage` or `bands` of it changed.
    void turnedOverlay(const PixelRect& damage) {
        add(LayerId::Overlay, Shows::Turned, damage, {});
    }
    void turnedOverlay(const std::vector<PixelRect>& bands) {
        placedAs(LayerId::Overlay, Shows::Turned, bands);
    }
    // The layer placed again showing a frozen display copy instead of itself.
    void frozen(LayerId layer, const FrozenImage& shown) {
        add(layer, Shows::Frozen, PixelRect{}, shown);
    }

    const std::vector<Change>& changes() const { return changes_; }
    const std::vector<PixelRect>& bands() const { return bands_; }
    bool empty() const { return changes_.empty(); }
    void clear() {
        changes_.clear();
        bands_.clear();
    }

  private:
    void add(LayerId layer, Shows shows, const PixelRect& damage, const FrozenImage& frozen) {
        changes_.push_back({layer, shows, damage, frozen, bands_.size(), bands_.size()});
    }
    void placedAs(LayerId layer, Shows shows, const std::vector<PixelRect>& bands) {
        add(layer, shows, PixelRect{}, {});
        for (const PixelRect& band : bands)
            if (!band.empty()) bands_.push_back(band);
        changes_.back().bandsEnd = bands_.size();
    }

    std::vector<Change> changes_;
    std::vector<PixelRect> bands_;
};

}  // namespace kb
