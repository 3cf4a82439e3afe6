// Scripted runs through the title, menu, start, logo and game-over screens
// and the hot keys, from WinMain to the end of the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/hot_keys.h"
#include "audio/music.h"
#include "audio/sound_effects.h"
#include "engine/display/display.h"
#include "game/game_frame.h"
#include "platform/headless/headless_audio.h"
#include "screens/game_over_screen.h"
#include "screens/logo_screen.h"
#include "screens/title_screen.h"
#include "shared/app_state.h"
#include "shared/options_state.h"
#include "support/screen_session.h"

namespace {

// Four numbers, as the hot key test shows: the first is 1 while the music is off, the second is
// switched by F9 and the third by F2, both between 0 and 255.
const char* const OptionsFile = "config/Ostrevane/Quillory/Options";

// A test first queues its keys and observations at moments of virtual time, then runs the whole
// program, and checks afterwards what was logged. Prepare has to come before the keys, because it
// resets the headless backend.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws.LinkDataSet();
        // LC_ALL and LC_MESSAGES take precedence over LANG, so a value from the developer's own
        // shell would decide the language.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "en_US.UTF-8", 1);
    }
    // Boxes that wait for keys stay open until a scripted key answers them.
    void Prepare(bool german = false, bool boxesWaitForKeys = false) {
        // LANG is switched to German here but not back to English; SetUp does that for the next
        // test. A test that needs both languages therefore runs English first.
        if (german) setenv("LANG", "de_DE.UTF-8", 1);
        catalogue = std::make_unique<PictureCatalogue>(german ? GermanScreens : EnglishScreens);
        headless::Config config;
        config.boxesWaitForKeys = boxesWaitForKeys;
        headless::Reset(config);
        // These globals outlive a run within the test process, so they are put back by hand to a
        // starting state.
        ScreenHandler = nullptr;
        RestoreHandler = nullptr;
        AppActive = 0;
        WasDeactivated = 0;
        ScreendumpCounter = 0;
    }
    // Needs the catalogue that Prepare makes.
    void Observe(DWORD atMs) { ObserveAt(atMs, *catalogue, log); }
    // The picture and handler seen at a moment that was observed.
    const Observation& At(DWORD atMs) {
        // The moment must match exactly, and the first match counts. The log is not emptied by
        // Prepare, so a test that prepares twice should not observe the same moment twice.
        for (const Observation& o : log)
            if (o.atMs == atMs) return o;
        // A moment that was not logged yields this stand-by, so the expectation fails with a
        // readable name instead of reading past the log.
        static Observation none{0, "not observed", nullptr};
        return none;
    }
    void RunToEnd() {
        EXPECT_EQ(RunProgram(), 0);
        // An exit code of 0 is not enough: the program must also have ended before the script ran
        // dry.
        EXPECT_FALSE(headless::ScriptRanDry());
    }

    TempWorkspace ws;
    // Each starts with the opposite of what the test expects, or with -1, so a probe that did not
    // run makes the test fail.
    bool musicAtStart = true, musicInGame = false;
    int musicOffAfterGame = -1;
    std::unique_ptr<PictureCatalogue> catalogue;
    std::vector<Observation> log;
};

// One long press must not count twice: Return is down from 500 to 1500 ms, leaves the title, and
// must not also choose the first menu item, neither while held nor on its release.
TEST_F(ScreensTest, HoldingReturnOnTheTitleStopsAtTheFirstItem) {
    Prepare();
    Observe(400);
    headless::PressKey(VK_RETURN, 500);
    Observe(1000);
    headless::ReleaseKey(VK_RETURN, 1500);
    Observe(1700);
    headless::TapKey(VK_ESCAPE, 2000);
    RunToEnd();
    EXPECT_EQ(At(400).picture, "TITEL.PIX");
    EXPECT_EQ(At(400).handler, &TitleHandler);
    EXPECT_EQ(At(1000).picture, "EMENU1.PIX");
    EXPECT_EQ(At(1000).handler, &MenuHandler1);
    EXPECT_EQ(At(1700).handler, &MenuHandler1);
    EXPECT_LT(headless::Now(), 2500u);  // Escape on item 1 ended the program
}

