#pragma once
// A stand-in for the window: records what lower code asked of it.
#include <QStringList>
#include <vector>

#include "core/shell.h"

namespace kb::test {

struct FakeShell : Shell {
    int relayouts = 0, swatchPaints = 0, focusTaken = 0;
    QStringList messages;
    std::vector<Rgba> picks;         // each colour the eyedropper showed (alpha 255)
    PixelRect damage;                // the union of what was damaged
    std::vector<PixelRect> damaged;  // each damaged rectangle
    void saikido() override { ++relayouts; }
    void rgb_iro() override { ++swatchPaints; }
    void colourPicked(int r, int g, int b) override {
        picks.push_back({uint8_t(r), uint8_t(g), uint8_t(b), 255});
        ++swatchPaints;
    }
    void showMessage(const QString& text) override { messages << text; }
    void canvasDamaged(const PixelRect& r) override {
        damage = damage.united(r);
        damaged.push_back(r);
    }
    void takeFocus() override { ++focusTaken; }
    // The rectangles damaged since the last call.
    std::vector<PixelRect> take() {
        std::vector<PixelRect> r;
        r.swap(damaged);
        damage = {};
        return r;
    }
};

}  // namespace kb::test
