#include "raster/self_paste_grid.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "raster/mask_paste.h"
#include "raster/rgba_word.h"

namespace kb {

namespace {

inline unsigned alphaOf(uint32_t p) { return p >> 24; }

// d pasted with s through s's alpha (0xAABBGGRR words, raster/rgba_word.h).
inline uint32_t pastePixel(uint32_t d, uint32_t s) {
    const unsigned m = alphaOf(s);
    if (m == 0) return d;
    if (m == 255) return s;
    uint32_t out = 0;
    for (int c = 0; c < 32; c += 8)
        out |= uint32_t(blendChannel((d >> c) & 0xff, (s >> c) & 0xff, m)) << c;
    return out;
}

// One sequence of n pixels through the shifts j = 1 .. shifts: a paste at +j
// (v[k] <- paste(v[k], v[k - j]), all reading the pixels from before it), then one at -j.
void runSequence(uint32_t* v, int64_t n, int64_t shifts) {
    int64_t lo = n, hi = -1;  // every pixel with alpha > 0 lies in [lo, hi]
    for (int64_t k = 0; k < n; ++k)
        if (alphaOf(v[k])) lo = std::min(lo, k), hi = k;
    if (hi < 0) return;
    auto allEqual = [&] {
        for (int64_t k = 1; k < n; ++k)
            if (v[k] != v[0]) return false;
        return true;
    };
    for (int64_t j = 1; j <= shifts && j < n; ++j) {
        if (lo == 0 && hi == n - 1 && allEqual()) return;
        // From higher to lower k, so that v[k - j] is read before it is written.
        for (int64_t k = std::min(n - 1, hi + j); k >= std::max(j, lo + j); --k)
            v[k] = pastePixel(v[k], v[k - j]);
        hi = std::min(n - 1, hi + j);
        for (int64_t k = std::max<int64_t>(0, lo - j); k <= std::min(n - 1 - j, hi - j); ++k)
            v[k] = pastePixel(v[k], v[k + j]);
        lo = std::max<int64_t>(0, lo - j);
    }
}

// Results of sequences already run, by their pixels (open addressing on a 64-bit hash).
class SequenceMemo {
  public:
    // The result for v[0..n), running it when it is new. The pointer lives until the next call.
    const uint32_t* result(const uint32_t* v, int64_t n, int64_t shifts) {
        if (entries_.empty()) entries_.assign(1024, Entry{});
        const uint64_t h = hash(v, n);
        size_t mask = entries_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            Entry& e = entries_[i];
            if (e.n == 0) break;
            if (e.hash == h && e.n == n && std::memcmp(pool_.data() + e.at, v, size_t(n) * 4) == 0)
                return pool_.data() + e.at + n;
        }
        if (pool_.size() > (size_t(64) << 20)) clear();  // keep the memory bounded
        const size_t at = pool_.size();
        pool_.insert(pool_.end(), v, v + n);
        pool_.insert(pool_.end(), v, v + n);
        runSequence(pool_.data() + at + n, n, shifts);
        if (++count_ * 2 > entries_.size()) grow();
        mask = entries_.size() - 1;
        size_t i = h & mask;
        while (entries_[i].n != 0) i = (i + 1) & mask;
        entries_[i] = {h, at, n};
        return pool_.data() + at + n;
    }

  private:
    struct Entry {
        uint64_t hash = 0;
        size_t at = 0;
        int64_t n = 0;
    };
    static uint64_t hash(const uint32_t* v, int64_t n) {
        uint64_t h = 0x9e3779b97f4a7c15ull ^ uint64_t(n);
        for (int64_t k = 0; k < n; ++k) {
            h ^= v[k];
            h *= 0xff51afd7ed558ccdull;
            h ^= h >> 32;
        }
        return h;
    }
    void grow() {
        std::vector<Entry> old(entries_.size() * 2);
        old.swap(entries_);
        const size_t mask = entries_.size() - 1;
        for (const Entry& e : old)
            if (e.n) {
                size_t i = e.hash & mask;
                while (entries_[i].n != 0) i = (i + 1) & mask;
                entries_[i] = e;
            }
    }
    void clear() {
        pool_.clear();
        entries_.assign(1024, Entry{});
        count_ = 0;
    }