// Up on item 1 and a third Down on item 3 must leave the item as it is. The later Up then shows
// item 2, which proves that the extra Down was not stored up.
TEST_F(ScreensTest, DownAndUpMoveThroughTheItemsWithoutWrapping) {
    Prepare();
    headless::TapKey(VK_RETURN, 500);
    headless::TapKey(VK_UP, 1000);  // nothing above item 1
    Observe(1300);
    headless::TapKey(VK_DOWN, 1500);
    Observe(1800);
    headless::TapKey(VK_DOWN, 2000);
    Observe(2300);
    headless::TapKey(VK_DOWN, 2500);  // nothing below item 3
    Observe(2800);
    headless::TapKey(VK_UP, 3000);
    Observe(3300);
    headless::TapKey(VK_DOWN, 3500);
    headless::TapKey(VK_ESCAPE, 4000);  // Escape on item 3 quits
    RunToEnd();
    EXPECT_EQ(At(1300).picture, "EMENU1.PIX");
    EXPECT_EQ(At(1800).picture, "EMENU2.PIX");
    EXPECT_EQ(At(1800).handler, &MenuHandler2);
    EXPECT_EQ(At(2300).picture, "EMENU3.PIX");
    EXPECT_EQ(At(2800).picture, "EMENU3.PIX");
    EXPECT_EQ(At(2800).handler, &MenuHandler3);
    EXPECT_EQ(At(3300).picture, "EMENU2.PIX");
    // The two bounds pin the end to the Escape at 4000 ms: not before it, and within half a second
    // after.
    EXPECT_LT(headless::Now(), 4500u);
    EXPECT_GE(headless::Now(), 4000u);
}

TEST_F(ScreensTest, EscapeOnTheStartPictureShowsTheFirstItem) {
    Prepare();
    headless::TapKey(VK_RETURN, 500);
    headless::TapKey(VK_SPACE, 1000);
    Observe(1300);
    headless::TapKey(VK_ESCAPE, 1500);
    Observe(1800);
    // Down leading to item 2 shows that the menu takes keys again after the return from the start
    // picture.
    headless::TapKey(VK_DOWN, 2000);
    Observe(2300);
    headless::TapKey(VK_ESCAPE, 2500);
    RunToEnd();
    EXPECT_EQ(At(1300).picture, "ESTART1.PIX");
    EXPECT_EQ(At(1300).handler, &StartHandler);
    EXPECT_EQ(At(1800).picture, "EMENU1.PIX");
    EXPECT_EQ(At(1800).handler, &MenuHandler1);
    EXPECT_EQ(At(2300).picture, "EMENU2.PIX");
}

TEST_F(ScreensTest, TheLogosFollowEachOtherAndLeadBackToTheSecondItem) {
    Prepare();
    headless::TapKey(VK_RETURN, 500);
    headless::TapKey(VK_DOWN, 1000);
    headless::TapKey(VK_RETURN, 1500);  // the wipe takes about 1.3 s after the release
    // The wipe ends at about 2.8 s plus the length of the tap, so 3500 ms leaves a margin.
    Observe(3500);
    headless::TapKey(VK_ESCAPE, 4000);  // Escape advances here, it does not quit
    // At 50 ms after the press the key is still down, so the first logo must still be there: the
    // release moves on, not the press.
    Observe(4050);
    Observe(6000);
    headless::TapKey(VK_SPACE, 6500);
    Observe(6800);
    headless::TapKey(VK_ESCAPE, 7500);
    RunToEnd();
    EXPECT_EQ(At(3500).picture, "TORVE.JPG");
    EXPECT_EQ(At(3500).handler, &LogoHandler);
    EXPECT_EQ(At(4050).picture, "TORVE.JPG");  // still held: nothing yet
    EXPECT_EQ(At(6000).picture, "EMAKERS.JPG");
    EXPECT_EQ(At(6000).handler, &LogoHandler);
    EXPECT_EQ(At(6800).picture, "EMENU2.PIX");
    EXPECT_EQ(At(6800).handler, &MenuHandler2);
    // The logo's surface must be gone once the program has ended.
    EXPECT_EQ(LogoSurface, nullptr);
    EXPECT_GE(headless::Now(), 7500u);
}

