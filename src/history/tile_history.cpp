#include "history/tile_history.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>

namespace kb {

namespace {

// Process-wide switch for the entry-against-picture checks (see setVerification).
#ifdef KB_VERIFY_HISTORY
std::atomic<bool> verifyOn{true};
#else
std::atomic<bool> verifyOn{false};
#endif

// Where tiles keep their pixels: blocks of one tile's size cut from 2 MB slabs that the
// kernel may back with huge pages, so that storing new tiles takes one page fault per slab
// rather than one per 4 KB; blocks of dropped tiles are used again. It also counts the bytes
// of the tiles alive. Shared by the history and every tile it made, so a tile that outlives
// its history still has somewhere to go back to. Used from one thread, but for `views`: a
// snapshot read on another thread holds it while it reads a tile, and a tile read in place
// holds it while it takes its own copy (the one change a tile held by an entry sees).
class TileStore {
  public:
    static constexpr size_t kBlock = size_t(TiledLayer::kTile) * TiledLayer::kTile * 4;
    static constexpr size_t kSlab = size_t(2) << 20;

    TileStore() = default;
    TileStore(const TileStore&) = delete;
    TileStore& operator=(const TileStore&) = delete;
    ~TileStore() {
        for (void* s : slabs_) std::free(s);
    }

    uint8_t* take() {
        if (free_.empty()) grow();
        uint8_t* p = free_.back();
        free_.pop_back();
        return p;
    }
    void give(uint8_t* p) { free_.push_back(p); }

    size_t held = 0;  // bytes of the tiles alive
    std::mutex views;

  private:
    void grow() {
        void* slab = std::aligned_alloc(kSlab, kSlab);
        if (!slab) throw std::bad_alloc();
        madvise(slab, kSlab, MADV_HUGEPAGE);
        slabs_.push_back(slab);
        auto* base = static_cast<uint8_t*>(slab);
        for (size_t off = kSlab; off >= kBlock; off -= kBlock) free_.push_back(base + off - kBlock);
    }

    std::vector<void*> slabs_;
    std::vector<uint8_t*> free_;
};

class LayerShare;

// One tile's pixels: either a block of the store, packed row after row (the tile's clipped
// width x height x 4 bytes), or the tile read in place in a picture's buffer until the
// picture is about to change it (then it becomes a block of its own: see LayerShare). Entries
// share the object, so taking the copy moves every entry that holds the tile at once.
struct TileData {
    // A block of its own, to be written by the caller.
    TileData(size_t n, size_t rowBytes_, std::shared_ptr<TileStore> s)
        : size(n),
          rowBytes(rowBytes_),
          px(s->take()),
          stride(ptrdiff_t(rowBytes_)),
          store(std::move(s)) {
        store->held += size;
    }
    // A view of tile t of the picture `sh` watches, whose first pixel is at `at`.
    TileData(size_t n, size_t rowBytes_, size_t t, std::shared_ptr<uint8_t[]> buffer, uint8_t* at,
             ptrdiff_t stride_, std::shared_ptr<TileStore> s, std::shared_ptr<LayerShare> sh)
        : size(n),
          rowBytes(rowBytes_),
          tile(t),
          px(at),
          stride(stride_),
          store(std::move(s)),
          share(std::move(sh)),
          keep(std::move(buffer)) {
        store->held += size;
    }
    ~TileData();
    TileData(const TileData&) = delete;
    TileData& operator=(const TileData&) = delete;

    const uint8_t* row(int64_t y) const { return px + y * stride; }
    // Copies the viewed pixels into a block of the store and stops watching the picture.
    void takeOwnCopy() const;

