// quillory --records: the table of the best games on standard output.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/temp_workspace.h"

namespace {

// Runs the program with the workspace as its data home; its output and exit status.
std::string RunRecords(const TempWorkspace& workspace, int* status) {
    // env -i drops the test's own environment, so the records can only be looked up through the
    // two variables set here.
    const std::string command = "env -i HOME=" + workspace.Path() +
                                " XDG_DATA_HOME=" + workspace.DataHome() + " " +
                                QUILLORY_BUILD_DIR + "/quillory --records";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    *status = pipe ? pclose(pipe) : -1;
    // The status is pclose's wait status, which is 0 just when the command exited normally with 0.
    return output;
}

TEST(RecordsOption, PrintsTheTableAndNothingForAnEmptyOne) {
    TempWorkspace workspace;
    int status = -1;
    // No records file has been written yet, and that must count as an empty table, not as a
    // failure.
    EXPECT_EQ(RunRecords(workspace, &status), "");
    EXPECT_EQ(status, 0);
    // The file's space-separated fields come out tab-separated behind a rank. The journal's bare
    // name becomes a full path under journals, while "-" becomes an empty last field whose tab
    // stays.
    workspace.WriteFile("share/quillory/records",
                        "quillory records 1\n"
                        "868 3 2025-12-15T15:47:19Z 20251215T154719Z-868.qrec\n"
                        "6 1 2025-12-16T08:00:00Z -\n");
    EXPECT_EQ(RunRecords(workspace, &status), "1\t868\t3\t2025-12-15T15:47:19Z\t" +
                                                  workspace.DataHome() +
                                                  "/quillory/journals/20251215T154719Z-868.qrec\n"
                                                  "2\t6\t1\t2025-12-16T08:00:00Z\t\n");
    EXPECT_EQ(status, 0);
}

}  // namespace
