// Linear and modified-butterfly subdivision with the angle-sorted edge rings, the stencil
// weight table, and relaxation.
#include "demo/content/mesh_modifiers.h"

#include <algorithm>
#include <cmath>

namespace lantern {

namespace {

// Valences up to this use table rows; larger ones call RegularWeight each time.
constexpr int kLargestTabledValence = 256;

struct WeightTable {
    std::vector<std::vector<float>> rows;
};

// Weight j for valence k is (cos(6.283 j / k) + 0.5 cos(12.566 j / k) + 0.25) / k; k = 5, j = 0
// gives (1 + 0.5 + 0.25) / 5 = 0.35. Over j = 0..k - 1 the cosine terms sum to zero for k >= 5, so
// each such row sums to 0.25.
double RegularWeight(int valence, int j) {
    const double k = valence;
    return (std::cos(6.283 * j / k) + 0.5 * std::cos(12.566 * j / k) + 0.25) / k;
}

// Built once on first call as a function-local static; rows 0..2 stay empty, so ButterflyWeight
// returns 0 for valences below 3.
const WeightTable& Weights() {
    static const WeightTable table = [] {
        WeightTable built;
        built.rows.resize(kLargestTabledValence + 1);
        // Rows 3 and 4 are set before the loop, which starts at 5 and so keeps them; each sums to
        // 0.25 like the formula rows.
        built.rows[3] = {5.0f / 12, -1.0f / 12, -1.0f / 12};
        built.rows[4] = {3.0f / 8, 0, -1.0f / 8, 0};
        for (int k = 5; k <= kLargestTabledValence; ++k) {
            built.rows[k].resize(k);
            for (int j = 0; j < k; ++j) {
                built.rows[k][j] = static_cast<float>(RegularWeight(k, j));
            }
        }
        // Must come after the loop, which fills row 6 with the formula first; this row sums to
        // 1/2.
        built.rows[6] = {1.0f / 2, 1.0f / 16, -1.0f / 16, 0, -1.0f / 16, 1.0f / 16};
        return built;
    }();
    return table;
}

int OtherEnd(const MeshEdge& edge, int vertex) {
    return edge.vertices[0] == vertex ? edge.vertices[1] : edge.vertices[0];
}

// Sum of the stencil weights over e's ring, starting at the edge itself; plus 3/4 of e
// unless e is regular (valence 6).
Vec3 HalfStencil(const Mesh& mesh, int e, int edgeIndex) {
    const std::vector<int>& ring = mesh.vertices[e].edges;
    const int valence = static_cast<int>(ring.size());
    // Locates the shared edge in e's ring, so weight 0 goes to that edge's other end and the rest
    // follow the order SortEdgeRings set; if the edge is absent, start ends at valence and the
    // modulo starts from 0.
    int start = 0;
    while (start < valence && ring[start] != edgeIndex) {
        ++start;
    }
    Vec3 sum;
    for (int i = 0; i < valence; ++i) {
        const int neighbour = OtherEnd(mesh.edges[ring[(start + i) % valence]], e);
        sum = sum + mesh.vertices[neighbour].basePosition * ButterflyWeight(valence, i);
    }
    // An irregular half thus totals weight 0.25 + 0.75 = 1, a regular half 1/2.
    if (valence != 6) {
        sum = sum + mesh.vertices[e].basePosition * 0.75f;
    }
    return sum;
}

Vec3 ButterflyPoint(const Mesh& mesh, int edgeIndex) {
    const MeshEdge& edge = mesh.edges[edgeIndex];
    const int a = edge.vertices[0];
    const int b = edge.vertices[1];
    const bool regularA = mesh.vertices[a].edges.size() == 6;
    const bool regularB = mesh.vertices[b].edges.size() == 6;
    // Two regular halves add to weight 1; with one regular end only the irregular end's half
    // (weight 1) is used; two irregular halves are averaged.
    if (regularA && regularB) {
        return HalfStencil(mesh, a, edgeIndex) + HalfStencil(mesh, b, edgeIndex);
    }
    if (regularA) {
        return HalfStencil(mesh, b, edgeIndex);
    }
    if (regularB) {
        return HalfStencil(mesh, a, edgeIndex);
    }
    return (HalfStencil(mesh, a, edgeIndex) + HalfStencil(mesh, b, edgeIndex)) * 0.5f;
}

Uv Midpoint(const Uv& a, const Uv& b) {
    return {(a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f};
}

} // namespace

// Valences 0..2 have empty rows and give 0, as does any j past the row's end.
float ButterflyWeight(int valence, int j) {
    if (valence <= kLargestTabledValence) {
        const std::vector<float>& row = Weights().rows[valence];
        return j < static_cast<int>(row.size()) ? row[j] : 0.0f;
    }
    // Past the table the same formula holds.
    return static_cast<float>(RegularWeight(valence, j));
}

// Forces the one-time table build now rather than during the first butterfly pass.
void BuildSubdivisionWeights() {
    Weights();
}

// Uses each vertex's normal, so normals must be current; Subdivide computes them just before
// calling this.
void SortEdgeRings(Mesh& mesh) {
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        MeshVertex& vertex = mesh.vertices[v];
        const int count = static_cast<int>(vertex.edges.size());
        if (count <= 2) {
            continue;
        }
        const Vec3 normal = vertex.normal;
        auto projected = [&](int edge) {
            const Vec3 d =
                mesh.vertices[OtherEnd(mesh.edges[edge], static_cast<int>(v))].basePosition -
                vertex.basePosition;
            // Neighbour direction with its normal component removed, so angles are measured in the
            // vertex's tangent plane.
            return Normalize(d - normal * Dot(d, normal));
        };
        const Vec3 first = projected(vertex.edges[0]);
        std::vector<float> angles(count, 0.0f);
        for (int i = 1; i < count; ++i) {
            const Vec3 other = projected(vertex.edges[i]);
            // Angle from the first edge, made 0..360 by the sign of the cross product along the
            // normal; three neighbours a third of a turn apart get 0, 120 and 240.
            float angle = std::acos(std::clamp(Dot(other, first), -1.0f, 1.0f)) * 57.29747f;
            if (Dot(Cross(other, first), normal) < 0) {
                angle = 360.0f - angle;
            }
            angles[i] = angle;
        }
        // Selection sort by angle, moving edges with their angles; edge 0 has angle 0 and stays
        // first.
        for (int i = 0; i < count; ++i) {
            int smallest = i;
            for (int j = i + 1; j < count; ++j) {
                if (angles[j] < angles[smallest]) {
                    smallest = j;
                }
            }
            std::swap(angles[i], angles[smallest]);
            std::swap(vertex.edges[i], vertex.edges[smallest]);
        }
    }
}

void Subdivide(MeshObject& target, bool butterfly) {
    Mesh& mesh = target.mesh;
    // Ring order depends on vertex normals, so normals are recomputed and rings sorted before any
    // edge point is placed.
    if (butterfly) {
        for (MeshVertex& vertex : mesh.vertices) {
            vertex.position = vertex.basePosition;
        }
        mesh.ComputeNormals(true, target.flipNormals);
        SortEdgeRings(mesh);
    }
    const int edgeCount = static_cast<int>(mesh.edges.size());
    std::vector<int> edgeVertex(edgeCount, -1);
    // One new vertex per edge, added from the last edge down, so edge e's vertex is old vertex
    // count + edgeCount - 1 - e; its vertex UV copies the first endpoint, while face UVs below use
    // midpoints.
    for (int e = edgeCount - 1; e >= 0; --e) {
        const MeshEdge& edge = mesh.edges[e];
        const Vec3 position = butterfly ? ButterflyPoint(mesh, e)
                                        : (mesh.vertices[edge.vertices[0]].basePosition +
                                           mesh.vertices[edge.vertices[1]].basePosition) *
                                              0.5f;
        edgeVertex[e] = mesh.AddVertex(position, mesh.vertices[edge.vertices[0]].uv);
    }
    const int faceCount = static_cast<int>(mesh.faces.size());
    // Parent edge indices are copied before ClearEdges so the loop below can still map them to
    // their new vertices.
    std::vector<std::array<int, 3>> faceEdges(faceCount);
    for (int f = 0; f < faceCount; ++f) {
        faceEdges[f] = mesh.faces[f].edges;
    }
    mesh.ClearEdges();
    // A face's edges[0], [1] and [2] are read as its c0-c1, c0-c2 and c1-c2 edges.
    for (int f = faceCount - 1; f >= 0; --f) {
        // Copied by value because the AddFace calls may grow faces and invalidate a reference.
        const MeshFace parent = mesh.faces[f];
        const int c0 = parent.corners[0], c1 = parent.corners[1], c2 = parent.corners[2];
        const int m01 = edgeVertex[faceEdges[f][0]];
        const int m02 = edgeVertex[faceEdges[f][1]];
        const int m12 = edgeVertex[faceEdges[f][2]];
        const Uv& t0 = parent.baseUvs[0];
        const Uv& t1 = parent.baseUvs[1];
        const Uv& t2 = parent.baseUvs[2];
        const Uv t01 = Midpoint(t0, t1), t12 = Midpoint(t1, t2), t20 = Midpoint(t2, t0);
        // Butterfly output is always smooth; linear keeps the parent's shading.
        const uint8_t shading = butterfly ? kSmoothShading : parent.shading;
        mesh.AddFace(c0, m01, m02, {t0, t01, t20}, shading);
        mesh.AddFace(c1, m12, m01, {t1, t12, t01}, shading);
        mesh.AddFace(c2, m02, m12, {t2, t20, t12}, shading);
        // The parent's slot becomes the centre triangle, so face f keeps its index and faceCount
        // faces become 4 * faceCount.
        MeshFace& centre = mesh.faces[f];
        centre.corners = {m01, m12, m02};
        centre.baseUvs = {t01, t12, t20};
        centre.uvs = centre.baseUvs;
        centre.shading = shading;
        centre.rawNormal = RawFaceNormal(mesh.vertices[m01].position, mesh.vertices[m12].position,
                                         mesh.vertices[m02].position);
        centre.normal = centre.rawNormal;
        mesh.LinkFaceEdges(f);
    }
    mesh.ApplyUvMapping(target.uv);
}

// Counts the vertex twice and each neighbour once: a vertex at x = 0 with neighbours at 1 and 3
// moves to (0 * 2 + 1 + 3) / 4 = 1. All results come from old positions before any is written, so
// vertex order does not matter; a vertex without edges stays put.
void Relax(Mesh& mesh) {
    std::vector<Vec3> relaxed(mesh.vertices.size());
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        const MeshVertex& vertex = mesh.vertices[v];
        Vec3 sum = vertex.basePosition * 2.0f;
        for (const int edge : vertex.edges) {
            sum = sum + mesh.vertices[OtherEnd(mesh.edges[edge], static_cast<int>(v))].basePosition;
        }
        const float count = static_cast<float>(vertex.edges.size() + 2);
        relaxed[v] = {sum.x / count, sum.y / count, sum.z / count};
    }
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        mesh.vertices[v].basePosition = relaxed[v];
        mesh.vertices[v].position = relaxed[v];
    }
}

} // namespace lantern
