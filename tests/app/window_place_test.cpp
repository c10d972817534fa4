// Where the main window opens when its remembered place lies off the screens.
#include "app/window_place.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

// Feeds plain rectangles to the two functions that decide a window's place, so no window or real
// screen is needed. windowPlaceOnScreens gets the remembered rectangle, the screens and the
// pointer's screen, and returns either the same rectangle or one centred on the pointer's screen
// and cut to its size. placeToRemember works in the other direction, when the place is stored. The
// cases lie close to each side of the limits, so a changed limit shows up as a named failure.
TEST(WindowPlace, AWindowOffEveryScreenMovesOntoThePointersScreen) {
    // The screen left of the first has negative x. An 800 x 600 window centred on it starts at
    // -1280 + (1280 - 800) / 2 = -1040 and (1024 - 600) / 2 = 212.
    const QRect laptop(0, 0, 2560, 1600), wide(0, 0, 1920, 1080), left(-1280, 0, 1280, 1024);
    // In the quarter case, a window 600 high at y 1000 shows 80 rows of a 1080 screen, fewer than
    // 150, so it moves. A height of 3000 is cut to 1080 while the width stays 800, giving x =
    // (1920 - 800) / 2 = 560. The top edge counts by itself: at y -1 the window moves although 599
    // of its rows show, unless another screen lies above.
    struct Case {
        const char* name;
        QRect remembered;
        QList<QRect> screens;
        QRect pointerScreen;
        QRect opens;
    } cases[] = {
        {"a monitor unplugged: a sliver would show",
         {3000, 2000, 800, 600},
         {laptop},
         laptop,
         {880, 500, 800, 600}},
        {"wholly off, larger than the screen: shrunk to it",
         {5000, 5000, 3000, 2000},
         {wide},
         wide,
         wide},
        {"too tall only: keeps its width", {4000, 0, 800, 3000}, {wide}, wide, {560, 0, 800, 1080}},
        {"half on the screen stays", {2160, 0, 800, 600}, {laptop}, laptop, {2160, 0, 800, 600}},
        {"the default place on a small screen stays",
         {0, 0, 2000, 2000},
         {{0, 0, 1366, 768}},
         {0, 0, 1366, 768},
         {0, 0, 2000, 2000}},
        {"on a second screen left of the first stays",
         {-1000, 100, 800, 600},
         {wide, left},
         wide,
         {-1000, 100, 800, 600}},
        {"off both screens goes to the pointer's",
         {-5000, 100, 800, 600},
         {wide, left},
         left,
         {-1280 + 240, 212, 800, 600}},
        {"less than a quarter of its height shows",
         {100, 1000, 800, 600},
         {wide},
         wide,
         {560, 240, 800, 600}},
        {"no screen known: as remembered", {3000, 2000, 800, 600}, {}, {}, {3000, 2000, 800, 600}},
        {"title bar above the top (a place written under Wayland)",
         {-3, -30, 2000, 2000},
         {wide},
         wide,
         wide},
        {"title bar just above the top, the window well on the screen",
         {100, -1, 800, 600},
         {wide},
         wide,
         {560, 240, 800, 600}},
        {"top edge on the top row of the screen stays",
         {100, 0, 800, 600},
         {wide},
         wide,
         {100, 0, 800, 600}},
        {"title bar on a screen above the one the window is on stays",
         {100, -10, 800, 600},
         {wide, {0, -1080, 1920, 1080}},
         wide,
         {100, -10, 800, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowPlaceOnScreens(c.remembered, c.screens, c.pointerScreen), c.opens)
            << c.name;
}

// Where the platform cannot tell the window's position, the settings keep the one they held.
// Where the compositor alone places the window (Wayland), a side longer than nine tenths of the
// screen's available area opens at nine tenths, so that the compositor has room for the title
// bar and the menus stay on the screen; a window that fits keeps its size.
TEST(WindowPlace, WhereThePlaceIsUnknownALargeWindowIsFittedToTheScreen) {
    const QRect fullHd(0, 0, 1920, 1080);
    struct Case {
        const char* name;
        QSize remembered;
        QRect available;
        QSize opens;
    } cases[] = {
        {"the default 2000 x 2000 on a 1920 x 1080 screen", {2000, 2000}, fullHd, {1728, 972}},
        {"too tall only", {1200, 1070}, fullHd, {1200, 972}},
        {"too wide only", {1900, 600}, fullHd, {1728, 600}},
        {"fits", {1200, 900}, fullHd, {1200, 900}},
        {"nine tenths exactly", {1728, 972}, fullHd, {1728, 972}},
        {"a screen at 150 % (Qt's logical pixels)", {2000, 2000}, {0, 0, 1280, 720}, {1152, 648}},
        {"no screen known", {2000, 2000}, QRect(), {2000, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sizeWherePlaceIsUnknown(c.remembered, c.available), c.opens);
    }
}

// Where the platform cannot tell the window's position, the settings keep the one they held.
TEST(WindowPlace, APositionThePlatformCannotTellIsNotRemembered) {
    const QRect shown(-3, -30, 1400, 900);
    EXPECT_EQ(placeToRemember(shown, {120, 80}, true), shown);
    // Only the position falls back to the earlier one; the size is taken from the window shown in
    // both cases.
    EXPECT_EQ(placeToRemember(shown, {120, 80}, false), QRect(120, 80, 1400, 900));
}

}  // namespace
}  // namespace kb
