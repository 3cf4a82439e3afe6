/*
 * Brings screendumps and the game's own pictures into one form, Screen, and scores one against the
 * other. Dumps go from ReadBmpDump through ParseBmpDump; the pictures go through the game's
 * decoder in CaptureDecoded, driven by LoadReferencePictures. Both paths report failure as false
 * with a reason set by Fail. The scoring functions report no errors: a screen of the wrong width
 * simply scores 0, like one that shows nothing expected.
 */
#include "screen_dump.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/files/picture_loader.h"
#include "game/playfield.h"
#include "screens/game_over_screen.h"
#include "screens/title_screen.h"
#include "shared/app_state.h"
#include "support/display_fixture.h"

namespace {

constexpr int kStripTop = 58;  // the English strip's rows in the info picture
constexpr int kStripHeight = 20;
constexpr int kFrameWidth = 2;    // wall columns and rows round the playfield
constexpr int kStripBottom = 22;  // the frame shows below the status strip

// The numbers drawn over the strip: percentage, level, score, lives.
struct NumberField {
    int x, characters;
};
// A field spans characters * kDigitWidth columns, so the first covers x 120 to 152, in strip rows
// 5 to 18.
constexpr NumberField kNumberFields[] = {{120, 3}, {254, 3}, {382, 6}, {537, 3}};
constexpr int kNumberTop = 5, kDigitWidth = 11, kDigitHeight = 14;

bool InNumberField(int x, int y) {
    if (y < kNumberTop || y >= kNumberTop + kDigitHeight) return false;
    for (const NumberField& field : kNumberFields)
        if (x >= field.x && x < field.x + field.characters * kDigitWidth) return true;
    return false;
}

std::uint32_t Read32(const std::string& bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    // The top byte is widened to unsigned first, since shifting a value of 128 or more by 24
    // doesn't fit an int. The caller must have checked that four bytes exist at the offset.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Read16(const std::string& bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

bool Fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

// Channels are compared one by one because the packed values mislead: 0x001F and 0x0020 differ by
// 1 but are full blue and a faint green. 0x001F and 0x001E pass.
bool ChannelsClose(std::uint16_t a, std::uint16_t b) {
    for (int shift : {0, 5, 10}) {
        const int ca = a >> shift & 31, cb = b >> shift & 31;
        if (std::abs(ca - cb) > 1) return false;
    }
    return true;
}

// The decoded picture's pixels, black outside it.
bool CaptureDecoded(const char* name, Screen* screen, std::string* error) {
    IDirectDrawSurface* surface = nullptr;
    if (LoadPicture(name, &surface, nullptr) != PictureLoaded || !surface)
        return Fail(error, std::string("cannot decode ") + name);
    DDSURFACEDESC desc{};
    const bool locked = LockSurface(surface, &desc, true);
    if (locked) {
        screen->width = DumpWidth;
        screen->height = DumpHeight;
        // Filling with 0 first supplies the black padding for a smaller picture; a larger one is
        // cut by the minimums below.
        screen->pixels.assign(static_cast<std::size_t>(DumpWidth) * DumpHeight, 0);
        const int w = std::min<int>(desc.dwWidth, DumpWidth),
                  h = std::min<int>(desc.dwHeight, DumpHeight);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                screen->pixels[static_cast<std::size_t>(y) * DumpWidth + x] = PixelRow(desc, y)[x];
        surface->Unlock(desc.lpSurface);
    }
    surface->Release();
    // Fail returns false, so this both sets the reason and gives the result. The surface has been
    // released by then in either case.
    return locked || Fail(error, std::string("cannot lock ") + name);
}

}  // namespace

bool ParseBmpDump(const std::string& bytes, Screen* screen, std::string* error) {
    // The file header and the basic info header take 14 + 40 = 54 bytes, so the fixed-offset reads
    // below stay inside the data.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return Fail(error, "not a BMP");
    const std::uint32_t offset = Read32(bytes, 10);
    const std::int32_t width = static_cast<std::int32_t>(Read32(bytes, 18));
    const std::int32_t height = static_cast<std::int32_t>(Read32(bytes, 22));
    if (Read16(bytes, 28) != 16 || Read32(bytes, 30) != 0)
        return Fail(error, "not an uncompressed 16-bit BMP");
    // A negative height, which marks a BMP stored top row first, is refused too, as the row flip
    // below assumes bottom-up storage.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return Fail(error, "implausible size");
    // BMP rows are padded to a multiple of four bytes: a width of 3 needs 6 bytes and takes 8.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 2 + 3) / 4 * 4;
    // The offset is checked against the size before the subtraction, which is unsigned and would
    // wrap. Dividing by the row size asks whether enough whole rows remain.
    if (offset < 54 || offset > bytes.size() ||
        (bytes.size() - offset) / rowBytes < static_cast<std::size_t>(height))
        return Fail(error, "pixels outside the file");
    screen->width = width;
    screen->height = height;
    screen->pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // With 480 rows, y = 0 reads stored row 479. The mask then clears the unused top bit, so
        // that exact comparisons with the Rgb555 constants work.
        const std::size_t row = offset + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x)
            screen->pixels[static_cast<std::size_t>(y) * width + x] =
                Read16(bytes, row + 2 * static_cast<std::size_t>(x)) & 0x7FFF;
    }
    return true;
}

