// FreeType glyph rendering with fontconfig face matching; bold and italic are synthesised
// when the matched face lacks them.
#include "demo/platform/font_rasteriser.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <type_traits>

namespace lantern {

namespace {

// Lets FacePtr release a face through FreeType's own call instead of delete; every face made here
// is owned by an entry of Impl::faces.
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

// One cache entry per requested family, bold and italic; the two flags record which styles
// LoadGlyph has to fake because the face fontconfig matched lacks them.
struct MatchedFace {
    FacePtr face;
    bool emboldenNeeded = false;
    bool slantNeeded = false;
};

} // namespace

struct FontRasteriser::Impl {
    FT_Library library = nullptr;
    FcConfig* config = nullptr;
    // Mutable so that the const drawing and measuring calls can fill the cache through Find.
    mutable std::map<std::tuple<std::string, bool, bool>, MatchedFace> faces;

    ~Impl() {
        // The faces are released first because FT_Done_FreeType also disposes of every face of the
        // library; left to the member destructors, they would be released after it.
        faces.clear();
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
        if (config != nullptr) {
            FcConfigDestroy(config);
        }
    }

    MatchedFace* Find(const FontRequest& request) const {
        const auto key = std::make_tuple(request.face, request.bold, request.italic);
        auto found = faces.find(key);
        if (found != faces.end()) {
            // An entry with a null face records a failed match, so a request that failed once
            // keeps returning null without asking fontconfig again.
            return found->second.face ? &found->second : nullptr;
        }
        // The entry is inserted before matching, so any early return below leaves it behind as
        // such a failure record.
        MatchedFace& matched = faces[key];
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(request.face.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        // Configuration and default substitution fill in the pattern before FcFontMatch, which
        // expects both to have run.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcPatternDestroy(pattern);
        if (match == nullptr) {
            return nullptr;
        }
        FcChar8* file = nullptr;
        int index = 0;
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetString(match, FC_FILE, 0, &file);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        FT_Face face = nullptr;
        if (file != nullptr &&
            FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) == 0) {
            matched.face.reset(face);
            // Synthesis depends on what was actually matched: a bold request on a face lighter
            // than demibold gets emboldened, and an italic request on a roman face gets sheared,
            // while an italic or oblique match is left as it is.
            matched.emboldenNeeded = request.bold && weight < FC_WEIGHT_DEMIBOLD;
            matched.slantNeeded = request.italic && slant == FC_SLANT_ROMAN;
        }
        FcPatternDestroy(match);
        return matched.face ? &matched : nullptr;
    }

    // Sizes the face so that ascent + descent equals the cell height.
    static bool SetCellHeight(FT_Face face, int cellHeight) {
        FT_Size_RequestRec size{};
        size.type = FT_SIZE_REQUEST_TYPE_CELL;
        // The height is in 26.6 fixed point, so a cell height of 20 pixels becomes 1280; zero or
        // negative heights are raised to one pixel.
        size.height = static_cast<FT_Long>(std::max(cellHeight, 1)) << 6;
        return FT_Request_Size(face, &size) == 0;
    }

    static bool LoadGlyph(const MatchedFace& matched, unsigned char code) {
        FT_Face face = matched.face.get();
        // Embedded bitmaps are refused, so a scalable face yields outlines the emboldening and
        // shear can act on; any other glyph format passes through unchanged.
        if (FT_Load_Char(face, code, FT_LOAD_NO_BITMAP) != 0) {
            return false;
        }
        FT_GlyphSlot slot = face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (matched.emboldenNeeded) {
                // The strength is in 26.6 units and grows with the pixel size, e.g. a 32-pixel em
                // gives 128, two pixels; the advance widens by the same so the thickened glyph
                // does not run into the next.
                FT_Outline_Embolden(&slot->outline, face->size->metrics.y_ppem * 4);
                slot->advance.x += face->size->metrics.y_ppem * 4;
            }
            if (matched.slantNeeded) {
                // Only the xy term differs from the identity, so x shifts in proportion to the
                // height above the baseline and the glyph leans right.
                FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
                FT_Outline_Transform(&slot->outline, &shear);
            }
        }
        return true;
    }
};

FontRasteriser::FontRasteriser() : m_impl(std::make_unique<Impl>()) {
    // On failure the library stays null and fontconfig is never loaded, so Ready reports false.
    if (FT_Init_FreeType(&m_impl->library) != 0) {
        m_impl->library = nullptr;
        return;
    }
    m_impl->config = FcInitLoadConfigAndFonts();
}

FontRasteriser::~FontRasteriser() = default;

bool FontRasteriser::Ready() const {
    return m_impl->library != nullptr && m_impl->config != nullptr;
}

bool FontRasteriser::DrawText(const FontRequest& request, int extraSpacing, std::string_view text,
                              uint8_t* coverage, int width, int height) const {
    if (!Ready()) {
        return false;
    }
    MatchedFace* matched = m_impl->Find(request);
    // The size is set on every call because one cached face serves requests that differ only in
    // cell height.
    if (matched == nullptr || !Impl::SetCellHeight(matched->face.get(), request.cellHeight)) {
        return false;
    }
    FT_Face face = matched->face.get();
    // The ascender is in 26.6 units; shifting by six gives whole pixels, and putting the baseline
    // that far down places the cell's top at row zero.
    const int baseline = static_cast<int>(face->size->metrics.ascender >> 6);
    int penX = 0;
    for (const char character : text) {
        if (!Impl::LoadGlyph(*matched, static_cast<unsigned char>(character)) ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
            // A character that fails to load or render is skipped without moving the pen.
            continue;
        }
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int left = penX + face->glyph->bitmap_left;
        const int top = baseline - face->glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int y = top + static_cast<int>(row);
            if (y < 0 || y >= height) {
                continue;
            }
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = left + static_cast<int>(column);
                if (x < 0 || x >= width) {
                    continue;
                }
                uint8_t& out = coverage[x + static_cast<size_t>(y) * width];
                // Taking the maximum lets overlapping glyphs share pixels without their coverage
                // adding up past 255.
                out = std::max(out, bitmap.buffer[row * bitmap.pitch + column]);
            }
        }
        // Whole-pixel advance plus the caller's spacing, the same sum Measure adds, so measured
        // and drawn widths agree.
        penX += static_cast<int>(face->glyph->advance.x >> 6) + extraSpacing;
    }
    return true;
}

TextExtent FontRasteriser::Measure(const FontRequest& request, int extraSpacing,
                                   std::string_view text) const {
    TextExtent extent;
    MatchedFace* matched = Ready() ? m_impl->Find(request) : nullptr;
    if (matched == nullptr || !Impl::SetCellHeight(matched->face.get(), request.cellHeight)) {
        return extent;
    }
    FT_Face face = matched->face.get();
    extent.height =
        static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
    for (const char character : text) {
        // Only characters that load add to the width.
        if (Impl::LoadGlyph(*matched, static_cast<unsigned char>(character))) {
            extent.width += static_cast<int>(face->glyph->advance.x >> 6) + extraSpacing;
        }
    }
    return extent;
}

} // namespace lantern
