// Operators that read neighbouring or displaced pixels. Each builds its picture in a
// temporary image from the unchanged scratch and then replaces the scratch.
#include "demo/content/pixel_blocks.h"
#include "demo/content/texture_operators.h"
#include "demo/content/texture_sampling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace lantern {

namespace {

// Builds out(x, y) = pick(x, y) for every pixel from a copy, then replaces the image.
template <typename Pick> void Remap(TextureImage& image, Pick pick) {
    const int side = image.Side();
    TextureImage result(side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            result.Set(x, y, pick(x, y));
        }
    }
    image = std::move(result);
}

// Up to 257 rows of bytes add up within 16 bits (257 * 255 = 65535).
constexpr int kRowsPerWordSum = 257;

LANTERN_PIXEL_LOOP void AddRowToSums(uint16_t* sums, const uint8_t* row, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        sums[i] = static_cast<uint16_t>(sums[i] + row[i]);
    }
}

LANTERN_PIXEL_LOOP void AddSumsToTotals(uint32_t* totals, const uint16_t* sums, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        totals[i] += sums[i];
    }
}

} // namespace

void Displace(TextureImage& image, const TextureImage& layer, int channel, int ax, int ay) {
    const int side = image.Side();
    const TextureImage source = image;
    Remap(image, [&](int x, int y) {
        const int m = layer.At(x, y)[channel];
        return source.Get(x + side * ax * m / 65536, y + ay * m * side / 65536);
    });
}

void CrossBlur(TextureImage& image, int passes, int radius) {
    const int d = (radius * image.Side()) >> 8;
    for (int pass = 0; pass < passes; ++pass) {
        const TextureImage source = image;
        Remap(image, [&](int x, int y) {
            const uint8_t* a = source.At(x - d, y);
            const uint8_t* b = source.At(x + d, y);
            const uint8_t* c = source.At(x, y - d);
            const uint8_t* e = source.At(x, y + d);
            Pixel out;
            for (int i = 0; i < 4; ++i) {
                out[i] = static_cast<uint8_t>((a[i] + b[i] + c[i] + e[i]) >> 2);
            }
            return out;
        });
    }
}

void DirectionalBlur(TextureImage& image, const TextureImage& layer, int channel, int samples) {
    const int side = image.Side();
    // Fewer than one sample would divide by zero; one sample leaves the picture as it is.
    const int n = std::max(samples, 1);
    // The step of each of the 256 angle bytes.
    std::array<int, 256> stepX{};
    std::array<int, 256> stepY{};
    for (int v = 0; v < 256; ++v) {
        const float angle = static_cast<float>(v) * 0.02453125f;
        stepX[v] = static_cast<int>(std::cos(angle) * static_cast<float>(side));
        stepY[v] = static_cast<int>(std::sin(angle) * static_cast<float>(side));
    }
    const TextureImage source = image;
    Remap(image, [&](int x, int y) {
        const uint8_t angle = layer.At(x, y)[channel];
        int sum[4] = {0, 0, 0, 0};
        for (int i = 0; i < n; ++i) {
            const uint8_t* p =
                source.At(x + ((i * stepX[angle]) >> 8), y + ((i * stepY[angle]) >> 8));
            for (int c = 0; c < 4; ++c) {
                sum[c] += p[c];
            }
        }
        return Pixel{static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                     static_cast<uint8_t>(sum[2] / n), static_cast<uint8_t>(sum[3] / n)};
    });
}

void SineWarp(TextureImage& image, int fx, int fy, int ax, int ay) {
    const int side = image.Side();
    const float size = static_cast<float>(side);
    const float amplitudeX = static_cast<float>((ax * side) >> 8);
    const float amplitudeY = static_cast<float>((ay * side) >> 8);
    // The horizontal shift depends on the row only, the vertical one on the column only.
    std::vector<float> shiftX(side), shiftY(side);
    for (int i = 0; i < side; ++i) {
        const float at = static_cast<float>(i) / size;
        shiftX[i] = std::cos(at * static_cast<float>(fx) * 6.28f) * amplitudeX;
        shiftY[i] = std::cos(at * static_cast<float>(fy) * 6.28f) * amplitudeY;
    }
    const TextureImage source = image;
    Remap(image, [&](int x, int y) {
        const float u = static_cast<float>(x) + shiftX[y];
        const float v = static_cast<float>(y) + shiftY[x];
        return SampleBilinear(source, static_cast<int>(256.0f * u), static_cast<int>(256.0f * v));
    });
}

void Emboss(TextureImage& image) {
    const int side = image.Side();
    const TextureImage source = image;
    Remap(image, [&](int x, int y) {
        const uint8_t* right[3] = {source.At(x + 1, y - 1), source.At(x + 1, y),
                                   source.At(x + 1, y + 1)};
        const uint8_t* left[3] = {source.At(x - 1, y - 1), source.At(x - 1, y),
                                  source.At(x - 1, y + 1)};
        Pixel out;
        for (int c = 0; c < 4; ++c) {
            int f = 0;
            for (int k = 0; k < 3; ++k) {
                f += ((side * right[k][c]) >> 8) - ((side * left[k][c]) >> 8);
            }
            out[c] = static_cast<uint8_t>(std::clamp(f, -127, 127) + 128);
        }
        return out;
    });
}

