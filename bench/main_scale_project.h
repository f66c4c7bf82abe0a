// A project at the scale of the demo's main project, written with the authoring library:
// 21 texture definitions (512 x 10, 256 x 9, 128, 64) of about 40 operators and 106 stored
// textures; 31 models with 408 objects of the main project's type mix; 28 scenes; 232 events.
#pragma once

#include "demo/authoring/project_source.h"

namespace lantern::bench {

// Each definition gets 30 fixed operators, then a MixLayer and a StoreTexture for each store, then
// Contrast padding on layer 2 up to 40 operators.
inline std::vector<authoring::TextureOp> DefinitionOperators(int definition, int storeCount) {
    using namespace authoring;
    // Each definition gets its own seeds s to s + 3 for the noise, cell and mosaic operators; for
    // example, definition 3 uses 21, 22, 23 and 24.
    const int s = definition * 7;
    std::vector<TextureOp> ops = {
        op::FractalNoise(0, kReplaceAll, 1, 6, 140, s),
        op::ColorMap(0, kReplaceAll, {20, 30, 40, 255}, {200, 180, 150, 255}, 0),
        op::Cells(1, kReplaceAll, 16, 40, s + 1),
        op::Invert(1, kReplaceColour),
        op::MixLayer(0, kReplaceAll, 1, 90),
        op::CopyLayer(2, kReplaceAll, 0),
        op::CrossBlur(2, kReplaceAll, 2, 2),
        op::Emboss(2, kReplaceAll),
        op::ModulateByLayer(0, kReplaceAll, 2, 0),
        op::SineWarp(0, kReplaceAll, 2, 3, 10, 12),
        op::ValueNoise(3, kReplaceAll, 5, s + 2),
        op::DirectionalBlur(3, kReplaceAll, 1, 0, 6),
        op::BumpDisplace(0, kReplaceAll, 3, 0, 160),
        op::HueSaturation(0, kReplaceColour, 20, 30),
        op::Contrast(0, kReplaceAll, 180),
        op::RoundedRect(4, kReplaceAll, 20, 20, 200, 200, 128),
        op::Ring(5, kReplaceAll, 60, 20, 128, 128),
        op::MaxLayer(4, kReplaceAll, 5),
        op::MaskMixLayer(0, kReplaceAll, 1, 4, 0),
        op::RotateScale(1, kReplaceAll, 128, 128, 200, 200, true, 30),
        op::Pixelate(6, kReplaceAll, 32, 32),
        op::Offset(6, kReplaceAll, 40, 90),
        op::CellMosaic(7, kReplaceAll, 12, s + 3),
        op::RadialGlow(5, Merge{0x0F, 1}, 120),
        op::FourCornerGradient(6, Merge{0x07, 3}, {0, 0, 0, 255}, {255, 0, 0, 255},
                               {0, 255, 0, 255}, {0, 0, 255, 255}),
        op::SineChannel(6, kReplaceAll, 1, 7),
        op::ClampChannel(6, kReplaceAll, 0, 40, 200),
        op::Displace(7, kReplaceAll, 6, 0, 40, 40),
        op::ModulateByConstant(7, kReplaceAll, 200),
        op::Text(5, Merge{0x0F, 1}, 40, 10, 10, true, false, definition % 12, 2, "credits"),
    };
    // Before each store, layer 0 is mixed with one of layers 1 to 7, chosen by store % 7, at an
    // amount that rises by 20 per store: store 0 uses 40 and store 5 uses 140. The last argument
    // of StoreTexture is true only for the first store.
    for (int store = 0; store < storeCount; ++store) {
        ops.push_back(op::MixLayer(0, kReplaceColour, 1 + store % 7, 40 + store * 20));
        ops.push_back(op::StoreTexture(0, store, store == 0));
    }
    // With five stores, 30 + 2 × 5 reaches 40 exactly. With three stores, the list would be 36
    // long and four Contrast records would be added.
    while (ops.size() < 40) {
        ops.push_back(op::Contrast(2, kReplaceAll, 140));
    }
    return ops;
}

// Builds the whole source in this order: 21 textures, two selection lists, 31 models, 28 scenes
// and 232 events. Every index is taken modulo the size of the list it names.
inline authoring::ProjectSource MainScaleProject() {
    using namespace authoring;
    ProjectSource project;
    // Sides: ten of 512, nine of 256, one of 128 and one of 64; 106 stores in all.
    for (int d = 0; d < 21; ++d) {
        // Exponent 4 covers d 0 to 9, 3 covers 10 to 18, 2 covers 19 and 1 covers 20. Definition 0
        // stores six textures and the rest store five each, so 6 + 20 × 5 = 106.
        const int exponent = d < 10 ? 4 : d < 19 ? 3 : d == 19 ? 2 : 1;
        project.textures.push_back({exponent, d, DefinitionOperators(d, d == 0 ? 6 : 5)});
    }
    project.selectionLists.push_back(
        SelectionListSource(17, SelectionStepSource{2, 0, 400, 11, 30}));
    project.selectionLists.push_back(SelectionListSource(4, SelectionStepSource{1, 2, 3, 2, 0}));

    // The main project's object mix: cube 55, sphere 37, cylinder 23, grid 113, arc 4, sweep 3,
    // scatter 3, group 118, deformer 37, linear 7, butterfly 7, relax 1.
    int counts[] = {55, 37, 23, 113, 4, 3, 3, 118, 37, 7, 7, 1};
    // Model ids run from 0 to 30. Every fifth model is tinted (0, 5, …, 30), which is seven
    // models.
    std::vector<ModelSource> models(31);
    for (int m = 0; m < 31; ++m) {
        models[m].id = m;
        models[m].tint = m % 5 == 0;
    }
    // Each model numbers its objects from 1, in the order their headers are made.
    int nextId[31] = {};
    auto header = [&](int m, int salt) {
        MeshHeader h;
        h.id = ++nextId[m];
        // salt % 21 always names one of the 21 definitions. An object is opaque unless its salt is
        // a multiple of 4.
        h.texture = TextureRef{salt % 21, salt % 5};
        h.opaque = salt % 4 != 0;
        h.colour = {200, 200, 200, 255};
        h.transform =
            Transform::Translate(static_cast<float>(salt % 7), 0, static_cast<float>(salt % 3));
        return h;
    };
    // Every model gets a grid, a sphere and a cube first so that its modifiers have targets.
    int objectIndex = 0;
    auto add = [&](int m, ModelObjectSource object) {
        models[m].objects.push_back(std::move(object));
        ++objectIndex;
    };
    // This gives every model object ids 1 (grid), 2 (sphere) and 3 (cube), 93 objects in all.
    for (int m = 0; m < 31; ++m) {
        add(m, GridSource{header(m, m), 12, 12});
        add(m, SphereSource{header(m, m + 1), 10, 12});
        add(m, CubeSource{header(m, m + 2)});
    }
    // The base trio is taken off the counts, so the loop adds 24 cubes, 6 spheres, 82 grids and 1
    // lone arc. With the 93 base objects and 3 arc-and-sweep pairs, that makes 408.
    counts[4] -= counts[5]; // each sweep brings its own path arc
    counts[3] -= 31;
    counts[1] -= 31;
    counts[0] -= 31;
    for (int type = 0; type < 12; ++type) {
        for (int k = 0; k < counts[type]; ++k) {
            // Since 7 and 31 share no factor, any 31 consecutive k land on 31 different models.
            // For grids (type 3), k = 0 goes to model 3 and k = 1 to model 10.
            const int m = (k * 7 + type) % 31;
            // For example, type 2 with k = 4 gives salt 30, which selects definition 9.
            const int salt = k + type * 13;
            switch (type) {
            case 0:
                add(m, CubeSource{header(m, salt)});
                break;
            case 1:
                add(m, SphereSource{header(m, salt), 8, 10});
                break;
            case 2:
                add(m, CylinderSource{header(m, salt), 12, 3, true});
                break;
            case 3:
                add(m, GridSource{header(m, salt), 8, 8});
                break;
            case 4: {
                MeshHeader profile = header(m, salt);
                add(m, ArcSource{profile, 12, 360});
                break;
            }
            case 5: {
                // header pre-increments the counter, so nextId[m] + 1 is the id the arc is about
                // to get. If nextId[m] is 10, the arc becomes 11 and the sweep becomes 12,
                // pointing at 11.
                const int path = nextId[m] + 1;
                add(m, ArcSource{header(m, salt), 16, 180});
                add(m, SweepSource{header(m, salt), path, path});
                break;
            }
            case 6:
                add(m, ScatterSource{header(m, salt), 10, 2, 60, 1});
                break;
            case 7:
                add(m, GroupSource{1000 + k, Transform::Translate(2, 0, 0), {1, 3}});
                break;
            case 8:
                add(m, DeformerSource{
                           {}, 0, 2, k % 3, 4, 0, k % 3, k % 2, -1, {0.2f, 0.1f, 0.3f, 0.5f}});
                break;
            case 9:
                add(m, ModifierSource{101, 3, 2});
                break;
            case 10:
                add(m, ModifierSource{102, 2, 1});
                break;
            default:
                add(m, ModifierSource{103, 1, 1});
                break;
            }
        }
    }
    project.models = std::move(models);

    // Fog is set on scenes 0, 7, 14 and 21. Scenes 0 to 10 have two lights and the rest have one.
    // Scenes 0 to 20 fill both camera slots, while scenes 21 to 27 fill only slot 0.
    for (int sc = 0; sc < 28; ++sc) {
        SceneSource scene;
        scene.id = sc;
        if (sc % 7 == 0) {
            scene.fog = FogSource{{40, 40, 60}, 5, 80};
        }
        scene.lightsOn = true;
        scene.lights.resize(sc < 11 ? 2 : 1);
        scene.cameraSlots = 2;
        for (int c = 0; c < (sc < 21 ? 2 : 1); ++c) {
            CameraSource camera;
            camera.slot = c;
            for (int t = 0; t < 6; ++t) {
                // Each of the six tracks has three keys; the middle key's value is the track's
                // index.
                camera.tracks[t] = {2, {{0, 0}, {0.5f, static_cast<float>(t)}, {1, 10}}};
            }
            scene.cameras.push_back(camera);
        }
        scene.clipCount = 1;
        scene.clipSlots = 1;
        for (int o = 0; o < 4; ++o) {
            SceneObjectSource object;
            object.id = o;
            object.kind = o == 3 ? 3 : 1;
            // Object 3 is kind 3 and the others are kind 1. Their references rotate through the 31
            // models, so scene 29 would wrap to model 0.
            object.reference = (sc + o) % 31;
            object.position = {1.0f * o, 0.0f, 0.0f};
            object.clips = {ClipSource{.position = {TrackSource{1, {{0, 0}, {1, 5}}}}}};
            scene.objects.push_back(object);
        }
        project.scenes.push_back(scene);
    }
    // Events start 200 apart and last 400, so each overlaps the next one. For example, event 5
    // spans 1000 to 1400 on track 5.
    for (int e = 0; e < 232; ++e) {
        EventSource event;
        event.start = e * 200;
        event.end = e * 200 + 400;
        event.track = e % 18;
        switch (e % 4) {
        case 0:
            // e is a multiple of 4 here, so render events name only scenes 0, 4, …, 24. Animate
            // events (e % 4 == 2) name only 2, 6, …, 26.
            event.parameters = RenderSceneEvent{e % 28, 0, 0, 0, 1, 0, 1, 0};
            break;
        case 1:
            event.parameters = QuadEvent{0xFFFFFFFF, 0, 0x0302, 1, 1, {e % 21, 0}};
            break;
        case 2:
            event.parameters = AnimateSceneEvent{e % 28, 0, 0, 1};
            break;
        default:
            event.parameters = GlowEvent{};
            break;
        }
        project.events.push_back(event);
    }
    return project;
}

} // namespace lantern::bench