    const size_t size, rowBytes;
    const size_t tile = 0;  // of a view
    mutable uint8_t* px;
    mutable ptrdiff_t stride;
    const std::shared_ptr<TileStore> store;
    mutable std::shared_ptr<LayerShare> share;  // set while the tile is read in place
    mutable std::shared_ptr<uint8_t[]> keep;    // the picture's buffer, alive while read
};

// The tiles of one picture's buffer that entries read in place, by tile number. The picture
// calls unshare() before it changes such a tile, and released() when it lets go of the buffer.
// Then the views alone keep the whole buffer alive: when they read less than half of it, they
// take copies of their own and the buffer goes; otherwise the store counts the whole buffer,
// not just the views' tiles, until the last view ends (the history's budget then bounds the
// memory really held).
class LayerShare : public TileSharer {
  public:
    LayerShare(size_t tiles, size_t bufferBytes, std::shared_ptr<TileStore> store)
        : views(tiles), bufferBytes_(bufferBytes), store_(std::move(store)) {}
    void unshare(size_t tile) override {
        if (std::shared_ptr<const TileData> d = views[tile].lock()) d->takeOwnCopy();
    }
    void released() override;
    // A view of this buffer ends (its tile was `bytes` long).
    void viewEnded(size_t bytes) {
        if (orphanedViews_ == 0) {
            store_->held -= bytes;
        } else if (--orphanedViews_ == 0) {
            store_->held -= bufferBytes_;  // the last view: the buffer goes with it
        }
    }

    std::vector<std::weak_ptr<const TileData>> views;

  private:
    // After the picture let go with the views kept in place: how many views still read the
    // buffer. The store then counts the whole buffer (once) instead of each view.
    size_t orphanedViews_ = 0;
    const size_t bufferBytes_;
    const std::shared_ptr<TileStore> store_;
};

TileData::~TileData() {
    if (share) {
        share->viewEnded(size);
    } else {
        store->held -= size;
        store->give(px);
    }
}

void LayerShare::released() {
    std::vector<std::shared_ptr<const TileData>> live;
    size_t liveBytes = 0;
    for (const std::weak_ptr<const TileData>& v : views)
        if (std::shared_ptr<const TileData> d = v.lock()) {
            liveBytes += d->size;
            live.push_back(std::move(d));
        }
    if (live.empty()) return;
    if (liveBytes * 2 <= bufferBytes_) {
        for (const std::shared_ptr<const TileData>& d : live) d->takeOwnCopy();
    } else {
        orphanedViews_ = live.size();
        store_->held += bufferBytes_ - liveBytes;
    }
}

void TileData::takeOwnCopy() const {
    uint8_t* own = store->take();
    const size_t rows = size / rowBytes;
    const std::lock_guard<std::mutex> reading(store->views);
    for (size_t y = 0; y < rows; ++y) std::memcpy(own + y * rowBytes, px + y * stride, rowBytes);
    share->views[tile].reset();
    px = own;
    stride = ptrdiff_t(rowBytes);
    share.reset();
    keep.reset();
}

// Null: the entry's fill colour (a tile the picture never wrote).
using TilePtr = std::shared_ptr<const TileData>;

// Tiles are grouped in chunks so that a new entry copies one pointer per chunk and then only
// the chunks its changed tiles fall in. A chunk is never changed once an entry holds it.
constexpr size_t kChunkTiles = 256;

struct Chunk {
    std::vector<TilePtr> tiles;
};

struct Entry {
    uint64_t id = 0;  // the entry's number for the whole run
    int w = 0, h = 0;
    Rgba fill;
    size_t tileCount = 0;
    std::vector<std::shared_ptr<const Chunk>> chunks;

    const TilePtr& tile(size_t t) const { return chunks[t / kChunkTiles]->tiles[t % kChunkTiles]; }
};

size_t tileBytes(const TiledLayer& pic, size_t t) {
    const PixelRect r = pic.tileRect(t);
    return size_t(r.width()) * size_t(r.height()) * 4;
}

void fillBytes(uint8_t* out, size_t bytes, Rgba c) {
    const uint8_t px[4] = {c.r, c.g, c.b, c.a};
    for (size_t i = 0; i < bytes; i += 4) std::memcpy(out + i, px, 4);
}

}  // namespace

struct TileHistory::Impl {
    size_t budget;
    std::shared_ptr<TileStore> store = std::make_shared<TileStore>();
    std::deque<Entry> entries;
    size_t cur = 0;
    uint64_t lastId = 0;
    // The picture the current entry was last in step with: its serial and size. Its
    // changedTiles() are then exactly where it may differ from entries[cur].
    uint64_t inStepSerial = 0;
    int inStepW = 0, inStepH = 0;
    std::vector<uint8_t> scratch;  // a tile of some fill colour, for restoring
    // The tiles of the picture's buffer that entries read in place.
    std::shared_ptr<LayerShare> share;

    explicit Impl(size_t b) : budget(b) {}

