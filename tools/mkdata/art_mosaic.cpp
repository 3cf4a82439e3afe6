// A rose window: jewel-coloured glass cells set in lead, lit from behind.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art_levels.h"
#include "pic_noise.h"

namespace {

constexpr float Pi = 3.14159265f;

const Rgb Jewels[] = {Hex(0xc81d3a), Hex(0x1f4fd0), Hex(0x1f9a5a), Hex(0xf0a020), Hex(0x8a3cc8), Hex(0x20b0c0)};

// The window's design: the colour a cell takes from where its centre lies.
// A gold heart, eight petals, a circle of blue and violet, a gold rim, and
// the deep blue of the corners.
Rgb Design(float x, float y, int width, int height) {
    // Both axes are divided by the height, so the rings stay round in a wide picture and r = 0.5
    // touches the top and bottom edges.
    const float u = (x - width / 2.0f) / height, v = (y - height / 2.0f) / height;
    const float r = std::hypot(u, v), a = std::atan2(v, u) + Pi;
    if (r < 0.07f) return Hex(0xffe070);
    if (r < 0.11f) return Jewels[0];
    // The absolute cosine of four times the angle peaks eight times in a turn. Petals reach from
    // 0.13 to 0.40, always past the 0.11 circle, so every direction has some petal.
    const float petal = 0.13f + 0.27f * std::pow(std::fabs(std::cos(4 * a)), 1.2f);
    if (r < petal) return r < petal * 0.55f ? Jewels[3] : Jewels[0];
    // Sixteen sectors in alternating colours. An angle of exactly a full turn gives 16, which is
    // even like sector 0, so no odd sliver appears at the seam.
    if (r < 0.42f) return (static_cast<int>(a / (2 * Pi) * 16) % 2) ? Jewels[1] : Jewels[4];
    if (r < 0.46f) return Jewels[3];
    if (r < 0.49f) return Jewels[5];
    return Mix(Hex(0x142a80), Hex(0x2a1460), HashNoise(static_cast<int>(u * 40), static_cast<int>(v * 40), 3));
}

struct Cell { float x, y; Rgb colour; float tint; };

}  // namespace

Image PaintMosaic(int width, int height) {
    const int grid = 22;
    // Cell i sits around i * grid, so the two extra columns and rows carry the centres past the
    // right and bottom edges.
    const int columns = width / grid + 2, rows = height / grid + 2;
    std::vector<Cell> cells(static_cast<std::size_t>(columns) * rows);
    Random random(11);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            Cell& c = cells[static_cast<std::size_t>(j) * columns + i];
            c.x = (i - 0.5f + random.Range(0.15f, 0.85f)) * grid;
            c.y = (j - 0.5f + random.Range(0.15f, 0.85f)) * grid;
            c.colour = Design(c.x, c.y, width, height);
            c.tint = random.Range(0.8f, 1.15f);
        }
    Image image = MakeImage(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Index of the nearest grid point: x = 100 gives 111 / 22, so 5. Centres stray at most
            // 0.35 of a cell from their grid point, so the two nearest always lie within the two
            // cells searched each way.
            const int gi = static_cast<int>((x + grid / 2.0f) / grid), gj = static_cast<int>((y + grid / 2.0f) / grid);
            float d1 = 1e9f, d2 = 1e9f;
            const Cell* nearest = &cells[0];
            for (int j = std::max(0, gj - 2); j <= std::min(rows - 1, gj + 2); ++j)
                for (int i = std::max(0, gi - 2); i <= std::min(columns - 1, gi + 2); ++i) {
                    const Cell& c = cells[static_cast<std::size_t>(j) * columns + i];
                    const float d = std::hypot(x - c.x, y - c.y);
                    // The old best must move to d2 before d1 is overwritten, or the second
                    // distance would be lost.
                    if (d < d1) d2 = d1, d1 = d, nearest = &c;
                    else if (d < d2) d2 = d;
                }
            // Distance to the cell's edge decides lead or glass.
            const float edge = (d2 - d1) / 2;
            const float streak = 0.85f + 0.3f * Fbm(x / 14.0f, y / 3.0f, 3, 12);
            const float centreLight = 1.25f - 0.9f * std::hypot(x - width / 2.0f, y - height / 2.0f) / width;
            const float bevel = 0.8f + 0.35f * SmoothStep(0, 10, edge);
            Rgb glass = Scale(nearest->colour, nearest->tint * streak * centreLight * bevel);
            // The edge value is 0 where two centres are equally far. Distances of 8 and 14 give 3,
            // which is clear glass; below 1.2 it is all lead.
            const float lead = SmoothStep(2.6f, 1.2f, edge);
            // A lighter line where edge is 1 makes the lead look rounded.
            const Rgb metal = Mix(Hex(0x15141a), Hex(0x55525e), SmoothStep(1.2f, 0, std::fabs(edge - 1.0f)) * 0.5f);
            image.At(x, y) = Mix(glass, metal, lead);
        }
    return image;
}
