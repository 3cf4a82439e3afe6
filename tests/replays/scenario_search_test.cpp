// Finds clock starts for the scenarios: run by hand when a change of play
// moves them, then put the values found into the table.
//   test_replays --gtest_also_run_disabled_tests --gtest_filter='*Search*'
// QUILLORY_SEARCH_FROM and QUILLORY_SEARCH_COUNT choose the starts tried;
// QUILLORY_SEARCH_ONLY a single scenario by name; QUILLORY_SEARCH_ALL=1
// tries them all and names the one that reaches the goal soonest.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "replays/scenarios.h"

namespace {

DWORD FromEnvironment(const char* name, DWORD fallback) {
    const char* value = std::getenv(name);
    return value ? static_cast<DWORD>(std::strtoul(value, nullptr, 10)) : fallback;
}

TEST(ScenarioSearch, DISABLED_FindsAClockStartForEachGoal) {
    const DWORD from = FromEnvironment("QUILLORY_SEARCH_FROM", 1000);
    const DWORD count = FromEnvironment("QUILLORY_SEARCH_COUNT", 20);
    const char* only = std::getenv("QUILLORY_SEARCH_ONLY");
    const bool all = FromEnvironment("QUILLORY_SEARCH_ALL", 0) != 0;
    for (Scenario scenario : Scenarios()) {
        if (only && std::strcmp(only, scenario.name) != 0) continue;
        DWORD best = 0, bestEnd = UINT32_MAX;
        for (DWORD start = from; start < from + count && (all || best == 0); ++start) {
            scenario.clockStartMs = start;
            const Outcome outcome = RunScenario(scenario);
            const bool found = GoalReached(scenario, outcome) && outcome.backOnTitle;
            if (found && outcome.endMs < bestEnd) best = start, bestEnd = outcome.endMs;
            std::cout << scenario.name << " " << start << (found ? " FOUND: " : " no: ")
                      << Describe(outcome) << std::endl;
        }
        EXPECT_NE(best, 0u) << scenario.name;
        std::cout << scenario.name << " best " << best << " ending at " << bestEnd << " ms\n";
    }
}

}  // namespace