    std::vector<Entry> entries_;
    std::vector<uint32_t> pool_;
    size_t count_ = 0;
};

// Number of shifts i = step, 2 step, ... below limit.
int64_t shiftCount(int64_t step, int64_t limit) { return limit > 0 ? (limit - 1) / step : 0; }

}  // namespace

void selfPasteGrid(TiledLayer& layer, int64_t stepX, int64_t limitX, int64_t stepY,
                   int64_t limitY) {
    const int64_t W = layer.width(), H = layer.height();
    std::vector<uint32_t> seq;

    // Along the rows: only rows that may hold alpha can change, but their copies reach the
    // whole width.
    if (const int64_t shifts = shiftCount(stepX, limitX);
        shifts > 0 && !layer.inkBounds().empty()) {
        SequenceMemo memo;
        const PixelRect ink = layer.inkBounds();
        const WriteView v = layer.write({0, ink.y0, W, ink.y1});
        for (int64_t y = ink.y0; y < ink.y1; ++y) {
            uint8_t* row = v.at(0, y);
            for (int64_t r = 0; r < std::min(stepX, W); ++r) {
                const int64_t n = (W - r + stepX - 1) / stepX;
                if (n < 2) continue;
                seq.resize(size_t(n));
                bool inked = false;
                for (int64_t k = 0; k < n; ++k) {
                    seq[k] = loadRgbaWord(row + (r + k * stepX) * 4);
                    inked |= alphaOf(seq[k]) != 0;
                }
                if (!inked) continue;
                const uint32_t* out = memo.result(seq.data(), n, shifts);
                for (int64_t k = 0; k < n; ++k)
                    if (out[k] != seq[k]) storeRgbaWord(row + (r + k * stepX) * 4, out[k]);
            }
        }
    }

    // Down the columns, a column's sequences taken from `n` rows `stepY` apart at a time.
    if (const int64_t shifts = shiftCount(stepY, limitY);
        shifts > 0 && !layer.inkBounds().empty()) {
        SequenceMemo memo;
        const PixelRect ink = layer.inkBounds();
        const WriteView v = layer.write({ink.x0, 0, ink.x1, H});
        std::vector<uint8_t*> rows;  // each at column ink.x0
        for (int64_t r = 0; r < std::min(stepY, H); ++r) {
            const int64_t n = (H - r + stepY - 1) / stepY;
            if (n < 2) continue;
            rows.clear();
            for (int64_t k = 0; k < n; ++k) rows.push_back(v.at(ink.x0, r + k * stepY));
            seq.resize(size_t(n));
            std::vector<uint32_t> prevSeq, prevOut;
            for (int64_t x = ink.x0; x < ink.x1; ++x) {
                bool inked = false;
                for (int64_t k = 0; k < n; ++k) {
                    seq[k] = loadRgbaWord(rows[k] + (x - ink.x0) * 4);
                    inked |= alphaOf(seq[k]) != 0;
                }
                if (!inked) continue;
                // Neighbouring columns are often equal: compare with the last one first.
                if (prevSeq != seq) {
                    const uint32_t* res = memo.result(seq.data(), n, shifts);
                    prevOut.assign(res, res + n);
                    prevSeq = seq;
                }
                const uint32_t* out = prevOut.data();
                for (int64_t k = 0; k < n; ++k)
                    if (out[k] != seq[k]) storeRgbaWord(rows[k] + (x - ink.x0) * 4, out[k]);
            }
        }
    }
}

void selfPasteGridLiteral(const ImageView& img, int64_t stepX, int64_t limitX, int64_t stepY,
                          int64_t limitY) {
    for (int64_t i = 0; i < limitX; i += stepX) {
        maskPaste(img, img, i, 0);
        maskPaste(img, img, -i, 0);
    }
    for (int64_t i = 0; i < limitY; i += stepY) {
        maskPaste(img, img, 0, i);
        maskPaste(img, img, 0, -i);
    }
}

}  // namespace kb
