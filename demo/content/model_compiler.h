// Compiles a model into its two display lists: draw items (objects, their environment pass
// and group instances) sorted by state, emitted with a state change only at boundaries.
// The emitting goes through ModelRecorder, so the rules run without GL in tests.
#pragma once

#include "demo/content/model.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lantern {

struct DrawItem {
    MeshObject* object = nullptr;
    int pass = 0; // 0 base, 1 environment
    Mat4 matrix;

    const Texture* PassTexture() const { return pass == 0 ? object->texture : object->environment; }
};

// Items in drawing order: opaque first, then pass 0 before pass 1, untextured before textured,
// then by texture key.
std::vector<DrawItem> BuildDrawItems(Model& model);

struct DrawWork {
    size_t items = 0;
    size_t faces = 0;
};

// What compiling would emit, saturating instead of overflowing (groups may nest deeply).
DrawWork CountDrawWork(const Model& model);

// The GL work of a compile, one call per state change or vertex attribute.
class ModelRecorder {
public:
    virtual ~ModelRecorder() = default;
    virtual void OpenList(int index) = 0;
    virtual void CloseList() = 0;
    virtual void BeginBatch() = 0;
    virtual void EndBatch() = 0;
    virtual void SetColour(const std::array<uint8_t, 4>& colour) = 0;
    virtual void DisableTexture() = 0;
    virtual void BindTexture(const Texture& texture) = 0;
    virtual void SetBlend(uint32_t source, uint32_t destination) = 0;
    // Texturing on, the environment texture bound, sphere-mapped S and T, blend one + one.
    virtual void StartEnvironmentPass(const Texture& texture) = 0;
    virtual void BindEnvironmentTexture(const Texture& texture) = 0;
    virtual void SetCulling(bool enabled) = 0;
    virtual void SetCullSide(bool front) = 0;
    virtual void SetAlphaReference(uint8_t reference) = 0;
    virtual void Normal(const Vec3& normal) = 0;
    virtual void TexCoord(const Uv& uv) = 0;
    virtual void Vertex(const Vec3& position) = 0;
};

void CompileModel(Model& model, ModelRecorder& recorder);

} // namespace lantern