void BumpDisplace(TextureImage& image, const TextureImage& layer, int channel, int strength) {
    const int side = image.Side();
    const float size = static_cast<float>(side);
    const float k = size * static_cast<float>(strength - 127) / 256.0f * size / 256.0f;
    const TextureImage source = image;
    Remap(image, [&](int x, int y) {
        const int e = layer.At(x, y)[channel];
        const int right = layer.At(x + 1, y)[channel];
        const int below = layer.At(x, y + 1)[channel];
        const float u = static_cast<float>(x) + k * static_cast<float>(e - right) * 0.03125f;
        const float v = static_cast<float>(y) + k * static_cast<float>(e - below) * 0.03125f;
        return SampleBilinear(source, static_cast<int>(256.0f * u), static_cast<int>(256.0f * v));
    });
}

void Pixelate(TextureImage& image, int nx, int ny) {
    const int side = image.Side();
    // A count of 0 is taken as 1: one block across the whole side.
    const int w = std::max(1, side / std::max(nx, 1));
    const int h = std::max(1, side / std::max(ny, 1));
    // sum / area as a product, integer division being slow: for sum = q area + r,
    // (sum + 0.5) / area lies at least 0.5 / area inside (q, q + 1), far more than the
    // product errs (under 2^-52 of a quotient below 256), so truncating it gives q.
    const double inverseArea = 1.0 / (static_cast<double>(w) * h);
    const size_t rowBytes = static_cast<size_t>(side) * 4;
    uint8_t* pixels = image.Data();
    // Each band of blocks is summed down its columns (in 16 bits for as many rows as fit, then
    // into 32-bit totals), each block adds up its columns, and the band becomes copies of one row.
    std::vector<uint16_t> sums(rowBytes);
    std::vector<uint32_t> totals(rowBytes);
    std::vector<uint8_t> bandRow(rowBytes);
    for (int top = 0; top < side; top += h) {
        const int bottom = std::min(side, top + h);
        std::fill(totals.begin(), totals.end(), 0u);
        for (int first = top; first < bottom; first += kRowsPerWordSum) {
            std::fill(sums.begin(), sums.end(), uint16_t{0});
            for (int y = first; y < std::min(bottom, first + kRowsPerWordSum); ++y) {
                AddRowToSums(sums.data(), pixels + static_cast<size_t>(y) * rowBytes, rowBytes);
            }
            AddSumsToTotals(totals.data(), sums.data(), rowBytes);
        }
        for (int left = 0; left < side; left += w) {
            const int right = std::min(side, left + w);
            std::array<uint32_t, 4> sum{};
            for (int x = left; x < right; ++x) {
                for (int c = 0; c < 4; ++c) {
                    sum[c] += totals[static_cast<size_t>(x) * 4 + c];
                }
            }
            Pixel mean;
            for (int c = 0; c < 4; ++c) {
                mean[c] = static_cast<uint8_t>((sum[c] + 0.5) * inverseArea);
            }
            for (int x = left; x < right; ++x) {
                std::memcpy(&bandRow[static_cast<size_t>(x) * 4], mean.data(), 4);
            }
        }
        for (int y = top; y < bottom; ++y) {
            std::memcpy(pixels + static_cast<size_t>(y) * rowBytes, bandRow.data(), rowBytes);
        }
    }
}

void Offset(TextureImage& image, int ox, int oy) {
    const int dx = (image.Side() * ox) >> 8;
    const int dy = (image.Side() * oy) >> 8;
    const TextureImage source = image;
    Remap(image, [&](int x, int y) { return source.Get(x + dx, y + dy); });
}

void RotateScale(TextureImage& image, int cx, int cy, int zx, int zy, int fine, int angle) {
    const int side = image.Side();
    const float half = static_cast<float>(side / 2);
    const float scaleX = fine != 0 ? static_cast<float>(zx) / 256.0f : static_cast<float>(zx);
    const float scaleY = fine != 0 ? static_cast<float>(zy) / 256.0f : static_cast<float>(zy);
    const float a = static_cast<float>(angle) * 0.024542969f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const int centreX = (side * cx) >> 8;
    const int centreY = (side * cy) >> 8;
    const TextureImage source = image;
    Remap(image, [&](int x, int y) {
        const float mx = static_cast<float>(x - centreX);
        const float my = static_cast<float>(y - centreY);
        return SampleBilinear(source, static_cast<int>((half + mx * c + my * s) * scaleX * 256.0f),
                              static_cast<int>((my * c - mx * s + half) * scaleY * 256.0f));
    });
}

} // namespace lantern
