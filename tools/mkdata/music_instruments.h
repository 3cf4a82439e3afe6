// The modules' instruments: synthesised 8-bit samples.
//
// Tonal samples repeat every `cycle` bytes at their base pitch, so a note
// sounds an octave lower than the note name's octave suggests for a
// 64-byte cycle (C-2 plays at 8287 Hz: 129 Hz) and at it for 32 bytes.
// Loops hold whole cycles of every partial, so they repeat without a seam.
// Drums are made for playing at C-3 (16574 Hz).
#pragma once

#include "mod_writer.h"

constexpr int DrumNote = 24;  // C-3

// A plucked bass: bright attack whose filter closes onto a soft sustain loop.
// `brightness` 0..1 sets how much of the attack's edge stays in the loop.
ModSample MakeBass(const char* name, int volume, double brightness);

// A sustained chord: root, fifth, octave, the octave's third (major or minor)
// and fifth, each from two slightly detuned voices, swelling in over
// `attack` bytes (at most 8192) before a long loop.
ModSample MakeChordPad(const char* name, int volume, bool minor, std::size_t attack);

// A sustained lead with a 32-byte cycle; `hollow` 0..1 leans towards odd
// partials (a square's hollow tone) instead of a soft flute-like one.
ModSample MakeLead(const char* name, int volume, double hollow);

// A struck, fast-fading tone for arpeggios (32-byte cycle); `bell` 0..1
// adds the inharmonic ring of a mallet on metal.
ModSample MakeMallet(const char* name, int volume, double bell);

ModSample MakeKick(int volume);
ModSample MakeSnare(int volume);
ModSample MakeHat(int volume, bool open);
ModSample MakeCrash(int volume);
