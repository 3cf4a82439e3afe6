// Screendumps as the game writes them (16-bit BMP, RGB555, rows bottom-up),
// the game's own pictures decoded the same way, and what a screen shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int DumpWidth = 640;
constexpr int DumpHeight = 480;

// RGB555 pixels, top row first.
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> pixels;
    std::uint16_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

constexpr std::uint16_t Rgb555Blue = 0x001F;
constexpr std::uint16_t Rgb555White = 0x7FFF;

// Parses a screendump; false (with the reason) for anything but an
// uncompressed 16-bit BMP whose pixels all lie inside the bytes.
bool ParseBmpDump(const std::string& bytes, Screen* screen, std::string* error);
bool ReadBmpDump(const std::string& path, Screen* screen, std::string* error);

// Pictures of the built data set as the game decodes them, in RGB555, cut
// or padded with black to 640 x 480 (English pictures where they differ).
struct ReferencePictures {
    Screen title, menu1, menu2, menu3, start, gameOver;
    Screen info;  // the picture the status strip is cut from
};
// Decodes them through the headless platform; call before any other
// workspace exists (it makes one of its own and leaves HOME behind).
bool LoadReferencePictures(ReferencePictures* pictures, std::string* error);

// The share of pixels whose three channels differ by at most one step.
double MatchShare(const Screen& shown, const Screen& picture);
// The share of the playfield's left, right and bottom frame that is blue.
double BlueFrameShare(const Screen& shown);
// The share of the status strip's drawn pixels (cut from info) shown at the
// top, the numbers left out.
double StatusStripShare(const Screen& shown, const Screen& info);
// White pixels of the player's line in the column below its start (x = 320).
int TrailPixels(const Screen& shown);
