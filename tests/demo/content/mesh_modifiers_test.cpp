/*
 * Tests mesh editing: relaxation toward neighbours, face selection lists, texture-weighted
 * deformers, and linear and butterfly subdivision. Meshes come from GenerateGrid, GenerateCube or
 * hand-placed vertices, and AddFace links edges so the tests can read vertex valence and which
 * faces share an edge. Expected positions are worked out from the untouched geometry and compared
 * within a tolerance.
 */
#include "demo/content/mesh_modifiers.h"
#include "demo/content/mesh_primitives.h"
#include "demo/platform/random.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace lantern {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// With four neighbours the vertex counts twice in the mean: (2P + neighbours) / 6.
TEST(MeshRelaxTest, VertexWithFourNeighboursMovesToTheWeightedMean) {
    Mesh mesh;
    const int centre = mesh.AddVertex({0.1f, 0.7f, 0.2f}, {0, 0});
    const Vec3 ring[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0.4f, -1}};
    for (const Vec3& p : ring) {
        mesh.AddVertex(p, {0, 0});
    }
    for (int i = 0; i < 4; ++i) {
        // The (i + 1) % 4 wrap closes the fan, giving the centre four distinct edges.
        mesh.AddFace(centre, 1 + i, 1 + (i + 1) % 4);
    }
    ASSERT_EQ(mesh.vertices[centre].edges.size(), 4u);
    Relax(mesh);
    const Vec3 sum = Vec3{0.2f, 1.4f, 0.4f} + ring[0] + ring[1] + ring[2] + ring[3];
    ExpectNear(mesh.vertices[centre].basePosition, {sum.x / 6, sum.y / 6, sum.z / 6});
    // A ring vertex has 3 edges: (2 P + neighbours) / 5, from the old positions.
    const Vec3 first = ring[0] * 2.0f + Vec3{0.1f, 0.7f, 0.2f} + ring[1] + ring[3];
    // Ring vertex 1 uses the centre's old position, so all moves are computed from the positions
    // before Relax.
    ExpectNear(mesh.vertices[1].basePosition, {first.x / 5, first.y / 5, first.z / 5});
}

// A grid of cells x cells squares, two triangles each: 3 gives faces 0 to 17.
Mesh GridMesh(int cells) {
    Mesh mesh;
    GenerateGrid(mesh, cells, cells);
    return mesh;
}

std::vector<int> SelectedFaces(const Mesh& mesh) {
    std::vector<int> selected;
    for (size_t f = 0; f < mesh.faces.size(); ++f) {
        if (mesh.faces[f].selected) {
            selected.push_back(static_cast<int>(f));
        }
    }
    return selected;
}

TEST(MeshSelectionTest, GrowMarksFacesWithinTheStepCount) {
    Mesh mesh = GridMesh(3);
    SelectFaces(mesh, {{1, 0, 8, 0, 0}}, -1);
    // Zero steps select only the start face; last step -1 applies every step of the list.
    EXPECT_EQ(SelectedFaces(mesh), (std::vector<int>{8}));
    // One step adds the edge neighbours of face 8 (cell 4, second triangle).
    SelectFaces(mesh, {{1, 0, 8, 1, 0}}, -1);
    std::set<int> expected = {8};
    // Face 8's edges list their faces, with -1 for a missing side; an inner face has three
    // neighbours, so four faces in all.
    for (const int edge : mesh.faces[8].edges) {
        for (const int face : mesh.edges[edge].faces) {
            if (face >= 0) {
                expected.insert(face);
            }
        }
    }
    const std::vector<int> selected = SelectedFaces(mesh);
    EXPECT_EQ(std::set<int>(selected.begin(), selected.end()), expected);
    EXPECT_EQ(expected.size(), 4u);
    // A start outside the faces marks nothing.
    SelectFaces(mesh, {{1, 0, 18, 5, 0}}, -1);
    EXPECT_TRUE(SelectedFaces(mesh).empty());
}

