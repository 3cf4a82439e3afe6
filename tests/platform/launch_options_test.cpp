// The command line: what each option chooses, and what is refused.
#include <gtest/gtest.h>

#include <vector>

#include "platform/launch_options.h"

namespace {

// Puts a program name in front, as in argv, so that the first real argument is not taken for it.
// The vector is a copy, so the caller's list stays as it was. Callers that do not check the
// message may leave it out.
LaunchAction Parse(std::vector<const char*> arguments, LaunchOptions* options,
                   std::string* message = nullptr) {
    arguments.insert(arguments.begin(), "quillory");
    std::string ignored;
    return ParseLaunchOptions(static_cast<int>(arguments.size()), arguments.data(), options,
                              message ? message : &ignored);
}

TEST(LaunchOptions, ChooseHowThePictureIsShown) {
    struct Case {
        std::vector<const char*> arguments;
        bool windowed, wholeFactorOnly;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"--window"}, true, false},
        {{"--integer-scale"}, false, true},
        {{"--integer-scale", "--window"}, true, true},
    };
    for (const Case& c : cases) {
        LaunchOptions options;
        // Set to the opposite of what is expected, so the check passes only if parsing writes the
        // value, also when --window is absent.
        options.windowed = !c.windowed;  // overwritten
        ASSERT_EQ(Parse(c.arguments, &options), LaunchAction::Play) << c.arguments.size();
        EXPECT_EQ(options.windowed, c.windowed) << c.arguments.size();
        EXPECT_EQ(options.wholeFactorOnly, c.wholeFactorOnly) << c.arguments.size();
    }
}

TEST(LaunchOptions, HelpAndVersionComeFirst) {
    LaunchOptions options;
    EXPECT_EQ(Parse({"--help"}, &options), LaunchAction::ShowHelp);
    EXPECT_EQ(Parse({"-h"}, &options), LaunchAction::ShowHelp);
    // An option that only affects play, given earlier, does not stop the request from being
    // carried out.
    EXPECT_EQ(Parse({"--window", "--version"}, &options), LaunchAction::ShowVersion);
    EXPECT_EQ(Parse({"--records"}, &options), LaunchAction::ShowRecords);
    EXPECT_EQ(Parse({"--window", "--records"}, &options), LaunchAction::ShowRecords);
    // The help text must name each option, and the player's folder in the form a shell would
    // expand.
    for (const char* option :
         {"--window", "--integer-scale", "--replay FILE", "--verify", "--records", "--help",
          "--version", "${XDG_DATA_HOME:-~/.local/share}/quillory/"}) {
        EXPECT_NE(LaunchUsage().find(option), std::string::npos) << option;
    }
}

TEST(LaunchOptions, UnknownArgumentsAreRefusedByName) {
    // No short form, no bare word, no empty argument and no value after an equals sign is taken
    // for --window.
    for (const char* argument : {"--fullscreen", "-w", "window", "", "--window=1"}) {
        LaunchOptions options;
        std::string message;
        // The valid --window comes first, so a parser that wrote options as it read them would
        // leave windowed set after the refusal.
        EXPECT_EQ(Parse({"--window", argument}, &options, &message), LaunchAction::BadUsage)
            << argument;
        // The argument is quoted, so even the empty one can be seen in the message, as ''.
        EXPECT_NE(message.find(std::string("'") + argument + "'"), std::string::npos) << message;
        EXPECT_FALSE(options.windowed) << "options are left alone on a bad command line";
    }
}

TEST(LaunchOptions, ReplayTakesAFileAndMayVerify) {
    struct Case {
        std::vector<const char*> arguments;
        const char* file;
        bool verify, windowed;
    };
    // The argument after --replay is taken as the file whatever it looks like, so --x is a name
    // and not an unknown option. In the same case --verify comes before --replay, so whether it is
    // allowed can be decided only after all arguments are read.
    const Case cases[] = {
        {{"--replay", "game.qrec"}, "game.qrec", false, false},
        {{"--replay", "a b.qrec", "--verify"}, "a b.qrec", true, false},
        {{"--verify", "--window", "--replay", "--x"}, "--x", true, true},
    };
    for (const Case& c : cases) {
        LaunchOptions options;
        ASSERT_EQ(Parse(c.arguments, &options), LaunchAction::Play) << c.file;
        EXPECT_EQ(options.replayFile, c.file);
        EXPECT_EQ(options.verifyReplay, c.verify) << c.file;
        EXPECT_EQ(options.windowed, c.windowed) << c.file;
    }
}

TEST(LaunchOptions, ReplayWithoutAFileAndVerifyWithoutReplayAreRefused) {
    struct Case {
        std::vector<const char*> arguments;
        const char* message;
    };
    // An empty name counts as no file. When --verify is followed by a --replay without a file, the
    // missing file is what gets reported.
    const Case cases[] = {
        {{"--replay"}, "option '--replay' needs a FILE"},
        {{"--verify", "--replay"}, "option '--replay' needs a FILE"},
        {{"--replay", ""}, "option '--replay' needs a FILE"},
        {{"--verify"}, "option '--verify' needs '--replay FILE'"},
        {{"--window", "--verify"}, "option '--verify' needs '--replay FILE'"},
    };
    for (const Case& c : cases) {
        LaunchOptions options;
        std::string message;
        EXPECT_EQ(Parse(c.arguments, &options, &message), LaunchAction::BadUsage) << c.message;
        // The whole text must match, not just the option's name.
        EXPECT_EQ(message, c.message);
        EXPECT_TRUE(options.replayFile.empty());
    }
}

}  // namespace
