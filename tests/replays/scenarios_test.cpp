// Each scripted game reaches its goal and ends on the title, the program
// closed as a player closes it.
#include <gtest/gtest.h>

#include "replays/scenarios.h"

// Test names and messages show a scenario by its name.
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

namespace {

class ScenarioTest : public testing::TestWithParam<Scenario> {};

TEST_P(ScenarioTest, ReachesItsGoal) {
    const Scenario& scenario = GetParam();
    const Outcome outcome = RunScenario(scenario);
    RecordProperty("outcome", Describe(outcome));
    EXPECT_TRUE(GoalReached(scenario, outcome)) << Describe(outcome);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.backOnTitle) << Describe(outcome);
    EXPECT_LT(outcome.endMs, BudgetMs(scenario) - 60 * 1000u);  // short games make small journals
}

// The golden journals rest on this: a clock start and the player's
// reactions fix the whole game.
TEST(ScenarioRun, SameStartPlaysTheSameGameAgain) {
    const Scenario& scenario = Scenarios().front();
    const Outcome first = RunScenario(scenario);
    const Outcome second = RunScenario(scenario);
    EXPECT_EQ(Describe(first), Describe(second));
    EXPECT_GT(first.captures, 0);
}

INSTANTIATE_TEST_SUITE_P(Replays, ScenarioTest, testing::ValuesIn(Scenarios()),
                         [](const testing::TestParamInfo<Scenario>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
