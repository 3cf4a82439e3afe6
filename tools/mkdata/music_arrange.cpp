/*
 * Lays a section's parts into one pattern, bar by bar, each part on its own channel. Figures and
 * drums are written first, then the melody once across the whole section, and last the silencing,
 * which must see what the others left in row 0.
 */
#include "music_arrange.h"

namespace {

constexpr int BassChannel = 0;
constexpr int DrumChannel = 1;
constexpr int LeadChannel = 2;
constexpr int ChordChannel = 3;

}  // namespace

ModPattern ArrangeSection(const SectionPlan& plan, const Arrangement& arr) {
    ModPattern pattern{};
    for (int bar = 0; bar < BarsPerSection; ++bar) {
        const int row = bar * BarRows;
        const Chord chord = plan.chords[bar];
        WriteFigure(pattern, BassChannel, arr.bass, row, plan.bass[bar], chord, arr.bassLowest, 64);
        WriteDrums(pattern, DrumChannel, row, plan.drums[bar], arr.kit);
        if (plan.melody.empty())
            WriteFigure(pattern, LeadChannel, arr.figure, row, plan.leadFigure[bar], chord,
                        arr.figureLowest, arr.figureVolume);
        // Figures win over the sustained chord, whatever sustain says.
        if (!plan.chordFigure[bar].empty()) {
            WriteFigure(pattern, ChordChannel, arr.figure, row, plan.chordFigure[bar], chord,
                        arr.figureLowest, arr.figureVolume);
        } else if (plan.sustain) {
            // The third is part of the sample, so one note sounds the chord, major or minor.
            const int sample = chord.minor ? arr.minorChord : arr.majorChord;
            WriteFigure(pattern, ChordChannel, sample, row, "1", chord, arr.chordLowest,
                        arr.chordVolume);
        }
    }
    if (!plan.melody.empty())
        WriteLine(pattern, LeadChannel, arr.lead, 0, plan.melody, arr.vibrato);
    // A channel that starts the section empty is silenced, so nothing held
    // over from the section before sounds against these chords.
    for (int channel : {LeadChannel, ChordChannel}) {
        // Effect C with parameter 0 sets the volume to zero. A cell that holds a note or another
        // effect is left alone.
        ModCell& first = pattern[0][channel];
        if (first.note < 0 && first.effect == 0) first = ModCell{-1, 0, 0xC, 0};
    }
    return pattern;
}
