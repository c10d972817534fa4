#pragma once
// Tables of tests that hold a row for each tool. A table whose rows do not name every tool
// number 0 .. kToolCount - 1 exactly once fails to compile, so a new tool cannot be left out
// of one (nor fill its place with a silent zero).
#include <cstddef>

#include "core/records.h"

namespace kb::test {

// Whether the rows name each tool number exactly once in their member `tool`. Put it in a
// static_assert beside the table:
//   constexpr struct { int tool; const char* label; } kLabels[] = {{kEraser, "..."}, ...};
//   static_assert(test::oneRowPerTool(kLabels), "one row per tool");
template <class Row, size_t N>
constexpr bool oneRowPerTool(const Row (&rows)[N]) {
    if (N != size_t(kToolCount)) return false;
    for (int tool = 0; tool < kToolCount; ++tool) {
        int found = 0;
        for (const Row& row : rows) found += row.tool == tool;
        if (found != 1) return false;
    }
    return true;
}

}  // namespace kb::test
