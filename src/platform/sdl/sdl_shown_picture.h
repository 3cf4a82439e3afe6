// What the window last showed, as a fingerprint of each piece of each row.
// The game redraws parts of the screen that seldom change (its status
// strip, every frame), and the parts it reports overlap; comparing with
// what is shown lets a present send only the pieces that really differ,
// for an eighth of the memory a copy of the picture would take.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win_types.h"

class ShownPicture {
public:
    // Pixels of a row taken together under one fingerprint.
    static constexpr int PieceWidth = 32;

    // The window no longer shows what was recorded (a new texture, a
    // redrawn window): the next present must send the whole picture.
    void Forget() { known_ = false; }
    bool Known() const { return known_; }
    // The whole picture was sent to the window.
    void ShowAll(const std::uint16_t* pixels, int width, int height);
    // The window shows a black picture of this size (every pixel 0): the
    // window system painted it so, and nothing was sent yet.
    void ShowBlack(int width, int height);
    // The smallest rectangle of whole pieces of rect's rows (inside the
    // picture) whose pixels differ from what was shown, empty when none do;
    // those pieces now count as shown. Without a record, rect itself
    // (clamped), and a rect of the whole picture becomes the record.
    RECT TakeChanged(const std::uint16_t* pixels, int width, int height, RECT rect);

private:
    // A record of this size; its fingerprints are set by the caller.
    void Resize(int width, int height);
    std::uint64_t& Print(int piece, int y) {
        return prints_[static_cast<std::size_t>(y) * pieces_ + piece];
    }

    std::vector<std::uint64_t> prints_;
    int width_ = 0;
    int height_ = 0;
    int pieces_ = 0;  // per row
    bool known_ = false;
};
