// The triangle mesh every generator builds: vertices with their edge lists, faces with
// per-corner UVs and normals, and edges that know the (up to) two faces sharing them.
#pragma once

#include "demo/content/vector_math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lantern {

using Uv = std::array<float, 2>;

struct MeshVertex {
    Vec3 basePosition;
    Vec3 position;
    Vec3 normalSum;
    Vec3 normal;
    Uv uv{0, 0};
    Uv uvCopy{0, 0};
    std::vector<int> edges;
    std::array<float, 4> weights{0, 0, 0, 0};
    bool selected = false;
    int faceCount = 0;
    int selectedFaceCount = 0;
};

constexpr uint8_t kSmoothShading = 2;

struct MeshFace {
    std::array<int, 3> corners{0, 0, 0};
    // Edges (corner 0, corner 1), (corner 0, corner 2), (corner 1, corner 2).
    std::array<int, 3> edges{0, 0, 0};
    std::array<Uv, 3> baseUvs{};
    std::array<Uv, 3> uvs{};
    Vec3 rawNormal;
    Vec3 normal;
    uint8_t shading = 0;
    bool selected = false;
};

struct MeshEdge {
    std::array<int, 2> vertices{0, 0}; // smaller index first
    std::array<int, 2> faces{-1, -1};
};

struct UvMapping {
    int repeatU = 1;
    int repeatV = 1;
    float offsetU = 0;
    float offsetV = 0;
    bool negateU = false;
    bool negateV = false;
    bool swap = false;
};

class Mesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<MeshFace> faces;
    std::vector<MeshEdge> edges;

    int AddVertex(Vec3 position, Uv uv);
    // Base UVs taken from the corner vertices.
    int AddFace(int a, int b, int c, uint8_t shading = 0);
    // Explicit per-corner UVs.
    int AddFace(int a, int b, int c, const std::array<Uv, 3>& uvs, uint8_t shading = 0);

    // The edge joining two vertices, or -1.
    int FindEdge(int a, int b) const;
    // Forgets every edge, then links the faces again in face order (after faces changed).
    void ClearEdges();
    void LinkFaceEdges(int faceIndex);

    // UV of every face corner from its base UV.
    void ApplyUvMapping(const UvMapping& mapping);
    // Face normals from the working positions, summed into vertex normals.
    void ComputeNormals(bool normaliseFaceNormals, bool flipNormals);
    // Working positions = base positions transformed by the matrix.
    void TransformBasePositions(const Mat4& matrix);

    size_t FaceCount() const { return faces.size(); }
};

Vec3 RawFaceNormal(const Vec3& p0, const Vec3& p1, const Vec3& p2);

} // namespace lantern
