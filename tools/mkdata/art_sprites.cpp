// The five monsters: soft glowing shapes, moderate in colour because the game
// adds them onto the picture beneath, channel by channel.
#include <algorithm>
#include <cmath>

#include "art_pictures.h"

namespace {

constexpr float Pi = 3.14159265f;

float Ring(float r, float at, float width) {
    return std::exp(-((r - at) * (r - at)) / (width * width));
}
float Blob(float r, float radius) { return std::exp(-(r * r) / (radius * radius)); }

// Snake: a chain of green beads along a curve, the head with two eyes.
Rgb Snake(float u, float v) {
    float light = 0;
    for (int i = 0; i < 7; ++i) {
        const float t = i / 6.0f;
        const float bx = -0.55f + 1.1f * t, by = 0.28f * std::sin(t * 2.4f * Pi);
        const float radius = 0.24f - 0.02f * i;
        const float d = std::hypot(u - bx, v - by);
        light = std::max(light, Blob(d, radius) * (1 - 0.06f * i));
    }
    const float eyes = Blob(std::hypot(u + 0.62f, v + 0.09f), 0.05f) +
                       Blob(std::hypot(u + 0.48f, v + 0.09f), 0.05f);
    light = std::max(0.0f, light - eyes * 1.2f);
    return {0.30f * light, 0.85f * light, 0.25f * light * light};
}

// Bouncer: a bubble, a bright rim and a highlight.
Rgb Bouncer(float u, float v) {
    const float r = std::hypot(u, v);
    const float body = Ring(r, 0.62f, 0.16f) * 0.9f + Blob(r, 0.55f) * 0.25f;
    const float spot = Blob(std::hypot(u + 0.22f, v + 0.25f), 0.13f) * 0.7f;
    return {0.15f * body + spot * 0.7f, 0.55f * body + spot * 0.8f, 0.85f * body + spot * 0.8f};
}

// Drifter: a violet five-petalled star that looks like it floats.
Rgb Drifter(float u, float v) {
    const float r = std::hypot(u, v), a = std::atan2(v, u);
    const float edge = 0.42f + 0.28f * std::cos(5 * a);
    const float petals = std::exp(-std::pow(std::max(0.0f, r / edge), 2.0f) * 2.2f);
    const float core = Blob(r, 0.18f);
    return {0.65f * petals + 0.3f * core, 0.22f * petals + 0.5f * core,
            0.85f * petals + 0.3f * core};
}

// Eater: a lobed amber shell round a dark maw ringed with pale teeth
// pointing inwards, seen from the front like a lamprey's.
Rgb Eater(float u, float v) {
    const float r = std::hypot(u, v), a = std::atan2(v, u);
    const float edge = 0.6f + 0.04f * std::cos(7 * a);
    float shell = std::exp(-std::pow(r / edge, 6.0f)) * 0.8f + Ring(r, edge - 0.04f, 0.1f) * 0.3f;
    // Ridges running out from the maw, as on a shell.
    shell *= 0.8f + 0.2f * std::cos(14 * a);
    const float maw = 1 - SmoothStep(0.28f, 0.34f, r);
    shell *= 1 - maw;
    // Ten teeth: each a wedge, widest at the maw's edge, its tip towards the centre.
    const float phase =
        std::fabs(std::remainder(a * 10 / (2 * Pi), 1.0f));  // 0 at a tooth's middle
    const float width = 0.3f * Clamp01((r - 0.12f) / 0.2f);
    const float tooth = Clamp01((width - phase) * 12) * (1 - SmoothStep(0.32f, 0.36f, r));
    return {0.95f * shell + 0.85f * tooth, 0.52f * shell + 0.80f * tooth,
            0.12f * shell + 0.62f * tooth};
}

// Chaser: a red eye with a spiked halo, always watching the player.
Rgb Chaser(float u, float v) {
    const float r = std::hypot(u, v), a = std::atan2(v, u);
    const float spikes = std::pow(std::fabs(std::cos(4 * a)), 8.0f) *
                         std::exp(-std::pow(r / 0.78f, 4.0f)) *
                         std::clamp((r - 0.3f) / 0.2f, 0.0f, 1.0f);
    const float iris = Ring(r, 0.32f, 0.12f);
    const float pupil = Blob(r, 0.10f);
    const float halo = Blob(r, 0.55f) * 0.25f;
    const float light = std::min(1.0f, spikes * 0.7f + iris * 0.9f + halo);
    return {0.90f * light + 0.4f * pupil, 0.18f * light + 0.4f * pupil,
            0.16f * light + 0.3f * pupil};
}

Rgb Shade(int kind, float u, float v) {
    switch (kind) {
    case 0: return Snake(u, v);
    case 1: return Bouncer(u, v);
    case 2: return Drifter(u, v);
    case 3: return Eater(u, v);
    default: return Chaser(u, v);
    }
}

}  // namespace

void PaintMonster(Image& image, int kind, float cx, float cy, float size) {
    const float half = size / 2;
    for (int y = static_cast<int>(cy - half); y < static_cast<int>(cy + half); ++y)
        for (int x = static_cast<int>(cx - half); x < static_cast<int>(cx + half); ++x) {
            const float u = (x + 0.5f - cx) / half, v = (y + 0.5f - cy) / half;
            // Fades to nothing before the cell's edge: a soft sprite, and the
            // corner pixel (all a one-pixel sprite shows) stays dark.
            const float fade = 1 - SmoothStep(0.80f, 0.98f, std::hypot(u, v));
            if (fade <= 0) continue;
            AddPixel(image, x, y, Shade(kind, u, v), fade);
        }
}

Image PaintSprites() {
    Image image = MakeImage(300, 200);
    const int cells[5][2] = {{0, 0}, {100, 0}, {200, 0}, {0, 100}, {200, 100}};
    for (int kind = 0; kind < 5; ++kind)
        PaintMonster(image, kind, cells[kind][0] + 50.0f, cells[kind][1] + 50.0f, 100);
    // Below one step of the display's colour, light is no light: black.
    for (Rgb& p : image.pixels)
        if (p.r < 0.02f && p.g < 0.02f && p.b < 0.02f) p = {0, 0, 0};
    return image;
}