bool ReadBmpDump(const std::string& path, Screen* screen, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open " + path);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseBmpDump(bytes, screen, error);
}

bool LoadReferencePictures(ReferencePictures* pictures, std::string* error) {
    HeadlessDisplay display(5);
    display.Workspace().LinkDataSet();
    // The language is a global of the game, so it is put back before returning, whether or not the
    // pictures loaded.
    const std::uint8_t language = EnglishTexts;
    EnglishTexts = 1;
    const std::pair<int, Screen*> titles[] = {{TitlePicture, &pictures->title},
                                              {MenuPicture1, &pictures->menu1},
                                              {MenuPicture2, &pictures->menu2},
                                              {MenuPicture3, &pictures->menu3},
                                              {StartPicture, &pictures->start}};
    // Once a picture fails, the && skips the remaining ones, and error keeps the first reason.
    bool ok = true;
    for (const auto& [index, screen] : titles)
        ok = ok && CaptureDecoded(TitlePictureName(index), screen, error);
    ok = ok && CaptureDecoded(GameOverPictureName(), &pictures->gameOver, error);
    ok = ok && CaptureDecoded("INFO.PIX", &pictures->info, error);
    EnglishTexts = language;
    return ok;
}

double MatchShare(const Screen& shown, const Screen& picture) {
    if (shown.width != picture.width || shown.height != picture.height || shown.pixels.empty())
        return 0;
    std::size_t same = 0;
    for (std::size_t i = 0; i < shown.pixels.size(); ++i)
        same += ChannelsClose(shown.pixels[i], picture.pixels[i]);
    return static_cast<double>(same) / shown.pixels.size();
}

double BlueFrameShare(const Screen& shown) {
    if (shown.width != DumpWidth || shown.height != DumpHeight) return 0;
    int blue = 0, total = 0;
    auto count = [&](int x, int y) {
        ++total;
        blue += shown.At(x, y) == Rgb555Blue;
    };
    // Rows 22 to 479 give 4 pixels each, 1832 in all. The bottom rows then start at x = 2 and stop
    // at 637, so the corners aren't counted twice: 1272 more, 3104 together.
    for (int y = kStripBottom; y < DumpHeight; ++y)
        for (int i = 0; i < kFrameWidth; ++i) {
            count(i, y);
            count(DumpWidth - 1 - i, y);
        }
    for (int x = kFrameWidth; x < DumpWidth - kFrameWidth; ++x)
        for (int i = 0; i < kFrameWidth; ++i) count(x, DumpHeight - 1 - i);
    return static_cast<double>(blue) / total;
}

double StatusStripShare(const Screen& shown, const Screen& info) {
    if (shown.width != DumpWidth || info.width != DumpWidth ||
        info.height < kStripTop + kStripHeight)
        return 0;
    int same = 0, drawn = 0;
    for (int y = 0; y < kStripHeight; ++y)
        for (int x = 0; x < DumpWidth; ++x) {
            // Screen row y matches row 58 + y of the info picture.
            const std::uint16_t strip = info.At(x, kStripTop + y);
            // Black is left out (the playfield shows through), the numbers change.
            if (strip == 0 || InNumberField(x, y)) continue;
            ++drawn;
            same += ChannelsClose(shown.At(x, y), strip);
        }
    // A strip with nothing drawn outside the number fields gives 0 instead of a division by zero.
    return drawn ? static_cast<double>(same) / drawn : 0;
}

int TrailPixels(const Screen& shown) {
    if (shown.width != DumpWidth || shown.height != DumpHeight) return 0;
    int white = 0;
    // Stops at row 477, above the bottom frame. The white pixels are counted whether or not they
    // touch.
    for (int y = kStripBottom; y < DumpHeight - kFrameWidth; ++y)
        white += shown.At(DumpWidth / 2, y) == Rgb555White;
    return white;
}