// The test seeds with 31 and draws six picks scaled by 20, as the selection step does; only 8
// faces exist, so a draw giving 12, for example, marks nothing.
TEST(MeshSelectionTest, RandomPicksOutsideTheFacesMarkNothing) {
    Mesh mesh = GridMesh(2); // 8 faces
    SelectFaces(mesh, {{2, 0, 20, 31, 6}}, -1);
    SeedRandom(31);
    std::set<int> inside;
    int outside = 0;
    for (int pick = 0; pick < 6; ++pick) {
        const int face = static_cast<int>((RandomSigned() + 0.5f) * 20);
        if (face < 8) {
            inside.insert(face);
        } else {
            ++outside;
        }
    }
    EXPECT_GT(outside, 0);
    const std::vector<int> selected = SelectedFaces(mesh);
    EXPECT_EQ(std::set<int>(selected.begin(), selected.end()), inside);
}

// The second field chooses the action: 0 sets, 1 clears, 2 toggles.
TEST(MeshSelectionTest, StepsCombineBySetClearAndToggle) {
    Mesh mesh = GridMesh(3);
    const SelectionList list = {{1, 0, 8, 1, 0},  // set: 8 and its three neighbours
                                {1, 1, 8, 0, 0},  // clear 8
                                {1, 2, 0, 0, 0}}; // toggle 0 on
    SelectFaces(mesh, list, -1);
    std::vector<int> selected = SelectedFaces(mesh);
    EXPECT_EQ(selected.size(), 4u);
    EXPECT_EQ(selected.front(), 0);
    EXPECT_FALSE(mesh.faces[8].selected);
    // Last step 0 applies the first step only.
    SelectFaces(mesh, list, 0);
    EXPECT_EQ(SelectedFaces(mesh).size(), 4u);
    EXPECT_TRUE(mesh.faces[8].selected);
}

// Four texels of one RGBA colour on a 2x2 texture.
Texture SolidTexture(std::array<uint8_t, 4> rgba) {
    Texture texture;
    texture.side = 2;
    for (int i = 0; i < 4; ++i) {
        texture.keptPixels.insert(texture.keptPixels.end(), rgba.begin(), rgba.end());
    }
    return texture;
}

TEST(MeshDeformerTest, ChannelFourUsesTheMeanOfRedGreenBlue) {
    MeshObject target;
    GenerateGrid(target.mesh, 1, 1);
    const Texture texture = SolidTexture({30, 60, 90, 255});
    DeformerSettings settings;
    settings.operation = deform_operation::kTranslate;
    settings.weightChannel = 4;
    settings.parameters = {0, 2, 0, 0};
    settings.texture = &texture;
    const Vec3 before = target.mesh.vertices[1].basePosition;
    Deform(target, settings);
    // (30 + 60 + 90) / 255 / 3 is about 0.235, so vertex 1 rises by about 0.47.
    const float mean = (30 / 255.0f + 60 / 255.0f + 90 / 255.0f) * 0.33333334f;
    ExpectNear(target.mesh.vertices[1].basePosition, before + Vec3{0, 2 * mean, 0});
}

// Scaling uses 1 + weight x parameter: alpha 51 / 255 = 0.2 gives x times 1.2 and z times 0.8,
// moving (0.5, 0, 0.5) to (0.6, 0, 0.4).
TEST(MeshDeformerTest, ScaleAndRotateUseTheWeightOfTheirChannel) {
    const Texture texture = SolidTexture({255, 0, 128, 51});
    MeshObject scaled;
    GenerateGrid(scaled.mesh, 1, 1);
    DeformerSettings settings;
    settings.texture = &texture;
    settings.operation = deform_operation::kScale;
    settings.weightChannel = 3; // alpha: 0.2
    settings.parameters = {1, 0, -1, 0};
    Deform(scaled, settings);
    ExpectNear(scaled.mesh.vertices[3].basePosition, {0.5f * 1.2f, 0, 0.5f * 0.8f});

    MeshObject turned;
    GenerateGrid(turned.mesh, 1, 1);
    settings.operation = deform_operation::kRotate;
    settings.weightChannel = 0; // red: 1
    // Axis +y; the quarter-turn angle is used in full because red gives weight 1.
    settings.parameters = {0, 1, 0, 3.14159265f / 2};
    Deform(turned, settings);
    // A quarter turn about +y takes (0.5, 0, 0.5) to (0.5, 0, -0.5).
    ExpectNear(turned.mesh.vertices[3].basePosition, {0.5f, 0, -0.5f});
}

