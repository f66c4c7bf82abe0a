// Antialiased text rasterising over FreeType, with faces chosen by name through fontconfig.
// Draws white-on-black coverage bytes into a caller's plane, one line, top-left aligned.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lantern {

struct FontRequest {
    std::string face;   // family name, matched by fontconfig to the nearest installed face
    int cellHeight = 0; // ascent + descent in pixels
    bool bold = false;
    bool italic = false;
};

struct TextExtent {
    int width = 0;
    int height = 0;
};

class FontRasteriser {
public:
    FontRasteriser();
    ~FontRasteriser();
    FontRasteriser(const FontRasteriser&) = delete;
    FontRasteriser& operator=(const FontRasteriser&) = delete;

    // False when FreeType or fontconfig could not start; drawing then does nothing.
    bool Ready() const;

    // Draws `text` (bytes as Latin-1) with its cell's top-left corner at (0, 0), adding
    // `extraSpacing` pixels after every character; coverage outside the plane is dropped.
    // Returns false when no face could be loaded.
    bool DrawText(const FontRequest& request, int extraSpacing, std::string_view text,
                  uint8_t* coverage, int width, int height) const;

    // Advance width (with the extra spacing) and cell height of `text`.
    TextExtent Measure(const FontRequest& request, int extraSpacing, std::string_view text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace lantern
