/*
 * Reduces a picture to 256 colours by median cut and maps its pixels to them. Colours are counted
 * in a histogram indexed by their 16-bit key, the boxes of keys are split until there are enough,
 * and each box's average becomes a palette entry. Mapper then finds the nearest entry for each
 * pixel that is not black, while Diffuse passes the remaining error on to neighbours not yet
 * visited. Key 0 stands for black throughout: it is kept out of the boxes, and its pixels keep
 * index 0.
 */
#include "palette_quantise.h"

#include <algorithm>
#include <cmath>

namespace {

// A colour on the display's grid: 5 bits red, 6 green, 5 blue.
struct Key565 {
    int r, g, b;
};

// Clamping comes first because diffused errors can push a colour outside 0..1, which would spill
// into the neighbouring bit fields. Mid grey gives 16, 32, 16 and so the key 33808.
int KeyOf(Rgb c) {
    const int r = static_cast<int>(Clamp01(c.r) * 31 + 0.5f);
    const int g = static_cast<int>(Clamp01(c.g) * 63 + 0.5f);
    const int b = static_cast<int>(Clamp01(c.b) * 31 + 0.5f);
    return (r << 11) | (g << 5) | b;
}

Key565 Split(int key) { return {key >> 11, (key >> 5) & 63, key & 31}; }

// Measure derives count, range and axis from the keys, so it must run again whenever the keys
// change.
struct Box {
    std::vector<int> keys;  // histogram bins in this box
    long long count = 0;
    int range[3] = {0, 0, 0};
    int axis = 0;
};

int Channel(int key, int axis) {
    const Key565 k = Split(key);
    // Red and blue have 5 bits and green 6. Doubling gives 0..62 against 0..63, so widths on
    // different axes can be compared.
    return axis == 0 ? k.r * 2 : (axis == 1 ? k.g : k.b * 2);  // comparable units
}

void Measure(Box& box, const std::vector<long long>& histogram) {
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    box.count = 0;
    for (int key : box.keys) {
        box.count += histogram[key];
        for (int a = 0; a < 3; ++a) {
            low[a] = std::min(low[a], Channel(key, a));
            high[a] = std::max(high[a], Channel(key, a));
        }
    }
    box.axis = 0;
    for (int a = 0; a < 3; ++a) {
        box.range[a] = high[a] - low[a];
        // Only a strictly wider range takes over, so ties go to red before green before blue.
        if (box.range[a] > box.range[box.axis]) box.axis = a;
    }
}

// Splits the box at the pixel median along its widest axis.
Box SplitBox(Box& box, const std::vector<long long>& histogram) {
    const int axis = box.axis;
    std::sort(box.keys.begin(), box.keys.end(), [axis](int a, int b) {
        const int ca = Channel(a, axis), cb = Channel(b, axis);
        // Falling back to the key gives equal channel values a fixed order, so the same picture
        // yields the same palette whatever sort is used.
        return ca != cb ? ca < cb : a < b;
    });
    // Pixels are counted here, not keys: with counts 5, 1, 1, 1 the half is 4, and the first key
    // alone fills the lower box.
    long long half = box.count / 2, seen = 0;
    std::size_t cut = 1;
    for (; cut < box.keys.size(); ++cut) {
        seen += histogram[box.keys[cut - 1]];
        if (seen >= half) break;
    }
    // Leaves at least one key on each side. With counts 1, 1, 100 the loop runs out at 3, and the
    // clamp brings the cut back to 2. The box must hold two keys or more, which MedianCut checks.
    cut = std::clamp<std::size_t>(cut, 1, box.keys.size() - 1);
    Box other;
    other.keys.assign(box.keys.begin() + static_cast<long>(cut), box.keys.end());
    box.keys.resize(cut);
    Measure(box, histogram);
    Measure(other, histogram);
    return other;
}

std::vector<Box> MedianCut(const std::vector<long long>& histogram, std::size_t maxBoxes) {
    Box all;
    // Starts at 1 because black has its own fixed entry.
    for (int key = 1; key < 65536; ++key)
        if (histogram[key]) all.keys.push_back(key);
    std::vector<Box> boxes;
    if (all.keys.empty()) return boxes;
    Measure(all, histogram);
    boxes.push_back(std::move(all));
    while (boxes.size() < maxBoxes) {
        // Split where many pixels share a wide range of colour.
        int best = -1;
        double bestScore = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].keys.size() < 2) continue;
            // The square root stops sheer area from winning: 10000 pixels over a range of 10 score
            // 1000, and 100 pixels over a range of 60 still score 600.
            const double score =
                std::sqrt(static_cast<double>(boxes[i].count)) * boxes[i].range[boxes[i].axis];
            if (score > bestScore) bestScore = score, best = static_cast<int>(i);
        }
        // Each box is down to a single colour, so the palette comes out shorter than maxBoxes.
        if (best < 0) break;
        boxes.push_back(SplitBox(boxes[static_cast<std::size_t>(best)], histogram));
    }
    return boxes;
}

