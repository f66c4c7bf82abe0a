// Blend factor indices of the stream turned into GL enum values (kept here as numbers so the
// generators need no GL header).
#pragma once

#include <array>
#include <cstdint>

namespace lantern {

namespace gl_blend {
constexpr uint32_t kZero = 0, kOne = 1, kSrcColor = 0x0300, kOneMinusSrcColor = 0x0301,
                   kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303, kDstAlpha = 0x0304,
                   kOneMinusDstAlpha = 0x0305, kDstColor = 0x0306, kOneMinusDstColor = 0x0307,
                   kSrcAlphaSaturate = 0x0308;
}

// Indices past the table (the stream's field is wider than the table) give GL's default, one.
inline uint32_t SourceBlendFactor(unsigned index) {
    constexpr std::array<uint32_t, 9> table = {gl_blend::kZero,
                                               gl_blend::kOne,
                                               gl_blend::kDstColor,
                                               gl_blend::kOneMinusDstColor,
                                               gl_blend::kDstAlpha,
                                               gl_blend::kOneMinusDstAlpha,
                                               gl_blend::kSrcAlpha,
                                               gl_blend::kOneMinusSrcAlpha,
                                               gl_blend::kSrcAlphaSaturate};
    return index < table.size() ? table[index] : gl_blend::kOne;
}

inline uint32_t DestinationBlendFactor(unsigned index) {
    constexpr std::array<uint32_t, 8> table = {gl_blend::kZero,     gl_blend::kOne,
                                               gl_blend::kSrcColor, gl_blend::kOneMinusSrcColor,
                                               gl_blend::kDstAlpha, gl_blend::kOneMinusDstAlpha,
                                               gl_blend::kSrcAlpha, gl_blend::kOneMinusSrcAlpha};
    return table[index & 7];
}

} // namespace lantern
