/*
 * Exercises the model compiler. BuildDrawItems flattens a model's objects and groups into draw
 * items with combined matrices, CountDrawWork counts those items and faces, and CompileModel
 * replays the items into a ModelRecorder. FakeRecorder logs every state call as a string and keeps
 * only counts of normals and texture coordinates plus vertex positions. With these logs the tests
 * compare the exact sequence of state changes: sorted by opacity and texture, emitted only where
 * state differs, and split into an opaque list and a translucent list. Grid and Group build the
 * small models used here.
 */
#include "demo/content/mesh_primitives.h"
#include "demo/content/model_compiler.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lantern {
namespace {

// Records every state change by name; vertex data only as counts and positions.
class FakeRecorder final : public ModelRecorder {
public:
    // Ordered log of every state call; the tests compare it element by element with expected
    // sequences.
    std::vector<std::string> calls;
    // Positions as received, so they already include the object and group matrices.
    std::vector<Vec3> vertices;
    int normals = 0;
    int texCoords = 0;

    void OpenList(int index) override { calls.push_back("open " + std::to_string(index)); }
    void CloseList() override { calls.push_back("close"); }
    void BeginBatch() override { calls.push_back("begin"); }
    void EndBatch() override { calls.push_back("end"); }
    void SetColour(const std::array<uint8_t, 4>& c) override {
        // Only the first colour byte is logged, which is enough to tell colour 0 from 9.
        calls.push_back("colour " + std::to_string(c[0]));
    }
    void DisableTexture() override { calls.push_back("texture off"); }
    void BindTexture(const Texture& t) override {
        // Textures are logged by definitionId alone, so two variants of one definition look the
        // same.
        calls.push_back("bind " + std::to_string(t.definitionId));
    }
    void SetBlend(uint32_t s, uint32_t d) override {
        calls.push_back("blend " + std::to_string(s) + " " + std::to_string(d));
    }
    void StartEnvironmentPass(const Texture& t) override {
        calls.push_back("env " + std::to_string(t.definitionId));
    }
    void BindEnvironmentTexture(const Texture& t) override {
        calls.push_back("env bind " + std::to_string(t.definitionId));
    }
    void SetCulling(bool on) override { calls.push_back(on ? "cull on" : "cull off"); }
    void SetCullSide(bool front) override { calls.push_back(front ? "cull front" : "cull back"); }
    void SetAlphaReference(uint8_t r) override { calls.push_back("alpha " + std::to_string(r)); }
    void Normal(const Vec3&) override { ++normals; }
    void TexCoord(const Uv&) override { ++texCoords; }
    void Vertex(const Vec3& p) override { vertices.push_back(p); }
};

// A one-cell grid generated through GenerateObject, so it has 4 vertices and 2 flat faces; the
// texture pointer is stored as given, so the Texture must outlive the object.
MeshObject Grid(int id, bool opaque, const Texture* texture = nullptr) {
    MeshObject object;
    object.type = object_type::kGrid;
    object.id = id;
    object.parameters = {1, 1, 0, 0};
    object.opaque = opaque;
    object.texture = texture;
    GenerateObject(object, {});
    return object;
}

// Members are indices into model.objects, and the group's matrix shifts them along x.
MeshObject Group(std::vector<int> members, float shiftX) {
    MeshObject group;
    group.type = object_type::kGroup;
    group.members = std::move(members);
    group.matrix.At(0, 3) = shiftX;
    return group;
}

TEST(ModelCompilerTest, AMemberReachedThroughTwoGroupsIsDrawnThreeTimes) {
    Model model;
    model.objects.push_back(Grid(1, true));
    model.objects[0].matrix.At(1, 3) = 5;
    model.objects.push_back(Group({0}, 10));
    model.objects.push_back(Group({0}, 20));
    // Object 0 is drawn once on its own and once through each group: 3 items with 2 faces each.
    EXPECT_EQ(CountDrawWork(model).items, 3u);
    EXPECT_EQ(CountDrawWork(model).faces, 6u);
    FakeRecorder recorder;
    CompileModel(model, recorder);
    // 3 items * 2 triangles * 3 vertices = 18 positions.
    ASSERT_EQ(recorder.vertices.size(), 3u * 2 * 3);
    // Own matrix, then group matrix x member matrix: vertex 0 of the grid is (-0.5, 0, -0.5).
    std::vector<float> shifts;
    // Each item contributes 6 vertices, so stepping by 6 visits the first grid vertex of each
    // item.
    for (size_t i = 0; i < recorder.vertices.size(); i += 6) {
        EXPECT_FLOAT_EQ(recorder.vertices[i].y, 5.0f);
        // Adding back that vertex's x of -0.5 leaves just the group shift: 0, 10 or 20.
        shifts.push_back(recorder.vertices[i].x + 0.5f);
    }
    // Sorted because the order of items is not part of what is checked.
    std::sort(shifts.begin(), shifts.end());
    EXPECT_EQ(shifts, (std::vector<float>{0, 10, 20}));
}

TEST(ModelCompilerTest, NestedGroupsMultiplyParentFirst) {
    Model model;
    model.objects.push_back(Grid(1, true));
    model.objects.push_back(Group({0}, 1));
    model.objects[1].matrix.At(0, 0) = 2; // inner group scales x by 2 after its own shift
    model.objects.push_back(Group({1}, 100));
    // Items: the grid alone, the grid through the inner group, and the grid through both groups.
    const std::vector<DrawItem> items = BuildDrawItems(model);
    ASSERT_EQ(items.size(), 3u);
    // Through both groups: outer (shift 100) x inner (scale 2, shift 1) x member.
    bool found = false;
    for (const DrawItem& item : items) {
        // Outer x inner gives x scale 2 and shift 100 + 1 = 101; the reverse product would give 2
        // * 100 + 1 = 201.
        if (item.matrix.At(0, 3) == 101.0f && item.matrix.At(0, 0) == 2.0f) {
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST(ModelCompilerTest, SortsItemsAndChangesStateOnlyAtBoundaries) {
    Texture tex10;
    tex10.definitionId = 1;
    tex10.variant = 2;
    Texture tex3;
    tex3.definitionId = 0;
    tex3.variant = 3;
    Model model;
    // In the comments, "key" labels the textures, 3 for tex3 and 10 for tex10; opaque items are
    // drawn untextured first, then key 3, then key 10.
    model.objects.push_back(Grid(1, false, &tex3)); // translucent, textured
    model.objects.push_back(Grid(2, true, &tex10)); // opaque, key 10
    model.objects.push_back(Grid(3, true));         // opaque, untextured
    model.objects.push_back(Grid(4, true, &tex10)); // opaque, key 10 again
    model.objects.push_back(Grid(5, true, &tex3));  // opaque, key 3
    model.objects[4].colour = {9, 0, 0, 0};
    model.objects[3].alphaReference = 7;
    // 0x0302 is 770 in decimal, which appears as "blend 770 1" in the log.
    model.objects[0].sourceFactor = 0x0302;
    model.objects[0].destinationFactor = 1;
    FakeRecorder recorder;
    CompileModel(model, recorder);
    // begin/end bracket each batch. Object 5 follows object 3 with the same blend, culling and
    // alpha, so only colour and texture are emitted. Object 4 shares object 2's colour and
    // texture, so only the alpha change is emitted. The translucent list emits its full state
    // again.
    const std::vector<std::string> expected = {
        "open 0", "begin",
        // object 3: untextured first
        "end", "colour 0", "blend 1 0", "cull off", "cull back", "alpha 0", "begin",
        // object 5: key 3
        "end", "colour 9", "bind 0", "begin",
        // object 2: key 10
        "end", "colour 0", "bind 1", "begin",
        // object 4: same texture, alpha changes
        "end", "alpha 7", "begin",
        // object 1: translucent, second list; texture bound again after the switch
        "end", "close", "open 1", "bind 0", "blend 770 1", "cull off", "cull back", "alpha 0",
        "begin", "end", "close"};
    EXPECT_EQ(recorder.calls, expected);
    // Four textured grids of two faces: UVs for their corners only; flat faces: one normal each.
    EXPECT_EQ(recorder.texCoords, 4 * 2 * 3);
    // 5 grids with 2 flat faces each, one normal per face: 10.
    EXPECT_EQ(recorder.normals, 5 * 2);
}

TEST(ModelCompilerTest, EnvironmentPassFollowsTheBaseItemsAndTintedModelsSetNoColour) {
    Texture base;
    base.definitionId = 2;
    Texture shine;
    shine.definitionId = 7;
    Texture other;
    other.definitionId = 8;
    Model model;
    // With tint set, the compiler emits no colour calls at all.
    model.tint = true;
    model.objects.push_back(Grid(1, true, &base));
    model.objects.push_back(Grid(2, true));
    model.objects[0].environment = &shine;
    model.objects[1].environment = &other;
    model.objects[1].cullFaces = true;
    model.objects[1].cullFront = true;
    // One face of object 2 becomes smooth, so it sends a normal per corner.
    model.objects[1].mesh.faces[0].shading = kSmoothShading;
    FakeRecorder recorder;
    CompileModel(model, recorder);
    const std::vector<std::string> expected = {
        "open 0",     "begin",      "end",      "blend 1 0",  "cull on",
        "cull front", "alpha 0",    "begin",                           // object 2, untextured
        "end",        "bind 2",     "cull off", "begin",               // object 1, texture 2
        "end",        "env 7",      "begin",                           // pass 1 of object 1
        "end",        "env bind 8", "cull on",  "cull front", "begin", // pass 1 of object 2
        "end",        "close"};
    // The environment pass runs after all base items in the same order. Culling state carries
    // across passes, so object 1's pass changes nothing, and object 2's pass turns front culling
    // back on.
    EXPECT_EQ(recorder.calls, expected);
    // Object 2 has one smooth face (3 normals) and one flat face (1), drawn twice.
    EXPECT_EQ(recorder.normals, 2 * (3 + 1) + 2 * 2);
}

} // namespace
} // namespace lantern