// The average colour of a box, on the display's grid.
Key565 BoxColour(const Box& box, const std::vector<long long>& histogram) {
    double sum[3] = {0, 0, 0};
    for (int key : box.keys) {
        const Key565 k = Split(key);
        // Weighted by pixels, so a common shade pulls the average towards itself. These are plain
        // 5-6-5 units, not the doubled ones of Channel.
        sum[0] += k.r * static_cast<double>(histogram[key]);
        sum[1] += k.g * static_cast<double>(histogram[key]);
        sum[2] += k.b * static_cast<double>(histogram[key]);
    }
    const double n = std::max<long long>(box.count, 1);
    return {static_cast<int>(std::lround(sum[0] / n)), static_cast<int>(std::lround(sum[1] / n)),
            static_cast<int>(std::lround(sum[2] / n))};
}

Rgb Shown(Key565 k) { return {k.r / 31.0f, k.g / 63.0f, k.b / 31.0f}; }

// The colours must be complete before the first call of Nearest, since cached answers are not
// looked up again.
struct Mapper {
    std::vector<Rgb> colours;  // what each entry shows
    std::vector<short> cache = std::vector<short>(65536, -1);

    int Nearest(Rgb c) {
        const int key = KeyOf(c);
        if (key == 0) return 0;
        if (cache[key] >= 0) return cache[key];
        // Measures from the grid colour instead of `c`, so the cached answer does not depend on
        // which colour with this key came first.
        const Rgb q = Shown(Split(key));
        int best = 0;
        float bestDistance = 1e30f;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const float dr = q.r - colours[i].r, dg = q.g - colours[i].g, db = q.b - colours[i].b;
            const float d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (d < bestDistance) bestDistance = d, best = static_cast<int>(i);
        }
        cache[key] = static_cast<short>(best);
        return best;
    }
};

bool IsBlack(Rgb c) { return KeyOf(c) == 0; }

void Diffuse(std::vector<Rgb>& work, const Image& image, int x, int y, Rgb error, float weight) {
    // Tests the original picture, not `work`, so errors received so far cannot change which pixels
    // count as black.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || IsBlack(image.At(x, y))) return;
    Rgb& p = work[static_cast<std::size_t>(y) * image.width + x];
    p.r += error.r * weight;
    p.g += error.g * weight;
    p.b += error.b * weight;
}

}  // namespace

IndexedPicture Quantise(const Image& image, bool dither) {
    std::vector<long long> histogram(65536, 0);
    for (const Rgb& p : image.pixels) ++histogram[KeyOf(p)];
    IndexedPicture out;
    out.width = image.width;
    out.height = image.height;
    out.indices.assign(image.pixels.size(), 0);

    Mapper mapper;
    mapper.colours.push_back({0, 0, 0});
    // 255 boxes and the fixed black make 256 entries, the most that a byte index can reach.
    for (const Box& box : MedianCut(histogram, 255)) {
        const Key565 k = BoxColour(box, histogram);
        const std::size_t i = mapper.colours.size();
        // Widens 5 bits to 6 by repeating the top bit, so 31 becomes 63 and 20 becomes 41.
        // Shifting right by one gives the 5-bit value back, as ExpandIndexed does.
        out.palette[3 * i] = static_cast<std::uint8_t>((k.r << 1) | (k.r >> 4));
        out.palette[3 * i + 1] = static_cast<std::uint8_t>(k.g);
        out.palette[3 * i + 2] = static_cast<std::uint8_t>((k.b << 1) | (k.b >> 4));
        mapper.colours.push_back(Shown(k));
    }

    std::vector<Rgb> work = image.pixels;
    for (int y = 0; y < image.height; ++y) {
        const bool leftward = (y & 1) != 0;  // serpentine scan hides the drift
        for (int i = 0; i < image.width; ++i) {
            const int x = leftward ? image.width - 1 - i : i;
            const std::size_t at = static_cast<std::size_t>(y) * image.width + x;
            if (IsBlack(image.pixels[at])) continue;
            const Rgb wanted = work[at];
            const int index = mapper.Nearest(wanted);
            out.indices[at] = static_cast<std::uint8_t>(index);
            if (!dither) continue;
            // The error is taken against the colour as displayed, so the rounding to the display's
            // grid is diffused as well.
            const Rgb got = mapper.colours[static_cast<std::size_t>(index)];
            // Damped and clamped, so that strong edges do not ripple.
            const float damp = 0.85f;
            const Rgb error = {std::clamp((wanted.r - got.r) * damp, -0.1f, 0.1f),
                               std::clamp((wanted.g - got.g) * damp, -0.1f, 0.1f),
                               std::clamp((wanted.b - got.b) * damp, -0.1f, 0.1f)};
            // The weights are mirrored along with the scan direction, so errors reach only pixels
            // still to come; they add up to 16/16.
            const int step = leftward ? -1 : 1;
            Diffuse(work, image, x + step, y, error, 7 / 16.0f);
            Diffuse(work, image, x - step, y + 1, error, 3 / 16.0f);
            Diffuse(work, image, x, y + 1, error, 5 / 16.0f);
            Diffuse(work, image, x + step, y + 1, error, 1 / 16.0f);
        }
    }
    return out;
}

Image ExpandIndexed(const IndexedPicture& picture) {
    Image image = MakeImage(picture.width, picture.height);
    for (std::size_t i = 0; i < picture.indices.size() && i < image.pixels.size(); ++i) {
        const std::uint8_t* p = &picture.palette[3 * static_cast<std::size_t>(picture.indices[i])];
        image.pixels[i] = {(p[0] >> 1) / 31.0f, p[1] / 63.0f, (p[2] >> 1) / 31.0f};
    }
    return image;
}
