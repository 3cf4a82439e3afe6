// Title and game music: where the modules come from, switching, the
// "MOD" message boxes, and the music option.
#include <cstdio>

#include "audio_fixtures.h"
#include "audio_test.h"
#include "engine/files/one_format.h"
#include "platform/module_player.h"
#include "platform/win_api.h"

namespace {

// Silence is compared with exactly 0.0 in these tests, so this bound only has to separate a module
// that really sounds from a capture with next to nothing in it.
constexpr double kAudible = 500.0;

// Each test lays files out in the workspace, starts the system, asks for title or game music, then
// judges by two independent signs: the name stored inside the loaded module, and the level of the
// captured output. The name tells which copy was picked; the level tells that it is heard.
class Music : public AudioTest {
protected:
    void StartMusic() { StartMusicSystem(); }

    // The name comes from the module's own data, not from its file name, so a test can give each
    // copy of TITEL.MOD a different name and see which one won. With nothing loaded it yields an
    // empty string instead of following a null pointer, and the comparison then fails cleanly.
    std::string PlayingName() const {
        return CurrentModule != nullptr ? CurrentModule->szModuleName : "";
    }

    // Old capture is dropped first, so frame 0 is the first frame of this listen and sound from
    // before the call cannot raise the level. Listening also moves playback on: two calls in a row
    // measure successive stretches of the music.
    double LevelOver(DWORD ms) {
        headless::ClearCapturedAudio();
        Listen(ms);
        return CapturedLevel(0, FramesIn(ms));
    }

    // Both members go into one archive, title first. Tests pass names that differ from those of
    // their loose modules, so a wrong choice between archive and loose file shows up as a wrong
    // name.
    void WriteOnlyOne(const std::string& titleName, const std::string& gameName) {
        OneInput members;
        members.emplace_back("TITEL.MOD", TinyModule(titleName));
        members.emplace_back("SPIEL.MOD", TinyModule(gameName));
        workspace.WriteFile("ONLY.ONE", AsString(BuildOneArchive(members)));
    }

    // Messages are taken out of the queue while searching, up to and including the quit message. A
    // second call therefore reports only a quit posted since the first, which the two rounds in
    // MusicFailures rely on.
    static bool QuitPosted() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return true;
        }
        return false;
    }
};

TEST_F(Music, TitleMusicPlaysFromTheSoundDirectory) {
    workspace.WriteFile("SOUND/TITEL.MOD", AsString(TinyModule("title")));
    StartMusic();
    PlayTitleMusic();
    ASSERT_NE(CurrentModule, nullptr);
    EXPECT_EQ(PlayingName(), "title");
    // The count matters together with StopMusicSilencesAndClosesTheVoices, which expects it to be
    // back at zero after a stop.
    EXPECT_EQ(OpenedVoices(), 4u);
    EXPECT_GT(LevelOver(1000), kAudible);
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(Music, GameMusicPlaysFromTheArchiveMember) {
    WriteOnlyOne("archived title", "archived game");
    StartMusic();
    PlayGameMusic();
    EXPECT_EQ(PlayingName(), "archived game");
    EXPECT_GT(LevelOver(1000), kAudible);
}

// The choice is made for each file by itself. Only SPIEL.MOD lies loose here, so the game music
// comes from SOUND while the title still comes from ONLY.ONE.
TEST_F(Music, ALooseSoundModuleBeatsTheArchive) {
    WriteOnlyOne("archived title", "archived game");
    workspace.WriteFile("SOUND/SPIEL.MOD", AsString(TinyModule("loose game")));
    StartMusic();
    PlayGameMusic();
    EXPECT_EQ(PlayingName(), "loose game");
    PlayTitleMusic();
    EXPECT_EQ(PlayingName(), "archived title");
}

// Found by LocateFile outside ONLY.ONE: loaded from where it was found.
struct FoundCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* archive;  // null: a loose file at path
    // With an archive set, this is the member's name inside it instead of a path on disk.
    const char* path;
};

