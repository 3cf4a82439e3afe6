// What the window last showed, pixel for pixel. The game redraws parts of
// the screen that seldom change (its status strip, every frame), and the
// parts it reports overlap; comparing with what is shown lets a present
// send only the pixels that really differ.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win_types.h"

class ShownPicture {
public:
    // The window no longer shows what was recorded (a new texture, a
    // redrawn window): the next present must send the whole picture.
    void Forget() { known_ = false; }
    bool Known() const { return known_; }
    // The whole picture was sent to the window.
    void ShowAll(const std::uint16_t* pixels, int width, int height);
    // The smallest rectangle of rect (inside the picture) whose pixels
    // differ from what was shown, empty when none do; those pixels now
    // count as shown. Without a record, rect itself (clamped), and a rect
    // of the whole picture becomes the record.
    RECT TakeChanged(const std::uint16_t* pixels, int width, int height, RECT rect);

private:
    std::vector<std::uint16_t> shown_;
    int width_ = 0;
    int height_ = 0;
    bool known_ = false;
};
