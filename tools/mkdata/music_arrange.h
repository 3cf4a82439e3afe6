// Turning a four-bar section plan into a pattern, the same for both tunes.
//
// Channels: 0 bass, 1 drums, 2 lead (melody or figures), 3 chords (a
// sustained chord sample per bar, or figures).
#pragma once

#include <string>

#include "music_score.h"

constexpr int BarsPerSection = ModRows / BarRows;

struct SectionPlan {
    Chord chords[BarsPerSection];
    std::string bass[BarsPerSection];         // figures on the bass channel
    std::string drums[BarsPerSection];        // strokes on the drum channel
    std::string melody;                       // a line on the lead channel, or empty
    std::string leadFigure[BarsPerSection];   // figures on the lead channel without a melody
    std::string chordFigure[BarsPerSection];  // figures instead of the sustained chords
    bool sustain = true;                      // the sustained chord per bar
};

// The instruments of a tune and where their parts sit.
struct Arrangement {
    int bass, lead, figure, majorChord, minorChord;  // sample numbers
    int bassLowest, figureLowest, chordLowest;       // lowest root notes
    int figureVolume, chordVolume;
    int vibrato;  // effect 4 parameter
    DrumKit kit;
};

ModPattern ArrangeSection(const SectionPlan& plan, const Arrangement& arrangement);
