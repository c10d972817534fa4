/*
 * Keeps a layer's pixels in one flat buffer and tracks, per tile, what has been done to them. A
 * write runs through record(), which for each tile it meets first lets a sharer take its copy,
 * then materialises the tile, then marks it inked and changed. Flag bits in flags_ guard the tile
 * lists, so a tile enters a list once and clear(), reset() and forgetChanges() visit only listed
 * tiles. A shared tile must be unshared before its pixels are touched.
 */
#include "raster/tiled_layer.h"

#include <sys/mman.h>

#include <atomic>
#include <cstring>

#include "raster/fill.h"

namespace kb {

namespace {
std::atomic<uint64_t> nextSerial{1};
}

// Tile counts round up: a width of 100 gives (100 + 63) / 64 = 2 columns, the second 36 pixels
// wide.
TiledLayer::TiledLayer(int w, int h, Rgba fill)
    : serial_(nextSerial++),
      w_(w),
      h_(h),
      tilesX_((w + kTile - 1) / kTile),
      tilesY_((h + kTile - 1) / kTile),
      fill_(fill),
      flags_(size_t(tilesX_) * size_t(tilesY_), 0) {}

uint8_t* TiledLayer::buffer() {
    // Allocated at the first write and deliberately left uninitialised: pages are touched
    // only as tiles are materialised.
    if (!px_) {
        const size_t bytes = size_t(w_) * size_t(h_) * 4;
        px_.reset(new uint8_t[bytes]);
        if (largePages_) {
            // madvise needs a page-aligned start, so the range shrinks inward to whole 4096-byte
            // pages: 10000 bytes at address 5008 give a = 8192 and e = 12288, one page.
            const uintptr_t a = (uintptr_t(px_.get()) + 4095) & ~uintptr_t(4095);
            const uintptr_t e = (uintptr_t(px_.get()) + bytes) & ~uintptr_t(4095);
            if (e > a) madvise(reinterpret_cast<void*>(a), e - a, MADV_HUGEPAGE);
        }
    }
    return px_.get();
}

PixelRect TiledLayer::tileRect(size_t index) const {
    const int64_t tx = int64_t(index % tilesX_), ty = int64_t(index / tilesX_);
    return PixelRect{tx * kTile, ty * kTile, (tx + 1) * kTile, (ty + 1) * kTile}.intersected(
        bounds());
}

void TiledLayer::materialise(size_t tile, bool fill) {
    if (flags_[tile] & kMaterialised) return;
    flags_[tile] |= kMaterialised;
    materialisedList_.push_back(uint32_t(tile));
    uint8_t* px = buffer();
    if (fill) fillRect({px, w_, h_, stride()}, tileRect(tile), fill_);
}

// The box grows by whole tiles, so it may reach beyond the pixels really written.
void TiledLayer::markInked(size_t tile) {
    if (!(flags_[tile] & kInked)) {
        flags_[tile] |= kInked;
        inked_.push_back(uint32_t(tile));
        inkBox_ = inkBox_.united(tileRect(tile));
    }
}

WriteView TiledLayer::write(const PixelRect& r) { return record(r, true); }

WriteView TiledLayer::overwrite(const PixelRect& r) { return record(r, false); }

WriteView TiledLayer::record(const PixelRect& r, bool fill) {
    const PixelRect c = r.intersected(bounds());
    if (c.empty()) return {};
    ++version_;
    // The end is exclusive, hence the - 1: x from 60 to 130 meets columns 0 to 129 / 64 = 2, while
    // an end of 64 stays in column 0.
    for (int64_t ty = c.y0 / kTile; ty <= (c.y1 - 1) / kTile; ++ty)
        for (int64_t tx = c.x0 / kTile; tx <= (c.x1 - 1) / kTile; ++tx) {
            const size_t i = size_t(ty) * tilesX_ + tx;
            beforeChange(i);
            materialise(i, fill);
            markInked(i);
            markChanged(i);
        }
    // px_ is read only here because materialise() may just have allocated it.
    return {px_.get(), stride(), c};
}

Rgba TiledLayer::pixel(int64_t x, int64_t y) const {
    const size_t i = size_t(y / kTile) * tilesX_ + size_t(x / kTile);
    if (!materialised(i)) return fill_;
    const uint8_t* p = px_.get() + y * stride() + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

const uint8_t* TiledLayer::tilePixels(size_t tile) const {
    const PixelRect r = tileRect(tile);
    return px_.get() + r.y0 * stride() + r.x0 * 4;
}

void TiledLayer::markChanged(size_t tile) {
    if (!(flags_[tile] & kChanged)) {
        flags_[tile] |= kChanged;
        changed_.push_back(uint32_t(tile));
    }
}

void TiledLayer::clear() {
    ++version_;
    ImageView all{px_.get(), w_, h_, stride()};
    // Materialised tiles not in this list already have alpha 0, and unwritten ones follow fill_,
    // whose alpha is zeroed below.
    for (uint32_t i : inked_) {
        beforeChange(i);
        clearAlpha(all.sub(tileRect(i)));
        flags_[i] &= uint8_t(~kInked);
        markChanged(i);
    }
    inked_.clear();
    inkBox_ = {};
    fill_.a = 0;
}

void TiledLayer::reset(Rgba fill) {
    ++version_;
    // Goes through materialised rather than inked tiles, since a cleared tile still holds its old
    // colours. kShared is dropped without calling unshare(), as the sharer keeps the whole buffer.
    for (uint32_t i : materialisedList_) {
        flags_[i] &= uint8_t(~(kMaterialised | kInked | kShared));
        markChanged(i);
    }
    if (sharedCount_ > 0) {
        // The sharer keeps the old pixels in place: leave them to it and start a new buffer
        // at the next write.
        px_.reset();
        sharer_.reset();
        sharedCount_ = 0;
    }
    materialisedList_.clear();
    inked_.clear();
    inkBox_ = {};
    fill_ = fill;
}

void TiledLayer::forgetChanges() {
    for (uint32_t i : changed_) flags_[i] &= uint8_t(~kChanged);
    changed_.clear();
}

void TiledLayer::restoreTile(size_t tile, const uint8_t* data, ptrdiff_t dataStride) {
    ++version_;
    beforeChange(tile);
    if (!data) {
        if (flags_[tile] & kMaterialised) {
            // Back to the fill colour: write it, so the tile list needs no removal.
            fillRect({px_.get(), w_, h_, stride()}, tileRect(tile), fill_);
            // The fill colour may have alpha, so clear() has to visit this tile again.
            markInked(tile);
        }
        return;
    }
    materialise(tile);
    markInked(tile);
    const PixelRect r = tileRect(tile);
    const size_t rowBytes = size_t(r.width()) * 4;
    if (dataStride == 0) dataStride = ptrdiff_t(rowBytes);
    uint8_t* to = px_.get() + r.y0 * stride() + r.x0 * 4;
    if (to == data) return;  // the tile's own pixels, read in place
    for (int64_t y = 0; y < r.height(); ++y)
        std::memcpy(to + y * stride(), data + y * dataStride, rowBytes);
}

void TiledLayer::shareTile(size_t tile, const std::shared_ptr<TileSharer>& sharer) {
    if (!sharer_.is(sharer)) {
        // The old sharer's tiles are handed over while sharer_ still points to it, because
        // unshare() calls through that link.
        if (sharedCount_ > 0)
            for (uint32_t i : materialisedList_) beforeChange(i);
        sharer_.set(sharer);
    }
    if (!(flags_[tile] & kShared)) {
        flags_[tile] |= kShared;
        ++sharedCount_;
    }
}

void TiledLayer::unshare(size_t tile) {
    flags_[tile] &= uint8_t(~kShared);
    --sharedCount_;
    sharer_->unshare(tile);
}

// Rows are packed to the clipped width: a tile 36 pixels wide takes 144 bytes per row in out.
void TiledLayer::copyTile(size_t tile, uint8_t* out) const {
    const PixelRect r = tileRect(tile);
    const size_t rowBytes = size_t(r.width()) * 4;
    for (int64_t y = 0; y < r.height(); ++y)
        std::memcpy(out + y * rowBytes, px_.get() + (r.y0 + y) * stride() + r.x0 * 4, rowBytes);
}

}  // namespace kb
