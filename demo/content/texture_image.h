// Square RGBA byte images of the texture generator and its workspace of eight layers plus
// the scratch image. Coordinates wrap with the mask side - 1 (sides are powers of two).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lantern {

class FontRasteriser;

using Pixel = std::array<uint8_t, 4>;

class TextureImage {
public:
    TextureImage() = default;
    explicit TextureImage(int side) { Resize(side); }

    void Resize(int side) {
        m_side = side;
        m_pixels.assign(static_cast<size_t>(side) * side * 4, 0);
    }
    int Side() const { return m_side; }
    int Mask() const { return m_side - 1; }
    size_t ByteCount() const { return m_pixels.size(); }

    uint8_t* Data() { return m_pixels.data(); }
    const uint8_t* Data() const { return m_pixels.data(); }

    // Wrapped access: any integer coordinate names a pixel.
    uint8_t* At(int x, int y) {
        return &m_pixels[(static_cast<size_t>(x & Mask()) +
                          static_cast<size_t>(y & Mask()) * m_side) *
                         4];
    }
    const uint8_t* At(int x, int y) const {
        return &m_pixels[(static_cast<size_t>(x & Mask()) +
                          static_cast<size_t>(y & Mask()) * m_side) *
                         4];
    }
    Pixel Get(int x, int y) const {
        const uint8_t* p = At(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, Pixel value) {
        uint8_t* p = At(x, y);
        p[0] = value[0];
        p[1] = value[1];
        p[2] = value[2];
        p[3] = value[3];
    }
    void SetGray(int x, int y, uint8_t value) { Set(x, y, {value, value, value, value}); }

    // Fills every pixel with one value.
    void Fill(Pixel value) {
        for (size_t i = 0; i < m_pixels.size(); i += 4) {
            m_pixels[i] = value[0];
            m_pixels[i + 1] = value[1];
            m_pixels[i + 2] = value[2];
            m_pixels[i + 3] = value[3];
        }
    }

    // Copies the pixels of another image of the same side.
    void CopyFrom(const TextureImage& other) { m_pixels = other.m_pixels; }

private:
    int m_side = 0;
    std::vector<uint8_t> m_pixels;
};

constexpr int kLayerCount = 8;
constexpr int kLargestTextureSide = 512;

// Allocated once; every definition of every project reuses it.
struct TextureWorkspace {
    std::array<TextureImage, kLayerCount> layers;
    TextureImage scratch;
    int side = 0;
    // Draws the text operator's strings; without one the text operator writes black.
    const FontRasteriser* fonts = nullptr;

    // Makes every image S x S (the storage keeps room for the largest side).
    void SetSide(int newSide) {
        side = newSide;
        for (TextureImage& layer : layers) {
            layer.Resize(newSide);
        }
        scratch.Resize(newSide);
    }
};

TextureWorkspace CreateTextureWorkspace();

} // namespace lantern
