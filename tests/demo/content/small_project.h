// A small project that uses every section, object type, scene feature and event kind once,
// written with the authoring library; the loader, export and truncation tests share it.
#pragma once

#include "demo/authoring/project_source.h"

namespace lantern::test {

// Each call builds and returns a new ProjectSource by value, so a test that edits its copy leaves
// later calls unchanged.
inline authoring::ProjectSource SmallProject() {
    using namespace authoring;
    ProjectSource project;

    // The 7 here is the value that the mesh headers, the emitter and the quad and wave events
    // below give as the first part of a TextureRef; the refs {7, 0} and {7, 3} match the second
    // argument of the two StoreTexture operators.
    TextureDefinition bricks{1, 7, {}}; // 64 x 64
    bricks.operators = {
        op::FourCornerGradient(0, kReplaceAll, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                               {255, 255, 255, 255}),
        op::StoreTexture(0, 0, true),
        op::ValueNoise(1, kReplaceColour, 3, 9),
        op::Text(2, kReplaceAll, 64, 10, 10, true, false, 1, 0, "Hi"),
        op::MixLayer(0, kReplaceAll, 1, 128),
        op::StoreTexture(0, 3, false),
    };
    project.textures.push_back(bricks);

    project.selectionLists.push_back({{1, 0, 2, 1, 0}, {2, 2, 30, 77, 5}});

    // Its first field, 3, is the value the root scene object below gives as its reference, as 4 is
    // for the second model and for the object of the small scene.
    ModelSource shapes{3, false, {}};
    MeshHeader cubeHeader;
    cubeHeader.id = 1;
    cubeHeader.texture = TextureRef{7, 0};
    cubeHeader.colour = {200, 100, 50, 255};
    cubeHeader.transform = Transform::Translate(0, 1, 0);
    shapes.objects.push_back(CubeSource{cubeHeader});
    MeshHeader sphereHeader;
    sphereHeader.id = 2;
    sphereHeader.environment = TextureRef{7, 3};
    sphereHeader.uv.repeatU = 2;
    sphereHeader.uv.offsetV = 51;
    shapes.objects.push_back(SphereSource{sphereHeader, 5, 6});
    MeshHeader gridHeader;
    gridHeader.id = 3;
    gridHeader.opaque = false;
    gridHeader.sourceBlend = 6;
    gridHeader.destinationBlend = 7;
    gridHeader.transform = Transform::Scale(2, 1, 2);
    shapes.objects.push_back(GridSource{gridHeader, 4, 4});
    // Designated initializers set only the id; every other header field keeps its default, unlike
    // the three headers filled in above.
    shapes.objects.push_back(CylinderSource{MeshHeader{.id = 4}, 6, 2, true});
    shapes.objects.push_back(ArcSource{MeshHeader{.id = 5}, 6, 360});
    shapes.objects.push_back(ArcSource{MeshHeader{.id = 6}, 4, 90});
    shapes.objects.push_back(SweepSource{MeshHeader{.id = 7}, 5, 6});
    shapes.objects.push_back(ScatterSource{MeshHeader{.id = 8}, 20, 2, 100, 3});
    shapes.objects.push_back(EmptySource{9, MeshHeader{.id = 9}});
    shapes.objects.push_back(DeformerSource{{}, 0, 3, 2, 4, 7, 1, 0, -1, {0, 0.5f, 0, 0}});
    shapes.objects.push_back(ModifierSource{101, 4, 1});
    shapes.objects.push_back(ModifierSource{102, 2, 1});
    shapes.objects.push_back(ModifierSource{103, 3, 2});
    // The list {1, 4} repeats the ids given to the cube and the cylinder headers.
    shapes.objects.push_back(GroupSource{10, Transform::Translate(3, 0, 0), {1, 4}});
    project.models.push_back(shapes);
    project.models.push_back(ModelSource{4, true, {GridSource{MeshHeader{.id = 1}, 1, 1}}});

    SceneSource world;
    world.id = 20;
    world.fog = FogSource{{10, 20, 30}, 5, 50};
    world.lightsOn = true;
    // A default-constructed light sits next to the spot light, so the defaults and every spot
    // field are both present.
    world.lights.push_back(LightSource{});
    LightSource spot;
    spot.number = 3;
    spot.position = {1, 2, 3, 1};
    spot.attenuation = {1, 0.5f, 0.25f};
    spot.spotCutoff = 30;
    spot.spotDirection = {0, -1, 0};
    spot.spotExponent = 2;
    world.lights.push_back(spot);
    // The camera below fills slot 1 of these 2, and only entries 0 and 7 of its tracks are set,
    // with two and three pairs of values.
    world.cameraSlots = 2;
    CameraSource camera;
    camera.slot = 1;
    camera.tracks[0] = {1, {{0, 0}, {1, 10}}};
    camera.tracks[7] = {4, {{0, 45}, {0.5f, 60}, {1, 30}}};
    world.cameras.push_back(camera);
    // The root uses clip slot 1 and the emitter slot 0, both below clipSlots of 2.
    world.clipCount = 1;
    world.clipSlots = 2;
    SceneObjectSource root;
    root.id = 1;
    root.kind = 1;
    root.reference = 3;
    // The middle component is std::nullopt, so the position is missing a value in one axis only.
    root.position = {1.0f, std::nullopt, 2.0f};
    root.rotation = std::array<float, 4>{1, 0, 0, 0};
    root.clips = {ClipSource{.slot = 1, .colour = {TrackSource{2, {{0, 255}}}}}};
    world.objects.push_back(root);
    SceneObjectSource emitter;
    emitter.id = 2;
    // parentId 1 is the id of the root object above, so the emitter hangs under it.
    emitter.parentId = 1;
    emitter.kind = 3;
    emitter.texture = TextureRef{7, 3};
    emitter.trail = true;
    emitter.trailLength = 4;
    emitter.sprites = true;
    emitter.emitter.particleCount = 123;
    emitter.clips = {ClipSource{.slot = 0, .rate = {1, {{0, 2}, {1, 4}}}}};
    world.objects.push_back(emitter);
    SceneObjectSource force;
    force.id = 3;
    force.kind = 8;
    force.forceStrength = 2;
    // A single default-constructed clip, with every member at its default.
    force.clips = {ClipSource{}};
    world.objects.push_back(force);
    SceneObjectSource instance;
    instance.id = 4;
    instance.kind = 2;
    instance.reference = 21; // a later scene
    instance.clips = {ClipSource{.subClip = {0, {{0, 1}}}, .subTime = {1, {{0, 0.5f}}}}};
    world.objects.push_back(instance);
    project.scenes.push_back(world);
    SceneSource small;
    small.id = 21;
    // The small scene holds one kind-1 object whose reference 4 is the id of the second model, the
    // one built from a single grid.
    small.objects.push_back(SceneObjectSource{.id = 1, .kind = 1, .reference = 4});
    project.scenes.push_back(small);

    // Every event shares the same two rectangles, and only start, end, track and parameters vary;
    // the lambda captures project by reference, so each call appends in order.
    auto event = [&](int start, int end, int track, EventParametersSource parameters) {
        project.events.push_back({start, end, track, RectSource{0, 799, 74, 524},
                                  RectSource{10, 20, 30, 40}, std::move(parameters)});
    };
    event(0, 100, 0, ClearEvent{0xFF102030, 1, 1});
    event(0, 100, 1, RenderSceneEvent{20, 1, 0, 0, 1, 0.25f, 0.75f, 1});
    event(0, 100, 1, AnimateSceneEvent{20, 0, 0, 2});
    event(10, 90, 2, QuadEvent{0xFFFFFFFF, 0x00FFFFFF, 0x0302, 0x0303, 1, {7, 3}});
    event(10, 90, 2, QuadEvent{0xFFFFFFFF, 0x00FFFFFF, 0x0302, 0x0303, 1, {7, 5}});
    event(10, 90, 3, GrabEvent{2});
    event(10, 90, 3, FeedbackEvent{{1, 2, 0x0302, 1, 2, 3, 4}});
    event(10, 90, 3, BlurEvent{{1, 2, 0x0302, 1, -1, 3, 4}});
    event(10, 90, 3, GlowEvent{{1, 2, 0x0302, 1, 4, 2, 1}});
    event(10, 90, 4, KillParticlesEvent{99});
    event(10, 90, 4, ScrollerEvent{});
    // Its payload is 30 copies of 0xAB; the later one holds 27 copies of 0xCD, so the two payloads
    // differ in both length and content.
    event(10, 90, 4, UnusedEvent{11, std::vector<uint8_t>(30, 0xAB)});
    // Only these five fields are set; the rest of WaveGridEvent keeps its defaults.
    WaveGridEvent wave;
    wave.timeScale = 1.5f;
    wave.speeds = {1, 2, 3, 4};
    wave.lit = 1;
    wave.textured = 1;
    wave.texture = {7, 0};
    event(10, 90, 5, wave);
    event(10, 90, 5, UnusedEvent{13, std::vector<uint8_t>(27, 0xCD)});
    event(10, 90, 5, CameraShakeEvent{1, 2, 3, 4, 5});
    // The last event spans 95 to 100 on its own track, ending together with the first three
    // events.
    event(95, 100, 6, EndEvent{});
    return project;
}

} // namespace lantern::test
