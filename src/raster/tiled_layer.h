#pragma once
// A layer of straight RGBA pixels in one flat buffer, materialised tile by tile.
//
// A new layer is its fill colour everywhere and touches no memory: a tile's pixels are
// written (with the fill colour) only when something first writes into it. Every mutable
// access goes through write(), which records the tiles it hands out:
//   - "changed" tiles, for the undo history (forgotten when the history has taken them);
//     clear() and reset() record what they change too;
//   - "inked" tiles, that may hold alpha > 0 since the last clear (what clear() and a commit
//     need to visit).
// So no writer can forget to record what it changed, and nothing scans the whole layer.
//
// A reader may keep tiles in place instead of copying them (the undo history keeps the tiles
// an opened picture was decoded into): such a tile is "shared", and before anything changes
// its pixels the layer asks the reader to take its own copy (TileSharer::unshare). Every
// change goes through write(), clear(), reset() and restoreTile(), so none can miss it.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "raster/image_view.h"
#include "raster/write_view.h"

namespace kb {

// Told before a shared tile's pixels change, while they are still as they were shared; and
// when the layer lets go of the buffer its shared tiles lie in (the layer ends, is assigned
// over, or is reset): from then on only the sharer keeps that buffer alive.
class TileSharer {
  public:
    virtual ~TileSharer() = default;
    virtual void unshare(size_t tile) = 0;
    virtual void released() = 0;
};

// The layer's link to its sharer: however the link ends (reset, a new sharer, the layer's
// end or a move over it), the sharer is told that the layer let go.
class SharerLink {
  public:
    SharerLink() = default;
    SharerLink(SharerLink&& o) noexcept : p_(std::move(o.p_)) {}
    SharerLink& operator=(SharerLink&& o) noexcept {
        if (this != &o) {
            let();
            p_ = std::move(o.p_);
        }
        return *this;
    }
    ~SharerLink() { let(); }
    void set(std::shared_ptr<TileSharer> p) {
        let();
        p_ = std::move(p);
    }
    void reset() { let(); }
    TileSharer* get() const { return p_.get(); }
    TileSharer* operator->() const { return p_.get(); }
    bool is(const std::shared_ptr<TileSharer>& p) const { return p_ == p; }

  private:
    void let() {
        if (p_) std::exchange(p_, nullptr)->released();
    }
    std::shared_ptr<TileSharer> p_;
};

class TiledLayer {
  public:
    static constexpr int kTile = 64;

    TiledLayer() = default;
    TiledLayer(int w, int h, Rgba fill);
    TiledLayer(TiledLayer&&) = default;
    TiledLayer& operator=(TiledLayer&&) = default;

    int width() const { return w_; }
    int height() const { return h_; }
    Rgba fill() const { return fill_; }
    PixelRect bounds() const { return {0, 0, w_, h_}; }
    int tilesX() const { return tilesX_; }
    int tilesY() const { return tilesY_; }
    size_t tileCount() const { return flags_.size(); }
    PixelRect tileRect(size_t index) const;

    // The only way to change pixels: materialises and records the tiles that r covers and
    // returns a view of r (clipped to the layer), which reaches no pixel outside it.
    WriteView write(const PixelRect& r);
    // The same for a writer that sets every pixel of r itself (a decoder): the tiles are not
    // filled first. Every tile r meets must lie inside r, except where r reaches the edge.
    WriteView overwrite(const PixelRect& r);
    // Asks for large pages for the pixels, before the first write: far fewer page faults when
    // every tile will be written (an opened photograph), more memory for a sparse layer.
    void preferLargePages() { largePages_ = true; }

    // One pixel, the fill colour where its tile has never been written.
    Rgba pixel(int64_t x, int64_t y) const;
    bool materialised(size_t tile) const { return flags_[tile] & kMaterialised; }
    // Read access to a materialised tile's pixels (its top-left pixel); stride is stride().
    const uint8_t* tilePixels(size_t tile) const;
    // The start of the pixel buffer (null before the first write): pixel (x, y) of a
    // materialised tile is at base() + y * stride() + x * 4.
    const uint8_t* base() const { return px_.get(); }
    ptrdiff_t stride() const { return ptrdiff_t(w_) * 4; }

