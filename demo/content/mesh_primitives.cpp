// Primitive generators. Degenerate parameters (no rings, no cells, fewer than two arc
// segments) build nothing rather than dividing by zero.
#include "demo/content/mesh_primitives.h"

#include "demo/platform/random.h"

#include <cmath>

namespace lantern {

namespace {

// Degrees-to-radians factor for the sphere, cylinder and arc angles.
constexpr float kDegreesToRadians = 0.017452778f;
// Full turn as used with sin and cos: Ratio(k, n) * kTurn is k/n of the way around.
constexpr float kTurn = 6.283f;

// Float quotient of two ints; each caller guards or derives b so it is at least 1, e.g. Ratio(1,
// 4) is 0.25.
float Ratio(int a, int b) {
    return static_cast<float>(a) / static_cast<float>(b);
}

// Corner in tenths: GenerateCube scales x, y, z, u and v by 0.1, so 5 becomes 0.5 and the cube
// spans -0.5..0.5 on each axis.
struct CubeVertex {
    int8_t x, y, z, u, v;
};

// The vertex UVs stored here are not what EmitFaces sends; it uses the per-face UVs built from
// kCubeFaces.
constexpr CubeVertex kCubeVertices[14] = {
    {-5, -5, -5, 0, 0}, {5, -5, -5, 10, 0},  {5, 5, -5, 1, 10}, {-5, 5, -5, 0, 10},
    {0, 0, -5, 5, 5},   {5, -5, 5, 0, 0},    {5, 5, 5, 0, 10},  {5, 0, 0, 5, 5},
    {-5, 5, 5, 10, 0},  {-5, -5, 5, 10, 10}, {0, 0, 5, 5, 5},   {-5, 0, 0, 5, 5},
    {0, -5, 0, 5, 5},   {0, 5, 0, 5, 5},
};

// Three indices into kCubeVertices plus the UVs of the first two corners; GenerateCube gives the
// third corner, the side centre, UV (0.5, 0.5).
struct CubeFace {
    int8_t a, b, c;
    int8_t u0, v0, u1, v1;
};

// Four triangles per side around the side's centre vertex; the UV pattern repeats per side.
constexpr CubeFace kCubeFaces[24] = {
    {0, 1, 4, 0, 0, 1, 0},  {1, 2, 4, 1, 0, 1, 1},  {2, 3, 4, 1, 1, 0, 1},  {3, 0, 4, 0, 1, 0, 0},
    {1, 5, 7, 0, 0, 1, 0},  {5, 6, 7, 1, 0, 1, 1},  {6, 2, 7, 1, 1, 0, 1},  {2, 1, 7, 0, 1, 0, 0},
    {5, 9, 10, 0, 0, 1, 0}, {9, 8, 10, 1, 0, 1, 1}, {8, 6, 10, 1, 1, 0, 1}, {6, 5, 10, 0, 1, 0, 0},
    {9, 0, 11, 0, 0, 1, 0}, {0, 3, 11, 1, 0, 1, 1}, {3, 8, 11, 1, 1, 0, 1}, {8, 9, 11, 0, 1, 0, 0},
    {9, 5, 12, 0, 0, 1, 0}, {5, 1, 12, 1, 0, 1, 1}, {1, 0, 12, 1, 1, 0, 1}, {0, 9, 12, 0, 1, 0, 0},
    {3, 2, 13, 0, 0, 1, 0}, {2, 6, 13, 1, 0, 1, 1}, {6, 8, 13, 1, 1, 0, 1}, {8, 3, 13, 0, 1, 0, 0},
};

// Point s of a cap rim on a circle of radius 0.5 around the cap centre's UV (0.5, 0.5); s = 0
// gives (0.5, 1) and s = segments / 4 gives about (1, 0.5).
Uv CapUv(int s, int segments) {
    const float alpha = Ratio(s, segments) * kTurn;
    return {(std::sin(alpha) + 1) / 2, (std::cos(alpha) + 1) / 2};
}

// Bounds-checked lookup: -1 (the id named nothing) or an index past the end yields nullptr, which
// GenerateObject treats as no source object.
const MeshObject* ObjectAt(const std::vector<MeshObject>& objects, int index) {
    return index >= 0 && index < static_cast<int>(objects.size()) ? &objects[index] : nullptr;
}

} // namespace

// Faces use table indices 0..13 directly and ignore AddVertex's return, so the mesh is expected to
// be empty on entry; the same holds for the sphere, cylinder, grid and sweep index formulas.
void GenerateCube(Mesh& mesh) {
    for (const CubeVertex& v : kCubeVertices) {
        mesh.AddVertex({v.x * 0.1f, v.y * 0.1f, v.z * 0.1f}, {v.u * 0.1f, v.v * 0.1f});
    }
    for (const CubeFace& f : kCubeFaces) {
        mesh.AddFace(f.a, f.b, f.c,
                     {Uv{static_cast<float>(f.u0), static_cast<float>(f.v0)},
                      Uv{static_cast<float>(f.u1), static_cast<float>(f.v1)}, Uv{0.5f, 0.5f}});
    }
}

void GenerateSphere(Mesh& mesh, int rings, int segments) {
    if (rings < 3 || segments < 1) {
        return;
    }
    // Poles are vertices 0 and 1, so ring vertices start at index 2.
    const int south = mesh.AddVertex({0, -0.5f, 0}, {0.5f, 0});
    const int north = mesh.AddVertex({0, 0.5f, 0}, {0.5f, 0});
    // rings counts the poles, so rings - 2 latitude rings lie between them; rings = 4 gives
    // latitudes Ratio(1, 3) * 180 - 90 = -30 and +30 degrees.
    for (int j = 1; j <= rings - 2; ++j) {
        const float latitude = (Ratio(j, rings - 1) * 180.0f - 90.0f) * kDegreesToRadians;
        for (int k = 0; k < segments; ++k) {
            const float longitude = Ratio(k, segments) * kTurn;
            mesh.AddVertex({0.5f * std::cos(latitude) * std::cos(longitude),
                            0.5f * std::sin(latitude),
                            -0.5f * std::cos(latitude) * std::sin(longitude)},
                           {Ratio(j, rings), Ratio(k, segments)});
        }
    }
    // Ring is 1-based; segment wraps with %, so segment == segments closes the seam on segment 0.
    // With segments = 8, ringVertex(2, 8) = 2 + 8 + 0 = 10.
    auto ringVertex = [&](int ring, int segment) {
        return 2 + (ring - 1) * segments + segment % segments;
    };
    // Per segment: one south triangle, two triangles per gap between neighbouring rings (rings - 3
    // gaps), one north triangle; rings = 4 and segments = 8 give 8 * 4 = 32 faces on 18 vertices.
    for (int k = 1; k <= segments; ++k) {
        const float v0 = Ratio(k - 1, segments);
        const float v1 = Ratio(k, segments);
        mesh.AddFace(ringVertex(1, k), south, ringVertex(1, k - 1),
                     {Uv{Ratio(1, rings), v1}, Uv{0, v1}, Uv{Ratio(1, rings), v0}}, kSmoothShading);
        // No iterations when rings == 3: the single ring meets both poles directly.
        for (int i = 1; i <= rings - 3; ++i) {
            const float u0 = Ratio(i, rings);
            const float u1 = Ratio(i + 1, rings);
            mesh.AddFace(ringVertex(i, k - 1), ringVertex(i + 1, k - 1), ringVertex(i + 1, k),
                         {Uv{u0, v0}, Uv{u1, v0}, Uv{u1, v1}}, kSmoothShading);
            mesh.AddFace(ringVertex(i, k - 1), ringVertex(i + 1, k), ringVertex(i, k),
                         {Uv{u0, v0}, Uv{u1, v1}, Uv{u0, v1}}, kSmoothShading);
        }
        const float last = Ratio(rings - 2, rings);
        mesh.AddFace(ringVertex(rings - 2, k - 1), north, ringVertex(rings - 2, k),
                     {Uv{last, v0}, Uv{1, v1}, Uv{last, v1}}, kSmoothShading);
    }
}

void GenerateCylinder(Mesh& mesh, int segments, int heightSegments, bool caps) {
    if (segments < 1 || heightSegments < 1) {
        return;
    }
    // Cap centres 0 (bottom) and 1 (top) are added even without caps, so ring indices stay 2 + h *
    // segments + s either way.
    mesh.AddVertex({0, -0.5f, 0}, {0.5f, 0.5f});
    mesh.AddVertex({0, 0.5f, 0}, {0.5f, 0.5f});
    // heightSegments + 1 rings with y from -0.5 to 0.5; the seam has no duplicate vertex, so the
    // last column's u of 1 comes from the face UVs.
    for (int h = 0; h <= heightSegments; ++h) {
        for (int s = 0; s < segments; ++s) {
            const float theta = Ratio(s, segments) * 360.0f * kDegreesToRadians;
            mesh.AddVertex(
                {0.5f * std::cos(theta), Ratio(h, heightSegments) - 0.5f, -0.5f * std::sin(theta)},
                {Ratio(s, segments), Ratio(h, heightSegments)});
        }
    }
    auto ring = [&](int h, int s) { return 2 + h * segments + s; };
    for (int s = 0; s < segments; ++s) {
        // Wraps the last column to 0 to close the tube: with segments = 4, s = 3 links to s = 0.
        const int next = (s + 1) % segments;
        if (caps) {
            mesh.AddFace(0, ring(0, s), ring(0, next),
                         {Uv{0.5f, 0.5f}, CapUv(s, segments), CapUv(s + 1, segments)},
                         kSmoothShading);
            mesh.AddFace(ring(heightSegments, s), 1, ring(heightSegments, next),
                         {CapUv(s, segments), Uv{0.5f, 0.5f}, CapUv(s + 1, segments)},
                         kSmoothShading);
        }
        const float u0 = Ratio(s, segments);
        const float u1 = Ratio(s + 1, segments);
        // Two triangles per cell; segments = 4, heightSegments = 1 with caps gives 4 * (2 + 2) =
        // 16 faces on 10 vertices.
        for (int h = 0; h < heightSegments; ++h) {
            const float v0 = Ratio(h, heightSegments);
            const float v1 = Ratio(h + 1, heightSegments);
            mesh.AddFace(ring(h, next), ring(h, s), ring(h + 1, next),
                         {Uv{u1, v0}, Uv{u0, v0}, Uv{u1, v1}}, kSmoothShading);
            mesh.AddFace(ring(h + 1, next), ring(h, s), ring(h + 1, s),
                         {Uv{u1, v1}, Uv{u0, v0}, Uv{u0, v1}}, kSmoothShading);
        }
    }
}

void GenerateGrid(Mesh& mesh, int cellsAcross, int cellsDeep) {
    if (cellsAcross < 1 || cellsDeep < 1) {
        return;
    }
    // Column-major vertices at index i * (cellsDeep + 1) + k, on y = 0 and spanning -0.5..0.5 in x
    // and z.
    for (int i = 0; i <= cellsAcross; ++i) {
        for (int k = 0; k <= cellsDeep; ++k) {
            mesh.AddVertex({Ratio(i, cellsAcross) - 0.5f, 0, Ratio(k, cellsDeep) - 0.5f},
                           {Ratio(i, cellsAcross), Ratio(k, cellsDeep)});
        }
    }
    for (int i = 0; i < cellsAcross; ++i) {
        for (int k = 0; k < cellsDeep; ++k) {
            // a is the cell's corner, b the same k one column on; cellsDeep = 1 with i = k = 0
            // gives a = 0, b = 2 and faces (0, 2, 3) and (0, 3, 1).
            const int a = i * (cellsDeep + 1) + k;
            const int b = a + cellsDeep + 1;
            mesh.AddFace(a, b, b + 1);
            mesh.AddFace(a, b + 1, a + 1);
        }
    }
}

void GenerateArc(Mesh& mesh, int segments, int sweepDegrees) {
    if (segments < 2) {
        return;
    }
    // segments + 2 points: the arc proper is j = 0..segments - 1, plus one step beyond each end.
    // With segments = 3 and a sweep of 90 the step is 45 degrees, giving -45, 0, 45, 90, 135. No
    // faces are built; GenerateSweep reads the outer points only as tangent neighbours.
    for (int j = -1; j <= segments; ++j) {
        const float theta =
            Ratio(j, segments - 1) * static_cast<float>(sweepDegrees) * kDegreesToRadians;
        mesh.AddVertex({0.5f * std::cos(theta), 0, 0.5f * std::sin(theta)}, {0, 0});
    }
}

void GenerateSweep(MeshObject& sweep, const MeshObject& path, const MeshObject& profile) {
    sweep.cullFaces = false;
    const std::vector<MeshVertex>& pv = path.mesh.vertices;
    const std::vector<MeshVertex>& qv = profile.mesh.vertices;
    if (pv.size() < 2 || qv.size() < 2) {
        return;
    }
    // A source whose parameters[1] is 360 repeats its j = 0 point at j = segments - 1, so it drops
    // one more point (size - 3) and its indices wrap in v() instead.
    const bool closedPath = path.parameters[1] == 360;
    const bool closedProfile = profile.parameters[1] == 360;
    // Rings use path points 1..m and profile points 1..n, skipping point 0 and the trailing
    // extras; an open 5-segment arc has 7 points, so m = 5.
    const int m = static_cast<int>(pv.size()) - (closedPath ? 3 : 2);
    const int n = static_cast<int>(qv.size()) - (closedProfile ? 3 : 2);
    // Fewer than two rings or two profile points would give no cells and divide by zero.
    if (m < 2 || n < 2) {
        return;
    }
    Mesh& mesh = sweep.mesh;
    // Ring i, profile point k lands at vertex n * (i - 1) + (k - 1), the layout v() reads.
    for (int i = 1; i <= m; ++i) {
        const Vec3 p = TransformPoint(path.matrix, pv[i].basePosition);
        const Vec3 pp = TransformPoint(path.matrix, pv[i - 1].basePosition);
        const Vec3 pn = TransformPoint(path.matrix, pv[i + 1].basePosition);
        // Blends the unit directions from the previous point pp to p and to pn, all in world space
        // through path.matrix.
        const Vec3 tangent = Normalize(Normalize(p - pp) + Normalize(pn - pp));
        // Frame built with world up as reference; the profile's x runs along binormal and its z
        // along normal, and its y is not used.
        const Vec3 binormal = Cross({0, 1, 0}, tangent);
        const Vec3 normal = Cross(binormal, tangent);
        for (int k = 1; k <= n; ++k) {
            const Vec3 q = TransformPoint(profile.matrix, qv[k].basePosition);
            mesh.AddVertex(p + binormal * q.x + normal * q.z,
                           {Ratio(i - 1, m - 1), Ratio(k - 1, n - 1)});
        }
    }
    // A closed side gets one more row or column whose index wraps back to 0 in v(), joining the
    // seam; a closed profile with n = 6 gives points = 7, and column 6 maps to 0.
    const int rings = m + (closedPath ? 1 : 0);
    const int points = n + (closedProfile ? 1 : 0);
    auto v = [&](int b, int a) {
        const int row = closedPath ? b % (rings - 1) : b;
        const int column = closedProfile ? a % (points - 1) : a;
        return n * row + column;
    };
    // (points - 1) * (rings - 1) cells of two triangles each; an open path with m = 4 and that
    // profile gives 6 * 3 * 2 = 36 faces.
    for (int a = 0; a <= points - 2; ++a) {
        for (int b = 0; b <= rings - 2; ++b) {
            const float u0 = Ratio(a, points - 1), u1 = Ratio(a + 1, points - 1);
            const float v0 = Ratio(b, rings - 1), v1 = Ratio(b + 1, rings - 1);
            mesh.AddFace(v(b, a), v(b, a + 1), v(b + 1, a + 1),
                         {Uv{u0, v0}, Uv{u1, v0}, Uv{u1, v1}}, kSmoothShading);
            mesh.AddFace(v(b, a), v(b + 1, a + 1), v(b + 1, a),
                         {Uv{u0, v0}, Uv{u1, v1}, Uv{u0, v1}}, kSmoothShading);
        }
    }
}

void GenerateScatter(Mesh& mesh, const MeshObject& base, int widthParameter, int bladesPerFace,
                     int heightParameter) {
    // Parameters 0..255 map to 0..1 for blade width and height.
    const float width = static_cast<float>(widthParameter) / 255.0f;
    const float height = static_cast<float>(heightParameter) / 255.0f;
    // Fixed seed, so the same base and parameters give the same blades on every build.
    SeedRandom(115);
    // Blades are placed in world space through base.matrix.
    for (const MeshFace& face : base.mesh.faces) {
        const Vec3 p0 =
            TransformPoint(base.matrix, base.mesh.vertices[face.corners[0]].basePosition);
        const Vec3 p1 =
            TransformPoint(base.matrix, base.mesh.vertices[face.corners[1]].basePosition);
        const Vec3 p2 =
            TransformPoint(base.matrix, base.mesh.vertices[face.corners[2]].basePosition);
        const Vec3 centre = (p0 + p1 + p2) * 0.33333334f;
        // Face normal from the corner order (p2 - p0) x (p1 - p0).
        Vec3 normal = Normalize(Cross(p2 - p0, p1 - p0));
        for (int blade = 0; blade < bladesPerFace; ++blade) {
            const float r1 = RandomSigned();
            const float r2 = RandomSigned();
            const float r3 = RandomSigned();
            const Vec3 direction = Normalize({r3, r2, r1});
            // For unit n, n x (n x d) is minus the part of d perpendicular to n, so the tangent
            // lies in the face plane; halving keeps its length at most 0.5 before the width scale.
            Vec3 tangent = Cross(normal, Cross(normal, direction)) * 0.5f;
            RandomSigned();
            // The normal keeps its scaling for the face's following blades.
            normal = normal * height;
            tangent = tangent * width;
            // Four vertices from the returned index q, split into two triangles; UVs run 0..1
            // across and up the blade.
            const int q = mesh.AddVertex(centre + tangent, {0, 0});
            mesh.AddVertex(centre + tangent + normal, {0, 1});
            mesh.AddVertex(centre - tangent + normal, {1, 1});
            mesh.AddVertex(centre - tangent, {1, 0});
            mesh.AddFace(q, q + 1, q + 2, kSmoothShading);
            mesh.AddFace(q, q + 2, q + 3, kSmoothShading);
        }
    }
}

void GenerateObject(MeshObject& object, const std::vector<MeshObject>& objects) {
    const std::array<int, 4>& p = object.parameters;
    switch (object.type) {
    case object_type::kCube:
        GenerateCube(object.mesh);
        break;
    case object_type::kSphere:
        GenerateSphere(object.mesh, p[0], p[1]);
        break;
    case object_type::kCylinder:
        GenerateCylinder(object.mesh, p[0], p[1], p[2] != 0);
        break;
    case object_type::kGrid:
        GenerateGrid(object.mesh, p[0], p[1]);
        break;
    case object_type::kArc:
        GenerateArc(object.mesh, p[0], p[1]);
        break;
    case object_type::kSweep: {
        const MeshObject* path = ObjectAt(objects, object.pathObject);
        const MeshObject* profile = ObjectAt(objects, object.profileObject);
        // Set before the null check, so a sweep with a missing path or profile still has culling
        // off.
        object.cullFaces = false;
        if (path != nullptr && profile != nullptr) {
            GenerateSweep(object, *path, *profile);
        }
        break;
    }
    case object_type::kScatter:
        if (const MeshObject* base = ObjectAt(objects, object.baseObject)) {
            GenerateScatter(object.mesh, *base, p[0], p[1], p[2]);
        }
        break;
    default:
        break;
    }
    // Runs for every type, including those the switch leaves without geometry.
    object.mesh.ApplyUvMapping(object.uv);
    // 0 keeps each face's own shading; any other value replaces it on every face.
    if (object.shadingOverride != 0) {
        for (MeshFace& face : object.mesh.faces) {
            face.shading = object.shadingOverride;
        }
    }
}

} // namespace lantern