class MusicFoundElsewhere : public Music, public testing::WithParamInterface<FoundCase> {};

TEST_P(MusicFoundElsewhere, IsLoadedFromThere) {
    const Bytes module = TinyModule("found");
    if (GetParam().archive != nullptr) {
        OneInput members;
        // A filler member ahead of the module keeps the module away from the start of the
        // archive's contents. A loader that found the right archive but ignored the member's
        // position would read sevens and fail.
        members.emplace_back("SOMETHING.ELSE", Bytes(3000, 7));
        members.emplace_back(GetParam().path, module);
        workspace.WriteFile(GetParam().archive, AsString(BuildOneArchive(members)));
    } else {
        workspace.WriteFile(GetParam().path, AsString(module));
    }
    StartMusic();
    PlayTitleMusic();
    EXPECT_TRUE(headless::MessageBoxes().empty());
    EXPECT_EQ(PlayingName(), "found");
    EXPECT_GT(LevelOver(500), kAudible);
}

INSTANTIATE_TEST_SUITE_P(
    Places, MusicFoundElsewhere,
    testing::Values(FoundCase{"LooseInTheCurrentDirectory", nullptr, "TITEL.MOD"},
                    FoundCase{"DeeperInTheTree", nullptr, "music/old/titel.mod"},
                    FoundCase{"InAnotherArchive", "DATA.ONE", "TITEL.MOD"}),
    [](const auto& info) { return std::string(info.param.name); });

// Players' own files may be spelt in any letter case on this system.
class LooseMusicNames : public Music, public testing::WithParamInterface<const char*> {};

// The archive holds a title too, so a spelling that is not matched would quietly fall back to it.
// The name check catches that, where a check for sound alone would pass.
TEST_P(LooseMusicNames, AreFoundInAnyLetterCase) {
    WriteOnlyOne("archived title", "archived game");
    workspace.WriteFile(GetParam(), AsString(TinyModule("loose title")));
    StartMusic();
    PlayTitleMusic();
    EXPECT_EQ(PlayingName(), "loose title");
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

// These cases have no name function and are numbered by the framework, because slashes and dots
// are not allowed in test names.
INSTANTIATE_TEST_SUITE_P(Spellings, LooseMusicNames,
                         testing::Values("sound/titel.mod", "Sound/Titel.Mod", "SOUND/titel.MOD"));

// The player's own folder holds music as the start directory does, in any
// letter case; what lies in the start directory comes first.
TEST_F(Music, ThePlayersFolderBeatsTheArchiveButNotTheStartDirectory) {
    // The title exists in two places and the game in three. The title shows that the player's
    // folder beats the archive, and the game shows that the start directory beats both.
    WriteOnlyOne("archived title", "archived game");
    workspace.WriteFile("share/quillory/sound/Titel.mod", AsString(TinyModule("own title")));
    workspace.WriteFile("share/quillory/SOUND/SPIEL.MOD", AsString(TinyModule("own game")));
    workspace.WriteFile("SOUND/SPIEL.MOD", AsString(TinyModule("started beside")));
    StartMusic();
    PlayTitleMusic();
    EXPECT_EQ(PlayingName(), "own title");
    PlayGameMusic();
    EXPECT_EQ(PlayingName(), "started beside");
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(Music, AnEmptyArchiveMemberIsNoModule) {
    // The game music follows the empty title member: it must not be taken for it.
    OneInput members;
    members.emplace_back("TITEL.MOD", Bytes{});
    members.emplace_back("SPIEL.MOD", TinyModule("game"));
    workspace.WriteFile("ONLY.ONE", AsString(BuildOneArchive(members)));
    // The answer has to be queued before the call that raises the box. One box is expected, so one
    // answer is enough.
    headless::AnswerMessageBoxes({IDOK});
    StartMusic();
    PlayTitleMusic();
    EXPECT_EQ(CurrentModule, nullptr);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].text, "Unable to load music!");
    PlayGameMusic();
    EXPECT_EQ(PlayingName(), "game");
}