    // Calls fn(tileRectClipped, const uint8_t* firstPixelOrNull) for each tile that meets r;
    // null means the part is the fill colour. Rows are stride() apart.
    template <class Fn>
    void forEachTile(const PixelRect& r, Fn&& fn) const {
        PixelRect c = r.intersected(bounds());
        if (c.empty()) return;
        for (int64_t ty = c.y0 / kTile; ty <= (c.y1 - 1) / kTile; ++ty)
            for (int64_t tx = c.x0 / kTile; tx <= (c.x1 - 1) / kTile; ++tx) {
                const size_t i = size_t(ty) * tilesX_ + tx;
                PixelRect part = tileRect(i).intersected(c);
                fn(part, materialised(i) ? px_.get() + part.y0 * stride() + part.x0 * 4
                                         : static_cast<const uint8_t*>(nullptr));
            }
    }

    // Clearing: alpha becomes 0 wherever it may not be 0 already; colours stay.
    void clear();
    // Every pixel becomes `fill` again (drops all materialised tiles, cheaply).
    void reset(Rgba fill);
    // Tiles written since the last clear or reset, and their bounding box.
    const std::vector<uint32_t>& inkedTiles() const { return inked_; }
    PixelRect inkBounds() const { return inkBox_; }

    // Undo support: tiles written since forgetChanges().
    const std::vector<uint32_t>& changedTiles() const { return changed_; }
    void forgetChanges();
    // Puts a tile back: `data` is the tile's pixels, rows dataStride bytes apart (0: packed
    // row after row), or null for the fill colour. Recorded as inked (not as changed).
    void restoreTile(size_t tile, const uint8_t* data, ptrdiff_t dataStride = 0);
    // Copies a materialised tile's pixels packed row after row into out.
    void copyTile(size_t tile, uint8_t* out) const;

    // Sharing: a materialised tile's pixels are read in place by `sharer` (one sharer per
    // layer; tiles shared with an earlier one are unshared first). The pixel buffer stays
    // alive while the sharer holds pixelBuffer(), even past reset() or the layer's end.
    void shareTile(size_t tile, const std::shared_ptr<TileSharer>& sharer);
    bool shared(size_t tile) const { return flags_[tile] & kShared; }
    const TileSharer* sharer() const { return sharer_.get(); }
    const std::shared_ptr<uint8_t[]>& pixelBuffer() const { return px_; }

    // Bytes of address space the layer reserves once its first tile is written (pages are
    // touched only as tiles are written).
    size_t reservedBytes() const { return size_t(w_) * size_t(h_) * 4; }
    // Tells layers apart: every constructed layer gets a new serial (a moved layer keeps it).
    uint64_t serial() const { return serial_; }
    // Counts the calls that may have changed pixels (write, clear, reset, restoreTile): a
    // copy kept in step with the layer is still in step while serial and version are the
    // same as when it was made.
    uint64_t version() const { return version_; }

  private:
    enum : uint8_t { kMaterialised = 1, kChanged = 2, kInked = 4, kShared = 8 };
    // Before tile's pixels change: a shared tile is handed over to its sharer's own copy.
    void beforeChange(size_t tile) {
        if (flags_[tile] & kShared) unshare(tile);
    }
    void unshare(size_t tile);
    void materialise(size_t tile, bool fill = true);
    WriteView record(const PixelRect& r, bool fill);
    void markInked(size_t tile);
    void markChanged(size_t tile);

    uint8_t* buffer();

    uint64_t serial_ = 0, version_ = 0;
    int w_ = 0, h_ = 0, tilesX_ = 0, tilesY_ = 0;
    Rgba fill_;
    bool largePages_ = false;
    std::shared_ptr<uint8_t[]> px_;
    SharerLink sharer_;  // declared after px_: told of the release while the buffer is alive
    size_t sharedCount_ = 0;
    std::vector<uint8_t> flags_;
    std::vector<uint32_t> changed_, inked_, materialisedList_;
    PixelRect inkBox_;  // bounding box of the inked tiles
};

}  // namespace kb
