/*
 * Works out where the picture lies in the output and prepares message-box text, using only the
 * arguments and no stored state. ChoosePictureLayout picks one of the two rectangle functions and
 * derives the prescale from its width; LinearStageCopy maps a changed part onto such a rectangle,
 * one axis at a time. On the text side, TabColumnStarts expects one width per cell, in the line
 * and cell shape that SplitTextCells returns.
 */
#include "platform/sdl/sdl_layout.h"

#include <algorithm>
#include <numeric>

SDL_Rect ScaledPictureRect(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight) {
    int scale = 1;
    if (pictureWidth > 0 && pictureHeight > 0) {
        // The tighter axis decides: 640x480 in 1920x1080 gives min(3, 2) = 2, so 1280x960 at (320,
        // 60). A picture larger than the output keeps factor 1 and gets negative offsets.
        scale = std::max(1, std::min(outputWidth / pictureWidth, outputHeight / pictureHeight));
    }
    SDL_Rect rect;
    rect.w = pictureWidth * scale;
    rect.h = pictureHeight * scale;
    rect.x = (outputWidth - rect.w) / 2;
    rect.y = (outputHeight - rect.h) / 2;
    return rect;
}

SDL_Rect FittedPictureRect(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight) {
    SDL_Rect rect{0, 0, 0, 0};
    if (pictureWidth <= 0 || pictureHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) {
        return rect;
    }
    // Compares the two shapes by cross-multiplying, without rounding, in 64 bits because the
    // products can exceed an int. For 640x480 in 1920x1080, 921600 >= 691200, so the height is
    // 1080, the width 691200 / 480 = 1440 and x is 240.
    const long long wide = 1LL * outputWidth * pictureHeight;
    const long long tall = 1LL * outputHeight * pictureWidth;
    if (wide >= tall) {  // bars left and right (or none)
        rect.h = outputHeight;
        rect.w = static_cast<int>(tall / pictureHeight);
    } else {
        rect.w = outputWidth;
        rect.h = static_cast<int>(wide / pictureWidth);
    }
    rect.x = (outputWidth - rect.w) / 2;
    rect.y = (outputHeight - rect.h) / 2;
    return rect;
}

PictureLayout ChoosePictureLayout(int outputWidth, int outputHeight, int pictureWidth,
                                  int pictureHeight, bool wholeFactorOnly) {
    // An empty picture takes this branch too, which keeps the division by pictureWidth further
    // down from dividing by zero.
    if (wholeFactorOnly || pictureWidth <= 0 || pictureHeight <= 0) {
        SDL_Rect rect = ScaledPictureRect(outputWidth, outputHeight, pictureWidth, pictureHeight);
        return {rect, pictureWidth > 0 ? std::max(1, rect.w / pictureWidth) : 1};
    }
    SDL_Rect rect = FittedPictureRect(outputWidth, outputHeight, pictureWidth, pictureHeight);
    // The first stage reaches at least the final size, so that the linear
    // stage only shrinks: within each big pixel the colour stays pure and
    // only the seams between them blend, instead of blurring every pixel.
    int prescale = std::max(1, (rect.w + pictureWidth - 1) / pictureWidth);
    // The factor was rounded up: 1440 from 640 gives 2079 / 640 = 3, so 1920 pixels shrink to
    // 1440.
    return {rect, prescale};
}

namespace {

// One axis of LinearStageCopy: [start, end) in source pixels becomes whole
// blocks; writes source and target start and length.
void StageSpan(int start, int end, int sourceLength, int targetLength, int* sourceStart,
               int* sourceSize, int* targetStart, int* targetSize) {
    // The gcd is the number of blocks on the axis: 1920 onto 1440 gives 480 blocks, each 4 source
    // pixels onto 3 target pixels.
    const int blocks = std::gcd(std::max(1, sourceLength), std::max(1, targetLength));
    const int sourceBlock = std::max(1, sourceLength) / blocks;
    const int targetBlock = std::max(1, targetLength) / blocks;
    const int first = std::clamp(start / sourceBlock, 0, blocks);
    // The start rounds down and the end up, so [10, 21) with blocks of 4 becomes blocks 2 to 6:
    // source 8 to 24, target offset 6 to 18. Clamping to first keeps the size from going negative.
    const int last = std::clamp((end + sourceBlock - 1) / sourceBlock, first, blocks);
    *sourceStart = first * sourceBlock;
    *sourceSize = (last - first) * sourceBlock;
    *targetStart += first * targetBlock;
    *targetSize = (last - first) * targetBlock;
}

}  // namespace