TEST_F(ScreensTest, AGameEndsOnTheGameOverPictureAndReturnsToTheTitle) {
    // Written before the program starts, so that it is read as the stored options.
    ws.WriteFile(OptionsFile, "1 0 0 0");  // music off as stored
    Prepare();
    headless::At(300, [this] { musicAtStart = CurrentModule != nullptr; });
    // The three Returns pass the title, the first menu item and the start picture. Escape at 3000
    // ms ends the game, Return at 4000 ms leaves the game-over picture, and the last two Escapes
    // pass the title and quit from the menu.
    headless::TapKey(VK_RETURN, 500);
    headless::TapKey(VK_RETURN, 1000);
    headless::TapKey(VK_RETURN, 1500);
    Observe(2500);
    headless::At(2500, [this] { musicInGame = CurrentModule != nullptr; });
    headless::TapKey(VK_ESCAPE, 3000);
    Observe(3500);
    headless::TapKey(VK_RETURN, 4000);
    Observe(4500);
    // MusicOff is read during the run, when the title has been set up for the second time.
    headless::At(4500, [this] { musicOffAfterGame = MusicOff; });
    headless::TapKey(VK_ESCAPE, 5000);
    headless::TapKey(VK_ESCAPE, 5500);
    RunToEnd();
    EXPECT_FALSE(musicAtStart);
    EXPECT_TRUE(musicInGame);  // the title set-up cleared MusicOff
    EXPECT_EQ(At(2500).handler, &GameFrame);
    EXPECT_EQ(At(3500).picture, "EGAMEOVER.PIX");
    EXPECT_EQ(At(3500).handler, &GameOverHandler);
    EXPECT_EQ(At(4500).picture, "TITEL.PIX");
    EXPECT_EQ(At(4500).handler, &TitleHandler);
    EXPECT_EQ(musicOffAfterGame, 0);
    EXPECT_EQ(ws.ReadFile(OptionsFile), "1 0 0 0");  // the clearing is not saved
}

TEST_F(ScreensTest, GermanTextsUseTheGermanMenuPictures) {
    Prepare(true);
    headless::TapKey(VK_RETURN, 500);
    Observe(800);
    headless::TapKey(VK_RETURN, 1000);
    Observe(1300);
    // The first Escape goes back from the start picture to the menu, the second quits there.
    headless::TapKey(VK_ESCAPE, 1500);
    headless::TapKey(VK_ESCAPE, 2000);
    RunToEnd();
    EXPECT_EQ(At(800).picture, "MENU1.PIX");
    EXPECT_EQ(At(1300).picture, "START1.PIX");
}

// Picture and handler are checked apart because they differ here: after the switch back, item 2's
// picture is shown while item 1's handler is active. Down then moves the handler to item 2 and the
// picture stays the same.
TEST_F(ScreensTest, ReactivationOnTheMenuShowsTheSecondItem) {
    Prepare();
    headless::TapKey(VK_RETURN, 500);
    headless::Activate(false, 1000);
    // The surfaces are lost while the window is inactive, so the picture seen at 1800 ms had to be
    // drawn anew.
    headless::LoseSurfaces(1100);
    headless::Activate(true, 1500);
    Observe(1800);
    headless::TapKey(VK_DOWN, 2000);
    Observe(2300);
    headless::TapKey(VK_ESCAPE, 2500);
    RunToEnd();
    EXPECT_EQ(At(1800).picture, "EMENU2.PIX");
    EXPECT_EQ(At(1800).handler, &MenuHandler1);
    EXPECT_EQ(At(2300).picture, "EMENU2.PIX");
    EXPECT_EQ(At(2300).handler, &MenuHandler2);
}

