// The status strip and the digits drawn into it. Both are drawn with black
// as the transparent colour, so black is left wherever the playfield should
// show through.
#include <string>

#include "art_common.h"
#include "art_pictures.h"

namespace {

constexpr int CellWidth = 11, CellHeight = 14, CellsPerRow = 16;

// Where the game draws each number: its left edge and its digit count.
struct Field { int x; int digits; const char* german; const char* english; const char* unit; };
const Field Fields[] = {
    {120, 3, "Gef\u00fcllt", "Filled", "%"},
    {254, 3, "Level", "Level", ""},
    {382, 6, "Punkte", "Score", ""},
    {537, 3, "Leben", "Lives", ""},
};

// One band: a pill behind each label and its number, black in between.
void PaintBand(Image& image, int top, bool english) {
    for (const Field& field : Fields) {
        const char* label = english ? field.english : field.german;
        const int labelWidth = TextWidth(label, FontStyle::Bold, 12);
        const int numberEnd = field.x + field.digits * CellWidth + (field.unit[0] ? 12 : 0);
        const float left = static_cast<float>(field.x - 8 - labelWidth - 10);
        Plane pill = MakePlane(image.width, image.height);
        MaskRoundedRect(pill, left, top + 1.5f, numberEnd + 8.0f, top + 19.5f, 8.5f);
        PaintMaskGradient(image, pill, Hex(0x2c3478), Hex(0x141a48), top + 1, top + 20);
        Plane inner = MakePlane(image.width, image.height);
        MaskRoundedRect(inner, left + 1, top + 2.5f, numberEnd + 7.0f, top + 18.5f, 7.5f);
        for (std::size_t i = 0; i < pill.values.size(); ++i) pill.values[i] = Clamp01(pill.values[i] - inner.values[i]);
        PaintMask(image, pill, Hex(0x4fb8e8), 0.8f);
        Plane text = MakePlane(image.width, image.height);
        MaskText(text, label, FontStyle::Bold, 12, field.x - 8, top + 15, Align::Right);
        PaintMask(image, text, Hex(0x9fd8ff));
        if (field.unit[0]) {
            Plane unit = MakePlane(image.width, image.height);
            MaskText(unit, field.unit, FontStyle::Bold, 12, field.x + field.digits * CellWidth + 2, top + 16, Align::Left);
            PaintMask(image, unit, Hex(0xffd36a));
        }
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
        MaskText(cell, std::string(1, static_cast<char>(code)), FontStyle::Bold, 13, CellWidth / 2 + 1, 11, Align::Centre);
        const int x0 = ((code - 32) % CellsPerRow) * CellWidth, y0 = ((code - 32) / CellsPerRow) * CellHeight;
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
