// The game tune: a driving piece in D minor with a square lead.
#include "music_arrange.h"
#include "music_instruments.h"
#include "music_songs.h"

namespace {

// The number is the root in semitones above C, so D is 2 and Bb is 10; the flag marks a minor
// chord.
constexpr Chord Dm{2, true}, Bb{10, false}, F{5, false}, C{0, false}, Gm{7, true}, A{9, false};

// Sample numbers count from 1 in the order of song.samples in MakeGameSong, so the two lists must
// be changed together.
enum Sample { Bass = 1, MajorChord, MinorChord, Lead, Pluck, Kick, Snare, Hat, OpenHat, Crash };

// Bass and melodic figures, then drum strokes, sixteen characters to a bar. Four such bars fill a
// pattern's 64 rows.
const char* const Pump = "1.1.8.1.1.1.8.1.";
const char* const Climb = "1.1.8.1.5.5.8.5.";
const char* const Hold = "1.......1.......";
const char* const Spark = "15891589158915x9";
const char* const Pulse = "1.5.8.5.1.5.8.5.";
const char* const Drive = "K.HhS.hKK.HhS.hH";
// Drive with only its first stroke changed. The crash sample has a kick mixed into it, so the
// downbeat keeps its weight.
const char* const Crash1 = "C.HhS.hKK.HhS.hH";
const char* const Roll = "K.HhS.hKK.SsSsSS";
const char* const Floor = "K...K...K...K...";
const char* const Build = "K.h.K.h.K.h.K.hh";
const char* const Half = "K.h.h.h.S.h.h.h.";

Arrangement GameArrangement() {
    Arrangement a{};
    a.bass = Bass;
    a.lead = Lead;
    a.figure = Pluck;
    a.majorChord = MajorChord;
    a.minorChord = MinorChord;
    a.bassLowest = 2;    // D-1
    a.figureLowest = 9;
    a.chordLowest = 14;  // D-2
    a.figureVolume = 34;
    a.chordVolume = 36;
    // In effect 4 the high digit is the speed and the low one the depth: speed 5, depth 2.
    a.vibrato = 0x52;
    a.kit = {Kick, Snare, Hat, OpenHat, Crash, 64, 46, 24, 22, 34, 28, 48};
    return a;
}

// The position of a section in the returned list is its pattern number in the song's orders, so
// inserting one shifts the numbers after it. The lengths after the colons add up to 16 in each bar
// of a melody, 64 in all; a changed note has to keep that sum or the following bars drift against
// their chords.
std::vector<SectionPlan> GameSections() {
    // With neither chord figures nor sustain, the chord channel stays empty and ArrangeSection
    // silences it at the first row.
    SectionPlan intro{{Dm, Dm, Bb, C},
                      {Pump, Pump, Pump, Climb},
                      {Floor, Floor, Build, Roll},
                      "",
                      {Spark, Spark, Spark, Spark},
                      {},
                      false};
    SectionPlan theme{{Dm, Bb, F, C},
                      {Pump, Pump, Pump, Climb},
                      {Crash1, Drive, Drive, Roll},
                      "D-3:2 r:2 D-3:2 F-3:2 A-3:4 G-3:2 F-3:2 F-3:3 D-3:3 A#2:2 D-3:4 F-3:4 "
                      "C-3:2 r:2 C-3:2 F-3:2 A-3:4 G-3:2 F-3:2 E-3:6 D-3:2 C-3:4 E-3:4",
                      {},
                      {},
                      true};
    SectionPlan answer{{Dm, Bb, Gm, A},
                       {Pump, Pump, Pump, Climb},
                       {Drive, Drive, Drive, Roll},
                       "A-3:2 r:2 A-3:2 G-3:2 F-3:4 E-3:2 D-3:2 F-3:4 D-3:4 A#2:4 D-3:4 "
                       "G-3:4 A#3:4 D-3:4 G-3:4 E-3:4 C#3:4 A-2:8",
                       {},
                       {},
                       true};
    // Pulse takes the chord channel here while the melody keeps the lead.
    SectionPlan lift{
        {Bb, C, Dm, Dm},
        {Climb, Climb, Pump, Pump},
        {Crash1, Drive, Drive, Roll},
        "D-3:6 F-3:6 A#3:4 C-3:6 E-3:6 G-3:4 A-3:8 G-3:4 F-3:4 E-3:4 F-3:4 E-3:4 D-3:4",
        {},
        {Pulse, Pulse, Pulse, Pulse},
        false};
    SectionPlan peak{
        {Gm, A, Dm, A},
        {Pump, Climb, Pump, Climb},
        {Drive, Drive, Drive, Roll},
        "A#3:6 A-3:2 G-3:8 A-3:6 G-3:2 E-3:8 F-3:4 A-3:4 D-3:4 F-3:4 E-3:8 C#3:4 E-3:4",
        {},
        {},
        true};
    SectionPlan breakdown{{Dm, Bb, F, C},
                          {Hold, Hold, Hold, Climb},
                          {Half, Half, Half, Build},
                          "",
                          {Pulse, Pulse, Pulse, Spark},
                          {},
                          true};
    // The theme's chords, bass and drums again, with Spark in place of its melody.
    SectionPlan surge{{Dm, Bb, F, C},
                      {Pump, Pump, Pump, Climb},
                      {Crash1, Drive, Drive, Roll},
                      "",
                      {Spark, Spark, Spark, Spark},
                      {},
                      true};
    // Ends on A major, the dominant of D minor, whose C# leads back to a Dm chord.
    SectionPlan turn{{Gm, A, Bb, A},
                     {Pump, Climb, Pump, Climb},
                     {Crash1, Drive, Drive, Roll},
                     "G-3:4 A#3:4 D-3:4 G-3:4 A-3:4 E-3:4 C#3:4 E-3:4 D-3:4 F-3:4 A#3:8 "
                     "A-3:8 C#3:4 E-3:4",
                     {},
                     {},
                     true};
    return {intro, theme, answer, lift, peak, breakdown, surge, turn};
}

}  // namespace

ModSong MakeGameSong() {
    ModSong song;
    song.title = "Quillory - Game";
    song.samples = {
        MakeBass("punch bass", 50, 0.5),
        MakeChordPad("pad major", 28, false, 1024),
        MakeChordPad("pad minor", 28, true, 1024),
        MakeLead("square lead", 44, 0.8),
        MakeMallet("pluck", 44, 0.1),
        MakeKick(64),
        MakeSnare(64),
        MakeHat(64, false),
        MakeHat(64, true),
        MakeCrash(64),
    };
    const Arrangement arrangement = GameArrangement();
    for (const SectionPlan& plan : GameSections())
        song.patterns.push_back(ArrangeSection(plan, arrangement));
    // Needs the patterns in place, as it writes into the first. Pattern 0 opens the order list and
    // occurs there once. Six ticks a row at tempo 140 make a row about 0.107 seconds, a pattern
    // 6.9 and the twelve orders about 82.
    SetSpeedAndTempo(song.patterns[0], 6, 140);
    // intro, theme, answer, lift, peak, breakdown, surge, theme, answer, lift, peak, turn
    song.orders = {0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 7};
    return song;
}
