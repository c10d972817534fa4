// The soak in CI: a short seeded run of random events on the real main window, offscreen.
// scripts/soak.sh runs a long one. KB_SOAK_SEED replays a run; the seed is always printed.
#include "soak/soak.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace kb::soak {
namespace {

TEST(Soak, RandomEventsKeepEveryInvariant) {
    const SoakOptions options = optionsFromEnvironment(2500);
    Soak soak(options);
    const std::string broken = soak.run();
    EXPECT_EQ(broken, "") << "replay with KB_SOAK_SEED=" << options.seed
                          << " KB_SOAK_EVENTS=" << options.events;
    const SoakFigures& f = soak.figures();
    std::printf(
        "soak: %llu events, %llu invariant checks, %llu record checks, %llu pushes hashed, "
        "%llu checkpoints walking %llu entries, %llu restarts, %llu relayouts, %llu web pages, "
        "%llu file dialogs\n",
        (unsigned long long)f.events, (unsigned long long)f.invariantChecks,
        (unsigned long long)f.recordChecks, (unsigned long long)f.pushesHashed,
        (unsigned long long)f.checkpoints, (unsigned long long)f.entriesWalked,
        (unsigned long long)f.restarts, (unsigned long long)f.relayouts,
        (unsigned long long)f.webPages, (unsigned long long)f.fileDialogs);
    for (const auto& [name, n] : f.perAction)
        std::printf("soak:   %-20s %llu\n", name.c_str(), (unsigned long long)n);
}

}  // namespace
}  // namespace kb::soak
