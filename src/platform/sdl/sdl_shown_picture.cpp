/*
 * Keeps one fingerprint for each 32-pixel piece of each row and uses them to narrow a reported
 * rectangle to what differs. ShowAll and ShowBlack fill a complete record, after which TakeChanged
 * compares against it and updates it in the same pass. The flag known_ guards the record: while it
 * is false, the fingerprints are not consulted. Pixel rows are expected to follow each other
 * without padding.
 */
#include "platform/sdl/sdl_shown_picture.h"

#include <algorithm>
#include <cstring>

namespace {

// A 64-bit fingerprint of count pixels: two different pieces share one
// about once in 2^64 comparisons, far less often than a pixel is wrong
// for any other reason.
std::uint64_t Fingerprint(const std::uint16_t* pixels, int count) {
    // The count goes into the seed, so a short last piece and a full one hash differently even
    // when both are black.
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(count);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint64_t word;
        std::memcpy(&word, pixels + i, sizeof word);
        hash = (hash ^ (word * 0xFF51AFD7ED558CCDull)) * 0xC4CEB9FE1A85EC53ull;
        hash ^= hash >> 29;
    }
    for (; i < count; ++i) hash = (hash ^ pixels[i]) * 0x100000001B3ull;
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    return hash ^ (hash >> 33);
}

}  // namespace

void ShownPicture::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    // Rounded up: a width of 100 gives four pieces, the last only 4 pixels wide.
    pieces_ = (width + PieceWidth - 1) / PieceWidth;
    // Old fingerprints may survive the resize in the wrong places, so the callers overwrite all of
    // them before setting known_.
    prints_.resize(static_cast<std::size_t>(pieces_) * height);
}

void ShownPicture::ShowAll(const std::uint16_t* pixels, int width, int height) {
    Resize(width, height);
    for (int y = 0; y < height; ++y)
        for (int piece = 0; piece < pieces_; ++piece) {
            const int left = piece * PieceWidth;
            Print(piece, y) = Fingerprint(pixels + static_cast<std::size_t>(y) * width + left,
                                          std::min(PieceWidth, width - left));
        }
    known_ = true;
}

void ShownPicture::ShowBlack(int width, int height) {
    const std::uint16_t black[PieceWidth] = {};
    Resize(width, height);
    for (int piece = 0; piece < pieces_; ++piece) {
        const int left = piece * PieceWidth;
        const std::uint64_t print = Fingerprint(black, std::min(PieceWidth, width - left));
        for (int y = 0; y < height; ++y) Print(piece, y) = print;
    }
    known_ = true;
}

// What it returns is already recorded as shown, so the caller has to send it or call Forget.
RECT ShownPicture::TakeChanged(const std::uint16_t* pixels, int width, int height, RECT rect) {
    rect.left = std::max<LONG>(rect.left, 0);
    rect.top = std::max<LONG>(rect.top, 0);
    rect.right = std::min<LONG>(rect.right, width);
    rect.bottom = std::min<LONG>(rect.bottom, height);
    if (!known_ || width != width_ || height != height_) {
        // A partial rectangle cannot fill a record, so known_ stays false until one covers the
        // whole picture.
        known_ = false;
        if (rect.left == 0 && rect.top == 0 && rect.right == width && rect.bottom == height)
            ShowAll(pixels, width, height);
        return rect;
    }
    // For a rect from 40 to 100, left starts at 100 and right at 40; a difference in the piece at
    // 64 makes them 64 and 96.
    RECT changed{rect.right, rect.bottom, rect.left, rect.top};  // empty until a difference
    if (rect.right <= rect.left) return changed;
    const int firstPiece = rect.left / PieceWidth, lastPiece = (rect.right - 1) / PieceWidth;
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        const std::uint16_t* row = pixels + static_cast<std::size_t>(y) * width;
        for (int piece = firstPiece; piece <= lastPiece; ++piece) {
            // Whole pieces are hashed even where rect cuts through them, as the stored
            // fingerprints cover whole pieces; the result can therefore reach beyond rect's sides.
            const int left = piece * PieceWidth, count = std::min(PieceWidth, width - left);
            const std::uint64_t now = Fingerprint(row + left, count);
            if (now == Print(piece, static_cast<int>(y))) continue;
            Print(piece, static_cast<int>(y)) = now;
            changed.left = std::min<LONG>(changed.left, left);
            changed.right = std::max<LONG>(changed.right, left + count);
            changed.top = std::min(changed.top, y);
            changed.bottom = y + 1;
        }
    }
    return changed;
}
