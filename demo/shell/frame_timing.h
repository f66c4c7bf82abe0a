// The arithmetic of the frame loop: its time in centiseconds from either clock, and the
// 16:9 band the scissor box covers.
#pragma once

#include <cstdint>

namespace lantern {

// trunc(music milliseconds x 0.1) in single precision.
inline int CentisecondsFromMusic(int milliseconds) {
    return static_cast<int>(static_cast<float>(milliseconds) * 0.1f);
}

// Without music: (now - start) / 10 in unsigned arithmetic, so the counter may wrap.
inline uint32_t CentisecondsFromTicks(uint32_t nowMs, uint32_t startMs) {
    return (nowMs - startMs) / 10u;
}

struct ScissorBox {
    int x, y, width, height;
};

// The full width, (width / 16) x 9 high, centred vertically.
inline ScissorBox ScissorBand(int screenWidth, int screenHeight) {
    const int height = (screenWidth / 16) * 9;
    return {0, (screenHeight - height) / 2, screenWidth, height};
}

} // namespace lantern
