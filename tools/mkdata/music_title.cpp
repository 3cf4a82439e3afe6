// The title tune: a calm piece in A minor over soft chords and mallets.
#include "music_arrange.h"
#include "music_instruments.h"
#include "music_songs.h"

namespace {

// E is major although the tune is in A minor: its third, 4 + 4 = 8, is the G# on which the
// answer's melody ends.
constexpr Chord Am{9, true}, F{5, false}, C{0, false}, G{7, false}, E{4, false}, Dm{2, true},
    Em{4, true}, Fm{5, true};

enum Sample { Bass = 1, MajorChord, MinorChord, Lead, Mallet, Kick, Snare, Hat, OpenHat, Crash };

// Each of these strings is 16 characters long, one bar at one character per row.
const char* const Walk = "1.......1...5...";
const char* const Flow = "1.5.8.9.x.9.8.5.";
const char* const Ripple = "1.5.8.5.9.5.8.5.";
const char* const Beat = "K...h...S...h..h";
const char* const Skip = "K...h..KS...h.h.";
const char* const Fill = "K...h...S..sS.sS";
const char* const Ticks = "h...h...h...h...";

Arrangement TitleArrangement() {
    Arrangement a{};
    a.bass = Bass;
    a.lead = Lead;
    a.figure = Mallet;
    a.majorChord = MajorChord;
    a.minorChord = MinorChord;
    // As the `lowest` of RootNote, 4 keeps roots within 4 to 15: E stays at 4 and Dm lands on 14.
    a.bassLowest = 4;    // E-1
    a.figureLowest = 9;
    a.chordLowest = 14;  // D-2
    a.figureVolume = 40;
    a.chordVolume = 44;
    a.vibrato = 0x42;
    // Filled by position: five sample numbers, then the volumes of kick, snare, ghost, hat,
    // accent, open hat and crash.
    a.kit = {Kick, Snare, Hat, OpenHat, Crash, 52, 34, 18, 18, 26, 22, 40};
    return a;
}

std::vector<SectionPlan> TitleSections() {
    SectionPlan intro{{Am, F, C, G},
                      {Walk, Walk, Walk, Walk},
                      {"", "", "", Ticks},
                      "",
                      {Flow, Flow, Flow, Flow},
                      {},
                      true};
    // The melody's lengths add up to 64 rows, 16 for each chord. Keep that sum when editing, or
    // the later notes slip against the chords.
    SectionPlan verse{{Am, F, C, G},
                      {Walk, Walk, Walk, Walk},
                      {Beat, Skip, Beat, Fill},
                      "A-2:4 C-3:4 E-3:6 D-3:2 C-3:8 A-2:4 F-2:4 "
                      "G-2:4 C-3:4 E-3:4 G-3:4 F-3:6 E-3:2 D-3:8",
                      {},
                      {},
                      true};
    SectionPlan answer{{Am, F, C, E},
                       {Walk, Walk, Walk, Walk},
                       {Beat, Skip, Beat, Fill},
                       "A-2:4 C-3:4 E-3:6 A-3:2 G-3:6 F-3:2 E-3:4 C-3:4 "
                       "D-3:4 E-3:4 G-3:4 E-3:4 D-3:4 B-2:4 G#2:8",
                       {},
                       {},
                       true};
    SectionPlan rise{{F, G, Em, Am},
                     {Walk, Walk, Walk, Walk},
                     {Beat, Skip, Beat, Fill},
                     "A-3:8 G-3:4 F-3:4 G-3:8 D-3:4 B-2:4 E-3:8 G-3:4 B-3:4 A-3:12 r:4",
                     {},
                     {Ripple, Ripple, Ripple, Ripple},
                     false};
    SectionPlan turn{
        {Dm, G, C, E},
        {Walk, Walk, Walk, Walk},
        {Beat, Skip, Beat, Fill},
        "F-3:6 E-3:2 D-3:4 A-2:4 B-2:4 D-3:4 G-3:8 E-3:6 D-3:2 C-3:4 G-2:4 G#2:8 B-2:8",
        {},
        {},
        true};
    // From F to Fm only the third moves, from 5 + 4 = 9 down to 5 + 3 = 8.
    SectionPlan drift{{F, Fm, C, G},
                      {Walk, Walk, Walk, Walk},
                      {Ticks, Ticks, Ticks, Beat},
                      "",
                      {Ripple, Ripple, Flow, Flow},
                      {},
                      true};
    // The last bar's bass strikes once, and the closing rest silences the lead at row 60.
    SectionPlan close{{Am, F, G, Am},
                      {Walk, Walk, Walk, "1..............."},
                      {Beat, Beat, Skip, Ticks},
                      "E-3:16 C-3:16 D-3:8 B-2:8 A-2:12 r:4",
                      {},
                      {},
                      true};
    // The position in this list is the pattern number that song.orders uses.
    return {intro, verse, answer, rise, turn, drift, close};
}

}  // namespace

ModSong MakeTitleSong() {
    ModSong song;
    song.title = "Quillory - Title";
    // In the order of the Sample enum, the first entry being sample 1.
    song.samples = {
        MakeBass("soft bass", 44, 0.1),
        MakeChordPad("pad major", 30, false, 4096),
        MakeChordPad("pad minor", 30, true, 4096),
        MakeLead("flute lead", 44, 0.25),
        MakeMallet("mallet", 48, 0.6),
        MakeKick(64),
        MakeSnare(64),
        MakeHat(64, false),
        MakeHat(64, true),
        MakeCrash(64),
    };
    const Arrangement arrangement = TitleArrangement();
    for (const SectionPlan& plan : TitleSections())
        song.patterns.push_back(ArrangeSection(plan, arrangement));
    // Follows the arranging because it needs cells whose effect is still free. Pattern 0 is played
    // first, and the settings last until changed. At speed 6 and 100 BPM a row takes 6 * 2.5 / 100
    // = 0.15 s, so a full pattern lasts 9.6 s.
    SetSpeedAndTempo(song.patterns[0], 6, 100);
    // intro, verse, answer, rise, turn, verse, answer, drift, rise, turn, close
    song.orders = {0, 1, 2, 3, 4, 1, 2, 5, 3, 4, 6};
    return song;
}