    bool inStep(const TiledLayer& pic) const {
        return !entries.empty() && pic.serial() != 0 && pic.serial() == inStepSerial &&
               pic.width() == inStepW && pic.height() == inStepH;
    }

    void markInStep(const TiledLayer& pic) {
        inStepSerial = pic.serial();
        inStepW = pic.width();
        inStepH = pic.height();
    }

    // The picture's tile t as an entry of fill colour `fill` stores it: a copy.
    TilePtr capture(const TiledLayer& pic, size_t t, Rgba fill) const {
        if (!pic.materialised(t) && pic.fill() == fill) return nullptr;
        const PixelRect r = pic.tileRect(t);
        auto d = std::make_shared<TileData>(tileBytes(pic, t), size_t(r.width()) * 4, store);
        if (pic.materialised(t))
            pic.copyTile(t, d->px);
        else
            fillBytes(d->px, d->size, pic.fill());
        return d;
    }

    // The same without a copy: a written tile is read in place until the picture is about to
    // change it (the picture then hands it over, see LayerShare). For a whole picture that
    // was just made (opened, resized), whose pixels a copy would touch a second time.
    TilePtr shareTile(TiledLayer& pic, size_t t, Rgba fill) {
        if (!pic.materialised(t)) return capture(pic, t, fill);
        std::shared_ptr<LayerShare>& sh = share;
        if (!sh || pic.sharer() != sh.get())
            sh = std::make_shared<LayerShare>(pic.tileCount(),
                                              size_t(pic.stride()) * size_t(pic.height()), store);
        if (pic.shared(t))
            if (TilePtr v = sh->views[t].lock()) return v;
        const PixelRect r = pic.tileRect(t);
        auto d = std::make_shared<TileData>(
            tileBytes(pic, t), size_t(r.width()) * 4, t, pic.pixelBuffer(),
            pic.pixelBuffer().get() + r.y0 * pic.stride() + r.x0 * 4, pic.stride(), store, sh);
        sh->views[t] = d;
        pic.shareTile(t, sh);
        return d;
    }

    // Puts an entry's tile (of fill colour `fill`) back into the picture.
    void put(TiledLayer& pic, size_t t, const TilePtr& d, Rgba fill) {
        if (d && d->share && pic.shared(t) && pic.sharer() == d->share.get()) {
            return;  // the picture holds these very pixels
        } else if (d) {
            pic.restoreTile(t, d->px, d->stride);
        } else if (pic.fill() == fill) {
            pic.restoreTile(t, nullptr);
        } else {
            scratch.resize(tileBytes(pic, t));
            fillBytes(scratch.data(), scratch.size(), fill);
            pic.restoreTile(t, scratch.data());
        }
    }

    Entry fullCapture(TiledLayer& pic) {
        Entry e;
        e.w = pic.width();
        e.h = pic.height();
        e.fill = pic.fill();
        e.tileCount = pic.tileCount();
        for (size_t first = 0; first < e.tileCount; first += kChunkTiles) {
            auto c = std::make_shared<Chunk>();
            const size_t n = std::min(kChunkTiles, e.tileCount - first);
            c->tiles.resize(n);
            for (size_t k = 0; k < n; ++k) c->tiles[k] = shareTile(pic, first + k, e.fill);
            e.chunks.push_back(std::move(c));
        }
        return e;
    }

    // The current entry with the picture's changed tiles taken afresh; the other tiles and
    // every untouched chunk are shared with it.
    Entry derive(const TiledLayer& pic) const {
        const Entry& base = entries[cur];
        if (base.fill != pic.fill()) return refill(pic);
        Entry e = base;
        std::vector<Chunk*> own(e.chunks.size(), nullptr);
        for (uint32_t t : pic.changedTiles()) {
            const size_t c = t / kChunkTiles;
            if (!own[c]) {
                auto copy = std::make_shared<Chunk>(*e.chunks[c]);
                own[c] = copy.get();
                e.chunks[c] = std::move(copy);
            }
            own[c]->tiles[t % kChunkTiles] = capture(pic, t, e.fill);
        }
        return e;
    }

