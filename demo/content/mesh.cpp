// Vertex, face and edge bookkeeping of the mesh, the UV mapping and the normals.
#include "demo/content/mesh.h"

#include <algorithm>

namespace lantern {

Vec3 RawFaceNormal(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    // The result is not normalised, so its length is twice the triangle's area. The operand order
    // fixes the facing: swapping p1 and p2 flips it.
    return Cross(p2 - p0, p1 - p0);
}

int Mesh::AddVertex(Vec3 position, Uv uv) {
    MeshVertex vertex;
    vertex.basePosition = position;
    // Base and working positions start equal. Later transforms and deformers rewrite the working
    // position from the base.
    vertex.position = position;
    vertex.uv = uv;
    vertex.uvCopy = uv;
    vertex.edges.reserve(6);
    vertices.push_back(std::move(vertex));
    return static_cast<int>(vertices.size()) - 1;
}

int Mesh::AddFace(int a, int b, int c, uint8_t shading) {
    // The indices are not checked, so a, b and c must already be valid vertex indices.
    return AddFace(a, b, c, {vertices[a].uv, vertices[b].uv, vertices[c].uv}, shading);
}

int Mesh::AddFace(int a, int b, int c, const std::array<Uv, 3>& uvs, uint8_t shading) {
    MeshFace face;
    face.corners = {a, b, c};
    face.baseUvs = uvs;
    face.uvs = uvs;
    face.shading = shading;
    face.rawNormal =
        RawFaceNormal(vertices[a].position, vertices[b].position, vertices[c].position);
    face.normal = face.rawNormal;
    faces.push_back(face);
    const int index = static_cast<int>(faces.size()) - 1;
    // Runs after push_back because LinkFaceEdges looks the face up by its index.
    LinkFaceEdges(index);
    return index;
}

int Mesh::FindEdge(int a, int b) const {
    // Ordering the pair makes (a, b) and (b, a) find the same edge, matching the min-first order
    // in which edges are created.
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    // Each edge sits in both of its vertices' lists, so the shorter search suffices.
    for (const int edge : vertices[low].edges) {
        if (edges[edge].vertices[1] == high && edges[edge].vertices[0] == low) {
            return edge;
        }
    }
    return -1;
}

void Mesh::ClearEdges() {
    edges.clear();
    for (MeshVertex& vertex : vertices) {
        vertex.edges.clear();
    }
}

void Mesh::LinkFaceEdges(int faceIndex) {
    MeshFace& face = faces[faceIndex];
    const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (int k = 0; k < 3; ++k) {
        const int a = face.corners[pairs[k][0]];
        const int b = face.corners[pairs[k][1]];
        int edge = FindEdge(a, b);
        if (edge < 0) {
            MeshEdge created;
            created.vertices = {std::min(a, b), std::max(a, b)};
            created.faces = {faceIndex, -1};
            edges.push_back(created);
            edge = static_cast<int>(edges.size()) - 1;
            vertices[a].edges.push_back(edge);
            // A corner pair with the same vertex twice adds the edge to that vertex's list once,
            // not twice.
            if (b != a) {
                vertices[b].edges.push_back(edge);
            }
        } else {
            // The second face to share an edge fills slot 1. Any later face sharing it overwrites
            // slot 1 again.
            edges[edge].faces[1] = faceIndex;
        }
        face.edges[k] = edge;
    }
}

void Mesh::ApplyUvMapping(const UvMapping& mapping) {
    const float su = mapping.negateU ? -1.0f : 1.0f;
    const float sv = mapping.negateV ? -1.0f : 1.0f;
    for (MeshFace& face : faces) {
        for (int k = 0; k < 3; ++k) {
            // U and V are each scaled by their repeat, offset, then negated; the swap comes last.
            // For example, repeatU 2, offsetU 0.5, negateU and base u 0.25 give -(0.5 + 0.5) = -1.
            const float u =
                su * (mapping.offsetU + static_cast<float>(mapping.repeatU) * face.baseUvs[k][0]);
            const float v =
                sv * (static_cast<float>(mapping.repeatV) * face.baseUvs[k][1] + mapping.offsetV);
            face.uvs[k] = mapping.swap ? Uv{v, u} : Uv{u, v};
        }
    }
}

void Mesh::ComputeNormals(bool normaliseFaceNormals, bool flipNormals) {
    for (MeshVertex& vertex : vertices) {
        // Cleared first so that repeated calls do not pile up earlier sums.
        vertex.normalSum = {};
    }
    for (MeshFace& face : faces) {
        face.rawNormal =
            RawFaceNormal(vertices[face.corners[0]].position, vertices[face.corners[1]].position,
                          vertices[face.corners[2]].position);
        // Without normalisation, bigger faces weigh more in the vertex normals, because each sum
        // adds the raw cross product.
        if (normaliseFaceNormals) {
            face.rawNormal = Normalize(face.rawNormal);
        }
        // The flip happens before the sums, so vertex normals flip along with face normals.
        face.normal = flipNormals ? face.rawNormal * -1.0f : face.rawNormal;
        for (const int corner : face.corners) {
            vertices[corner].normalSum = vertices[corner].normalSum + face.normal;
        }
    }
    for (MeshVertex& vertex : vertices) {
        vertex.normal = Normalize(vertex.normalSum);
    }
}

void Mesh::TransformBasePositions(const Mat4& matrix) {
    for (MeshVertex& vertex : vertices) {
        // Always starts from basePosition, so calls with different matrices replace each other
        // instead of compounding.
        vertex.position = TransformPoint(matrix, vertex.basePosition);
    }
}

} // namespace lantern
