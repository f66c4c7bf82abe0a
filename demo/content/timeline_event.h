// Timeline events as loaded: the 22-byte header and each kind's parameter block, with scene
// and texture references resolved.
#pragma once

#include "demo/content/texture.h"

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

namespace lantern {

struct Scene;

struct EventRect {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Kind 1.
struct QuadParameters {
    uint32_t colourStart = 0;
    uint32_t colourEnd = 0;
    uint32_t sourceFactor = 0;
    uint32_t destinationFactor = 0;
    uint8_t textured = 0;
    const Texture* texture = nullptr;
};

// Kind 2.
struct AnimateSceneParameters {
    const Scene* scene = nullptr;
    uint8_t unused = 0;
    uint8_t clipSlot = 0;
    float clipStart = 0;
    float clipEnd = 0;
};

// Kind 3.
struct ClearParameters {
    uint32_t colour = 0;
    uint8_t clearColour = 0;
    uint8_t clearDepth = 0;
};

// Kind 4.
struct GrabParameters {
    uint8_t renderTarget = 0;
};

// Kinds 5 (magnifying feedback), 6 (blur) and 9 (glow).
struct ScreenEffectParameters {
    uint32_t colourStart = 0;
    uint32_t colourEnd = 0;
    uint32_t sourceFactor = 0;
    uint32_t destinationFactor = 0;
    int8_t renderTarget = 0;
    uint8_t passes = 0; // kind 9: modulate passes
    uint8_t step = 0;   // kind 5: magnification step; kind 6: step; kind 9: add passes
};

// Kind 7.
struct RenderSceneParameters {
    const Scene* scene = nullptr;
    uint8_t cameraSlot = 0;
    uint8_t clipSlot = 0;
    float cameraStart = 0;
    float cameraEnd = 0;
    float clipStart = 0;
    float clipEnd = 0;
    uint8_t keepCamera = 0;
};

// Kind 8.
struct KillParticlesParameters {
    const Scene* scene = nullptr;
};

// Kind 12.
struct WaveGridParameters {
    uint32_t colourStart = 0;
    uint32_t colourEnd = 0;
    uint32_t sourceFactor = 0;
    uint32_t destinationFactor = 0;
    float timeScale = 0;
    std::array<float, 4> rowFactors{};
    std::array<float, 4> columnFactors{};
    std::array<float, 4> frequencies{};
    std::array<float, 4> speeds{};
    uint8_t lit = 0;
    uint8_t textured = 0;
    const Texture* texture = nullptr;
};

// Kind 14.
struct CameraShakeParameters {
    float eyeStrength = 0;
    float targetStrength = 0;
    float amplitudeStart = 0;
    float amplitudeEnd = 0;
    uint8_t period = 0; // centiseconds
};

// Kinds 11 and 13: carried as they stand, without effect.
struct OpaqueParameters {
    std::vector<uint8_t> bytes;
};

// Kinds 0 and 10 have no parameters (monostate).
using EventParameters = std::variant<std::monostate, QuadParameters, AnimateSceneParameters,
                                     ClearParameters, GrabParameters, ScreenEffectParameters,
                                     RenderSceneParameters, KillParticlesParameters,
                                     WaveGridParameters, CameraShakeParameters, OpaqueParameters>;

struct TimelineEvent {
    int start = 0; // centiseconds
    int end = 0;
    int track = 0;
    uint8_t kind = 0;
    EventRect endRect;
    EventRect startRect;
    EventParameters parameters;
    bool activeLastFrame = false;
};

constexpr uint8_t kLastEventKind = 14;

} // namespace lantern