// Mode 0 ignores the selection; mode 1 moves each vertex of a selected face; mode 2 moves only
// vertices whose faces are all selected.
TEST(MeshDeformerTest, SelectionModesPickVerticesOfSelectedFaces) {
    const Texture texture = SolidTexture({255, 255, 255, 255});
    const SelectionList list = {{1, 0, 0, 0, 0}}; // face 0 of the grid: (0, 2, 3)
    DeformerSettings settings;
    settings.texture = &texture;
    settings.operation = deform_operation::kTranslate;
    settings.parameters = {0, 1, 0, 0};
    settings.selection = &list;
    auto movedVertices = [&](uint8_t mode) {
        MeshObject target;
        GenerateGrid(target.mesh, 1, 1);
        settings.selectionMode = mode;
        Deform(target, settings);
        std::vector<int> moved;
        for (size_t v = 0; v < target.mesh.vertices.size(); ++v) {
            // White gives weight 1, so a vertex moved by the translation sits at y = 1, above the
            // 0.5 cut.
            if (target.mesh.vertices[v].basePosition.y > 0.5f) {
                moved.push_back(static_cast<int>(v));
            }
        }
        return moved;
    };
    EXPECT_EQ(movedVertices(0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(movedVertices(1), (std::vector<int>{0, 2, 3}));
    // Vertices 0 and 3 also belong to face 1, which is not selected.
    EXPECT_EQ(movedVertices(2), (std::vector<int>{2}));
}

// A vertex's weight is the mean over its faces: vertex 0 lies in both (0 and 1 give 0.5), vertex 1
// in the black face only (0), vertex 3 in the red face only (1).
TEST(MeshDeformerTest, WeightsAreSampledAtTheDeformersUvsAndAveragedPerVertex) {
    Texture texture;
    texture.side = 2;
    texture.keptPixels = {0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; // red at texel (1, 0)
    MeshObject target;
    for (int i = 0; i < 4; ++i) {
        target.mesh.AddVertex({static_cast<float>(i), 0, 0}, {0, 0});
    }
    target.mesh.AddFace(0, 1, 2, {Uv{0.1f, 0}, Uv{0.1f, 0}, Uv{0.1f, 0}});
    target.mesh.AddFace(0, 2, 3, {Uv{0.6f, 0}, Uv{0.6f, 0}, Uv{0.6f, 0}});
    // repeatU 7 is the target's own mapping; face 0's u of 0.1 becomes 0.7 under it.
    target.uv.repeatU = 7;
    DeformerSettings settings;
    settings.texture = &texture;
    settings.operation = deform_operation::kTranslate;
    settings.parameters = {0, 1, 0, 0};
    // U = -u: trunc(2 * -0.1) = 0 samples black; trunc(2 * -0.6) = -1 wraps to texel 1, red.
    settings.uv.negateU = true;
    Deform(target, settings);
    EXPECT_FLOAT_EQ(target.mesh.vertices[0].basePosition.y, 0.5f);
    EXPECT_FLOAT_EQ(target.mesh.vertices[1].basePosition.y, 0.0f);
    EXPECT_FLOAT_EQ(target.mesh.vertices[2].basePosition.y, 0.5f);
    EXPECT_FLOAT_EQ(target.mesh.vertices[3].basePosition.y, 1.0f);
    // The target's own mapping is back in place.
    EXPECT_FLOAT_EQ(target.mesh.faces[0].uvs[0][0], 0.7f);
}

// Expected weights for valences 3, 4 and 6, then the general cosine formula with the same rounded
// 2π and 4π, which must also hold for a valence as large as 300.
TEST(MeshSubdivisionTest, WeightTableRows) {
    // The table must be built before ButterflyWeight is read.
    BuildSubdivisionWeights();
    EXPECT_FLOAT_EQ(ButterflyWeight(3, 0), 5.0f / 12);
    EXPECT_FLOAT_EQ(ButterflyWeight(4, 2), -1.0f / 8);
    EXPECT_FLOAT_EQ(ButterflyWeight(6, 1), 1.0f / 16);
    EXPECT_FLOAT_EQ(ButterflyWeight(6, 3), 0.0f);
    const double k = 7;
    EXPECT_FLOAT_EQ(
        ButterflyWeight(7, 2),
        static_cast<float>((std::cos(6.283 * 2 / k) + 0.5 * std::cos(12.566 * 2 / k) + 0.25) / k));
    EXPECT_FLOAT_EQ(
        ButterflyWeight(300, 1),
        static_cast<float>((std::cos(6.283 / 300) + 0.5 * std::cos(12.566 / 300) + 0.25) / 300));
}

TEST(MeshSubdivisionTest, LinearSplitsEveryFaceIntoFourAtEdgeMidpoints) {
    MeshObject target;
    GenerateCube(target.mesh);
    target.mesh.faces[3].shading = 5;
    Subdivide(target, false);
    const Mesh& mesh = target.mesh;
    // One new vertex per cube edge: 14 + 36. Each of the 24 faces splits into 4, giving 96.
    EXPECT_EQ(mesh.vertices.size(), 14u + 36);
    EXPECT_EQ(mesh.faces.size(), 96u);
    // Edges are visited newest first: the last edge of the cube gives vertex 14.
    EXPECT_EQ(mesh.edges.size(), 36u * 2 + 24 * 3);
    // Midpoints stay on the cube's surface, so no |x| grows past 0.5.
    for (const MeshFace& face : mesh.faces) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_LE(std::abs(mesh.vertices[face.corners[k]].basePosition.x), 0.5f + 1e-6f);
        }
    }
    // Face 3 became the centre triangle (m01, m12, m02), keeping its shading; its children too.
    EXPECT_EQ(mesh.faces[3].shading, 5);
    // Corner UVs of face 0 (0 0, 1 0, 0.5 0.5): the centre child takes the midpoints.
    EXPECT_EQ(mesh.faces[0].baseUvs[0], (Uv{0.5f, 0}));
    EXPECT_EQ(mesh.faces[0].baseUvs[1], (Uv{0.75f, 0.25f}));
    ExpectNear(mesh.vertices[mesh.faces[0].corners[0]].basePosition, {0, -0.5f, -0.5f});
}

// A torus of rows x columns quads, each split along the same diagonal: every vertex has six
// neighbours and the surface is closed.
Mesh Torus(int rows, int columns) {
    Mesh mesh;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const float u = 6.2831853f * r / rows, v = 6.2831853f * c / columns;
            mesh.AddVertex({(2 + 0.7f * std::cos(v)) * std::cos(u), 0.7f * std::sin(v),
                            (2 + 0.7f * std::cos(v)) * std::sin(u)},
                           {0, 0});
        }
    }
    // The wrap of row and column makes the surface closed, with six edges at every vertex.
    auto at = [&](int r, int c) { return (r % rows) * columns + c % columns; };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            mesh.AddFace(at(r, c), at(r + 1, c), at(r + 1, c + 1));
            mesh.AddFace(at(r, c), at(r + 1, c + 1), at(r, c + 1));
        }
    }
    return mesh;
}

