// The typed description of a project that the writer turns into a stream: texture
// definitions, selection lists, models with every object type, scenes and timeline events.
// Optional fields are written (and flagged) only when present.
#pragma once

#include "demo/authoring/project_texture_ops.h"

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace lantern::authoring {

struct TextureRef {
    int id = 0;
    int variant = 0;
};

// The stored part of a 4 x 4 transform: the 3 x 3 part and the translation, each optional.
struct Transform {
    std::optional<std::array<std::array<float, 3>, 3>> linear{}; // [row][column]
    std::optional<std::array<float, 3>> translation{};

    static Transform Translate(float x, float y, float z) {
        return {std::nullopt, std::array<float, 3>{x, y, z}};
    }
    static Transform Scale(float x, float y, float z) {
        return {std::array<std::array<float, 3>, 3>{{{x, 0, 0}, {0, y, 0}, {0, 0, z}}},
                std::nullopt};
    }
};

struct SelectionStepSource {
    int mode = 1;    // 1 grow, 2 random
    int combine = 0; // 0 set, 1 clear, 2 toggle
    int a = 0;
    int b = 0;
    int c = 0;
};

using SelectionListSource = std::vector<SelectionStepSource>;

struct UvSource {
    bool negateU = false;
    bool negateV = false;
    bool swap = false;
    std::optional<int> repeatU{};
    std::optional<int> repeatV{};
    std::optional<int> offsetU{}; // /255
    std::optional<int> offsetV{}; // /255
};

struct MeshHeader {
    int id = 0;
    bool flipNormals = false;
    bool opaque = true;
    int sourceBlend = 1;      // index into the source factor table
    int destinationBlend = 0; // index into the destination factor table
    int shadingOverride = 0;  // 0 keep, 2 smooth, other flat
    UvSource uv{};
    std::array<std::optional<int>, 4> colour{};
    std::optional<TextureRef> texture{};
    std::optional<TextureRef> environment{};
    bool cullFaces = false;
    bool cullFront = false;
    int alphaReference = 0;
    Transform transform{};
};

struct CubeSource {
    MeshHeader header{};
};
struct SphereSource {
    MeshHeader header{};
    int rings = 8;
    int segments = 8;
};
struct CylinderSource {
    MeshHeader header{};
    int segments = 8;
    int heightSegments = 1;
    bool caps = true;
};
// Types 3, 6, 8, 9, 10, 12 (and others below 100 except 11): a header and no geometry.
struct EmptySource {
    int type = 3;
    MeshHeader header{};
};
struct GridSource {
    MeshHeader header{};
    int cellsAcross = 1;
    int cellsDeep = 1;
};
struct ArcSource {
    MeshHeader header{};
    int segments = 8;
    int sweepDegrees = 360;
};
struct SweepSource {
    MeshHeader header{};
    int pathId = 0;
    int profileId = 0;
};
struct ScatterSource {
    MeshHeader header{};
    int width = 0; // /255
    int bladesPerFace = 1;
    int height = 0; // /255
    int baseId = 0;
};
struct GroupSource {
    int id = 0;
    Transform transform{};
    std::vector<int> memberIds{};
};
struct DeformerSource {
    UvSource uv{};
    int variant = 0;
    int targetId = 0;
    int operation = 0; // 0 scale, 1 rotate, 2 translate
    int weightChannel = 0;
    int textureId = 0;
    int selectionMode = 0;
    int selectionList = 0;
    int lastStep = -1;
    std::array<float, 4> parameters{0, 0, 0, 0}; // rotate uses all four
};
struct ModifierSource {
    int type = 101; // 101 linear, 102 butterfly subdivision, 103 relax
    int targetId = 0;
    int repeats = 1;
};

using ModelObjectSource =
    std::variant<CubeSource, SphereSource, CylinderSource, EmptySource, GridSource, ArcSource,
                 SweepSource, ScatterSource, GroupSource, DeformerSource, ModifierSource>;

struct ModelSource {
    int id = 0;
    bool tint = false;
    std::vector<ModelObjectSource> objects{};
};

struct TrackSource {
    int interpolation = 1;
    std::vector<std::array<float, 2>> keys; // (time, value); byte tracks take the value as a byte
};

struct FogSource {
    std::array<int, 3> colour{0, 0, 0};
    float start = 0;
    float end = 100;
};

struct LightSource {
    int number = 0;
    std::array<int, 3> ambient{0, 0, 0};
    std::array<int, 3> diffuse{255, 255, 255};
    std::array<float, 4> position{0, 0, 1, 0};
    std::array<float, 3> attenuation{0, 1, 0}; // written when position w is not 0
    float spotCutoff = 180;
    std::array<float, 3> spotDirection{0, 0,
                                       -1}; // written with the exponent when the cut-off is not 180
    float spotExponent = 0;
};

struct CameraSource {
    int slot = 0;
    std::array<TrackSource, 8> tracks{}; // eye xyz, target xyz, roll, field of view
};

struct ClipSource {
    int slot = 0;
    TrackSource rate{}; // emitters only
    TrackSource size{}; // emitters only
    std::array<TrackSource, 4> colour{};
    std::array<TrackSource, 3> position{};
    std::array<TrackSource, 3> scale{};
    std::array<TrackSource, 4> rotation{}; // w, x, y, z
    TrackSource subClip{};                 // scene instances only
    TrackSource subTime{};                 // scene instances only
};

struct EmitterSource {
    int lifetime = 40;
    int lifetimeSpread = 0;
    float rate = 1;
    int particleCount = 64;
    int depthWrite = 0;
    int alphaReference = 0;
    Rgba startColour{255, 255, 255, 255};
    int startSpread = 0;
    Rgba endColour{255, 255, 255, 0};
    int endSpread = 0;
    // Inner radius fraction, reserved, particle size, rotation speed, rotation speed spread,
    // near-fade distance, speed, speed spread, spread angle, direction x, y, z.
    std::array<float, 12> parameters{0, 0, 0.1f, 0, 0, 0, 0.01f, 0, 0, 0, 1, 0};
};

struct SceneObjectSource {
    int id = 0;
    int parentId = -1;
    int kind = 0;
    int reference = -1;
    std::optional<TextureRef> texture{};
    std::array<std::optional<float>, 3> position{};
    std::array<std::optional<float>, 3> scale{};
    std::optional<std::array<float, 4>> rotation{}; // w, x, y, z
    // Emitters (kinds 3-5).
    int sourceBlend = 6;
    int destinationBlend = 1;
    bool trail = false;
    bool sprites = false;
    int trailLength = 1;
    int trailSpacing = 1;
    EmitterSource emitter{};
    // Forces (kinds 6-8).
    float forceStrength = 0;
    float forceMode = 1;
    // Exactly the scene's clip count of records.
    std::vector<ClipSource> clips{};
};

struct SceneSource {
    int id = 0;
    std::optional<FogSource> fog{};
    bool lightsOn = false;
    std::vector<LightSource> lights{};
    int cameraSlots = 0;
    std::vector<CameraSource> cameras{};
    int clipCount = 0;
    int clipSlots = 0;
    std::vector<SceneObjectSource> objects{};
};

struct RectSource {
    int left = 0;
    int right = 799;
    int top = 0;
    int bottom = 600;
};

struct EndEvent {};
struct ScrollerEvent {};
struct QuadEvent {
    uint32_t colourStart = 0xFFFFFFFF;
    uint32_t colourEnd = 0xFFFFFFFF;
    uint32_t sourceFactor = 0x0302;
    uint32_t destinationFactor = 0x0303;
    int textured = 0;
    TextureRef texture{};
};
struct AnimateSceneEvent {
    int sceneId = 0;
    int clipSlot = 0;
    float clipStart = 0;
    float clipEnd = 1;
};
struct ClearEvent {
    uint32_t colour = 0;
    int clearColour = 1;
    int clearDepth = 1;
};
struct GrabEvent {
    int renderTarget = 0;
};
struct ScreenEffectFields {
    uint32_t colourStart = 0xFFFFFFFF;
    uint32_t colourEnd = 0xFFFFFFFF;
    uint32_t sourceFactor = 0x0302;
    uint32_t destinationFactor = 1;
    int renderTarget = 0;
    int passes = 1;
    int step = 1;
};
struct FeedbackEvent : ScreenEffectFields {};
struct BlurEvent : ScreenEffectFields {};
struct GlowEvent : ScreenEffectFields {};
struct RenderSceneEvent {
    int sceneId = 0;
    int cameraSlot = 0;
    int clipSlot = 0;
    float cameraStart = 0;
    float cameraEnd = 1;
    float clipStart = 0;
    float clipEnd = 1;
    int keepCamera = 0;
};
struct KillParticlesEvent {
    int sceneId = 0;
};
struct WaveGridEvent {
    uint32_t colourStart = 0xFFFFFFFF;
    uint32_t colourEnd = 0xFFFFFFFF;
    uint32_t sourceFactor = 0x0302;
    uint32_t destinationFactor = 0x0303;
    float timeScale = 1;
    std::array<float, 4> rowFactors{};
    std::array<float, 4> columnFactors{};
    std::array<float, 4> frequencies{};
    std::array<float, 4> speeds{};
    int lit = 0;
    int textured = 0;
    TextureRef texture{};
};
struct CameraShakeEvent {
    float eyeStrength = 1;
    float targetStrength = 1;
    float amplitudeStart = 1;
    float amplitudeEnd = 0;
    int period = 5;
};
// Kinds 11 and 13: their bytes as they stand (30 and 27 of them).
struct UnusedEvent {
    int kind = 11;
    std::vector<uint8_t> bytes{};
};

using EventParametersSource =
    std::variant<EndEvent, QuadEvent, AnimateSceneEvent, ClearEvent, GrabEvent, FeedbackEvent,
                 BlurEvent, RenderSceneEvent, KillParticlesEvent, GlowEvent, ScrollerEvent,
                 WaveGridEvent, CameraShakeEvent, UnusedEvent>;

struct EventSource {
    int start = 0;
    int end = 100;
    int track = 0;
    RectSource startRect{};
    RectSource endRect{};
    EventParametersSource parameters{};
};

struct ProjectSource {
    std::vector<TextureDefinition> textures{};
    std::vector<SelectionListSource> selectionLists{};
    std::vector<ModelSource> models{};
    std::vector<SceneSource> scenes{};
    std::vector<EventSource> events{};
};

// The event kind a parameter type is written as.
int EventKind(const EventParametersSource& parameters);

std::vector<uint8_t> WriteProjectStream(const ProjectSource& project);

} // namespace lantern::authoring
