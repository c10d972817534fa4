/*
 * Reads slots leniently and renders a whole record as text. The typed readers probe the variant
 * with get_if, so a kind mismatch yields a neutral value, while a slot number past the end throws
 * from at().
 */
#include "core/record.h"

#include <cstdio>

namespace kb {

int64_t Record::integer(size_t i) const {
    const Slot& s = slots_.at(i);
    if (auto v = std::get_if<int64_t>(&s)) return *v;
    // The fraction is cut toward zero: 12.9 reads as 12 and -12.9 as -12.
    if (auto d = std::get_if<double>(&s)) return int64_t(*d);
    return 0;
}

double Record::number(size_t i) const {
    const Slot& s = slots_.at(i);
    if (auto v = std::get_if<int64_t>(&s)) return double(*v);
    if (auto d = std::get_if<double>(&s)) return *d;
    return 0;
}

std::string Record::string(size_t i) const {
    if (auto v = std::get_if<std::string>(&slots_.at(i))) return *v;
    return {};
}

// The pointer leads into the slot itself, so it must not outlive the record or a change of that
// slot.
const RgbaImage* Record::image(size_t i) const { return std::get_if<RgbaImage>(&slots_.at(i)); }

std::string Record::oneLine() const {
    std::string out = "[";
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (i) out += ", ";
        const Slot& s = slots_[i];
        char buf[64];
        if (auto v = std::get_if<int64_t>(&s)) {
            out += std::to_string(*v);
        } else if (auto d = std::get_if<double>(&s)) {
            // The shortest text that reads back as the same value (12.3, not 12.300000000000001).
            for (int p = 1; p <= 17; ++p) {
                std::snprintf(buf, sizeof buf, "%.*g", p, *d);
                // Seventeen digits are enough for every finite double; NaN equals nothing, so it
                // runs through all passes.
                if (std::strtod(buf, nullptr) == *d) break;
            }
            out += buf;
        } else if (auto str = std::get_if<std::string>(&s)) {
            out += "'" + *str + "'";
        } else if (auto img = std::get_if<RgbaImage>(&s)) {
            std::snprintf(buf, sizeof buf, "<image %dx%d>", img->width(), img->height());
            out += buf;
        }
    }
    return out + "]";
}

}  // namespace kb
