/*
 * Generates C++ source text that holds the icon as a byte array. The painted icon and its shape
 * are made at the same size and packed together into bytes, which ByteList prints as hex literals.
 */
#include "window_icon_source.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "art_pictures.h"

namespace {

constexpr int BytesPerLine = 16;

std::string ByteList(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char byte[8];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(byte, sizeof byte, "0x%02x,", bytes[i]);
        text += byte;
        // A byte count divisible by 16, such as 64 * 64 * 4 = 16384, ends on a newline and puts
        // the closing brace on its own line.
        text += (i + 1) % BytesPerLine == 0 ? '\n' : ' ';
    }
    return text;
}

}  // namespace

std::string WindowIconSource() {
    const Plane shape = IconShape(WindowIconSize);
    const std::string side = std::to_string(WindowIconSize);
    return "// Written by tools/mkdata: the desktop icon at " + side + " x " + side +
           " pixels, RGBA.\n"
           "#include \"platform/sdl/sdl_window_icon.h\"\n\n"
           "const int WindowIconSize = " +
           side +
           ";\n"
           "const unsigned char WindowIconRgba[" +
           side + " * " + side + " * 4] = {\n" +
           ByteList(PackBytes(PaintIcon(WindowIconSize), &shape)) + "};\n";
}
