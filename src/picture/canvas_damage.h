#pragma once
// What a change of the view did to the canvas, handed back to whoever made the change (the
// canvas widget for a pointer event, the window for a command) so that it repaints: canvas
// rectangles whose look changed and, for a pan step, the move of everything the canvas shows.
// They come in the order they happened: a rectangle damaged before a move moves with it.
#include <vector>

#include "raster/image_view.h"

namespace kb {

class CanvasDamage {
  public:
    // One step: a rectangle to repaint (canvas coordinates), or, when `rect` is empty, the
    // move of what shows by (dx, dy) canvas pixels, the strips that come into view to be
    // repainted.
    struct Step {
        PixelRect rect;
        int dx = 0, dy = 0;
        bool isMove() const { return rect.empty(); }
    };

    void repaint(const PixelRect& canvasRect) {
        if (!canvasRect.empty()) steps_.push_back({canvasRect, 0, 0});
    }
    void move(int dx, int dy) {
        if (dx != 0 || dy != 0) steps_.push_back({PixelRect{}, dx, dy});
    }
    // Everything `later` holds, after what this holds.
    void append(const CanvasDamage& later) {
        steps_.insert(steps_.end(), later.steps_.begin(), later.steps_.end());
    }

    void clear() { steps_.clear(); }
    void swap(CanvasDamage& other) { steps_.swap(other.steps_); }

    const std::vector<Step>& steps() const { return steps_; }
    bool empty() const { return steps_.empty(); }
    // The rectangles to repaint, in order, and their union (moves left out).
    std::vector<PixelRect> rects() const {
        std::vector<PixelRect> r;
        for (const Step& s : steps_)
            if (!s.isMove()) r.push_back(s.rect);
        return r;
    }
    PixelRect bounds() const {
        PixelRect u;
        for (const Step& s : steps_)
            if (!s.isMove()) u = u.united(s.rect);
        return u;
    }

  private:
    std::vector<Step> steps_;
};

}  // namespace kb
