// The status strip and the digits drawn into it. Both are drawn with black
// as the transparent colour, so black is left wherever the playfield should
// show through: everywhere but the plates under the labels and the numbers.
#include <string>

#include "art_common.h"
#include "art_pictures.h"
#include "picture_texts.h"

namespace {

constexpr int CellWidth = 11, CellHeight = 14, CellsPerRow = 16;

// Where the game draws each number: its left edge and its digit count.
struct Field {
    int x;
    int digits;
    const Wording& label;
    const char* unit;
};
const Field Fields[] = {
    {120, 3, StatusLabels[0], "%"},
    {254, 3, StatusLabels[1], ""},
    {382, 6, StatusLabels[2], ""},
    {537, 3, StatusLabels[3], ""},
};

// Rows the player's marker may cover on the top edge (it pulses up to three
// pixels around the frame's second row): nothing of the strip goes there.
constexpr int MarkerRows = 5;
const Rgb Outline = Hex(0x0a1030);  // dark, but not black: black is transparent
// From a label's right end to its number: room for both plates and a gap between.
constexpr int LabelGap = 10;

// Light text with a dark rim, readable over any picture and no wider than
// the text itself, so the playfield shows all around it.
void PaintOutlinedText(Image& image, const std::string& text, int x, int baseline, Align align,
                       Rgb colour) {
    Plane mask = MakePlane(image.width, image.height);
    MaskText(mask, text, FontStyle::Bold, 12, x, baseline, align);
    Plane rim = DilatePlane(mask, 1);
    for (float& v : rim.values) v = v < 0.35f ? 0.0f : 1.0f;  // no faint near-black specks
    PaintMask(image, rim, Outline);
    PaintMask(image, mask, colour);
}

// A small dark plate across the band's rows below the marker's.
void PaintPlate(Image& image, int top, float left, float right) {
    Plane plate = MakePlane(image.width, image.height);
    MaskRoundedRect(plate, left, top + MarkerRows + 0.5f, right, top + 19.5f, 3.5f);
    PaintMaskGradient(image, plate, Hex(0x1c2460), Hex(0x0e1238), top + MarkerRows, top + 20);
}

// One band: a plate under each label and each number, black elsewhere, so
// the frame's rows and the player's line stay in sight around and between
// them, and the labels read over a bright picture as the numbers do.
void PaintBand(Image& image, int top, bool english) {
    for (const Field& field : Fields) {
        const char* label = field.label.In(english);
        const int numberEnd = field.x + field.digits * CellWidth + (field.unit[0] ? 12 : 0);
        const int labelRight = field.x - LabelGap;
        PaintPlate(image, top, labelRight - TextWidth(label, FontStyle::Bold, 12) - 3.5f,
                   labelRight + 3.5f);
        PaintPlate(image, top, field.x - 2.5f, numberEnd + 2.5f);
        PaintOutlinedText(image, label, labelRight, top + 16, Align::Right, Hex(0x9fd8ff));
        if (field.unit[0])
            PaintOutlinedText(image, field.unit, field.x + field.digits * CellWidth + 2, top + 16,
                              Align::Left, Hex(0xffd36a));
    }
}

}  // namespace

Image PaintStatusStrip() {
    Image image = MakeImage(640, 80);
    PaintBand(image, 0, false);
    PaintBand(image, 58, true);
    return image;
}

Image PaintDigitFont() {
    const int count = 128 - 32;
    const int rows = (count + CellsPerRow - 1) / CellsPerRow;
    Image image = MakeImage(CellsPerRow * CellWidth, rows * CellHeight);
    for (int code = 32; code < 127; ++code) {
        Plane cell = MakePlane(CellWidth, CellHeight);
        MaskText(cell, std::string(1, static_cast<char>(code)), FontStyle::Bold, 13,
                 CellWidth / 2 + 1, 11, Align::Centre);
        const int x0 = ((code - 32) % CellsPerRow) * CellWidth,
                  y0 = ((code - 32) / CellsPerRow) * CellHeight;
        for (int y = 0; y < CellHeight; ++y)
            for (int x = 0; x < CellWidth; ++x) {
                const Rgb colour = Mix(Hex(0xffffff), Hex(0xffcf5a), y / (CellHeight - 1.0f));
                // Weak coverage would turn into near-black specks: drop it.
                const float a = cell.At(x, y) < 0.12f ? 0.0f : cell.At(x, y);
                image.At(x0 + x, y0 + y) = Scale(colour, a);
            }
    }
    return image;
}
