// In-place modifiers of a target mesh object: face selection lists, the texture-driven
// deformer, linear and butterfly subdivision, and relaxation.
#pragma once

#include "demo/content/model.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lantern {

struct SelectionStep {
    uint8_t mode = 0;    // 1 grow from a face, 2 random faces
    uint8_t combine = 0; // 0 set, 1 clear, 2 toggle
    uint16_t a = 0;
    uint16_t b = 0;
    uint16_t c = 0;
};

using SelectionList = std::vector<SelectionStep>;

// Clears every face's selection, then applies steps 0..lastStep (all when lastStep is -1).
void SelectFaces(Mesh& mesh, const SelectionList& list, int lastStep);

namespace deform_operation {
constexpr uint8_t kScale = 0, kRotate = 1, kTranslate = 2;
}

struct DeformerSettings {
    UvMapping uv;
    uint8_t operation = deform_operation::kScale;
    uint8_t weightChannel =
        0; // 0..3 red, green, blue, alpha; 4 and above the mean of red, green, blue
    uint8_t selectionMode = 0; // 0 all vertices, 1 touching a selected face, 2 all faces selected
    const SelectionList* selection = nullptr;
    int lastStep = -1;
    std::array<float, 4> parameters{0, 0, 0, 0};
    const Texture* texture = nullptr;
};

// Moves the target's vertices by the texture's weights and bakes the result into the base
// positions. A texture that keeps no pixels leaves the mesh as it was.
void Deform(MeshObject& target, const DeformerSettings& settings);

// One pass of linear or modified-butterfly subdivision: every face becomes four.
void Subdivide(MeshObject& target, bool butterfly);

// One relaxation pass: each vertex moves toward the mean of its edge neighbours.
void Relax(Mesh& mesh);

// Butterfly stencil weight j of a vertex with the given valence.
float ButterflyWeight(int valence, int j);

// Builds the weight table (valences 0..256); later calls do nothing.
void BuildSubdivisionWeights();

// Orders each vertex's edges (of vertices with more than two) by angle around its normal.
void SortEdgeRings(Mesh& mesh);

} // namespace lantern
