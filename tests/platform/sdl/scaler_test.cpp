// The sharp scaler against SDL's software renderer doing the same in two
// stages (nearest-neighbour into a whole-factor target texture, then a
// linear stretch), and a changed part against the whole picture redrawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sdl/sdl_layout.h"
#include "platform/sdl/sdl_scaler.h"

namespace {

constexpr int Width = 640;
constexpr int Height = 480;

// Every colour value turns up, in stripes, blocks and single pixels.
std::vector<std::uint16_t> TestPicture(std::uint32_t seed) {
    // The picture is a function of the seed alone, so a failing pixel can be reproduced. The seed
    // steps once per pixel, also where the blocks or stripes below replace the noise.
    std::vector<std::uint16_t> pixels(Width * Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            std::uint16_t value = static_cast<std::uint16_t>(seed >> 16);
            // Blocks of 7 by 5 pixels on every third diagonal get smooth ramps instead of noise.
            // At most 639 * 97 = 61983 comes from x, so the value fits in 16 bits before the cast.
            if ((x / 7 + y / 5) % 3 == 0) value = static_cast<std::uint16_t>((x * 97) ^ (y << 5));
            // This comes last and wins over noise and ramps: the first 8 of every 40 rows are
            // columns 16 wide, black at x 0 to 15 and white at x 16 to 31, the hardest edges a
            // linear stretch can meet.
            if (y % 40 < 8) value = (x / 16) % 2 ? 0xFFFF : 0x0000;
            pixels[y * Width + x] = value;
        }
    }
    return pixels;
}

// The picture as SDL's software renderer drew it, 0xRRGGBB, picture area only.
std::vector<std::uint32_t> DrawnBySdl(const std::vector<std::uint16_t>& pixels, int greenBits,
                                      const PictureLayout& layout) {
    SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, layout.picture.w, layout.picture.h, 32,
                                                         SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(output);
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Texture* picture = SDL_CreateTexture(
        renderer, greenBits == 5 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565,
        SDL_TEXTUREACCESS_STREAMING, Width, Height);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), Width * 2);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
    const SDL_Rect whole{0, 0, layout.picture.w, layout.picture.h};
    SDL_Texture* target = nullptr;
    // The first copy fills the target by the whole factor with nearest-neighbour, 1280 x 960 at a
    // prescale of 2; the second stretches that linearly to the picture's size. Without sharpening
    // a single nearest-neighbour copy does the job.
    if (layout.Sharpened(Width)) {
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                   Width * layout.prescale, Height * layout.prescale);
        SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(renderer, target);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, target, nullptr, &whole);
    } else {
        SDL_RenderCopy(renderer, picture, nullptr, &whole);
    }
    // The renderer may still hold queued copies. They must have run before the surface's memory is
    // read directly below.
    SDL_RenderFlush(renderer);
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(whole.w) * whole.h);
    for (int y = 0; y < whole.h; ++y) {
        // The pitch counts bytes and may include padding, so the row's address is worked out in
        // bytes before the cast to 32-bit pixels. The mask drops the unused top byte.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(output->pixels) + y * output->pitch);
        for (int x = 0; x < whole.w; ++x) shown[y * whole.w + x] = row[x] & 0xFFFFFF;
    }
    // Textures belong to the renderer and the renderer draws into the surface, so they go in that
    // order. The target exists only in the sharpened case.
    if (target) SDL_DestroyTexture(target);
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(output);
    return shown;
}

// A scaler together with the output it draws into. The buffer has exactly the picture's size,
// without the bars of the screen, and keeps its pixels between draws, so a partial draw lands on
// the earlier picture.
struct Scaled {
    SharpScaler scaler;
    std::vector<std::uint32_t> pixels;
    int width = 0;
    Scaled(const PictureLayout& layout, int greenBits) : width(layout.picture.w) {
        scaler.Configure(Width, Height, layout.picture.w, layout.picture.h, layout.prescale,
                         greenBits, SharpScaler::Channels{});
        pixels.assign(static_cast<std::size_t>(layout.picture.w) * layout.picture.h, 0);
    }
    // The area is in output pixels, and the scaler gets the address of its top left pixel, while
    // the stride stays that of the full row. At width 1024 an area at left 10, top 2 starts at
    // index 2 * 1024 + 10 = 2058.
    void Draw(const std::vector<std::uint16_t>& picture, const PixelArea& area) {
        scaler.Draw(picture.data(), Width, area, &pixels[area.top * width + area.left], width);
    }
    void DrawAll(const std::vector<std::uint16_t>& picture) {
        Draw(picture, {0, 0, scaler.OutputWidth(), scaler.OutputHeight()});
    }
};

