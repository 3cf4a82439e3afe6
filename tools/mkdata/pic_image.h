// Pictures while they are painted: linear floating-point RGB, 0 to 1 per
// channel, plus the painting operations the art is made of.
#pragma once

#include <cstdint>
#include <vector>

struct Rgb {
    float r, g, b;
};

struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // row after row
    Rgb& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Rgb& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// One float per pixel: coverage masks for text and shapes, glows.
struct Plane {
    int width = 0, height = 0;
    std::vector<float> values;
    float& At(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }
    float At(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
};

Image MakeImage(int width, int height, Rgb fill = {0, 0, 0});
Plane MakePlane(int width, int height);
// A colour from 8-bit components.
Rgb Hex(std::uint32_t rrggbb);
Rgb Mix(Rgb a, Rgb b, float t);
Rgb Scale(Rgb c, float s);
float Clamp01(float v);
float SmoothStep(float edge0, float edge1, float v);

// Mixes colour into a pixel with the given opacity; ignores positions outside.
void BlendPixel(Image& image, int x, int y, Rgb colour, float alpha);
// Adds light to a pixel; ignores positions outside.
void AddPixel(Image& image, int x, int y, Rgb colour, float amount);
// Paints a colour through a mask (opacity = mask value x alpha).
void PaintMask(Image& image, const Plane& mask, Rgb colour, float alpha = 1.0f);
// Paints a vertical gradient from top to bottom colour through a mask,
// the gradient spanning rows top..bottom.
void PaintMaskGradient(Image& image, const Plane& mask, Rgb top, Rgb bottom, int y0, int y1);
// Adds a blurred copy of the mask as coloured light (a glow around shapes).
void GlowMask(Image& image, const Plane& mask, int radius, Rgb colour, float strength);
// Darkens the image under a blurred, offset copy of the mask (a drop shadow).
void ShadowMask(Image& image, const Plane& mask, int radius, int dx, int dy, float strength);

// Box blur repeated three times: close to a Gaussian of the given radius.
void BlurPlane(Plane& plane, int radius);
void BlurImage(Image& image, int radius);
// Grows a mask by a radius (a soft outline around text).
Plane DilatePlane(const Plane& plane, int radius);

// Shapes as coverage masks, anti-aliased (one pixel soft edge).
void MaskRoundedRect(Plane& mask, float left, float top, float right, float bottom, float radius);
void MaskCircle(Plane& mask, float cx, float cy, float radius);
void MaskLine(Plane& mask, float x0, float y0, float x1, float y1, float width);
// Fills a polygon (even-odd rule), with 4x4 supersampled edges.
void MaskPolygon(Plane& mask, const std::vector<float>& xy);

// A soft round light: brightness falling off as (1 - d/r)^power.
void AddGlow(Image& image, float cx, float cy, float radius, Rgb colour, float power = 2.0f);
// Vertical gradient over the whole image.
void FillVertical(Image& image, Rgb top, Rgb bottom);
// 8-bit R, G, B bytes per pixel, row after row, with an A byte from the
// opacity plane when one of the image's size is given.
std::vector<std::uint8_t> PackBytes(const Image& image, const Plane* alpha);
// Resamples with bilinear filtering.
Image Resize(const Image& image, int width, int height);
// Multiplies every pixel towards black with distance from the centre.
void Vignette(Image& image, float strength);