    // The picture's fill colour changed since the current entry (filled with one colour, or
    // cleared after such a fill): tiles it never wrote since are the new fill and cost nothing;
    // written tiles are shared with the current entry unless they changed. Visits every tile
    // once (pointers only); copies the changed tiles and, should there be any, the unchanged
    // written tiles that the current entry holds as its own fill colour.
    Entry refill(const TiledLayer& pic) const {
        const Entry& base = entries[cur];
        Entry e;
        e.w = pic.width();
        e.h = pic.height();
        e.fill = pic.fill();
        e.tileCount = pic.tileCount();
        std::vector<uint8_t> changed(e.tileCount, 0);
        for (uint32_t t : pic.changedTiles()) changed[t] = 1;
        for (size_t first = 0; first < e.tileCount; first += kChunkTiles) {
            auto c = std::make_shared<Chunk>();
            const size_t n = std::min(kChunkTiles, e.tileCount - first);
            c->tiles.resize(n);
            for (size_t k = 0; k < n; ++k) {
                const size_t t = first + k;
                if (!pic.materialised(t)) continue;  // the new fill colour
                const TilePtr& old = base.tile(t);
                c->tiles[k] = (!changed[t] && old) ? old : capture(pic, t, e.fill);
            }
            e.chunks.push_back(std::move(c));
        }
        return e;
    }

    void trim() {
        while (store->held > budget && entries.size() > 1 && cur > 0) {
            entries.pop_front();
            --cur;
        }
    }

