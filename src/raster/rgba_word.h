#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace kb {

// Pixels are the bytes R, G, B, A in memory. A kernel that handles a pixel as one 32-bit word
// means the word 0xAABBGGRR (R the low byte, A the top byte) on every machine: the bytes read
// in little-endian order. littleEndian() turns a word loaded from memory into that word and
// back, and a constant written that way into the word memory holds: nothing on a little-endian
// machine, a byte swap on a big-endian one.
constexpr uint32_t littleEndian(uint32_t v) {
    if constexpr (std::endian::native == std::endian::big) return __builtin_bswap32(v);
    return v;
}

// Two pixels in one 64-bit word: the first pixel's R the low byte, the second's A the top one.
constexpr uint64_t littleEndian(uint64_t v) {
    if constexpr (std::endian::native == std::endian::big) return __builtin_bswap64(v);
    return v;
}

// The pixel at p as 0xAABBGGRR.
inline uint32_t loadRgbaWord(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return littleEndian(v);
}

// Writes 0xAABBGGRR as the pixel at p.
inline void storeRgbaWord(uint8_t* p, uint32_t v) {
    v = littleEndian(v);
    std::memcpy(p, &v, 4);
}

}  // namespace kb