TEST_F(ScreensTest, F1OnTheTitleShowsTheHelpAndTheCreditsInTheLanguage) {
    for (bool german : {false, true}) {
        Prepare(german);
        headless::TapKey(VK_F1, 500);
        headless::TapKey(VK_RETURN, 1000);
        headless::TapKey(VK_ESCAPE, 1500);
        RunToEnd();
        const auto& boxes = headless::MessageBoxes();
        // Two boxes in each pass, not four after the second: the reset in Prepare starts the list
        // afresh.
        ASSERT_EQ(boxes.size(), 2u);
        // The boxes are told apart by caption, so this test does not depend on their order; the
        // next one checks it.
        const headless::ShownBox& help = boxes[0].caption == "Quillory" ? boxes[1] : boxes[0];
        const headless::ShownBox& credits = boxes[0].caption == "Quillory" ? boxes[0] : boxes[1];
        EXPECT_EQ(help.caption, german ? "Quillory - Hilfe" : "Quillory - Help");
        EXPECT_EQ(help.type, MB_ICONQUESTION);
        // \xFC is the Latin-1 code of the u umlaut. A hex escape swallows any hex digits after it,
        // so the letter that follows must not be one from a to f; here it is l.
        const std::string helpStart = german ? "Quillory\n\nF\xFCllen Sie den Bildschirm zu 75%!"
                                             : "Quillory\n\nFill the screen to 75%!";
        // rfind with position 0 can match at the start alone, so the result 0 means that the text
        // begins with helpStart.
        EXPECT_EQ(help.text.rfind(helpStart, 0), 0u);
        EXPECT_NE(help.text.find(german ? "F11\tScreenshot speichern\n" : "F11\tsave screendump\n"),
                  std::string::npos);
        EXPECT_EQ(credits.caption, "Quillory");
        EXPECT_EQ(credits.text.rfind(german ? "Willkommen bei Quillory!\n\nEin neues Ostrevane\n"
                                            : "Welcome to Quillory!\n\nAnother Ostrevane\n",
                                     0),
                  0u);
        EXPECT_NE(credits.text.find(german ? "\nF1 f\xFCr Hilfe im Spiel ...\n"
                                           : "\nF1 is your help-key ...\n"),
                  std::string::npos);
        EXPECT_EQ(WasDeactivated, 0);  // the boxes are no switch away
    }
}

// Boxes that stay open until a key answers them, as the real ones do: the
// F1 key message opens the help before the title screen could see F1 held,
// and the credits still follow it, every time. The keys that answer the
// boxes do not reach the title screen.
TEST_F(ScreensTest, F1OnTheTitleShowsTheHelpThenTheCreditsEveryTime) {
    Prepare(false, true);
    headless::TapKey(VK_F1, 500);       // released while the help is open
    headless::TapKey(VK_RETURN, 1000);  // closes the help
    headless::TapKey(VK_SPACE, 1500);   // closes the credits
    headless::TapKey(VK_F1, 2000);
    headless::TapKey(VK_ESCAPE, 2500);
    headless::TapKey(VK_RETURN, 3000);
    Observe(3300);
    headless::TapKey(VK_ESCAPE, 3500);  // title -> menu
    headless::TapKey(VK_ESCAPE, 4000);  // menu -> end of the program
    RunToEnd();
    const auto& boxes = headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    // Help opens at each F1, at 500 and 2000 ms. The credits open when a key closes the help, at
    // 1000 and 2500 ms, so even indices are help boxes and odd ones credits.
    const DWORD opened[] = {500, 1000, 2000, 2500};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].caption, i % 2 ? "Quillory" : "Quillory - Help") << i;
        EXPECT_EQ(boxes[i].atMs, opened[i]) << i;
    }
    // Return at 3000 ms closed the second credits; had it reached the title as well, the menu
    // would be showing by now.
    EXPECT_EQ(At(3300).picture, "TITEL.PIX");
    EXPECT_EQ(At(3300).handler, &TitleHandler);
    EXPECT_GE(headless::Now(), 4000u);
}

