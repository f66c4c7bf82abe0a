/*
 * Tests LoadProject by writing ProjectSource descriptions to bytes with the authoring writer and
 * loading them back, using one shared TextureWorkspace. The tests cover the half-float helpers,
 * every section of the shared small project, the order of progress and hook calls, and the exact
 * byte cost of optional fields. They also check that every truncated prefix and each kind of
 * malformed record is refused with a matching error. Finally, references to missing ids must
 * resolve to -1, an empty member list, or null rather than fail.
 */
#include "demo/authoring/project_bytes.h"
#include "demo/content/project_loader.h"
#include "demo/content/stream_reader.h"
#include "tests/demo/content/small_project.h"

#include <gtest/gtest.h>
#include <variant>

namespace lantern {
namespace {

using namespace authoring;

// Created on first use and shared by every load in this file.
TextureWorkspace& Workspace() {
    static TextureWorkspace workspace = CreateTextureWorkspace();
    return workspace;
}

// Empty hooks by default, so no progress is reported and nothing is uploaded or compiled.
LoadResult Load(const std::vector<uint8_t>& bytes, const LoadHooks& hooks = {}) {
    return LoadProject(bytes, Workspace(), hooks);
}

TEST(HalfFloatTest, UpperHalfOfASingle) {
    // A half here is the upper 16 bits of a single: 1.0f is 0x3F800000, so it becomes 0x3F80.
    EXPECT_EQ(HalfToFloat(0x3F80), 1.0f);
    EXPECT_EQ(HalfToFloat(0x4334), 180.0f);
    EXPECT_EQ(FloatToHalf(180.0f), 0x4334);
    EXPECT_EQ(HalfToFloat(FloatToHalf(-2.5f)), -2.5f);
    // 0.1f is 0x3DCCCCCD; its low half 0xCCCD is above 0x8000, so rounding gives 0x3DCD where
    // truncation would give 0x3DCC.
    EXPECT_EQ(HalfToFloat(FloatToHalf(0.1f)), HalfToFloat(0x3DCD)); // rounded to nearest
}

TEST(ProjectLoaderTest, LoadsEverySectionOfTheSmallProject) {
    std::vector<uint8_t> bytes = WriteProjectStream(test::SmallProject());
    const size_t streamSize = bytes.size();
    // The program's data follows each stream with its length, which the loader leaves alone.
    for (int i = 0; i < 4; ++i) {
        // The length is appended as four little-endian bytes.
        bytes.push_back(static_cast<uint8_t>(streamSize >> (8 * i)));
    }
    const LoadResult result = Load(bytes);
    ASSERT_TRUE(result.project) << result.error;
    // bytesRead stops at the stream's end, before the four appended bytes.
    EXPECT_EQ(result.bytesRead, streamSize);
    const Project& p = *result.project;

    ASSERT_EQ(p.textures.size(), 2u);
    EXPECT_EQ(p.textures[0].variant, 3); // newest first
    // Definition 7 variant 0 keeps its pixels: 64 x 64 RGBA is 16384 bytes.
    const Texture* kept = FindTexture(p.textures, 7, 0);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->keptPixels.size(), 64u * 64 * 4);
    EXPECT_EQ(FindTexture(p.textures, 7, 1), nullptr);

    ASSERT_EQ(p.selectionLists.size(), 1u);
    EXPECT_EQ(p.selectionLists[0][1].c, 5);