// The third corner of a face holding both a and b, other than `not`.
int ThirdCorner(const Mesh& mesh, int a, int b, int exclude) {
    // Returns from the first face in list order that holds a, b and a third corner other than
    // exclude, or -1 if there is none.
    for (const MeshFace& face : mesh.faces) {
        const auto& k = face.corners;
        const bool hasA = k[0] == a || k[1] == a || k[2] == a;
        const bool hasB = k[0] == b || k[1] == b || k[2] == b;
        if (hasA && hasB) {
            for (const int corner : k) {
                if (corner != a && corner != b && corner != exclude) {
                    return corner;
                }
            }
        }
    }
    return -1;
}

TEST(MeshSubdivisionTest, ButterflyOnAllValenceSixMeshUsesTheRegularStencil) {
    MeshObject target;
    target.mesh = Torus(6, 7);
    const Mesh original = target.mesh;
    for (const MeshVertex& vertex : original.vertices) {
        ASSERT_EQ(vertex.edges.size(), 6u);
    }
    Subdivide(target, true);
    const int edgeCount = static_cast<int>(original.edges.size());
    for (int e = 0; e < edgeCount; ++e) {
        // Stencil: 1/2 for the ends a and b, 1/8 for the opposite corners c and d, -1/16 for the
        // four corners across the other edges of those faces.
        const int a = original.edges[e].vertices[0], b = original.edges[e].vertices[1];
        const int c = ThirdCorner(original, a, b, -1);
        const int d = ThirdCorner(original, a, b, c);
        const int far[4] = {ThirdCorner(original, a, c, b), ThirdCorner(original, b, c, a),
                            ThirdCorner(original, a, d, b), ThirdCorner(original, b, d, a)};
        auto p = [&](int v) { return original.vertices[v].basePosition; };
        const Vec3 expected = (p(a) + p(b)) * 0.5f + (p(c) + p(d)) * 0.125f -
                              (p(far[0]) + p(far[1]) + p(far[2]) + p(far[3])) * 0.0625f;
        // New vertices follow the originals with edges taken newest first: the torus has 42
        // vertices and 126 edges, so edge 125 gives vertex 42.
        const int created = static_cast<int>(original.vertices.size()) + (edgeCount - 1 - e);
        ExpectNear(target.mesh.vertices[created].basePosition, expected, 1e-5f);
    }
    EXPECT_EQ(target.mesh.faces.size(), original.faces.size() * 4);
    // Butterfly subdivision leaves every face smooth, the first and the last alike.
    EXPECT_EQ(target.mesh.faces[0].shading, kSmoothShading);
    EXPECT_EQ(target.mesh.faces.back().shading, kSmoothShading);
}

