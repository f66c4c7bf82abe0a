/*
 * Checks the mesh generators against hand-worked counts, positions, corner orders and UVs for
 * small parameter values. Each test builds into a fresh Mesh or MeshObject, calls one Generate
 * function and compares the result with numbers derived from the parameters. The sweep and scatter
 * tests first generate arcs or a grid to serve as inputs. The UV test goes through GenerateObject
 * so that the object's uv settings and shading override are applied after generation. The scatter
 * test seeds the shared random source with 115 and repeats the same draws to predict the first
 * blade.
 */
#include "demo/content/mesh_primitives.h"
#include "demo/platform/random.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace lantern {
namespace {

// Compares each component with an absolute tolerance, because generated positions come from
// trigonometry and products that rarely match exactly.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MeshPrimitivesTest, CubeHasFourteenVerticesAndTwentyFourFlatFaces) {
    Mesh mesh;
    GenerateCube(mesh);
    // Fourteen vertices and four triangles per side is consistent with eight corners plus one
    // centre vertex per side, which face 5's corner at UV (0.5, 0.5) also shows.
    EXPECT_EQ(mesh.vertices.size(), 14u);
    ASSERT_EQ(mesh.faces.size(), 24u);
    // (P2 - P0) x (P1 - P0) of face (0, 1, 4) points to -z.
    ExpectNear(mesh.faces[0].rawNormal, {0, 0, -0.5f});
    // Shading value 0 is the flat shading named in the test title.
    EXPECT_EQ(mesh.faces[0].shading, 0);
    EXPECT_EQ(mesh.faces[5].baseUvs[1], (Uv{1, 1}));
    EXPECT_EQ(mesh.faces[5].baseUvs[2], (Uv{0.5f, 0.5f}));
    // A closed surface: every edge has two faces.
    for (const MeshEdge& edge : mesh.edges) {
        EXPECT_GE(edge.faces[1], 0);
    }
    // 24 triangles with three edges each, every edge shared by two faces, gives 24 * 3 / 2 = 36
    // edges.
    EXPECT_EQ(mesh.edges.size(), 36u);
}

TEST(MeshPrimitivesTest, GridOfOneCellHasTwoFaces) {
    Mesh mesh;
    GenerateGrid(mesh, 1, 1);
    EXPECT_EQ(mesh.vertices.size(), 4u);
    ASSERT_EQ(mesh.faces.size(), 2u);
    // The one cell is split along the diagonal from vertex 0 to vertex 3, and both triangles share
    // that edge.
    EXPECT_EQ(mesh.faces[0].corners, (std::array<int, 3>{0, 2, 3}));
    EXPECT_EQ(mesh.faces[1].corners, (std::array<int, 3>{0, 3, 1}));
    // Vertex 3 at (0.5, 0, 0.5) shows the grid is centred on the origin with unit size in x and z,
    // lying in the y = 0 plane.
    ExpectNear(mesh.vertices[3].basePosition, {0.5f, 0, 0.5f});
    EXPECT_EQ(mesh.faces[0].baseUvs[1], (Uv{1, 0}));
}

TEST(MeshPrimitivesTest, ClosedArcRepeatsItsFirstPointAndHasNoFaces) {
    Mesh mesh;
    GenerateArc(mesh, 5, 360);
    // Five arc points at indices 1 to 5, plus one more entry at each end, give 7 vertices.
    ASSERT_EQ(mesh.vertices.size(), 7u);
    EXPECT_TRUE(mesh.faces.empty());
    // j = 4 is stored at index 5, j = 0 at index 1.
    ExpectNear(mesh.vertices[5].basePosition, mesh.vertices[1].basePosition, 1e-3f);
    // The first arc point lies at radius 0.5 on the +x axis.
    ExpectNear(mesh.vertices[1].basePosition, {0.5f, 0, 0});
}

