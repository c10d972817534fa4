/*
 * Reads an optional seed from the environment.
 */
#include "core/random_source.h"

#include <cerrno>
#include <cstdlib>

namespace kb {

std::optional<uint32_t> seedFromEnvironment() {
    const char* text = std::getenv("KIRABONTA_SEED");
    // strtoull alone would also accept leading spaces or a sign, and turn "-1" into a huge value.
    if (!text || *text < '0' || *text > '9') return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0' || value > UINT32_MAX) return std::nullopt;
    return uint32_t(value);
}

}  // namespace kb