// A module that is not found at all passes without a box, unlike one that is found but cannot be
// loaded, as in AnEmptyArchiveMemberIsNoModule.
TEST_F(Music, NoModuleAnywhereIsSilentWithoutAMessage) {
    StartMusic();
    PlayTitleMusic();
    EXPECT_EQ(CurrentModule, nullptr);
    EXPECT_TRUE(headless::MessageBoxes().empty());
    EXPECT_EQ(LevelOver(500), 0.0);
}

TEST_F(Music, SwitchingStopsTheTitleBeforeLoadingTheGame) {
    workspace.WriteFile("SOUND/TITEL.MOD", AsString(TinyModule("title")));
    workspace.WriteFile("SOUND/SPIEL.MOD", std::string(3000, 'x'));  // no module
    headless::AnswerMessageBoxes({IDOK});
    StartMusic();
    PlayTitleMusic();
    // The title must be heard first, otherwise the silence checked after the switch would prove
    // nothing.
    ASSERT_GT(LevelOver(500), kAudible);
    PlayGameMusic();
    EXPECT_EQ(CurrentModule, nullptr);
    EXPECT_EQ(LevelOver(500), 0.0) << "the title music was stopped";
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    const headless::ShownBox& box = headless::MessageBoxes()[0];
    EXPECT_EQ(box.text, "Unable to load music!");
    EXPECT_EQ(box.caption, "MOD");
    // The low four bits hold the button set. Masking them out leaves the icon and other flags free
    // to change.
    EXPECT_EQ(box.type & 0x0F, MB_OKCANCEL);
    EXPECT_FALSE(QuitPosted()) << "OK goes on without music";
}

TEST_F(Music, SwitchingBackAndForthLoadsEachTime) {
    workspace.WriteFile("SOUND/TITEL.MOD", AsString(TinyModule("title")));
    workspace.WriteFile("SOUND/SPIEL.MOD", AsString(TinyModule("game")));
    StartMusic();
    for (int round = 0; round < 3; ++round) {
        PlayTitleMusic();
        EXPECT_EQ(PlayingName(), "title");
        PlayGameMusic();
        EXPECT_EQ(PlayingName(), "game");
    }
    EXPECT_GT(LevelOver(500), kAudible);
}

// Cancel in either box ends the program through the quit message.
struct FailureCase {
    const char* name;
    bool startMusicSystem;  // without it the module cannot be played
    bool moduleValid;
    const char* text;
};

class MusicFailures : public Music, public testing::WithParamInterface<FailureCase> {};

