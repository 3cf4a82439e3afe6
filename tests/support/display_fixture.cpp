/*
 * Brings the headless platform and the display up for one test and down again, and packs 8-bit
 * colours the way the display stores them.
 */
#include "support/display_fixture.h"
#include "app/main_loop.h"

#include <stdexcept>

HeadlessDisplay::HeadlessDisplay(int greenBits) {
    headless::Config config;
    config.greenBits = greenBits;
    headless::Reset(config);
    if (!SetUpDisplay(nullptr, MainWindowProc, "Quillory - Shareware", 16, 640, 480, 640, 480,
                      SW_SHOWDEFAULT))
        throw std::runtime_error("headless display set-up failed");
}

HeadlessDisplay::~HeadlessDisplay() { ShutDownDisplay(); }

std::uint16_t PixelOf(int red, int green, int blue) {
    // 5 green bits make a 555 pixel, otherwise 565: red 255 alone gives 0x7C00 or 0xF800.
    if (GreenBits == 5)
        return static_cast<std::uint16_t>((red >> 3) << 10 | (green >> 3) << 5 | (blue >> 3));
    return static_cast<std::uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3));
}
