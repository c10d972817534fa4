#pragma once
// What one step changed on the canvas, in the order it must show. A tool fills it and the
// stroke engine hands it to the canvas view (picture/canvas_view.h), which alone places
// layers and says what to repaint.
#include <cstddef>
#include <vector>

#include "picture/layer_id.h"

namespace kb {

class TiledLayer;

class CanvasChanges {
  public:
    // What a placed layer shows.
    enum class Shows {
        Layer,   // a layer: the place's own, or the one a tool reported (Change::layer)
        Frozen,  // a frozen display copy (see FrozenImage)
    };
    struct Change {
        LayerId place;
        // The layer the place shows (and whose bounds it covers): null for the place's own
        // (the picture's, the overlay's); a tool's own layer otherwise.
        const TiledLayer* layer;
        Shows shows;
        PixelRect damage;             // the part of the layer that changed (layer coordinates)
        FrozenImage frozen;           // when shows is Frozen
        size_t bandsBegin, bandsEnd;  // more changed parts, in bands()
    };

    // The place placed again showing its own layer (rising above everything placed before
    // it), `damage` of it changed; the default is all of it.
    void placed(LayerId place, const PixelRect& damage = kWholeLayer) {
        add(place, nullptr, Shows::Layer, damage, {});
    }
    // The same with only these parts changed (layer coordinates; empty ones are skipped).
    void placed(LayerId place, const std::vector<PixelRect>& bands) {
        placedAs(place, nullptr, bands);
    }
    // The place placed again showing a tool's own layer (picture/tool_layer.h) instead: the
    // sprite's place, or the overlay's (the turned overlay), `damage` or `bands` of it changed.
    // The layer must stay where it is while it may show: a tool's member does.
    void placed(LayerId place, const TiledLayer& layer, const PixelRect& damage = kWholeLayer) {
        add(place, &layer, Shows::Layer, damage, {});
    }
    void placed(LayerId place, const TiledLayer& layer, const std::vector<PixelRect>& bands) {
        placedAs(place, &layer, bands);
    }
    // The place placed again showing a frozen display copy instead of its layer, whose bounds
    // it covers: its own, or a tool's (`layer`).
    void frozen(LayerId place, const FrozenImage& shown, const TiledLayer* layer = nullptr) {
        add(place, layer, Shows::Frozen, PixelRect{}, shown);
    }

    const std::vector<Change>& changes() const { return changes_; }
    const std::vector<PixelRect>& bands() const { return bands_; }
    bool empty() const { return changes_.empty(); }
    void clear() {
        changes_.clear();
        bands_.clear();
    }

  private:
    void add(LayerId place, const TiledLayer* layer, Shows shows, const PixelRect& damage,
             const FrozenImage& frozen) {
        changes_.push_back({place, layer, shows, damage, frozen, bands_.size(), bands_.size()});
    }
    void placedAs(LayerId place, const TiledLayer* layer, const std::vector<PixelRect>& bands) {
        add(place, layer, Shows::Layer, PixelRect{}, {});
        for (const PixelRect& band : bands)
            if (!band.empty()) bands_.push_back(band);
        changes_.back().bandsEnd = bands_.size();
    }

    std::vector<Change> changes_;
    std::vector<PixelRect> bands_;
};

}  // namespace kb
