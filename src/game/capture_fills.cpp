/*
 * Fills areas span by span on a surface that LockedField keeps locked until the function returns.
 * A seed is taken, the walk goes to the left end of its run and then writes rightwards, while two
 * RunTrackers push further seeds from the rows above and below; this repeats until no seed is left
 * or FillRegion meets a monster. Writing a pixel is also what marks it as done, so the new value
 * must differ from the one sought. Written spans grow the caller's FieldBox, which CopyBox can
 * carry to the other surface.
 */
#include "game/capture_fills.h"

#include <algorithm>
#include <cstring>

#include "engine/display/display.h"
#include "engine/display/picture.h"
#include "game/capture.h"
#include "game/playfield.h"

namespace {

struct Position {
    std::int32_t x, y;
};

// A fixed-size stack that drops what does not fit.
struct FillStack {
    Position items[FillStackLimit];
    int size = 0;
    void Push(std::int32_t x, std::int32_t y) {
        if (size < FillStackLimit) items[size++] = Position{x, y};
    }
};

// Pushes the start of each run of matching pixels met along a span's
// neighbour row.
struct RunTracker {
    // Needs a fresh tracker for each span and one See per column, in order: matches at 3, 4, 5 and
    // 8 push just 3 and 8. A run may reach further left than the span, so the fills walk left
    // again from each seed they pop.
    bool inside = false;
    void See(bool matches, std::int32_t x, std::int32_t y, FillStack& stack) {
        if (matches && !inside) stack.Push(x, y);
        inside = matches;
    }
};

// A surface locked for the length of a fill. Reads outside it meet a wall,
// as ReadPixel's do, also when it could not be locked; writes outside it go
// nowhere.
struct LockedField {
    // After a failed lock width and height stay 0, so Inside is false everywhere, Row gives null
    // and the destructor unlocks nothing.
    explicit LockedField(IDirectDrawSurface* s) : surface(s) {
        locked = LockSurface(surface, &desc, true);
        if (!locked) return;
        width = static_cast<std::int32_t>(desc.dwWidth);
        height = static_cast<std::int32_t>(desc.dwHeight);
    }
    ~LockedField() {
        if (locked) surface->Unlock(desc.lpSurface);
    }
    // A copy would unlock the same surface a second time.
    LockedField(const LockedField&) = delete;
    LockedField& operator=(const LockedField&) = delete;
    bool Inside(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width && y < height;
    }
    std::uint16_t At(std::int32_t x, std::int32_t y) const {
        return Inside(x, y) ? PixelRow(desc, y)[x] : MarkWall;
    }
    std::uint16_t* Row(std::int32_t y) const {
        return y >= 0 && y < height ? PixelRow(desc, y) : nullptr;
    }

    IDirectDrawSurface* surface;
    DDSURFACEDESC desc{};
    bool locked = false;
    std::int32_t width = 0, height = 0;
};

bool OnScreen(std::int32_t x, std::int32_t y) {
    return x >= 0 && y >= 0 && x < ScreenWidth && y < ScreenHeight;
}

// The screen bound matters when the value is MarkWall: At gives that outside the surface too, and
// a walk along the row would otherwise find no end.
bool Holds(const LockedField& field, std::int32_t x, std::int32_t y, std::uint16_t value) {
    return OnScreen(x, y) && field.At(x, y) == value;
}

// True when a row holds the value anywhere, four pixels at a time.
bool RowHolds(const std::uint16_t* row, std::int32_t width, std::uint16_t value) {
    constexpr std::uint64_t kLanes = 0x0001000100010001ULL, kTops = 0x8000800080008000ULL;
    const std::uint64_t pattern = value * kLanes;
    std::uint64_t found = 0;
    std::int32_t x = 0;
    for (; x + 4 <= width; x += 4) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, since row + x need not be aligned for 64
        // bits.
        std::memcpy(&word, row + x, sizeof word);
        word ^= pattern;
        // Example for one lane: 0 - 1 gives 0xFFFF and its top bit survives, while 1 - 1 gives 0
        // and leaves none. A borrow can also flag the lane above a real match, which does no harm
        // as only "anywhere" is asked.
        found |= (word - kLanes) & ~word & kTops;  // a lane that was the value is now zero
    }
    for (; x < width; ++x) found |= row[x] == value;
    return found != 0;
}

bool IsMonsterMark(std::uint16_t value) { return value == MarkMonster || value == MarkSnake; }

// Never gives 0: a zero picture pixel, a missing picture and a place beyond the screen all give 1.
// Only the upper bounds are tested, so x and y must not be negative.
std::uint16_t PictureAt(std::int32_t x, std::int32_t y) {
    std::uint16_t value = 1;
    if (HiddenPicture && x < ScreenWidth && y < ScreenHeight)
        value = HiddenPicture[static_cast<std::size_t>(y) * ScreenWidth + x];
    return value == 0 ? 1 : value;
}

