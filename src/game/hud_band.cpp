#include "game/hud_band.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/display/display.h"
#include "game/dirty_list.h"
#include "game/playfield.h"

namespace {

// The strip as the last frame that drew it left it.
struct KeptBand {
    bool kept = false;
    bool withGuests = false;  // more than the playfield and the strip in its rows
    std::int32_t frame = 0;
    HudNumbers numbers{};
    std::vector<std::uint16_t> field;  // the playfield's rows under the strip
};

KeptBand band;

// Anything pushed since the last flush that reaches into the strip's rows;
// a full list may have dropped a rectangle, so it counts as reaching.
bool DirtyInBand() {
    if (!DirtyRects || DirtyRects->count >= DirtyList::Capacity) return true;
    for (std::int32_t i = 0; i < DirtyRects->count; ++i)
        if (DirtyRects->rects[i].top < HudBandHeight) return true;
    return false;
}

// Compares the playfield's rows under the strip with those kept, and keeps
// them; false when they differ or cannot be read. No retry and no restore:
// a lost playfield is the game's to notice.
bool SameFieldUnderBand() {
    if (!LivePlayfield) return false;
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    if (LivePlayfield->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DDResult::Ok ||
        !desc.lpSurface)
        return false;
    const std::int32_t width = std::min<std::int32_t>(desc.dwWidth, ScreenWidth);
    const std::int32_t rows = std::min<std::int32_t>(desc.dwHeight, HudBandHeight);
    const std::size_t rowSize = static_cast<std::size_t>(std::max(width, 0));
    const bool sized = band.field.size() == rowSize * HudBandHeight;
    bool same = sized && rows == HudBandHeight;
    band.field.resize(rowSize * HudBandHeight);
    for (std::int32_t y = 0; y < rows; ++y) {
        std::uint16_t* saved = band.field.data() + y * rowSize;
        const std::uint16_t* row = PixelRow(desc, y);
        if (same && std::memcmp(saved, row, rowSize * sizeof *row) == 0) continue;
        same = false;
        std::memcpy(saved, row, rowSize * sizeof *row);
    }
    LivePlayfield->Unlock(desc.lpSurface);
    return same;
}

}  // namespace

bool HudBandDue(std::int32_t frame, const HudNumbers& numbers, std::int32_t firstDrawnRow) {
    const bool guests = firstDrawnRow < HudBandHeight || DirtyInBand();
    const bool sameField = SameFieldUnderBand();  // keeps the rows in any case
    const bool due = !band.kept || band.withGuests || guests || frame - 1 != band.frame ||
                     !sameField || std::memcmp(&numbers, &band.numbers, sizeof numbers) != 0;
    band.kept = true;
    band.withGuests = guests;
    band.frame = frame;
    band.numbers = numbers;
    return due;
}

void ForgetHudBand() { band = KeptBand{}; }
