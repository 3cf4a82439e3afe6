// The real program started where there is no display to show it on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_workspace.h"

namespace {

// It must not play on unseen (SDL would otherwise draw off screen): it says
// why on standard error, starts no sound and ends.
TEST(NoDisplay, EndsWithTheMessageAndNoSound) {
    TempWorkspace workspace;
    workspace.LinkDataSet();
    std::vector<std::string> environment = CleanEnvironment();
    environment.push_back("LANG=C");
    environment.push_back("SDL_AUDIODRIVER=disk");
    environment.push_back("SDL_DISKAUDIOFILE=" + workspace.Path() + "/mixed.raw");
    const pid_t pid = SpawnProgram({std::string(QUILLORY_BUILD_DIR) + "/quillory"}, environment,
                                   workspace.Path(), workspace.Path() + "/errors.txt");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitForExit(pid, 10000), 0) << "still running after 10 s";
    const std::string errors = workspace.ReadFile("errors.txt");
    EXPECT_NE(errors.find("Direct Draw: Cannot be initialized!"), std::string::npos) << errors;
    EXPECT_FALSE(workspace.Exists("mixed.raw")) << "sound was started";
}

}  // namespace
