#pragma once
// A record: a fixed-length list of slots read and written by slot number. A slot holds an
// integer, a real, a string or an image, whatever was stored in it.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "raster/rgba_image.h"

namespace kb {

using Slot = std::variant<int64_t, double, std::string, RgbaImage>;

class Record {
  public:
    Record() = default;
    explicit Record(std::vector<Slot> values) : slots_(std::move(values)) {}

    size_t size() const { return slots_.size(); }
    Slot& operator[](size_t i) { return slots_.at(i); }
    const Slot& operator[](size_t i) const { return slots_.at(i); }

    bool isInteger(size_t i) const { return std::holds_alternative<int64_t>(slots_.at(i)); }
    bool isReal(size_t i) const { return std::holds_alternative<double>(slots_.at(i)); }
    bool isNumber(size_t i) const { return isInteger(i) || isReal(i); }
    bool isString(size_t i) const { return std::holds_alternative<std::string>(slots_.at(i)); }
    bool isImage(size_t i) const { return std::holds_alternative<RgbaImage>(slots_.at(i)); }

    // Typed reads; a slot of another kind reads as 0, "" or null.
    int64_t integer(size_t i) const;
    double number(size_t i) const;
    std::string string(size_t i) const;
    const RgbaImage* image(size_t i) const;

    // One line of text for standard output, e.g. ['#ffffff', 20, 12.3, <image 64x64>].
    std::string oneLine() const;

    friend bool operator==(const Record&, const Record&) = default;

  private:
    std::vector<Slot> slots_;
};

}  // namespace kb