// Compares the three colour bytes and ignores the fourth: 0x10FF20 and 0x11FE20 pass, 0x10FF20 and
// 0x12FF20 do not. The bytes become int first, so that 0 minus 1 does not wrap round.
bool WithinOne(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > 1)
            return false;
    }
    return true;
}

// Green bits choose the source format: 5 for RGB555, 6 for RGB565.
struct ScreenCase {
    int width, height;
    bool wholeFactorOnly;
    int greenBits;
};

// 640 x 480 is the picture's own size, 2560 x 1440 is three times its height, and 1280 x 1024 is
// no 4:3 screen. 1920 x 1080 comes twice, to run it with and without the whole-factor limit.
const ScreenCase Screens[] = {
    {1024, 768, false, 6}, {1920, 1080, false, 6}, {1366, 768, false, 6}, {1280, 1024, false, 5},
    {800, 600, false, 6},  {2560, 1440, false, 5}, {1920, 1080, true, 6}, {640, 480, false, 6},
};

// Bit for bit, but for the picture shown unscaled: SDL's unscaled blit
// widens RGB565 through tables of its own, which differ from its scaling
// blit's (and ours) by at most 1.
TEST(SharpScaler, DrawsWhatSdlDrawsInTwoStagesBitForBit) {
    const std::vector<std::uint16_t> picture = TestPicture(7);
    for (const ScreenCase& screen : Screens) {
        const PictureLayout layout =
            ChoosePictureLayout(screen.width, screen.height, Width, Height, screen.wholeFactorOnly);
        Scaled ours(layout, screen.greenBits);
        ours.DrawAll(picture);
        const std::vector<std::uint32_t> sdl = DrawnBySdl(picture, screen.greenBits, layout);
        // A fatal check, as the loop below indexes both pictures by one size.
        ASSERT_EQ(ours.pixels.size(), sdl.size());
        const bool unscaled = layout.picture.w == Width;
        int differing = 0, firstAt = -1;
        for (std::size_t i = 0; i < sdl.size(); ++i) {
            // SDL's pixels were masked when they were read; ours still carry the fourth byte,
            // which is masked here.
            if (unscaled ? WithinOne(ours.pixels[i], sdl[i])
                         : (ours.pixels[i] & 0xFFFFFF) == sdl[i])
                continue;
            if (firstAt < 0) firstAt = static_cast<int>(i);
            ++differing;
        }
        // The index of the first difference is turned back into a position: 1025 at width 1024 is
        // x 1, y 1.
        EXPECT_EQ(differing, 0) << screen.width << "x" << screen.height << " first at x "
                                << firstAt % ours.width << " y " << firstAt / ours.width;
    }
}

TEST(SharpScaler, FourthByteIsOpaqueAndChannelsGoWhereAsked) {
    // Full red in RGB565. One colour throughout keeps blending between neighbours from changing
    // the result, so only the channel shifts and the fourth byte decide it: red at bit 16 gives
    // 0xFFFF0000, at bit 0 0xFF0000FF.
    const std::vector<std::uint16_t> red(Width * Height, 0xF800);
    const PictureLayout layout = ChoosePictureLayout(1024, 768, Width, Height, false);
    SharpScaler scaler;
    for (const auto& [channels, expected] :
         {std::pair{SharpScaler::Channels{16, 8, 0}, 0xFFFF0000u},
          std::pair{SharpScaler::Channels{0, 8, 16}, 0xFF0000FFu}}) {
        scaler.Configure(Width, Height, layout.picture.w, layout.picture.h, layout.prescale, 6,
                         channels);
        std::vector<std::uint32_t> row(40, 0);  // wide enough for whole blocks of pixels
        // The output pointer stands for the area's own top left corner, not the picture's, so a
        // buffer of one row of 40 pixels is enough.
        scaler.Draw(red.data(), Width, {480, 300, 520, 301}, row.data(), 40);
        for (std::uint32_t pixel : row) EXPECT_EQ(pixel, expected);
    }
}

