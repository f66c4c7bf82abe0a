// Models as the loader builds them: mesh objects (primitives, groups, modifiers) with their
// material, transform and UV settings, and the model's two compiled display lists.
#pragma once

#include "demo/content/mesh.h"
#include "demo/content/texture.h"
#include "demo/content/vector_math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lantern {

namespace object_type {
constexpr uint8_t kCube = 0, kSphere = 1, kCylinder = 2, kGrid = 4, kArc = 5, kSweep = 7,
                  kGroup = 11, kScatter = 13, kTextureDeformer = 100, kLinearSubdivision = 101,
                  kButterflySubdivision = 102, kRelax = 103;
}

// True for object types that carry a mesh (everything below 100 except the group).
inline bool IsMeshType(uint8_t type) {
    return type < 100 && type != object_type::kGroup;
}

struct MeshObject {
    uint8_t type = 0;
    int id = 0;
    // The type's extra fields from the stream, in order.
    std::array<int, 4> parameters{0, 0, 0, 0};
    // Indices into the model's objects, -1 when the id named nothing.
    int pathObject = -1;
    int profileObject = -1;
    int baseObject = -1;
    int target = -1;
    std::vector<int> members;

    Mat4 matrix;
    uint32_t flags = 0;
    const Texture* texture = nullptr;
    const Texture* environment = nullptr;
    uint32_t sourceFactor = 1;
    uint32_t destinationFactor = 0;
    bool opaque = false;
    bool flipNormals = false;
    bool cullFaces = false;
    bool cullFront = false;
    uint8_t alphaReference = 0;
    std::array<uint8_t, 4> colour{0, 0, 0, 0};
    uint8_t shadingOverride = 0;
    UvMapping uv;

    Mesh mesh;
};

struct Model {
    int id = 0;
    bool tint = false;
    std::vector<MeshObject> objects;
    // First: opaque pass; second: translucent pass. 0 until compiled.
    std::array<uint32_t, 2> displayLists{0, 0};
};

// Sort key of a texture: definition id * 8 + variant.
inline int TextureKey(const Texture* texture) {
    return texture != nullptr ? texture->definitionId * 8 + texture->variant : -1;
}

} // namespace lantern