// F11 and a repeat of F1 queued when the help opens: the screendump is
// written while the help is open, and the help does not open twice.
TEST_F(ScreensTest, HotKeysQueuedWhenTheHelpOpensAreServed) {
    Prepare(false, true);
    headless::PressKey(VK_F1, 500);
    headless::RepeatKey(VK_F1, 500);
    headless::PressKey(VK_F11, 500);
    headless::ReleaseKey(VK_F1, 600);
    headless::ReleaseKey(VK_F11, 600);
    bool dumpedMeanwhile = false;
    // Looked up at 700 ms, between F11 and the Return that closes the help at 1000 ms. A check
    // after the run could not tell when the file was written.
    headless::At(700, [&] { dumpedMeanwhile = ws.Exists("ZBDMP000.BMP"); });
    headless::TapKey(VK_RETURN, 1000);  // closes the help
    headless::TapKey(VK_RETURN, 1500);  // closes the credits
    headless::TapKey(VK_ESCAPE, 2000);
    headless::TapKey(VK_ESCAPE, 2500);
    RunToEnd();
    EXPECT_TRUE(dumpedMeanwhile);
    // One help and one credits box; a repeat of F1 that was served again would add to them.
    ASSERT_EQ(headless::MessageBoxes().size(), 2u);
    EXPECT_EQ(headless::MessageBoxes()[1].caption, "Quillory");
}

TEST_F(ScreensTest, HotKeysToggleAndSaveTheOptions) {
    Prepare();
    std::vector<std::string> stored;
    // Reads the file 200 ms after each key, so an option must be saved at once and not just when
    // the program ends.
    auto record = [&] { stored.push_back(ws.ReadFile(OptionsFile)); };
    // Both start opposite to what is expected, so a probe that did not run is noticed.
    bool musicAfterFirstF8 = true, musicAfterSecondF8 = false;
    headless::TapKey(VK_F9, 500);
    headless::At(700, record);
    headless::TapKey(VK_F9, 1000);
    headless::At(1200, record);
    headless::TapKey(VK_F2, 1500);
    headless::At(1700, record);
    headless::TapKey(VK_F8, 2000);
    headless::At(2200, record);
    headless::At(2200, [&] { musicAfterFirstF8 = CurrentModule != nullptr; });
    headless::TapKey(VK_F8, 2500);
    headless::At(2700, record);
    headless::At(2700, [&] { musicAfterSecondF8 = CurrentModule != nullptr; });
    headless::TapKey(VK_ESCAPE, 3000);
    headless::TapKey(VK_ESCAPE, 3500);
    RunToEnd();
    // In order: F9 on, F9 off, F2 on, F8 music off, F8 music on. Each key changes its own number
    // and leaves the others alone, as F2's 255 staying through both F8 steps shows.
    EXPECT_EQ(stored, (std::vector<std::string>{"0 255 0 0", "0 0 0 0", "0 0 255 0", "1 0 255 0",
                                                "0 0 255 0"}));
    EXPECT_FALSE(musicAfterFirstF8);
    EXPECT_TRUE(musicAfterSecondF8);
}

