// Face selection lists and the texture-driven deformer.
#include "demo/content/mesh_modifiers.h"
#include "demo/platform/random.h"

#include <cmath>
#include <deque>

namespace lantern {

namespace {

// Breadth-first growth across shared edges from seed face `step.a`, marking every face within
// `step.b` edge steps. With b = 0 only the seed is marked; with b = 1 its edge neighbours are
// marked too. A seed past the face count marks nothing.
void MarkGrown(const Mesh& mesh, const SelectionStep& step, std::vector<bool>& marked) {
    const int faceCount = static_cast<int>(mesh.faces.size());
    if (step.a >= faceCount) {
        return;
    }
    std::vector<int> distance(mesh.faces.size(), -1);
    std::deque<int> frontier = {step.a};
    distance[step.a] = 0;
    while (!frontier.empty()) {
        const int face = frontier.front();
        frontier.pop_front();
        marked[face] = true;
        // Faces at the distance limit are marked but not expanded.
        if (distance[face] >= step.b) {
            continue;
        }
        for (const int edge : mesh.faces[face].edges) {
            for (const int neighbour : mesh.edges[edge].faces) {
                // A face gets a distance when it is first queued, so it is queued at most once.
                if (neighbour >= 0 && distance[neighbour] < 0) {
                    distance[neighbour] = distance[face] + 1;
                    frontier.push_back(neighbour);
                }
            }
        }
    }
}

void MarkRandom(const Mesh& mesh, const SelectionStep& step, std::vector<bool>& marked) {
    // Reseeding with `step.b` makes each step's picks repeat the same way on every run.
    SeedRandom(step.b);
    for (int pick = 0; pick < step.c; ++pick) {
        const float x = RandomSigned();
        // Each of `step.c` random values is mapped onto the range of `step.a`. For example, x = 0
        // with a = 100 gives face 50. Picks outside the mesh are dropped, and a repeated pick just
        // marks the same face again.
        const int face = static_cast<int>((x + 0.5f) * static_cast<float>(step.a));
        if (face >= 0 && face < static_cast<int>(mesh.faces.size())) {
            marked[face] = true;
        }
    }
}

// trunc(side * u) mod side, made non-negative; non-finite coordinates sample texel 0.
int TexelCoordinate(float u, int side) {
    const float scaled = static_cast<float>(side) * u;
    // The magnitude limit keeps the cast to int in range. For example, side 256 and u = 1.25 give
    // 320 % 256 = 64, while u = -0.25 gives -64 + 256 = 192.
    if (!std::isfinite(scaled) || std::abs(scaled) > 1e9f) {
        return 0;
    }
    int t = static_cast<int>(scaled) % side;
    return t < 0 ? t + side : t;
}

// Samples the texture through the deformer's own UV mapping. The RGBA of every corner that uses a
// vertex is averaged into that vertex's weights in 0..1. The object's UV mapping is then applied
// again, because sampling overwrote the face UVs.
void SampleWeights(MeshObject& target, const DeformerSettings& settings) {
    Mesh& mesh = target.mesh;
    const Texture& texture = *settings.texture;
    mesh.ApplyUvMapping(settings.uv);
    std::vector<int> counts(mesh.vertices.size(), 0);
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.weights = {0, 0, 0, 0};
    }
    for (const MeshFace& face : mesh.faces) {
        for (int k = 0; k < 3; ++k) {
            const int x = TexelCoordinate(face.uvs[k][0], texture.side);
            const int y = TexelCoordinate(face.uvs[k][1], texture.side);
            // Texels are 4 bytes each, in rows of `side` texels.
            const uint8_t* texel =
                &texture
                     .keptPixels[(static_cast<size_t>(x) + static_cast<size_t>(texture.side) * y) *
                                 4];
            MeshVertex& vertex = mesh.vertices[face.corners[k]];
            for (int c = 0; c < 4; ++c) {
                vertex.weights[c] += static_cast<float>(texel[c]) / 255.0f;
            }
            ++counts[face.corners[k]];
        }
    }
    // For example, a vertex used by three corners whose red bytes are 255, 0 and 0 gets a red
    // weight of 1/3. Vertices used by no face keep zero weights.
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        if (counts[v] > 0) {
            for (float& weight : mesh.vertices[v].weights) {
                weight /= static_cast<float>(counts[v]);
            }
        }
    }
    mesh.ApplyUvMapping(target.uv);
}