StageCopy LinearStageCopy(const SDL_Rect& changed, int sourceWidth, int sourceHeight,
                          const SDL_Rect& picture) {
    // The target begins as the whole picture because StageSpan adds to its position but overwrites
    // its size.
    StageCopy copy{{0, 0, 0, 0}, picture};
    StageSpan(changed.x, changed.x + changed.w, sourceWidth, picture.w, &copy.source.x,
              &copy.source.w, &copy.target.x, &copy.target.w);
    StageSpan(changed.y, changed.y + changed.h, sourceHeight, picture.h, &copy.source.y,
              &copy.source.h, &copy.target.y, &copy.target.h);
    return copy;
}

int WindowedScale(int desktopWidth, int desktopHeight, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return 1;
    // The desktop here is its usable part; leave room for a title bar.
    constexpr int TitleBarRoom = 48;
    int roomHeight = desktopHeight - TitleBarRoom;
    return std::max(1, std::min(desktopWidth / pictureWidth, roomHeight / pictureHeight));
}

std::string Utf8FromWindows1252(const std::string& text) {
    std::string result;
    // The extra byte carries the terminating NUL through the conversion, so the result can be read
    // as a C string.
    char* converted = SDL_iconv_string("UTF-8", "WINDOWS-1252", text.c_str(), text.size() + 1);
    if (converted) {
        result = converted;
        SDL_free(converted);
        return result;
    }
    // No converter for the code page: Latin-1 is the same but for 0x80-0x9F.
    for (unsigned char c : text) {
        if (c < 0x80) {
            result += static_cast<char>(c);
        } else if (c < 0xA0) {
            result += '?';
        } else {
            // Two-byte UTF-8: 0xE9 becomes 0xC3 0xA9.
            result += static_cast<char>(0xC0 | (c >> 6));
            result += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return result;
}

std::vector<std::vector<std::string>> SplitTextCells(const std::string& text) {
    // One line with one empty cell exists from the start, so back() is valid at once and empty
    // text still yields a line.
    std::vector<std::vector<std::string>> lines(1, std::vector<std::string>(1));
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back(1);
        } else if (c == '\t') {
            lines.back().emplace_back();
        } else if (c != '\r') {
            lines.back().back() += c;
        }
    }
    return lines;
}

std::vector<int> TabColumnStarts(const std::vector<std::vector<int>>& cellWidths, int gap) {
    std::size_t columns = 0;
    for (const auto& line : cellWidths) columns = std::max(columns, line.size());
    std::vector<int> widths(columns, 0);
    for (const auto& line : cellWidths) {
        // Stops before the last cell. With lines {30, 50} and {40, 20} and a gap of 10, column 0
        // is 40 wide and column 1 starts at 50.
        for (std::size_t i = 0; i + 1 < line.size(); ++i) widths[i] = std::max(widths[i], line[i]);
    }
    std::vector<int> starts(columns, 0);
    for (std::size_t i = 1; i < columns; ++i) starts[i] = starts[i - 1] + widths[i - 1] + gap;
    return starts;
}

std::vector<std::string> WrapWords(const std::string& line, int maxWidth,
                                   const std::function<int(const std::string&)>& width) {
    std::vector<std::string> lines;
    std::string current;
    std::size_t start = 0;
    // The <= lets an empty line run once and yield one empty string.
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        std::string word = line.substr(start, end - start);
        std::string joined = current.empty() ? word : current + " " + word;
        // The check for an empty current line keeps an overlong first word from pushing a blank
        // line ahead of it.
        if (!current.empty() && width(joined) > maxWidth) {
            lines.push_back(current);
            current = word;
        } else {
            current = joined;
        }
        start = end + 1;
    }
    lines.push_back(current);
    return lines;
}