// Cancel comes first, so the OK round also proves that a failed attempt can be repeated and that
// no quit is left over. Boxes pile up across the rounds, hence back() inside the loop and a total
// of two after it.
TEST_P(MusicFailures, CancelQuitsAndOkGoesOn) {
    const FailureCase& c = GetParam();
    workspace.WriteFile("SOUND/TITEL.MOD",
                        c.moduleValid ? AsString(TinyModule("title")) : std::string(2000, 'x'));
    if (c.startMusicSystem) StartMusic();
    for (const int answer : {IDCANCEL, IDOK}) {
        headless::AnswerMessageBoxes({answer});
        PlayTitleMusic();
        ASSERT_FALSE(headless::MessageBoxes().empty());
        EXPECT_EQ(headless::MessageBoxes().back().text, c.text);
        EXPECT_EQ(headless::MessageBoxes().back().caption, "MOD");
        // This holds for PlayFails as well: a module that loaded properly but could not be played
        // is not kept.
        EXPECT_EQ(CurrentModule, nullptr);
        EXPECT_EQ(QuitPosted(), answer == IDCANCEL);
    }
    EXPECT_EQ(headless::MessageBoxes().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MusicFailures,
    testing::Values(FailureCase{"LoadFails", true, false, "Unable to load music!"},
                    FailureCase{"PlayFails", false, true, "Unable to play music!"}),
    [](const auto& info) { return std::string(info.param.name); });

// The option is looked at on each request, not just at the start. It goes 1, 0, 1 here without
// restarting the system, and the last request neither switches to the title nor stops the game
// music.
TEST_F(Music, MusicOffKeepsItSilent) {
    workspace.WriteFile("SOUND/TITEL.MOD", AsString(TinyModule("title")));
    workspace.WriteFile("SOUND/SPIEL.MOD", AsString(TinyModule("game")));
    MusicOff = 1;
    StartMusic();
    PlayTitleMusic();
    EXPECT_EQ(CurrentModule, nullptr);
    EXPECT_EQ(LevelOver(500), 0.0);
    MusicOff = 0;
    PlayGameMusic();
    EXPECT_EQ(PlayingName(), "game");
    MusicOff = 1;
    PlayTitleMusic();  // does nothing: what plays keeps playing
    EXPECT_EQ(PlayingName(), "game");
    EXPECT_GT(LevelOver(500), kAudible);
}

TEST_F(Music, StopMusicSilencesAndClosesTheVoices) {
    workspace.WriteFile("SOUND/TITEL.MOD", AsString(TinyModule("title")));
    StartMusic();
    StopMusic();  // nothing loaded: nothing happens
    PlayTitleMusic();
    ASSERT_GT(LevelOver(500), kAudible);
    StopMusic();
    EXPECT_EQ(CurrentModule, nullptr);
    EXPECT_EQ(OpenedVoices(), 0u);
    EXPECT_EQ(LevelOver(500), 0.0);
}

TEST_F(Music, PlaysAtThreeQuartersOfFullVolume) {
    workspace.WriteFile("SOUND/TITEL.MOD", AsString(TinyModule("title")));
    StartMusic();
    PlayTitleMusic();
    const double game = LevelOver(1000);
    ASSERT_EQ(ASetModuleVolume(AUDIO_MAX_VOLUME), AUDIO_ERROR_NONE);
    // The module is stopped and played again so that both captures cover the same opening second;
    // different passages would differ in loudness by themselves. The raised volume has to outlast
    // this restart, or the ratio would come out near 1.
    AStopModule();
    ASSERT_EQ(APlayModule(CurrentModule), AUDIO_ERROR_NONE);
    const double full = LevelOver(1000);
    // The tolerance accepts ratios from 0.67 to 0.83, which still tells three quarters from a half
    // or from full volume.
    EXPECT_NEAR(game / full, 0.75, 0.08);
}

// The second round shows that the device opens and closes even with no module to play, and that
// the system can be started again after a close.
TEST_F(Music, CloseMusicSystemClosesTheOutput) {
    for (const bool withModule : {true, false}) {
        if (withModule) workspace.WriteFile("SOUND/TITEL.MOD", AsString(TinyModule("title")));
        StartMusic();
        PlayTitleMusic();
        EXPECT_EQ(CurrentModule != nullptr, withModule);
        EXPECT_TRUE(headless::AudioDeviceOpen());
        CloseMusicSystem();
        EXPECT_EQ(CurrentModule, nullptr);
        EXPECT_FALSE(AudioOpened());
        EXPECT_FALSE(headless::AudioDeviceOpen());
        // The second round needs the title to be gone, or it would load again.
        if (withModule) std::remove("SOUND/TITEL.MOD");
    }
}

TEST_F(Music, WithoutADeviceEverythingIsHarmless) {
    headless::Config config;
    config.audioDevice = false;
    // Starts the headless backend again without an audio device. The calls after it must neither
    // show a box nor capture a single sample, although a valid title is there to load.
    Start(config);
    workspace.WriteFile("SOUND/TITEL.MOD", AsString(TinyModule("title")));
    StartMusic();
    PlayTitleMusic();
    PlayGameMusic();
    StopMusic();
    PlayTitleMusic();
    Listen(500);
    EXPECT_TRUE(headless::MessageBoxes().empty());
    EXPECT_TRUE(headless::CapturedAudio().empty());
    CloseMusicSystem();
}

}  // namespace
