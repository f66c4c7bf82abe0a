// Section 4: scenes with fog, lights, camera slots, clip slots and objects; object matrices
// are set and the caller's hook finishes each scene before the progress report.
#include "demo/content/blend_factors.h"
#include "demo/content/section_readers.h"

#include <algorithm>
#include <string>

namespace lantern {

namespace {

// Tangents of a float track, both equal per key.
void ComputeTangents(std::vector<TrackKey>& keys) {
    const size_t n = keys.size();
    // With two keys, both tangents equal the difference between them. With zero or one key, the
    // tangents stay 0.
    if (n == 2) {
        keys[0].tangent = keys[1].tangent = keys[1].value - keys[0].value;
        return;
    }
    if (n < 3) {
        return;
    }
    // Interior keys use half the difference of their neighbours. Ends are extrapolated from the
    // neighbouring tangent. For example, values 0, 2, 6 give tangents 1.5, 3 and 4.5.
    for (size_t i = 1; i + 1 < n; ++i) {
        keys[i].tangent = (keys[i + 1].value - keys[i - 1].value) / 2;
    }
    keys[0].tangent = 1.5f * (keys[1].value - keys[0].value) - 0.5f * keys[1].tangent;
    keys[n - 1].tangent =
        1.5f * (keys[n - 1].value - keys[n - 2].value) - 0.5f * keys[n - 2].tangent;
}

Track ReadTrack(StreamReader& reader, bool byteValues) {
    Track track;
    // The key count comes before the interpolation byte. Byte values stay in the 0 to 255 range
    // and keep tangents of 0.
    track.keys.resize(reader.U8());
    track.interpolation = reader.U8();
    for (TrackKey& key : track.keys) {
        key.time = reader.F16t();
        key.value = byteValues ? static_cast<float>(reader.U8()) : reader.F16t();
    }
    if (!byteValues) {
        ComputeTangents(track.keys);
    }
    return track;
}

Light ReadLight(StreamReader& reader) {
    Light light;
    light.enabled = true;
    light.number = reader.U8();
    // This byte is read and ignored.
    reader.U8();
    for (int c = 0; c < 3; ++c) {
        // Colour bytes map to the range 0 to 1, and alpha stays 0.
        light.ambient[c] = static_cast<float>(reader.U8()) / 255.0f;
    }
    for (int c = 0; c < 3; ++c) {
        light.diffuse[c] = static_cast<float>(reader.U8()) / 255.0f;
    }
    for (float& value : light.position) {
        value = reader.F16t();
    }
    // Only a positional light (w not equal to 0) carries attenuation. Directional lights keep the
    // defaults of 0, 1 and 0.
    if (light.position[3] != 0) {
        light.constantAttenuation = reader.F16t();
        light.linearAttenuation = reader.F16t();
        light.quadraticAttenuation = reader.F16t();
    }
    light.spotCutoff = reader.F16t();
    // A cutoff of exactly 180 means no spot direction or exponent follows.
    if (light.spotCutoff != 180.0f) {
        for (float& value : light.spotDirection) {
            value = reader.F16t();
        }
        light.spotExponent = reader.F16t();
    }
    return light;
}

EmitterSettings ReadEmitter(StreamReader& reader, uint32_t flags) {
    EmitterSettings e;
    e.lifetime = reader.U16();
    e.lifetimeSpread = reader.U16();
    e.rate = reader.F16t();
    e.particleCount = reader.U16();
    e.depthWrite = reader.U8();
    e.alphaReference = reader.U8();
    for (uint8_t& c : e.startColour) {
        c = reader.U8();
    }
    e.startSpread = reader.U8();
    for (uint8_t& c : e.endColour) {
        c = reader.U8();
    }
    e.endSpread = reader.U8();
    // Twelve values are read in this exact stream order through the pointer table.
    float* const parameters[] = {
        &e.innerRadius,         &e.reserved,    &e.particleSize, &e.rotationSpeed,
        &e.rotationSpeedSpread, &e.nearFade,    &e.speed,        &e.speedSpread,
        &e.spreadAngle,         &e.direction.x, &e.direction.y,  &e.direction.z};
    for (float* parameter : parameters) {
        *parameter = reader.F16t();
    }
    e.sourceFactor = SourceBlendFactor(FlagBits(flags, 8, 4));
    e.destinationFactor = DestinationBlendFactor(FlagBits(flags, 12, 3));
    e.trail = FlagBit(flags, 19);
    e.sprites = FlagBit(flags, 20);
    // The 4-bit fields 0 to 15 become 1 to 16.
    e.trailLength = static_cast<int>(FlagBits(flags, 22, 4)) + 1;
    e.trailSpacing = static_cast<int>(FlagBits(flags, 26, 4)) + 1;
    return e;
}

bool ReadClip(StreamReader& reader, const Scene& scene, SceneObject& object) {
    const int slot = reader.U8();
    // The Failed() guard keeps a truncated read from being reported as a bad slot. Position() - 1
    // names the slot byte itself.
    if (!reader.Failed() && slot >= scene.clipSlots) {
        reader.Fail("clip slot " + std::to_string(slot) + " of " + std::to_string(scene.clipSlots) +
                    " at byte " + std::to_string(reader.Position() - 1));
        return false;
    }
    ClipTracks clip;
    clip.slot = slot;
    // The set of tracks depends on the kind. Emitters read rate and size first, scene instances
    // read two more tracks last, and the stream must match.
    if (IsEmitterKind(object.kind)) {
        clip.rate = ReadTrack(reader, false);
        clip.size = ReadTrack(reader, false);
    }
    for (Track& track : clip.colour) {
        track = ReadTrack(reader, true);
    }
    for (Track& track : clip.position) {
        track = ReadTrack(reader, false);
    }
    for (Track& track : clip.scale) {
        track = ReadTrack(reader, false);
    }
    for (Track& track : clip.rotation) {
        track = ReadTrack(reader, false);
    }
    if (object.kind == scene_object_kind::kSceneInstance) {
        clip.subClip = ReadTrack(reader, true);
        clip.subTime = ReadTrack(reader, false);
    }
    // A clip that fails partway is discarded and is not stored.
    if (reader.Failed()) {
        return false;
    }
    // A later record for the same slot replaces the earlier one.
    std::erase_if(object.clips, [&](const ClipTracks& other) { return other.slot == slot; });
    object.clips.push_back(std::move(clip));
    return true;
}

bool ReadSceneObject(StreamReader& reader, const Project& project, const Scene& scene,
                     SceneObject& object) {
    const size_t start = reader.Position();
    object.id = reader.U16();
    object.parentId = reader.S16();
    object.kind = reader.U8();
    object.reference = reader.S8();
    const uint32_t flags = reader.U32();
    object.flags = flags;
    // Kinds above 8 are refused before any data that depends on the kind is read.
    if (!reader.Failed() && object.kind > scene_object_kind::kActingForce) {
        reader.Fail("unknown scene object kind " + std::to_string(object.kind) + " at byte " +
                    std::to_string(start));
        return false;
    }
    if (FlagBit(flags, 15)) {
        object.texture =
            ReadTextureReference(reader, project, static_cast<int>(FlagBits(flags, 16, 3)));
    }
    float* const position[] = {&object.position.x, &object.position.y, &object.position.z};
    float* const scale[] = {&object.scale.x, &object.scale.y, &object.scale.z};
    // Flag bits 0 to 2 select position axes and bits 3 to 5 select scale axes. Axes that are
    // absent keep 0 or 1.
    for (int axis = 0; axis < 3; ++axis) {
        if (FlagBit(flags, axis)) {
            *position[axis] = reader.F16t();
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (FlagBit(flags, 3 + axis)) {
            *scale[axis] = reader.F16t();
        }
    }
    // The stream gives w first, while storage keeps the order x, y, z, w. When bit 6 is clear, the
    // identity quaternion remains.
    if (FlagBit(flags, 6)) {
        object.rotation[3] = reader.F16t();
        object.rotation[0] = reader.F16t();
        object.rotation[1] = reader.F16t();
        object.rotation[2] = reader.F16t();
    }
    if (IsEmitterKind(object.kind)) {
        object.emitter = ReadEmitter(reader, flags);
    } else if (IsForceKind(object.kind)) {
        object.force.strength = reader.F16t();
        object.force.mode = reader.F16t();
    }
    // Models are read before scenes, so this lookup can succeed. An unknown id leaves model null.
    if (object.kind == scene_object_kind::kModel && object.reference >= 0) {
        object.model = FindModel(project.models, object.reference);
    }
    // Every object carries clipCount clip records. The loop stops on failure instead of checking
    // ReadClip's result.
    for (int clip = 0; clip < scene.clipCount && !reader.Failed(); ++clip) {
        ReadClip(reader, scene, object);
    }
    return !reader.Failed();
}

bool ReadScene(StreamReader& reader, Project& project, Scene& scene) {
    scene.id = reader.U16();
    if (reader.U8() != 0) {
        scene.fog.enabled = true;
        for (float& c : scene.fog.colour) {
            c = static_cast<float>(reader.U8()) / 255.0f;
        }
        // The byte after the fog colour is read and ignored.
        reader.U8();
        scene.fog.start = reader.F16t();
        scene.fog.end = reader.F16t();
    }
    if (reader.U8() != 0) {
        scene.lightsEnabled = true;
        const int lightCount = reader.U8();
        // The scene holds eight lights, so a larger count would write past the array.
        if (!reader.Failed() && lightCount > 8) {
            reader.Fail("scene " + std::to_string(scene.id) + " has " + std::to_string(lightCount) +
                        " lights");
            return false;
        }
        for (int k = 0; k < lightCount; ++k) {
            // Lights fill slots in the order they are read. The number read is stored but not used
            // as the index.
            scene.lights[k] = ReadLight(reader);
        }
    }
    const int cameraCount = reader.U8();
    // The first byte counts camera records and the second sizes the slots. Slots that no record
    // names stay not present, and a repeated slot overwrites the earlier record.
    scene.cameras.resize(reader.U8());
    for (int c = 0; c < cameraCount && !reader.Failed(); ++c) {
        const int slot = reader.U8();
        if (!reader.Failed() && slot >= static_cast<int>(scene.cameras.size())) {
            reader.Fail("camera slot " + std::to_string(slot) + " of " +
                        std::to_string(scene.cameras.size()) + " at byte " +
                        std::to_string(reader.Position() - 1));
            return false;
        }
        CameraSlot camera;
        camera.present = true;
        for (Track& track : camera.tracks) {
            track = ReadTrack(reader, false);
        }
        if (!reader.Failed()) {
            scene.cameras[slot] = std::move(camera);
        }
    }
    scene.clipCount = reader.U8();
    // clipCount is how many clip records each object reads, and clipSlots bounds the slot each one
    // names.
    scene.clipSlots = reader.U8();
    const int objectCount = reader.U16();
    for (int k = 0; k < objectCount && !reader.Failed(); ++k) {
        SceneObject object;
        if (!ReadSceneObject(reader, project, scene, object)) {
            return false;
        }
        scene.objects.push_back(std::move(object));
    }
    if (reader.Failed()) {
        return false;
    }
    // Parents are resolved after every object has been read, so a parent may come after its child.
    // Each search is linear, so the whole pass is quadratic in the object count.
    for (SceneObject& object : scene.objects) {
        if (object.parentId >= 0) {
            const auto parent =
                std::find_if(scene.objects.begin(), scene.objects.end(),
                             [&](const SceneObject& other) { return other.id == object.parentId; });
            object.parent = parent != scene.objects.end()
                                ? static_cast<int>(parent - scene.objects.begin())
                                : -1;
        }
        // The matrix is built from the final values read for this object.
        object.matrix = SceneObjectMatrix(object);
        if (IsEmitterKind(object.kind)) {
            // The maximum is kept across every scene in the project.
            project.largestParticleCount =
                std::max<int>(project.largestParticleCount, object.emitter.particleCount);
        }
    }
    return true;
}

} // namespace

bool ReadSceneSection(StreamReader& reader, Project& project, const LoadHooks& hooks) {
    const int sceneCount = reader.U8();
    // Scene instances and events point into this vector: it never grows past this size.
    project.scenes.reserve(sceneCount);
    for (int i = 0; i < sceneCount && !reader.Failed(); ++i) {
        // The scene is read in place, so the hook sees it at its final address.
        project.scenes.emplace_back();
        if (!ReadScene(reader, project, project.scenes.back())) {
            return false;
        }
        if (hooks.finishScene) {
            hooks.finishScene(project.scenes.back());
        }
        if (hooks.progress) {
            // Scenes report from 0.9 towards 1.0.
            hooks.progress(static_cast<float>(i) / static_cast<float>(sceneCount) * 0.1f + 0.9f);
        }
    }
    // Instances are resolved only after every scene has been read, so an instance may name a later
    // scene or its own scene.
    for (Scene& scene : project.scenes) {
        for (SceneObject& object : scene.objects) {
            if (object.kind == scene_object_kind::kSceneInstance && object.reference >= 0) {
                object.scene = FindScene(project.scenes, object.reference);
            }
        }
    }
    return !reader.Failed();
}

} // namespace lantern
