#pragma once
// The two whole-picture operations of the Edit menu: fill (nuritsubushi_ok) and clear
// (zenkeshi_ok). Each changes the picture, places it again and pushes one undo snapshot, also
// when the picture does not change. Neither touches any other layer.
#include <cstdint>
#include <functional>

#include "core/memory_probe.h"
#include "core/message_sink.h"
#include "core/record_store.h"
#include "picture/canvas_view.h"
#include "picture/layers.h"

namespace kb {

class FillAndClear {
  public:
    // pushSnapshot: stores the picture in the undo list.
    FillAndClear(RecordStore& records, Layers& layers, CanvasView& view, MessageSink& messages,
                 const MemoryProbe& memory, std::function<void()> pushSnapshot);

    // Fill: every pixel of the picture becomes (brush[1], brush[2], brush[3], brush[4]),
    // replaced, not blended. The picture becomes that colour as a whole, so no pixel is
    // written and the undo entry stores no tile. When its working set does not fit the memory
    // budget, nothing changes and the message "大きすぎて作れません" shows.
    void nuritsubushi_ok();
    // Clear: every pixel's alpha becomes 0, colour channels kept; only tiles that may hold
    // alpha are visited.
    void zenkeshi_ok();

  private:
    // The picture placed again, `damage` of it changed.
    void showPicture(const PixelRect& damage);

    RecordStore& records_;
    Layers& layers_;
    CanvasView& view_;
    MessageSink& messages_;
    const MemoryProbe& memory_;
    std::function<void()> pushSnapshot_;
};

// The fill's working set in bytes: the undo entry it adds, one tile pointer (16 bytes) per
// tile, and the push's mark of one byte per tile.
uint64_t fillWorkingSetBytes(const TiledLayer& picture);

}  // namespace kb