    ASSERT_EQ(p.models.size(), 2u);
    const Model& shapes = p.models[0];
    EXPECT_EQ(shapes.id, 3);
    ASSERT_EQ(shapes.objects.size(), 14u);
    const MeshObject* cube = FindModelObject(shapes, 1);
    ASSERT_NE(cube, nullptr);
    // Texture references resolve to pointers into p.textures, so identity comparison works.
    EXPECT_EQ(cube->texture, kept);
    EXPECT_EQ(cube->colour, (std::array<uint8_t, 4>{200, 100, 50, 255}));
    EXPECT_EQ(cube->matrix.At(1, 3), 1.0f);
    EXPECT_EQ(cube->mesh.faces.size(), 24u);
    const MeshObject* sphere = FindModelObject(shapes, 2);
    EXPECT_EQ(sphere->environment, FindTexture(p.textures, 7, 3));
    EXPECT_EQ(sphere->uv.repeatU, 2);
    // The offset is stored as a byte and loaded as that byte over 255.
    EXPECT_FLOAT_EQ(sphere->uv.offsetV, 51 / 255.0f);
    EXPECT_EQ(sphere->mesh.faces.size(), 4u * 2 * 6 * 3); // butterfly once
    const MeshObject* grid = FindModelObject(shapes, 3);
    EXPECT_FALSE(grid->opaque);
    EXPECT_EQ(grid->sourceFactor, 0x0302u);
    EXPECT_EQ(grid->destinationFactor, 0x0303u);
    EXPECT_EQ(grid->matrix.At(0, 0), 2.0f);
    EXPECT_EQ(FindModelObject(shapes, 4)->mesh.faces.size(), 4u * 6 * 6); // linear once
    EXPECT_EQ(FindModelObject(shapes, 7)->mesh.faces.size(),
              2u * 5 * 3); // 5 path points closed, 4 profile points
    EXPECT_EQ(FindModelObject(shapes, 8)->mesh.faces.size(), 32u * 2 * 2); // scatter over the grid
    EXPECT_TRUE(FindModelObject(shapes, 9)->mesh.faces.empty());
    const MeshObject* group = FindModelObject(shapes, 10);
    EXPECT_EQ(group->members, (std::vector<int>{0, 3}));
    EXPECT_EQ(shapes.objects[9].type, 100);
    EXPECT_EQ(shapes.objects[9].target, 2);
    EXPECT_TRUE(p.models[1].tint);

    ASSERT_EQ(p.scenes.size(), 2u);
    const Scene& world = p.scenes[0];
    EXPECT_EQ(world.id, 20);
    EXPECT_TRUE(world.fog.enabled);
    EXPECT_FLOAT_EQ(world.fog.colour[2], 30 / 255.0f);
    EXPECT_EQ(world.fog.end, 50.0f);
    EXPECT_TRUE(world.lightsEnabled);
    EXPECT_TRUE(world.lights[1].enabled);
    EXPECT_FALSE(world.lights[2].enabled);
    EXPECT_EQ(world.lights[1].number, 3);
    EXPECT_EQ(world.lights[1].quadraticAttenuation, 0.25f);
    EXPECT_EQ(world.lights[1].spotDirection[1], -1.0f);
    EXPECT_EQ(world.lights[0].linearAttenuation, 1.0f);
    ASSERT_EQ(world.cameras.size(), 2u);
    EXPECT_FALSE(world.cameras[0].present);
    const Track& fov = world.cameras[1].tracks[camera_track::kFieldOfView];
    ASSERT_EQ(fov.keys.size(), 3u);
    EXPECT_EQ(fov.interpolation, 4);
    // Middle tangent (30 - 45) / 2; end tangents 1.5 * slope - 0.5 * neighbour.
    EXPECT_FLOAT_EQ(fov.keys[1].tangent, -7.5f);
    EXPECT_FLOAT_EQ(fov.keys[0].tangent, 1.5f * 15 + 0.5f * 7.5f);
    EXPECT_FLOAT_EQ(world.cameras[1].tracks[0].keys[0].tangent, 10.0f);
    ASSERT_EQ(world.objects.size(), 4u);
    const SceneObject& root = world.objects[0];
    // Scene objects point at their loaded Model in p.models.
    EXPECT_EQ(root.model, &p.models[0]);
    EXPECT_EQ(root.position.x, 1.0f);
    EXPECT_EQ(root.position.z, 2.0f);
    // The position also ends up in column 3 of the object's matrix.
    EXPECT_EQ(root.matrix.At(2, 3), 2.0f);
    ASSERT_NE(root.Clip(1), nullptr);
    EXPECT_EQ(root.Clip(1)->colour[0].keys[0].value, 255.0f);
    // A clip slot with no clip gives null.
    EXPECT_EQ(root.Clip(0), nullptr);
    const SceneObject& emitter = world.objects[1];
    EXPECT_EQ(emitter.parent, 0);
    EXPECT_EQ(emitter.texture, FindTexture(p.textures, 7, 3));
    EXPECT_TRUE(emitter.emitter.trail);
    EXPECT_TRUE(emitter.emitter.sprites);
    EXPECT_EQ(emitter.emitter.trailLength, 4);
    EXPECT_EQ(emitter.emitter.sourceFactor, 0x0302u);
    EXPECT_EQ(emitter.emitter.destinationFactor, 1u);
    // The particle size is stored as a half, so the expected value is the round trip of 0.1f.
    EXPECT_FLOAT_EQ(emitter.emitter.particleSize, HalfToFloat(FloatToHalf(0.1f)));
    EXPECT_EQ(emitter.Clip(0)->rate.keys.size(), 2u);
    EXPECT_EQ(world.objects[2].force.strength, 2.0f);
    // Scene references resolve to pointers into p.scenes.
    EXPECT_EQ(world.objects[3].scene, &p.scenes[1]);
    EXPECT_EQ(world.objects[3].Clip(0)->subTime.keys[0].value, 0.5f);
    EXPECT_EQ(p.largestParticleCount, 123);
    EXPECT_EQ(FindScene(p.scenes, 21), &p.scenes[1]);
    EXPECT_EQ(FindSceneObject(world, 3), &world.objects[2]);
    EXPECT_EQ(FindModel(p.models, 4), &p.models[1]);
    EXPECT_EQ(FindModel(p.models, 5), nullptr);

