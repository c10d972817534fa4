/*
 * Decides where and how large the main window opens, and what is kept of its place afterwards.
 * These are pure functions of the rectangles passed in: they ask no screen or window themselves,
 * so the caller must gather those first.
 */
#include "app/window_place.h"

#include <algorithm>

namespace kb {

namespace {
bool showsEnoughOn(const QRect& window, const QRect& screen) {
    const QRect shown = window.intersected(screen);
    // Multiplying by 4 avoids the rounding of a division, and 64 bits keep it from overflowing. A
    // 1000 x 800 window needs at least 250 x 200 on this screen.
    return !shown.isEmpty() && 4 * int64_t(shown.width()) >= int64_t(window.width()) &&
           4 * int64_t(shown.height()) >= int64_t(window.height());
}
// Whether some screen holds part of the window's top edge, where its title bar is.
bool titleBarOnAScreen(const QRect& window, const QList<QRect>& screens) {
    const QRect topEdge(window.x(), window.y(), window.width(), 1);
    return std::any_of(screens.begin(), screens.end(),
                       [&](const QRect& s) { return s.intersects(topEdge); });
}
}  // namespace

QRect windowPlaceOnScreens(const QRect& remembered, const QList<QRect>& availableScreens,
                           const QRect& pointerScreen) {
    if (remembered.isEmpty() || pointerScreen.isEmpty()) return remembered;
    // The two tests may be met by different screens: one can hold the title bar and another enough
    // of the window.
    if (titleBarOnAScreen(remembered, availableScreens))
        for (const QRect& screen : availableScreens)
            if (showsEnoughOn(remembered, screen)) return remembered;
    // On a 1920 x 1080 pointer screen at (0, 0), a remembered 2500 x 800 becomes 1920 x 800 at (0,
    // 140).
    const int w = std::min(remembered.width(), pointerScreen.width());
    const int h = std::min(remembered.height(), pointerScreen.height());
    return {pointerScreen.x() + (pointerScreen.width() - w) / 2,
            pointerScreen.y() + (pointerScreen.height() - h) / 2, w, h};
}

QSize sizeWherePlaceIsUnknown(const QSize& remembered, const QRect& available) {
    if (available.isEmpty()) return remembered;
    auto fit = [](int side, int room) {
        // A room of 1920 gives 1728; a side of exactly 1728 or less is kept.
        const int most = int(int64_t(room) * 9 / 10);
        return side > most ? most : side;
    };
    return {fit(remembered.width(), available.width()),
            fit(remembered.height(), available.height())};
}

QRect placeToRemember(const QRect& shown, const QPoint& heldPosition, bool positionKnown) {
    return positionKnown ? shown : QRect(heldPosition, shown.size());
}

}  // namespace kb
