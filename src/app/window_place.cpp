#include "app/window_place.h"

#include <algorithm>

namespace kb {

namespace {
bool showsEnoughOn(const QRect& window, const QRect& screen) {
    const QRect shown = window.intersected(screen);
    return !shown.isEmpty() && 4 * int64_t(shown.width()) >= int64_t(window.width()) &&
           4 * int64_t(shown.height()) >= int64_t(window.height());
}
}  // namespace

QRect windowPlaceOnScreens(const QRect& remembered, const QList<QRect>& availableScreens,
                           const QRect& pointerScreen) {
    if (remembered.isEmpty() || pointerScreen.isEmpty()) return remembered;
    for (const QRect& screen : availableScreens)
        if (showsEnoughOn(remembered, screen)) return remembered;
    const int w = std::min(remembered.width(), pointerScreen.width());
    const int h = std::min(remembered.height(), pointerScreen.height());
    return {pointerScreen.x() + (pointerScreen.width() - w) / 2,
            pointerScreen.y() + (pointerScreen.height() - h) / 2, w, h};
}

}  // namespace kb