// Mode 1 selects a vertex if any of its faces is selected, and mode 2 only if all of them are. Any
// other mode selects every vertex. Under mode 2 a vertex in no face counts as selected, since 0 ==
// 0.
void SelectVertices(Mesh& mesh, uint8_t selectionMode) {
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.selected = selectionMode != 1 && selectionMode != 2;
        vertex.faceCount = 0;
        vertex.selectedFaceCount = 0;
    }
    if (selectionMode != 1 && selectionMode != 2) {
        return;
    }
    for (const MeshFace& face : mesh.faces) {
        for (const int corner : face.corners) {
            ++mesh.vertices[corner].faceCount;
            mesh.vertices[corner].selectedFaceCount += face.selected ? 1 : 0;
        }
    }
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.selected = selectionMode == 1 ? vertex.selectedFaceCount > 0
                                             : vertex.selectedFaceCount == vertex.faceCount;
    }
}

// Channels 0 to 3 return one averaged RGBA weight. Any higher channel returns the mean of the
// first three.
float Weight(const MeshVertex& vertex, uint8_t channel) {
    if (channel < 4) {
        return vertex.weights[channel];
    }
    return (vertex.weights[0] + vertex.weights[1] + vertex.weights[2]) * 0.33333334f;
}

} // namespace

// Replays the steps in order from a cleared selection. A negative `lastStep` runs all of them;
// otherwise the replay runs through `lastStep` inclusive, capped at the list size. Combine 0 adds
// the step's marks, 1 removes them, 2 toggles them, and other values leave the selection as it
// was.
void SelectFaces(Mesh& mesh, const SelectionList& list, int lastStep) {
    for (MeshFace& face : mesh.faces) {
        face.selected = false;
    }
    const int stepCount = static_cast<int>(list.size());
    const int end = lastStep < 0 ? stepCount : std::min(lastStep + 1, stepCount);
    for (int s = 0; s < end; ++s) {
        const SelectionStep& step = list[s];
        std::vector<bool> marked(mesh.faces.size(), false);
        if (step.mode == 1) {
            MarkGrown(mesh, step, marked);
        } else if (step.mode == 2) {
            MarkRandom(mesh, step, marked);
        }
        for (size_t f = 0; f < mesh.faces.size(); ++f) {
            bool& selected = mesh.faces[f].selected;
            switch (step.combine) {
            case 0:
                selected = selected || marked[f];
                break;
            case 1:
                selected = selected && !marked[f];
                break;
            case 2:
                selected = selected != marked[f];
                break;
            default:
                break;
            }
        }
    }
}

void Deform(MeshObject& target, const DeformerSettings& settings) {
    if (settings.texture == nullptr || settings.texture->keptPixels.empty()) {
        return;
    }
    Mesh& mesh = target.mesh;
    SampleWeights(target, settings);
    // Faces are reselected only when both a mode and a list are given. With no list,
    // SelectVertices gets mode 0 and every vertex is deformed.
    if (settings.selectionMode != 0 && settings.selection != nullptr) {
        SelectFaces(mesh, *settings.selection, settings.lastStep);
    }
    SelectVertices(mesh, settings.selection != nullptr ? settings.selectionMode : 0);
    const std::array<float, 4>& p = settings.parameters;
    for (MeshVertex& vertex : mesh.vertices) {
        const Vec3 base = vertex.basePosition;
        if (!vertex.selected) {
            // Unselected vertices go back to the base position, so an earlier pass's result on
            // them does not remain.
            vertex.position = base;
            continue;
        }
        const float w = Weight(vertex, settings.weightChannel);
        switch (settings.operation) {
        case deform_operation::kScale:
            // Each axis is scaled by 1 + p·w. For example, p[0] = 0.5 and w = 0.4 stretch x by
            // 1.2.
            vertex.position = {(1 + p[0] * w) * base.x, (1 + p[1] * w) * base.y,
                               (1 + p[2] * w) * base.z};
            break;
        case deform_operation::kRotate:
            vertex.position = RotateAboutAxis({p[0], p[1], p[2]}, p[3] * w, base);
            break;
        case deform_operation::kTranslate:
            vertex.position = base + Vec3{p[0], p[1], p[2]} * w;
            break;
        default:
            vertex.position = base;
            break;
        }
    }
    // The result becomes the new base, so the next deformer or TransformBasePositions builds on
    // it; running Deform twice compounds the change.
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.basePosition = vertex.position;
    }
}

} // namespace lantern
