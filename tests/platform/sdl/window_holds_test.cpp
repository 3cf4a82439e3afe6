// What the presenter takes the window to hold after each run of events,
// and so what the next present must send.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/sdl/sdl_window_holds.h"

namespace {

constexpr int kWidth = 64, kHeight = 4;
// The fill must not be 0: RecordOf can tell the picture from black only because the two differ.
const std::vector<std::uint16_t> kPicture(kWidth* kHeight, 0x1234);

using Event = std::function<void(PresenterState*)>;

const Event kBandsChosen = [](PresenterState* s) { RouteChosen(s, PictureRoute::Bands); };
const Event kSoftwareChosen = [](PresenterState* s) { RouteChosen(s, PictureRoute::Software); };
const Event kShownBlack = [](PresenterState* s) { ShownBlack(s); };
// The fourth argument separates a setup that draws into the window's own pixels from one that goes
// through a texture; the fifth says whether the window kept what it showed. In the cases below, a
// direct setup after kShownBlack leaves a black record to compare with, while a texture setup
// leaves none.
const Event kDirectSetup = [](PresenterState* s) { SetupMade(s, kWidth, kHeight, true, false); };
const Event kTextureSetup = [](PresenterState* s) { SetupMade(s, kWidth, kHeight, false, false); };
// The window kept what it showed while its pixels were renewed.
const Event kKeptSetup = [](PresenterState* s) { SetupMade(s, kWidth, kHeight, true, true); };
const Event kKeptTextureSetup = [](PresenterState* s) {
    SetupMade(s, kWidth, kHeight, false, true);
};
// Undoes the setup but not what is on the screen: PictureInPixels falls back to Picture. Of the
// setups tried after it, kKeptSetup keeps that picture, while kDirectSetup and kKeptTextureSetup
// end with Nothing.
const Event kDropped = [](PresenterState* s) { SetupDropped(s); };
const Event kWholeInPixels = [](PresenterState* s) {
    WholeDrawn(s, kPicture.data(), kWidth, kHeight, true);
};
const Event kWholeElsewhere = [](PresenterState* s) {
    WholeDrawn(s, kPicture.data(), kWidth, kHeight, false);
};
const Event kPresented = [](PresenterState* s) { Presented(s); };
// The result depends on the state before. Over a set up window, a picture in the pixels or the
// black both become Picture and the record stays; over black without a setup, Nothing is left.
const Event kDrawnOver = [](PresenterState* s) { DrawnOver(s); };
const Event kClosed = [](PresenterState* s) { PresenterClosed(s); };

// What a present compares with: nothing, the black the window shows, or
// the picture drawn.
enum class Record { None, Black, Picture };

// Finds out what the record holds by offering it a known picture: if TakeChanged has nothing to
// send, the record equals that picture. An empty result is read from right being 0, since a
// changed piece has a right edge above 0. A record that matches neither picture also counts as
// None.
Record RecordOf(PresenterState* state) {
    if (!state->shown.Known()) return Record::None;
    const std::vector<std::uint16_t> black(kWidth * kHeight, 0);
    const RECT all{0, 0, kWidth, kHeight};
    // TakeChanged marks what it finds as shown: ask a copy.
    ShownPicture copy = state->shown;
    if (copy.TakeChanged(black.data(), kWidth, kHeight, all).right == 0) return Record::Black;
    // A fresh copy is needed, because the question above has marked black as shown in the first
    // one and the picture would then always differ.
    copy = state->shown;
    if (copy.TakeChanged(kPicture.data(), kWidth, kHeight, all).right == 0) return Record::Picture;
    return Record::None;
}

TEST(WindowHolds, EachRunOfEventsLeavesWhatTheWindowHolds) {
    // What the window holds and what the next present compares with are checked apart, since they
    // can disagree: kShownBlack, kDirectSetup, kPresented ends with Picture held but a black
    // record. setUp is true where a setup comes after the last drop, new route or close.
    const struct {
        const char* name;
        std::vector<Event> events;
        WindowHolds holds;
        Record record;
        bool setUp;
    } cases[] = {
        {"at the start", {}, WindowHolds::Nothing, Record::None, false},
        {"a picture drawn into the window's pixels",
         {kSoftwareChosen, kDirectSetup, kWholeInPixels, kPresented},
         WindowHolds::PictureInPixels,
         Record::Picture,
         true},
        {"a picture drawn through a texture",
         {kTextureSetup, kWholeElsewhere, kPresented},
         WindowHolds::Picture,
         Record::Picture,
         true},
        // Black need not be sent to a window that shows it.
        {"shown black, then set up for its pixels",
         {kBandsChosen, kShownBlack, kDirectSetup},
         WindowHolds::Black,
         Record::Black,
         true},
        {"shown black, then set up for a texture",
         {kShownBlack, kTextureSetup},
         WindowHolds::Black,
         Record::None,
         true},
        {"black until something is presented",
         {kShownBlack, kDirectSetup, kPresented},
         WindowHolds::Picture,
         Record::Black,
         true},
        {"a new route keeps the black",
         {kShownBlack, kDirectSetup, kSoftwareChosen, kDirectSetup},
         WindowHolds::Black,
         Record::Black,
         true},
        {"a new route forgets the picture",
         {kDirectSetup, kWholeInPixels, kSoftwareChosen},
         WindowHolds::Nothing,
         Record::None,
         false},
        {"a new setup forgets the picture",
         {kDirectSetup, kWholeInPixels, kDropped, kDirectSetup},
         WindowHolds::Nothing,
         Record::None,
         true},
        // The window kept what it showed; its new pixels hold none of it.
        {"renewed pixels of a window that kept its picture",
         {kDirectSetup, kWholeInPixels, kDropped},
         WindowHolds::Picture,
         Record::Picture,
         false},
        {"set up again over the kept picture",
         {kDirectSetup, kWholeInPixels, kDropped, kKeptSetup},
         WindowHolds::Picture,
         Record::Picture,
         true},
        {"a texture keeps nothing",
         {kDirectSetup, kWholeInPixels, kDropped, kKeptTextureSetup},
         WindowHolds::Nothing,
         Record::None,
         true},
        {"a message box over the picture",
         {kDirectSetup, kWholeInPixels, kDrawnOver},
         WindowHolds::Picture,
         Record::Picture,
         true},
        {"a message box over the black",
         {kShownBlack, kDirectSetup, kDrawnOver},
         WindowHolds::Picture,
         Record::Black,
         true},
        {"a message box before any setup",
         {kShownBlack, kDrawnOver},
         WindowHolds::Nothing,
         Record::None,
         false},
        {"closed",
         {kShownBlack, kDirectSetup, kWholeInPixels, kClosed},
         WindowHolds::Nothing,
         Record::None,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new state, so the one without events checks the defaults.
        PresenterState state;
        for (const Event& event : c.events) event(&state);
        EXPECT_EQ(state.holds, c.holds);
        EXPECT_EQ(RecordOf(&state), c.record);
        EXPECT_EQ(state.setUp, c.setUp);
    }
}

}  // namespace
