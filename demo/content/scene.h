// Scenes as loaded: lights, fog, camera tracks, animation clips and the object hierarchy
// with emitter and force settings. Their animation and drawing build on these records.
#pragma once

#include "demo/content/texture.h"
#include "demo/content/vector_math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lantern {

struct Model;
struct Scene;

struct TrackKey {
    float time = 0;
    float value = 0;
    // In- and out-tangent (equal), computed at load for float tracks; 0 for byte tracks.
    float tangent = 0;
};

struct Track {
    uint8_t interpolation = 0; // 1 linear, 2 Hermite, 4 Catmull-Rom, other = hold
    std::vector<TrackKey> keys;

    bool Empty() const { return keys.empty(); }
};

struct Fog {
    bool enabled = false;
    std::array<float, 3> colour{0, 0, 0};
    float start = 0;
    float end = 0;
};

struct Light {
    int number = 0;
    bool enabled = false;
    std::array<float, 4> ambient{0, 0, 0, 0};
    std::array<float, 4> diffuse{0, 0, 0, 0};
    std::array<float, 4> position{0, 0, 0, 0};
    std::array<float, 3> spotDirection{0, 0, -1};
    float spotExponent = 0;
    float spotCutoff = 180;
    float constantAttenuation = 0;
    float linearAttenuation = 1;
    float quadraticAttenuation = 0;
};

namespace camera_track {
constexpr int kEyeX = 0, kEyeY = 1, kEyeZ = 2, kTargetX = 3, kTargetY = 4, kTargetZ = 5, kRoll = 6,
              kFieldOfView = 7, kCount = 8;
}

struct CameraSlot {
    bool present = false;
    std::array<Track, camera_track::kCount> tracks;
};

struct ClipTracks {
    int slot = 0;
    Track rate;
    Track size;
    std::array<Track, 4> colour;
    std::array<Track, 3> position;
    std::array<Track, 3> scale;
    std::array<Track, 4> rotation; // quaternion w, x, y, z
    Track subClip;
    Track subTime;
};

struct EmitterSettings {
    uint16_t lifetime = 0;
    uint16_t lifetimeSpread = 0;
    float rate = 0;
    uint16_t particleCount = 0;
    uint8_t depthWrite = 0;
    uint8_t alphaReference = 0;
    std::array<uint8_t, 4> startColour{0, 0, 0, 0};
    uint8_t startSpread = 0;
    std::array<uint8_t, 4> endColour{0, 0, 0, 0};
    uint8_t endSpread = 0;
    float innerRadius = 0;
    float reserved = 0;
    float particleSize = 0;
    float rotationSpeed = 0;
    float rotationSpeedSpread = 0;
    float nearFade = 0;
    float speed = 0;
    float speedSpread = 0;
    float spreadAngle = 0;
    Vec3 direction;
    uint32_t sourceFactor = 1;
    uint32_t destinationFactor = 0;
    bool trail = false;
    bool sprites = false;
    int trailLength = 1;  // 1..16 points
    int trailSpacing = 1; // every 1..16 steps
};

struct ForceSettings {
    float strength = 0;
    float mode = 0; // 1.0: uniform pull; otherwise inverse-square attraction
};

namespace scene_object_kind {
constexpr uint8_t kTransform = 0, kModel = 1, kSceneInstance = 2, kSphereEmitter = 3,
                  kBoxEmitter = 4, kCylinderEmitter = 5, kFirstForce = 6, kActingForce = 8;
}

inline bool IsEmitterKind(uint8_t kind) {
    return kind >= 3 && kind <= 5;
}
inline bool IsForceKind(uint8_t kind) {
    return kind >= 6 && kind <= 8;
}

struct SceneObject {
    int id = 0;
    int parentId = -1;
    int parent = -1; // index in the scene's objects, -1 for a root or an unknown parent
    uint8_t kind = 0;
    int reference = -1;
    const Model* model = nullptr;
    const Scene* scene = nullptr; // resolved after all scenes are read
    uint32_t flags = 0;
    const Texture* texture = nullptr;
    Vec3 position;
    Vec3 scale{1, 1, 1};
    std::array<float, 4> rotation{0, 0, 0, 1}; // quaternion x, y, z, w
    std::array<uint8_t, 4> colour{255, 255, 255, 255};
    int subClip = 0;
    float subTime = 0;
    Mat4 matrix; // translation x rotation x scale
    EmitterSettings emitter;
    ForceSettings force;
    // The clip records read for this object, each naming its slot.
    std::vector<ClipTracks> clips;

    // The tracks of a clip slot, or null when the object has none there.
    const ClipTracks* Clip(int slot) const {
        for (const ClipTracks& clip : clips) {
            if (clip.slot == slot) {
                return &clip;
            }
        }
        return nullptr;
    }
};

struct Scene {
    int id = 0;
    Fog fog;
    bool lightsEnabled = false;
    std::array<Light, 8> lights;
    std::vector<CameraSlot> cameras;
    int clipCount = 0;
    int clipSlots = 0;
    std::vector<SceneObject> objects;
};

// M = T(position) x R(rotation) x S(scale).
Mat4 SceneObjectMatrix(const SceneObject& object);

} // namespace lantern