    // Aborts unless entry i and the picture hold the same pixels.
    void verify(size_t i, const TiledLayer& pic, const char* after) const {
        const Entry& e = entries[i];
        if (e.w != pic.width() || e.h != pic.height()) {
            std::fprintf(stderr,
                         "kb::TileHistory: after %s, entry %zu is %dx%d but the picture is %dx%d\n",
                         after, i, e.w, e.h, pic.width(), pic.height());
            std::abort();
        }
        for (size_t t = 0; t < e.tileCount; ++t) {
            const PixelRect r = pic.tileRect(t);
            const TilePtr& d = e.tile(t);
            if (d && d->size != tileBytes(pic, t)) {
                std::fprintf(stderr,
                             "kb::TileHistory: after %s, tile %zu of entry %zu holds %zu bytes, "
                             "not %zu\n",
                             after, t, i, d->size, tileBytes(pic, t));
                std::abort();
            }
            for (int64_t y = 0; y < r.height(); ++y)
                for (int64_t x = 0; x < r.width(); ++x) {
                    Rgba want = e.fill;
                    if (d) {
                        const uint8_t* p = d->row(y) + x * 4;
                        want = {p[0], p[1], p[2], p[3]};
                    }
                    const Rgba got = pic.pixel(r.x0 + x, r.y0 + y);
                    if (want == got) continue;
                    std::fprintf(stderr,
                                 "kb::TileHistory: after %s, entry %zu differs from the picture at "
                                 "(%lld,%lld) in tile %zu: entry (%d,%d,%d,%d), picture "
                                 "(%d,%d,%d,%d)\n",
                                 after, i, (long long)(r.x0 + x), (long long)(r.y0 + y), t, want.r,
                                 want.g, want.b, want.a, got.r, got.g, got.b, got.a);
                    std::abort();
                }
        }
    }
};

struct PictureSnapshot::Held {
    Entry entry;
    std::shared_ptr<TileStore> store;
};

int PictureSnapshot::width() const { return held_ ? held_->entry.w : 0; }

int PictureSnapshot::height() const { return held_ ? held_->entry.h : 0; }

bool PictureSnapshot::sameTilesAs(const PictureSnapshot& other) const {
    if (!held_ || !other.held_) return false;
    const Entry &a = held_->entry, &b = other.held_->entry;
    return a.w == b.w && a.h == b.h && a.fill == b.fill && a.chunks == b.chunks;
}

void PictureSnapshot::readTileRow(int ty, uint8_t* out) const {
    const Entry& e = held_->entry;
    const int tile = TiledLayer::kTile;
    const int tilesX = (e.w + tile - 1) / tile;
    const int y0 = ty * tile, rows = std::min(tile, e.h - y0);
    const size_t rowBytes = size_t(e.w) * 4;
    for (int tx = 0; tx < tilesX; ++tx) {
        const int x0 = tx * tile;
        const size_t bytes = size_t(std::min(tile, e.w - x0)) * 4;
        uint8_t* to = out + size_t(x0) * 4;
        const TilePtr& d = e.tile(size_t(ty) * size_t(tilesX) + size_t(tx));
        if (!d) {
            for (int y = 0; y < rows; ++y) fillBytes(to + size_t(y) * rowBytes, bytes, e.fill);
            continue;
        }
        const std::lock_guard<std::mutex> reading(held_->store->views);
        for (int y = 0; y < rows; ++y) std::memcpy(to + size_t(y) * rowBytes, d->row(y), bytes);
    }
}

PictureSnapshot TileHistory::snapshot(size_t i) const {
    PictureSnapshot s;
    s.held_ = std::make_shared<const PictureSnapshot::Held>(
        PictureSnapshot::Held{d_->entries.at(i), d_->store});
    return s;
}

TileHistory::TileHistory(size_t budgetBytes) : d_(std::make_unique<Impl>(budgetBytes)) {}

TileHistory::~TileHistory() = default;

void TileHistory::setVerification(bool on) { verifyOn.store(on, std::memory_order_relaxed); }

void TileHistory::reset(TiledLayer& picture) {
    d_->entries.clear();
    d_->entries.push_back(d_->fullCapture(picture));
    d_->entries.back().id = ++d_->lastId;
    d_->cur = 0;
    picture.forgetChanges();
    d_->markInStep(picture);
    if (verifyOn.load(std::memory_order_relaxed)) d_->verify(0, picture, "reset");
}

void TileHistory::push(TiledLayer& picture) {
    Entry e = d_->inStep(picture) ? d_->derive(picture) : d_->fullCapture(picture);
    e.id = ++d_->lastId;
    if (!d_->entries.empty()) d_->entries.resize(d_->cur + 1);
    d_->entries.push_back(std::move(e));
    d_->cur = d_->entries.size() - 1;
    picture.forgetChanges();
    d_->markInStep(picture);
    d_->trim();
    if (verifyOn.load(std::memory_order_relaxed)) d_->verify(d_->cur, picture, "push");
}

size_t TileHistory::size() const { return d_->entries.size(); }

size_t TileHistory::current() const { return d_->cur; }

uint64_t TileHistory::entryId(size_t i) const { return d_->entries[i].id; }

int TileHistory::entryWidth(size_t i) const { return d_->entries[i].w; }

int TileHistory::entryHeight(size_t i) const { return d_->entries[i].h; }

void TileHistory::restore(size_t i, TiledLayer& picture) {
    assert(i < d_->entries.size());
    const Entry& to = d_->entries[i];
    if (picture.width() != to.w || picture.height() != to.h) {
        std::fprintf(stderr, "kb::TileHistory: restoring entry %zu (%dx%d) into a %dx%d picture\n",
                     i, to.w, to.h, picture.width(), picture.height());
        std::abort();
    }
    if (picture.fill() != to.fill) {
        // Another fill colour (across a fill of the whole picture): start from that colour
        // everywhere, which costs nothing, and put back the tiles the entry holds.
        picture.reset(to.fill);
        for (size_t t = 0; t < to.tileCount; ++t)
            if (const TilePtr& d = to.tile(t)) picture.restoreTile(t, d->px, d->stride);
    } else if (d_->inStep(picture) && d_->entries[d_->cur].fill == to.fill) {
        // The picture is the current entry plus its changed tiles: put back the tiles where
        // the two entries hold different data, then whatever was painted since.
        const Entry& from = d_->entries[d_->cur];
        for (size_t c = 0; c < to.chunks.size(); ++c) {
            if (to.chunks[c] == from.chunks[c]) continue;
            const std::vector<TilePtr>& a = to.chunks[c]->tiles;
            const std::vector<TilePtr>& b = from.chunks[c]->tiles;
            for (size_t k = 0; k < a.size(); ++k)
                if (a[k] != b[k]) d_->put(picture, c * kChunkTiles + k, a[k], to.fill);
        }
        for (uint32_t t : picture.changedTiles()) d_->put(picture, t, to.tile(t), to.fill);
    } else {
        for (size_t t = 0; t < to.tileCount; ++t) d_->put(picture, t, to.tile(t), to.fill);
    }
    d_->cur = i;
    picture.forgetChanges();
    d_->markInStep(picture);
    if (verifyOn.load(std::memory_order_relaxed)) d_->verify(i, picture, "restore");
}

size_t TileHistory::heldBytes() const { return d_->store->held; }

size_t TileHistory::budget() const { return d_->budget; }

void TileHistory::setBudget(size_t bytes) { d_->budget = bytes; }

}  // namespace kb
