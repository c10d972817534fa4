#pragma once
// Where the main window opens. Screen coordinates: the virtual desktop's pixels; a window's
// rectangle is its remembered place (position of its top-left corner, size of its client area).
#include <QList>
#include <QRect>
#include <QSize>

namespace kb {

// The remembered place (its position is the window frame's top-left corner, where the title
// bar begins), unless the window would show (almost) nothing on every screen there (a monitor
// was unplugged, the resolution went down) or its title bar would lie above the top of the
// screens (where no screen holds any of its top edge). It shows almost nothing on a screen
// when less than a quarter of its width or a quarter of its height lies on that screen's
// available area. Such a window moves to the middle of `pointerScreen` (the available area of
// the screen that holds the pointer), keeping its size where it fits and shrunk to that area
// where it does not. Any other window at least half of which lies on a screen stays.
QRect windowPlaceOnScreens(const QRect& remembered, const QList<QRect>& availableScreens,
                           const QRect& pointerScreen);

// The size the window opens at where the platform tells the program neither where its window
// is nor what the compositor will do with it (Wayland): the remembered size, but each side
// longer than nine tenths of the available area's (that of the screen the window opens on)
// becomes nine tenths of it. The compositor places the window, and a window larger than the
// screen may be placed with its title bar and menus above it (KDE's kwin centres it);
// under Wayland the available area may also still hold the desktop's panels, and the window's
// frame is unknown until it shows, so the window keeps a tenth of each side for them.
QSize sizeWherePlaceIsUnknown(const QSize& remembered, const QRect& available);

// What the settings keep when the window's place changes: the frame's position and the
// client area's size. Where the platform cannot tell a window's position (Wayland, where a
// window sees itself at (0, 0) whatever the compositor does), the position the settings held
// stays and only the size is new.
QRect placeToRemember(const QRect& shown, const QPoint& heldPosition, bool positionKnown);

}  // namespace kb
