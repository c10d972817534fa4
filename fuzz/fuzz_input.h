#pragma once
// Turns a fuzzer's input into the bytes of a record file, so that one corpus reaches every
// layer of the loader: gzip, JSON, slots and sprite PNGs.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace kb::fuzz {

// The record file bytes for one input:
// - input starting with the gzip magic (1f 8b): the input itself, a whole file;
// - input starting with the PNG signature: a brush record whose common sprite is that PNG,
//   with every chunk's CRC made right first (so mutations reach the PNG decoder instead of
//   stopping at the CRC check);
// - anything else: the input taken as the JSON text inside the file, gzipped.
QByteArray recordFileBytes(const uint8_t* data, size_t size);

}  // namespace kb::fuzz
