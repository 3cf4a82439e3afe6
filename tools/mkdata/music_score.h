// Writing parts into patterns: melodies, figures over chords, drums.
#pragma once

#include <string>

#include "mod_writer.h"

constexpr int BarRows = 16;  // a bar of four beats, four rows each

// A chord: root pitch class 0 (C) .. 11 (B), minor or major.
struct Chord {
    int root;
    bool minor;
};

// The drum samples and the volumes of their strokes.
struct DrumKit {
    int kick, snare, hat, openHat, crash;  // sample numbers
    int kickVolume, snareVolume, ghostVolume, hatVolume, accentVolume, openVolume, crashVolume;
};

// "C-2", "F#1", "A#3" as a note index 0..35; -1 for anything else.
int ParseNote(const std::string& name);

// The note of a chord's root, placed in the octave from `lowest` up.
int RootNote(Chord chord, int lowest);

// Writes a melody of "note:rows" tokens ("E-3:6 D-3:2 r:4") from `row`;
// "r" is a rest (the channel's volume set to 0). Notes of at least six rows
// get vibrato (effect 4, `vibrato`) from their fourth row on, unless
// `vibrato` is 0. Returns the row after the line; stops at the pattern end.
int WriteLine(ModPattern& pattern, int channel, int sample, int row, const std::string& line,
              int vibrato);

// Writes a figure over a chord, one character per row from `row`:
// '1' root, '3' third, '5' fifth, '8' octave, '9' the octave's third,
// 'x' the octave's fifth, '-' silence, anything else nothing. The root is
// placed from `lowest` up. Notes on the beat get `volume`, the others three
// quarters of it; a volume below 64 is set with each note.
void WriteFigure(ModPattern& pattern, int channel, int sample, int row, const std::string& figure,
                 Chord chord, int lowest, int volume);

// Writes drum strokes, one character per row from `row`: 'K' kick, 'S' snare,
// 's' ghost snare, 'h' hat, 'H' accented hat, 'o' open hat, 'C' crash.
void WriteDrums(ModPattern& pattern, int channel, int row, const std::string& strokes,
                const DrumKit& kit);

// Sets speed (ticks per row) and tempo (BPM) on row 0, in cells without an effect.
void SetSpeedAndTempo(ModPattern& pattern, int speed, int tempo);
