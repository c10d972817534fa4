#pragma once

namespace kb {

// Asks the X server (through XKB, on the xcb platform only) to stop sending a release before
// each repeated press of a held key, so that a held key gives presses marked as repeats and a
// release only when it is let go. False where this cannot be set (another platform, no XKB,
// or built without xcb-xkb): key repeats then come as the platform sends them.
bool setDetectableAutoRepeat();

}  // namespace kb