// Redrawing only what a change affects gives the picture drawn whole, and
// nothing outside the affected area changes.
TEST(SharpScaler, ChangedPartsMatchTheWholePictureDrawnAnew) {
    for (const ScreenCase& screen : Screens) {
        const PictureLayout layout =
            ChoosePictureLayout(screen.width, screen.height, Width, Height, screen.wholeFactorOnly);
        std::vector<std::uint16_t> picture = TestPicture(1);
        Scaled partly(layout, 6), whole(layout, 6);
        // The partial draws below build on a complete picture, so this one has to come first.
        partly.DrawAll(picture);
        // A single pixel, two opposite corners, a flat strip, the last row and a full-height
        // column. The changes pile up in one picture from part to part.
        for (const PixelArea part : {PixelArea{100, 100, 101, 101}, PixelArea{0, 0, 13, 9},
                                     PixelArea{203, 57, 290, 60}, PixelArea{631, 470, 640, 480},
                                     PixelArea{0, 479, 640, 480}, PixelArea{321, 0, 322, 480}}) {
            const std::vector<std::uint32_t> before = partly.pixels;
            // Exclusive or with a value other than zero alters each pixel of the part, even one
            // that an earlier part has already changed.
            for (int y = part.top; y < part.bottom; ++y)
                for (int x = part.left; x < part.right; ++x) picture[y * Width + x] ^= 0x5A5A;
            const PixelArea affected = partly.scaler.Affected(part);
            partly.Draw(picture, affected);
            whole.DrawAll(picture);
            EXPECT_EQ(partly.pixels, whole.pixels) << screen.width << "x" << screen.height;
            for (std::size_t i = 0; i < before.size(); ++i) {
                const int x = static_cast<int>(i) % partly.width,
                          y = static_cast<int>(i) / partly.width;
                const bool inside = x >= affected.left && x < affected.right && y >= affected.top &&
                                    y < affected.bottom;
                // Compared with the whole redraw, a change out here means that Affected returned
                // too small an area. One report per part is enough, hence the break.
                if (!inside && before[i] != whole.pixels[i]) {
                    ADD_FAILURE() << "changed outside the affected area at " << x << "," << y;
                    break;
                }
            }
        }
    }
}

// The three cases stretch by 2.25, by 1.6 and by exactly the prescale of 2.
TEST(SharpScaler, AxisTapsWeighAtMostTwoNeighbours) {
    for (const auto& [length, prescale, output] :
         {std::tuple{640, 3, 1440}, std::tuple{480, 2, 768}, std::tuple{640, 2, 1280}}) {
        const std::vector<SharpScaler::Tap> taps = SharpAxisTaps(length, prescale, output);
        ASSERT_EQ(static_cast<int>(taps.size()), output);
        EXPECT_EQ(taps.front().first, 0);
        // The last output pixel must reach the last source pixel: for length 640 either first is
        // 639 with weight 0, or first is 638 and its second neighbour is 639.
        EXPECT_EQ(taps.back().first + (taps.back().weight ? 1 : 0), length - 1);
        for (std::size_t i = 0; i < taps.size(); ++i) {
            const SharpScaler::Tap& tap = taps[i];
            // A tap without weight repeats its own pixel, so a tap on the last source pixel names
            // no neighbour beyond the end.
            EXPECT_TRUE(tap.weight == 0 ? tap.second == tap.first : tap.second == tap.first + 1);
            EXPECT_LT(tap.weight, 128);
            if (i) {
                // Taps never step back along the source.
                EXPECT_GE(tap.first, taps[i - 1].first);
            }
        }
    }
}

}  // namespace