TEST_F(ScreensTest, F11WritesNumberedScreendumps) {
    Prepare();
    headless::TapKey(VK_F11, 500);
    headless::TapKey(VK_F11, 1000);
    // Jumps the counter ahead to reach the end of three digits: the next two dumps are 999 and
    // 1000, where the name grows by a digit instead of starting over.
    headless::At(1200, [] { ScreendumpCounter = 999; });
    headless::TapKey(VK_F11, 1500);
    headless::TapKey(VK_F11, 2000);
    headless::TapKey(VK_ESCAPE, 2500);
    headless::TapKey(VK_ESCAPE, 3000);
    RunToEnd();
    for (const char* name : {"ZBDMP000.BMP", "ZBDMP001.BMP", "ZBDMP999.BMP", "ZBDMP1000.BMP"})
        EXPECT_TRUE(ws.Exists(name)) << name;
    EXPECT_FALSE(ws.Exists("ZBDMP002.BMP"));
    // BM is the signature at the start of a BMP file.
    EXPECT_EQ(ws.ReadFile("ZBDMP000.BMP").substr(0, 2), "BM");
}

TEST_F(ScreensTest, F11SkipsTheNamesOfEarlierScreendumps) {
    Prepare();
    // With 000 and 002 taken, the first dump must go to 001 and the second must skip to 003. The
    // old files keep their text, so nothing was overwritten.
    ws.WriteFile("ZBDMP000.BMP", "earlier");
    ws.WriteFile("ZBDMP002.BMP", "earlier too");
    headless::TapKey(VK_F11, 500);
    headless::TapKey(VK_F11, 1000);
    headless::TapKey(VK_ESCAPE, 1500);
    headless::TapKey(VK_ESCAPE, 2000);
    RunToEnd();
    EXPECT_EQ(ws.ReadFile("ZBDMP000.BMP"), "earlier");
    EXPECT_EQ(ws.ReadFile("ZBDMP002.BMP"), "earlier too");
    for (const char* name : {"ZBDMP001.BMP", "ZBDMP003.BMP"})
        EXPECT_EQ(ws.ReadFile(name).substr(0, 2), "BM") << name;
    EXPECT_FALSE(ws.Exists("ZBDMP004.BMP"));
}

// Opening the audio device and the music takes a while: the player sees
// the title meanwhile, not a black window.
TEST_F(ScreensTest, TheTitleIsOnTheScreenWhenTheSoundStarts) {
    Prepare();
    std::string shownAtSound = "no sound";
    // The listener notes the picture at the moment the audio device opens. If it is not called,
    // the text "no sound" stays and explains the failure.
    headless::SetAudioOpenListener([&] { shownAtSound = catalogue->OnScreen(); });
    headless::TapKey(VK_ESCAPE, 500);
    RunToEnd();
    EXPECT_EQ(shownAtSound, "TITEL.PIX");
}

TEST_F(ScreensTest, AFailedDisplaySetUpStartsNoAudio) {
    // Set up by hand instead of with Prepare, because the backend has to be told to fail when the
    // display is created. No keys are needed: the program reports the failure in one box and ends
    // with 0.
    headless::Config config;
    config.createResult = DDResult::Generic;
    headless::Reset(config);
    ScreenHandler = nullptr;
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(CurrentModule, nullptr);
    EXPECT_EQ(DirectSoundObject, nullptr);
    EXPECT_EQ(TitlePictures[TitlePicture], nullptr);
}

TEST_F(ScreensTest, ShutDownReleasesMusicEffectsAndDisplay) {
    Prepare();
    bool musicPlayed = false, effectsMade = false;
    // Checks during the run that music and effects exist; without this, the null pointers at the
    // end would also pass if nothing had been created.
    headless::At(300, [&] {
        musicPlayed = CurrentModule != nullptr;
        effectsMade = DirectSoundObject != nullptr;
    });
    headless::TapKey(VK_ESCAPE, 500);
    headless::TapKey(VK_ESCAPE, 1000);
    RunToEnd();
    EXPECT_TRUE(musicPlayed);
    EXPECT_TRUE(effectsMade);
    EXPECT_EQ(CurrentModule, nullptr);
    EXPECT_EQ(DirectSoundObject, nullptr);
    EXPECT_EQ(PrimarySurface, nullptr);
    EXPECT_EQ(DirectDrawObject, nullptr);
}

}  // namespace