// One span of the picture fill from x on; returns where it stopped.
std::int32_t FillSpan(const LockedField& field, std::int32_t x, std::int32_t y, FillStack& stack) {
    std::uint16_t* row = field.Row(y);
    const std::uint16_t* above = field.Row(y - 1);
    const std::uint16_t* below = field.Row(y + 1);
    RunTracker up, down;
    for (; x < field.width && row[x] == MarkFree; ++x) {
        up.See(above && above[x] == MarkFree, x, y - 1, stack);
        down.See(below && below[x] == MarkFree, x, y + 1, stack);
        row[x] = PictureAt(x, y);
    }
    return x;
}

}  // namespace

// The right and bottom edges are exclusive: columns 3 to 6 of row 5 arrive as (3, 7, 5) and make
// the box 3, 5, 7, 6.
void FieldBox::AddSpan(std::int32_t fromX, std::int32_t toX, std::int32_t y) {
    if (fromX >= toX) return;
    // The first span replaces the box, because the minimum with its initial zeros would pull left
    // and top to 0.
    if (Empty()) {
        *this = FieldBox{fromX, y, toX, y + 1};
        return;
    }
    left = std::min(left, fromX);
    right = std::max(right, toX);
    top = std::min(top, y);
    bottom = std::max(bottom, y + 1);
}

std::int32_t RecolourArea(IDirectDrawSurface* surface, std::int32_t x, std::int32_t y,
                          std::uint16_t from, std::uint16_t to, FieldBox* box) {
    // With equal values a written pixel would still match, and the fill would never finish.
    if (from == to || !surface) return 0;
    LockedField field(surface);
    FillStack stack;
    std::int32_t count = 0;
    Position p = {x, y};
    for (;;) {
        while (Holds(field, p.x, p.y, from)) --p.x;
        // Back onto the first matching pixel. A popped seed whose run was recoloured meanwhile no
        // longer matches, so its span comes out empty and adds nothing to count or box.
        const std::int32_t start = ++p.x;
        RunTracker above, below;
        for (; Holds(field, p.x, p.y, from); ++p.x, ++count) {
            above.See(Holds(field, p.x, p.y - 1, from), p.x, p.y - 1, stack);
            below.See(Holds(field, p.x, p.y + 1, from), p.x, p.y + 1, stack);
            if (field.Inside(p.x, p.y)) field.Row(p.y)[p.x] = to;
        }
        box->AddSpan(start, p.x, p.y);
        if (stack.size == 0) break;
        p = stack.items[--stack.size];
    }
    return count;
}

std::int32_t ReplaceAll(IDirectDrawSurface* surface, std::uint16_t from, std::uint16_t to,
                        FieldBox* box) {
    if (!surface) return 0;
    LockedField field(surface);
    const std::int32_t width = std::min<std::int32_t>(field.width, ScreenWidth);
    const std::int32_t height = std::min<std::int32_t>(field.height, ScreenHeight);
    std::int32_t count = 0;
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint16_t* row = field.Row(y);
        // Rows without the value are passed over quickly; the slower pixel loop runs just where
        // there is something to replace.
        if (!RowHolds(row, width, from)) continue;
        for (std::int32_t x = 0; x < width; ++x)
            if (row[x] == from) {
                row[x] = to;
                box->AddSpan(x, x + 1, y);
                ++count;
            }
    }
    return count;
}

std::int32_t FillRegion(IDirectDrawSurface* surface, std::int32_t seedX, std::int32_t seedY,
                        FieldBox* box) {
    LockedField field(surface);
    // A seed that is not free, or lies outside the surface, writes nothing and leaves the box
    // alone.
    if (field.At(seedX, seedY) != MarkFree) return 0;
    FillStack stack;
    stack.Push(seedX, seedY);
    std::int32_t count = 0;
    while (stack.size > 0) {
        Position p = stack.items[--stack.size];
        while (field.At(p.x, p.y) == MarkFree) --p.x;
        // The left end is tested before this span is written, the right end after it. Only these
        // two ends are looked at, so a monster above or below is noticed when a span of its own
        // row reaches it.
        if (IsMonsterMark(field.At(p.x, p.y))) return -1;
        ++p.x;
        const std::int32_t end = FillSpan(field, p.x, p.y, stack);
        // Added before the right end is tested, so that on -1 the box still covers the pixels that
        // stay written.
        box->AddSpan(p.x, end, p.y);
        count += end - p.x;
        if (IsMonsterMark(field.At(end, p.y))) return -1;
    }
    return count;
}

void CopyBox(IDirectDrawSurface* target, IDirectDrawSurface* source, const FieldBox& box) {
    if (box.Empty() || !target || !source) return;
    CopyRect(target, box.left, box.top, RECT{box.left, box.top, box.right, box.bottom}, source);
}