TEST(MeshSubdivisionTest, EdgeRingsAreSortedByAngleAroundTheNormal) {
    Mesh mesh;
    const int centre = mesh.AddVertex({0, 0, 0}, {0, 0});
    // Neighbours at 0, 90, 180 and 270 degrees around +y, added out of order.
    const Vec3 around[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
    for (const Vec3& p : around) {
        mesh.AddVertex(p, {0, 0});
    }
    // This face creates the centre's edge to vertex 3 first; that edge stays at the front of the
    // ring.
    mesh.AddFace(centre, 3, 1);
    mesh.AddFace(centre, 1, 4);
    mesh.AddFace(centre, 4, 2);
    mesh.AddFace(centre, 2, 3);
    mesh.ComputeNormals(true, false);
    SortEdgeRings(mesh);
    std::vector<int> order;
    for (const int edge : mesh.vertices[centre].edges) {
        order.push_back(mesh.edges[edge].vertices[1]);
    }
    // The first edge keeps angle 0; the rest follow counter-clockwise around the normal.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], 3);
    const Vec3 n = mesh.vertices[centre].normal;
    // Checks the pairs (1, 2) and (2, 3): a positive Cross(next, previous) · n means each step
    // turns the same way around the normal.
    for (int i = 1; i < 3; ++i) {
        const Vec3 previous = mesh.vertices[order[i]].basePosition;
        const Vec3 next = mesh.vertices[order[i + 1]].basePosition;
        EXPECT_GT(Dot(Cross(next, previous), n), 0) << i;
    }
}

} // namespace
} // namespace lantern