TEST(MeshPrimitivesTest, SphereWithThreeRingsIsTwoFans) {
    Mesh mesh;
    GenerateSphere(mesh, 3, 5);
    // Three rings are two poles plus one ring of 5 vertices: 2 + 5 = 7.
    EXPECT_EQ(mesh.vertices.size(), 7u);
    ASSERT_EQ(mesh.faces.size(), 10u);
    // The only ring lies on the equator.
    ExpectNear(mesh.vertices[2].basePosition, {0.5f, 0, 0}, 1e-4f);
    // First face: (next, south pole, cur) of segment k = 1.
    EXPECT_EQ(mesh.faces[0].corners, (std::array<int, 3>{3, 0, 2}));
    EXPECT_EQ(mesh.faces[0].shading, kSmoothShading);
    // The second face fans from the other pole, vertex 1, so each of the 5 segments adds one
    // triangle per pole: 10 faces.
    EXPECT_EQ(mesh.faces[1].corners, (std::array<int, 3>{2, 1, 3}));
    EXPECT_FLOAT_EQ(mesh.faces[1].baseUvs[0][0], 1.0f / 3);
}

TEST(MeshPrimitivesTest, SphereAndCylinderCounts) {
    Mesh sphere;
    GenerateSphere(sphere, 6, 8);
    // Six rings are two poles plus 4 vertex rings of 8: 2 + 32 = 34.
    EXPECT_EQ(sphere.vertices.size(), 2u + 4 * 8);
    // Per segment: one triangle at each pole, plus two triangles for each of the 3 bands between
    // the 4 rings.
    EXPECT_EQ(sphere.faces.size(), 8u * (2 + 2 * 3));
    Mesh cylinder;
    GenerateCylinder(cylinder, 4, 2, true);
    // Two cap centres plus 3 rings of 4 vertices for the 2 bands.
    EXPECT_EQ(cylinder.vertices.size(), 2u + 3 * 4);
    // Per segment: one cap triangle at each end plus two triangles for each of the 2 bands.
    EXPECT_EQ(cylinder.faces.size(), 4u * (2 + 2 * 2));
    // Index 11 is vertex 1 of the third ring, on the top at radius 0.5.
    ExpectNear(cylinder.vertices[2 + 2 * 4 + 1].basePosition, {0, 0.5f, -0.5f}, 1e-3f);
    Mesh open;
    GenerateCylinder(open, 4, 2, false);
    // Without caps only the 4 * 2 * 2 = 16 side triangles remain.
    EXPECT_EQ(open.faces.size(), 16u);
}

TEST(MeshPrimitivesTest, DegenerateParametersBuildNothing) {
    Mesh mesh;
    // Each call has a parameter too small to build anything (two rings, zero segments, zero width,
    // one arc segment), and all append into the same mesh without adding to it.
    GenerateSphere(mesh, 2, 8);
    GenerateCylinder(mesh, 0, 3, true);
    GenerateGrid(mesh, 0, 4);
    GenerateArc(mesh, 1, 90);
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.faces.empty());
}

// Fills parameters with the same values used for generation, so the object can act as a sweep path
// or profile.
MeshObject ArcObject(int segments, int degrees) {
    MeshObject arc;
    arc.type = object_type::kArc;
    arc.parameters = {segments, degrees, 0, 0};
    GenerateArc(arc.mesh, segments, degrees);
    return arc;
}

