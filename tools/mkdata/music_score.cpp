/*
 * Turns short text notations into the cells of a pattern. WriteLine reads a melody as tokens with
 * their own lengths, while WriteFigure and WriteDrums take one character per row. All of them end
 * in PutNote or Silence, which ignore rows outside the pattern, so a part may run past the end.
 * The channel is not checked and must exist. SetSpeedAndTempo looks for cells without an effect,
 * so it has to run after the parts are written; otherwise their volume effects could overwrite its
 * settings.
 */
#include "music_score.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "music_instruments.h"

namespace {

// Also swallows the -1 that ParseNote gives for an unreadable name: the cell then stays as it was.
void PutNote(ModPattern& pattern, int row, int channel, int note, int sample, int volume) {
    if (row < 0 || row >= ModRows || note < 0 || note >= ModNotes) return;
    ModCell& cell = pattern[row][channel];
    cell.note = note;
    cell.sample = sample;
    // From 64 up no volume effect is written, so the note sounds at its sample's own volume and an
    // effect already in the cell stays.
    if (volume < 64) {
        cell.effect = 0xC;
        cell.param = std::max(volume, 0);
    }
}

void Silence(ModPattern& pattern, int row, int channel) {
    if (row < 0 || row >= ModRows) return;
    // Replaces the whole cell: note -1 and sample 0 start nothing, and effect 0xC with 0 turns the
    // channel down.
    pattern[row][channel] = ModCell{-1, 0, 0xC, 0};
}

int FigureInterval(char degree, bool minor) {
    switch (degree) {
    case '1': return 0;
    case '3': return minor ? 3 : 4;
    case '5': return 7;
    case '8': return 12;
    case '9': return minor ? 15 : 16;
    case 'x': return 19;
    default: return -1;
    }
}

// The length after a note's colon: 1 to 64 rows, 1 when unreadable.
int TokenRows(const std::string& text) {
    char* end = nullptr;
    const long rows = std::strtol(text.c_str(), &end, 10);
    // Trailing characters count as unreadable too: "6x" gives 1, while "0" and "100" pass and are
    // clamped to 1 and 64.
    if (end == text.c_str() || *end != '\0') return 1;
    return static_cast<int>(std::clamp(rows, 1L, static_cast<long>(ModRows)));
}

}  // namespace

int ParseNote(const std::string& name) {
    static const char Letters[] = "C-C#D-D#E-F-F#G-G#A-A#B-";
    // "F#2" matches step 6 in the second octave: 1 * 12 + 6 = 18.
    if (name.size() != 3 || name[2] < '1' || name[2] > '3') return -1;
    for (int step = 0; step < 12; ++step)
        if (name[0] == Letters[2 * step] && name[1] == Letters[2 * step + 1])
            return (name[2] - '1') * 12 + step;
    return -1;
}

int RootNote(Chord chord, int lowest) {
    // The remainder can be negative in C++, hence the added 12: root 0 from lowest 9 gives -9,
    // then 3, so note 12.
    return lowest + ((chord.root - lowest % 12) % 12 + 12) % 12;
}

int WriteLine(ModPattern& pattern, int channel, int sample, int row, const std::string& line,
              int vibrato) {
    std::istringstream tokens(line);
    std::string token;
    while (tokens >> token && row < ModRows) {
        const std::size_t colon = token.find(':');
        const std::string name = token.substr(0, colon);
        const int rows = colon == std::string::npos ? 1 : TokenRows(token.substr(colon + 1));
        if (name == "r") {
            Silence(pattern, row, channel);
        } else {
            // An unreadable name writes no note but still takes up its rows, so the notes after it
            // keep their places.
            PutNote(pattern, row, channel, ParseNote(name), sample, 64);
            if (vibrato && rows >= 6)
                for (int r = row + 3; r < row + rows && r < ModRows; ++r)
                    pattern[r][channel] = ModCell{-1, 0, 0x4, vibrato};
        }
        row += rows;
    }
    return std::min(row, ModRows);
}

void WriteFigure(ModPattern& pattern, int channel, int sample, int row, const std::string& figure,
                 Chord chord, int lowest, int volume) {
    const int root = RootNote(chord, lowest);
    for (std::size_t i = 0; i < figure.size(); ++i) {
        const int r = row + static_cast<int>(i);
        if (figure[i] == '-') {
            Silence(pattern, r, channel);
            continue;
        }
        const int interval = FigureInterval(figure[i], chord.minor);
        if (interval < 0) continue;
        // High notes fold down by octaves instead of being dropped: with 36 notes, root 19 plus 19
        // is 38 and becomes 26.
        int note = root + interval;
        while (note >= ModNotes) note -= 12;
        // Notes between the beats a little softer: the figure swings.
        PutNote(pattern, r, channel, note, sample, r % 4 == 0 ? volume : volume * 3 / 4);
    }
}

void WriteDrums(ModPattern& pattern, int channel, int row, const std::string& strokes,
                const DrumKit& kit) {
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const int r = row + static_cast<int>(i);
        switch (strokes[i]) {
        case 'K': PutNote(pattern, r, channel, DrumNote, kit.kick, kit.kickVolume); break;
        case 'S': PutNote(pattern, r, channel, DrumNote, kit.snare, kit.snareVolume); break;
        case 's': PutNote(pattern, r, channel, DrumNote, kit.snare, kit.ghostVolume); break;
        case 'h': PutNote(pattern, r, channel, DrumNote, kit.hat, kit.hatVolume); break;
        case 'H': PutNote(pattern, r, channel, DrumNote, kit.hat, kit.accentVolume); break;
        case 'o': PutNote(pattern, r, channel, DrumNote, kit.openHat, kit.openVolume); break;
        case 'C': PutNote(pattern, r, channel, DrumNote, kit.crash, kit.crashVolume); break;
        default: break;
        }
    }
}

void SetSpeedAndTempo(ModPattern& pattern, int speed, int tempo) {
    int placed = 0;
    const int values[2] = {speed, tempo};
    // Speed takes the first free cell and tempo the next. Both use effect 0xF, where a MOD player
    // reads values below 32 as speed and the others as tempo.
    for (ModCell& cell : pattern[0]) {
        if (placed == 2) break;
        if (cell.effect == 0 && cell.param == 0) {
            cell.effect = 0xF;
            cell.param = values[placed++];
        }
    }
}
