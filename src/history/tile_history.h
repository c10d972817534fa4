#pragma once
// The undo list as tiles: every entry is a full picture, but an entry shares each tile that
// did not change with the entry it was made from (copy-on-write), so a push costs the tiles
// a change touched, not the picture.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "raster/tiled_layer.h"

namespace kb {

// One entry of the list as it stood when taken, held without a pixel copy: it keeps the
// entry's tiles (which no one changes once an entry holds them) alive after the list drops
// them. Its pixels may be read on another thread while the list and the picture go on
// changing on their own. Copied and destroyed only on the thread the history lives on.
class PictureSnapshot {
  public:
    PictureSnapshot() = default;
    bool empty() const { return !held_; }
    int width() const;
    int height() const;
    // Whether the two hold the same pixels because they hold the same tiles (an entry pushed
    // with nothing changed, the entry restored again); false says nothing.
    bool sameTilesAs(const PictureSnapshot& other) const;
    // Tile row ty's pixels (rows ty * kTile .. up to kTile of them), packed w * 4 bytes a row
    // into `out`, which holds kTile rows. Safe on any thread while the snapshot lives.
    void readTileRow(int ty, uint8_t* out) const;

  private:
    friend class TileHistory;
    struct Held;
    std::shared_ptr<const Held> held_;
};

class TileHistory {
  public:
    // budgetBytes: the most tile memory the list may hold; pushes past it drop the oldest
    // entries (never the current one).
    explicit TileHistory(size_t budgetBytes);
    ~TileHistory();

    // Leaves one entry, a copy of the picture, and makes it current (index 0).
    void reset(TiledLayer& picture);
    // Drops the entries after the current one, appends a copy of the picture and makes it
    // current. Costs the tiles the picture changed since it was last in step with the list.
    void push(TiledLayer& picture);

    size_t size() const;
    size_t current() const;  // the index the picture shows
    // A number naming entry i for the whole run: every reset and push gives its entry a
    // larger one, so an entry keeps its number while older ones are dropped.
    uint64_t entryId(size_t i) const;
    int entryWidth(size_t i) const;
    int entryHeight(size_t i) const;

    // Entry i, held as it is now (see PictureSnapshot).
    PictureSnapshot snapshot(size_t i) const;

    // Makes entry i current and the picture a copy of it. The picture must already have the
    // entry's size; only tiles that differ from what the picture holds are copied.
    void restore(size_t i, TiledLayer& picture);

    // Tile memory held by the list, in bytes.
    size_t heldBytes() const;
    size_t budget() const;
    void setBudget(size_t bytes);

    // Checking for tests (slow: compares every pixel): after every reset, push and restore the
    // entry must hold exactly the picture's pixels, or the process aborts saying where they
    // differ. On from the start when tile_history.cpp is compiled with KB_VERIFY_HISTORY, or
    // in any program with a file that includes this header compiled with it (below).
    static void setVerification(bool on);

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

#ifdef KB_VERIFY_HISTORY
// A test compiled with KB_VERIFY_HISTORY turns the checks on even where the history itself was
// built without it (a test links the same library the program does).
[[maybe_unused]] inline const bool kHistoryVerificationOn =
    (TileHistory::setVerification(true), true);
#endif

}  // namespace kb
