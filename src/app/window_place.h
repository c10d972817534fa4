#pragma once
// Where the main window opens. Screen coordinates: the virtual desktop's pixels; a window's
// rectangle is its remembered place (position of its top-left corner, size of its client area).
#include <QList>
#include <QRect>

namespace kb {

// The remembered place, unless the window would show (almost) nothing on every screen there
// (a monitor was unplugged, the resolution went down): it shows almost nothing on a screen
// when less than a quarter of its width or a quarter of its height lies on that screen's
// available area. Such a window moves to the middle of `pointerScreen` (the available area of
// the screen that holds the pointer), keeping its size where it fits and shrunk to that area
// where it does not. A window at least half of which lies on a screen always stays.
QRect windowPlaceOnScreens(const QRect& remembered, const QList<QRect>& availableScreens,
                           const QRect& pointerScreen);

}  // namespace kb
