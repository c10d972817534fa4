#pragma once
// The program's one source of random numbers. Tools draw from it through this interface, so a
// test can hand them a scripted sequence instead.
#include <cstdint>
#include <optional>
#include <random>

namespace kb {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A whole number from lo to hi, both included (lo <= hi).
    virtual int uniform(int lo, int hi) = 0;
};

// The seed that the environment variable KIRABONTA_SEED asks for: a whole number from 0 to
// 4294967295 (so that a run can be repeated, as the guide's pictures are), or none when the
// variable is unset or holds anything else.
std::optional<uint32_t> seedFromEnvironment();

// The program's source: a Mersenne twister, seeded from KIRABONTA_SEED when it holds a seed,
// otherwise from the system's entropy, unless a seed is given (the same seed gives the same
// sequence).
class StdRandomSource : public RandomSource {
  public:
    StdRandomSource() : engine_(seedFromEnvironment().value_or(std::random_device{}())) {}
    explicit StdRandomSource(uint32_t seed) : engine_(seed) {}
    int uniform(int lo, int hi) override {
        return std::uniform_int_distribution<int>(lo, hi)(engine_);
    }

  private:
    std::mt19937 engine_;
};

}  // namespace kb
