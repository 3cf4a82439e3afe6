// The test programs' entry: every test starts from a fresh program's state,
// whether CTest runs it in a process of its own or the program runs whole.
#include <gtest/gtest.h>

#include "support/fresh_state.h"

namespace {

class FreshStateBeforeEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { ResetToProgramStart(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStateBeforeEachTest);
    return RUN_ALL_TESTS();
}