TEST(MeshPrimitivesTest, SweepOfAClosedPathWrapsItsRings) {
    const MeshObject path = ArcObject(5, 360);
    MeshObject profile = ArcObject(3, 90);
    profile.matrix.At(0, 3) = 2; // profile points moved off the path
    MeshObject sweep;
    sweep.type = object_type::kSweep;
    sweep.cullFaces = true;
    GenerateSweep(sweep, path, profile);
    // Generating the sweep turns culling off even though it was set beforehand.
    EXPECT_FALSE(sweep.cullFaces);
    // Path: 7 - 3 = 4 rings; profile: 5 - 2 = 3 points.
    EXPECT_EQ(sweep.mesh.vertices.size(), 12u);
    // Cells: (3 - 1) across the profile, (4 + 1 - 1) along the closed path.
    ASSERT_EQ(sweep.mesh.faces.size(), 16u);
    int largest = 0;
    for (const MeshFace& face : sweep.mesh.faces) {
        largest = std::max({largest, face.corners[0], face.corners[1], face.corners[2]});
    }
    // The highest corner index, 11, is the last of the 12 vertices, so no face refers past the
    // vertex list.
    EXPECT_EQ(largest, 11);
    // The last ring of cells joins ring 3 back to ring 0.
    EXPECT_EQ(sweep.mesh.faces.back().corners[1], 3 * 0 + 2);
}

TEST(MeshPrimitivesTest, ScatterPlacesBladesFromSeed115) {
    MeshObject base;
    GenerateGrid(base.mesh, 1, 1);
    Mesh mesh;
    // The grid has two faces and each gets two blades of four vertices and two triangles.
    GenerateScatter(mesh, base, 51, 2, 255);
    ASSERT_EQ(mesh.vertices.size(), 2u * 2 * 4);
    ASSERT_EQ(mesh.faces.size(), 2u * 2 * 2);
    // First blade on face (0, 2, 3), worked out step by step.
    SeedRandom(115);
    const Vec3 p0 = base.mesh.vertices[0].basePosition, p1 = base.mesh.vertices[2].basePosition,
               p2 = base.mesh.vertices[3].basePosition;
    // The centre is the face centroid; the float factor multiplies rather than divides by 3.
    const Vec3 centre = (p0 + p1 + p2) * 0.33333334f;
    // The cross product order gives the face normal, normalized to unit length.
    const Vec3 n = Normalize(Cross(p2 - p0, p1 - p0));
    // Three draws in this order, then used in reverse order as a direction.
    const float r1 = RandomSigned(), r2 = RandomSigned(), r3 = RandomSigned();
    // For unit n, n x (n x d) is minus the part of d perpendicular to n, so t lies in the face
    // plane; it is scaled to length 0.1 at most.
    const Vec3 t = Cross(n, Cross(n, Normalize({r3, r2, r1}))) * 0.5f * 0.2f;
    ExpectNear(mesh.vertices[0].basePosition, centre + t);
    // The top vertex sits one unit of normal above the first base vertex.
    ExpectNear(mesh.vertices[1].basePosition, centre + t + n);
    ExpectNear(mesh.vertices[3].basePosition, centre - t);
    // The blade's second triangle reuses base vertex 0 and adds vertices 2 and 3.
    EXPECT_EQ(mesh.faces[1].corners, (std::array<int, 3>{0, 2, 3}));
    EXPECT_EQ(mesh.vertices[2].uv, (Uv{1, 1}));
}

TEST(MeshPrimitivesTest, UvMappingAndShadingOverrideFollowGeneration) {
    MeshObject grid;
    grid.type = object_type::kGrid;
    grid.parameters = {1, 1, 0, 0};
    grid.uv.repeatU = 3;
    grid.uv.offsetV = 0.5f;
    grid.uv.negateU = true;
    grid.uv.swap = true;
    grid.shadingOverride = 2;
    // Generation runs first, then the uv settings transform each corner's base UV into uvs.
    GenerateObject(grid, {});
    // Corner 1 of face 0 has base UV (1, 0): U = -(0 + 3 * 1), V = 0 + 0.5, swapped.
    EXPECT_EQ(grid.mesh.faces[0].uvs[1], (Uv{0.5f, -3.0f}));
    // The face carries the override value 2 in place of the shading it was generated with.
    EXPECT_EQ(grid.mesh.faces[1].shading, 2);
}

} // namespace
} // namespace lantern