    ASSERT_EQ(p.events.size(), 16u);
    EXPECT_EQ(p.events[0].kind, 3);
    EXPECT_EQ(std::get<ClearParameters>(p.events[0].parameters).colour, 0xFF102030u);
    EXPECT_EQ(p.events[0].endRect.top, 10 * 0 + 30);
    EXPECT_EQ(p.events[0].startRect.bottom, 524);
    const auto& render = std::get<RenderSceneParameters>(p.events[1].parameters);
    EXPECT_EQ(render.scene, &p.scenes[0]);
    EXPECT_EQ(render.cameraSlot, 1);
    EXPECT_EQ(render.clipEnd, 0.75f);
    EXPECT_EQ(render.keepCamera, 1);
    EXPECT_EQ(std::get<AnimateSceneParameters>(p.events[2].parameters).clipEnd, 2.0f);
    EXPECT_EQ(std::get<QuadParameters>(p.events[3].parameters).texture,
              FindTexture(p.textures, 7, 3));
    // A reference that matches no texture is null.
    EXPECT_EQ(std::get<QuadParameters>(p.events[4].parameters).texture, nullptr);
    EXPECT_EQ(std::get<ScreenEffectParameters>(p.events[7].parameters).renderTarget, -1);
    EXPECT_EQ(std::get<KillParticlesParameters>(p.events[9].parameters).scene, nullptr);
    EXPECT_EQ(std::get<OpaqueParameters>(p.events[11].parameters).bytes.size(), 30u);
    const auto& wave = std::get<WaveGridParameters>(p.events[12].parameters);
    EXPECT_EQ(wave.timeScale, 1.5f);
    EXPECT_EQ(wave.speeds[3], 4.0f);
    EXPECT_EQ(wave.texture, kept);
    EXPECT_EQ(std::get<CameraShakeParameters>(p.events[14].parameters).period, 5);
    EXPECT_EQ(p.events[15].kind, 0);
    // Event 10 carries no parameters, so the variant holds std::monostate.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(p.events[10].parameters));
}

TEST(ProjectLoaderTest, ReportsProgressAndCallsTheGlHooksInOrder) {
    ProjectSource source = test::SmallProject();
    std::vector<std::string> calls;
    LoadHooks hooks;
    hooks.progress = [&](float p) { calls.push_back("progress " + std::to_string(p)); };
    hooks.uploadTexture = [&](const TextureImage& layer) {
        // Returning 42 from the upload hook becomes the texture's glName.
        calls.push_back("upload " + std::to_string(layer.Side()));
        return 42u;
    };
    hooks.compileModel = [&](Model& model) {
        calls.push_back("compile " + std::to_string(model.id));
    };
    hooks.finishScene = [&](Scene& scene) {
        calls.push_back("finish " + std::to_string(scene.id));
    };
    const LoadResult result = Load(WriteProjectStream(source), hooks);
    ASSERT_TRUE(result.project) << result.error;
    EXPECT_EQ(result.project->textures[0].glName, 42u);
    auto f = [](float p) { return "progress " + std::to_string(p); };
    // Texture loading reports progress in sixths of the first 0.8, with the two uploads at the
    // points shown. Each of the two models and two scenes then adds 0.05 after its hook runs, so
    // the last report is 0.95, not 1.
    const std::vector<std::string> expected = {f(0),
                                               "upload 64",
                                               f(0.8f / 6),
                                               f(0.8f * 2 / 6),
                                               f(0.8f * 3 / 6),
                                               f(0.8f * 4 / 6),
                                               "upload 64",
                                               f(0.8f * 5 / 6),
                                               "compile 3",
                                               f(0.8f),
                                               "compile 4",
                                               f(0.85f),
                                               "finish 20",
                                               f(0.9f),
                                               "finish 21",
                                               f(0.95f)};
    EXPECT_EQ(calls, expected);
}

// Byte counts of the optional parts, measured as the difference between two written streams.
size_t StreamSize(const ProjectSource& project) {
    // Measured by writing a whole stream; differences between two such sizes isolate one optional
    // part.
    return WriteProjectStream(project).size();
}

TEST(ProjectLoaderTest, OptionalFieldsTakeTheirBytesOnly) {
    auto withCube = [](Transform transform) {
        ProjectSource project;
        MeshHeader header;
        header.transform = transform;
        project.models.push_back(ModelSource{1, false, {CubeSource{header}}});
        return project;
    };
    const size_t bare = StreamSize(withCube({}));
    // A translation alone adds 6 bytes, a scale alone 18, and both 24, so each part costs bytes
    // only when present.
    EXPECT_EQ(StreamSize(withCube(Transform::Translate(1, 2, 3))) - bare, 6u);
    EXPECT_EQ(StreamSize(withCube(Transform::Scale(1, 2, 3))) - bare, 18u);
    Transform both = Transform::Scale(1, 2, 3);
    both.translation = std::array<float, 3>{4, 5, 6};
    const ProjectSource full = withCube(both);
    EXPECT_EQ(StreamSize(full) - bare, 24u);
    const LoadResult loaded = Load(WriteProjectStream(full));
    ASSERT_TRUE(loaded.project) << loaded.error;
    const Mat4& m = loaded.project->models[0].objects[0].matrix;
    EXPECT_EQ(m.At(1, 1), 2.0f);
    EXPECT_EQ(m.At(2, 3), 6.0f);
    // The bottom-right element stays 1 after loading a transform.
    EXPECT_EQ(m.At(3, 3), 1.0f);
    const LoadResult identity = Load(WriteProjectStream(withCube({})));
    // Without a transform, the loaded matrix equals a default Mat4.
    EXPECT_EQ(identity.project->models[0].objects[0].matrix.m, Mat4{}.m);

    auto withLights = [](std::vector<LightSource> lights) {
        ProjectSource project;
        SceneSource scene;
        scene.lightsOn = true;
        scene.lights = std::move(lights);
        project.scenes.push_back(scene);
        return project;
    };
    // Position w = 0 and cut-off 180: 2 + 6 + 8 + 2 bytes.
    EXPECT_EQ(StreamSize(withLights({LightSource{}})) - StreamSize(withLights({})), 18u);

    auto withCamera = [](bool camera) {
        ProjectSource project;
        SceneSource scene;
        scene.cameraSlots = 1;
        if (camera) {
            scene.cameras.push_back(CameraSource{});
        }
        project.scenes.push_back(scene);
        return project;
    };
    // A slot byte and eight empty tracks of two bytes each.
    EXPECT_EQ(StreamSize(withCamera(true)) - StreamSize(withCamera(false)), 1u + 8 * 2);

    auto withEvent = [](bool event) {
        ProjectSource project;
        if (event) {
            project.events.push_back(EventSource{0, 10, 0, {}, {}, RenderSceneEvent{}});
        }
        return project;
    };
    // One render event with empty parameters adds 22 + 12 = 34 bytes.
    EXPECT_EQ(StreamSize(withEvent(true)) - StreamSize(withEvent(false)), 22u + 12);
    const LoadResult renderOnly = Load(WriteProjectStream(withEvent(true)));
    ASSERT_TRUE(renderOnly.project) << renderOnly.error;
    // The default render event names no scene that exists, so its scene resolves to null.
    EXPECT_EQ(std::get<RenderSceneParameters>(renderOnly.project->events[0].parameters).scene,
              nullptr);
}

TEST(ProjectLoaderTest, AnEmptyTrackLeavesNoKeys) {
    ProjectSource project;
    SceneSource scene;
    scene.cameraSlots = 1;
    scene.cameras.push_back(CameraSource{});
    project.scenes.push_back(scene);
    const LoadResult result = Load(WriteProjectStream(project));
    ASSERT_TRUE(result.project) << result.error;
    // A camera track written with no keys loads as empty.
    EXPECT_TRUE(result.project->scenes[0].cameras[0].tracks[3].Empty());
}

// Each prefix of a valid stream is a truncated stream: the loader must refuse it cleanly.
TEST(ProjectLoaderTest, EveryTruncationFailsWithAnErrorAndNeverReadsPastTheEnd) {
    const std::vector<uint8_t> bytes = WriteProjectStream(test::SmallProject());
    // Every proper prefix, from 0 bytes up to one byte short, is tried.
    for (size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<uint8_t> prefix(bytes.begin(),
                                          bytes.begin() + static_cast<std::ptrdiff_t>(length));
        const LoadResult result = Load(prefix);
        ASSERT_EQ(result.project, nullptr) << "prefix of " << length << " bytes loaded";
        ASSERT_FALSE(result.error.empty()) << length;
        // Even on failure, bytesRead must never pass the end of the prefix.
        ASSERT_LE(result.bytesRead, length);
    }
}

TEST(ProjectLoaderTest, MalformedRecordsFailWithAClearError) {
    struct Case {
        const char* name;
        ProjectSource project;
        const char* messagePart;
    };
    auto model = [](ModelObjectSource object) {
        ProjectSource project;
        project.models.push_back(ModelSource{1, false, {std::move(object)}});
        return project;
    };
    auto scene = [](SceneSource source) {
        ProjectSource project;
        project.scenes.push_back(std::move(source));
        return project;
    };
    SceneSource nineLights;
    nineLights.lightsOn = true;
    nineLights.lights.resize(9);
    SceneSource badCamera;
    badCamera.cameraSlots = 1;
    badCamera.cameras.push_back(CameraSource{.slot = 1});
    SceneSource badClip;
    badClip.clipCount = 1;
    badClip.clipSlots = 1;
    badClip.objects.push_back(SceneObjectSource{.clips = {ClipSource{.slot = 3}}});
    SceneSource badKind;
    badKind.objects.push_back(SceneObjectSource{.kind = 9});
    ProjectSource badEvent;
    badEvent.events.push_back(EventSource{0, 1, 0, {}, {}, UnusedEvent{15, {}}});
    // Each case must fail to load, with an error containing messagePart.
    Case cases[] = {
        {"object type 104", model(ModifierSource{104, 0, 1}), "unknown object type 104"},
        {"deformer list", model(DeformerSource{.selectionMode = 1, .selectionList = 2}),
         "selection list 2"},
        {"deformer operation", model(DeformerSource{.operation = 3}), "deformer operation 3"},
        {"nine lights", scene(nineLights), "9 lights"},
        {"camera slot", scene(badCamera), "camera slot 1 of 1"},
        {"clip slot", scene(badClip), "clip slot 3 of 1"},
        {"scene object kind", scene(badKind), "scene object kind 9"},
        {"event kind", badEvent, "unknown event kind 15"},
        {"subdivision past the limit", model(ModifierSource{101, 0, 200}), "generated faces"},
    };
    // The subdivision case needs a real target: the modifier is pointed at id 1, and a 40 x 40
    // sphere with that id is inserted first, so level 200 pushes the face count past the limit.
    std::get<ModifierSource>(cases[8].project.models[0].objects[0]).targetId = 1;
    cases[8].project.models[0].objects.insert(cases[8].project.models[0].objects.begin(),
                                              SphereSource{MeshHeader{.id = 1}, 40, 40});
    for (const Case& c : cases) {
        const LoadResult result = Load(WriteProjectStream(c.project));
        EXPECT_EQ(result.project, nullptr) << c.name;
        EXPECT_NE(result.error.find(c.messagePart), std::string::npos)
            << c.name << ": " << result.error;
    }
}

TEST(ProjectLoaderTest, ReferencesToMissingObjectsResolveToNothing) {
    ProjectSource project;
    ModelSource model{1, false, {}};
    model.objects.push_back(SweepSource{MeshHeader{.id = 1}, 5, 6});
    // Group members are written as ids: id 1 resolves to index 0, and 77 matches nothing and is
    // dropped.
    model.objects.push_back(GroupSource{2, {}, {1, 77}});
    model.objects.push_back(ModifierSource{102, 99, 1});
    model.objects.push_back(ModifierSource{101, -1, 1});
    project.models.push_back(model);
    const LoadResult result = Load(WriteProjectStream(project));
    ASSERT_TRUE(result.project) << result.error;
    const Model& loaded = result.project->models[0];
    // The sweep's path id 5 matches no object, so pathObject is -1 and no faces are built.
    EXPECT_EQ(loaded.objects[0].pathObject, -1);
    EXPECT_TRUE(loaded.objects[0].mesh.faces.empty());
    EXPECT_EQ(loaded.objects[1].members, (std::vector<int>{0}));
    // A modifier whose target id is 99 or -1 ends up with target -1 and still loads.
    EXPECT_EQ(loaded.objects[2].target, -1);
    EXPECT_EQ(loaded.objects[3].target, -1);
}

} // namespace
} // namespace lantern
