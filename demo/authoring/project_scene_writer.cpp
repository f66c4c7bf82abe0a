// Writes the scene and timeline sections.
#include "demo/authoring/project_writer_internal.h"

#include <cassert>

namespace lantern::authoring {

namespace {

// A track is its key count and interpolation as bytes, then for each key a half-float time and a
// value written either as a byte (colour and sub-clip tracks) or as a half. U8 keeps only the low
// 8 bits of the count, so tracks must hold at most 255 keys.
void WriteTrack(ByteWriter& out, const TrackSource& track, bool byteValues) {
    out.U8(static_cast<int>(track.keys.size()));
    out.U8(track.interpolation);
    for (const auto& [time, value] : track.keys) {
        out.F16t(time);
        if (byteValues) {
            // The int cast truncates toward zero, so a value of 127.9 writes 127.
            out.U8(static_cast<int>(value));
        } else {
            out.F16t(value);
        }
    }
}

// Writes the light number and a zero pad byte, ambient and diffuse RGB as bytes, the homogeneous
// position, and then the cut-off. Attenuation follows only for positional lights (w not 0).
// Direction and exponent follow only when the cut-off is not 180. A reader must test the same
// values in the same order.
void WriteLight(ByteWriter& out, const LightSource& light) {
    out.U8(light.number);
    out.U8(0);
    for (const int c : light.ambient) {
        out.U8(c);
    }
    for (const int c : light.diffuse) {
        out.U8(c);
    }
    for (const float p : light.position) {
        out.F16t(p);
    }
    // For example, the default position {0,0,1,0} writes no attenuation, while w = 1 adds three
    // halves.
    if (light.position[3] != 0) {
        for (const float a : light.attenuation) {
            out.F16t(a);
        }
    }
    out.F16t(light.spotCutoff);
    if (light.spotCutoff != 180) {
        for (const float d : light.spotDirection) {
            out.F16t(d);
        }
        out.F16t(light.spotExponent);
    }
}

// Object kinds 3 to 5 are emitters. WriteClip and WriteSceneObject both use this test, so an
// emitter's rate and size tracks and its emitter block always appear together.
bool IsEmitter(int kind) {
    return kind >= 3 && kind <= 5;
}

// Track order is fixed. Emitters start with rate and size. Then come four colour byte tracks,
// three position, three scale and four rotation float tracks. Kind 2 ends with the sub-clip byte
// track and the sub-time float track. A plain object's clip is therefore 14 tracks after the slot
// byte.
void WriteClip(ByteWriter& out, const ClipSource& clip, int kind) {
    out.U8(clip.slot);
    if (IsEmitter(kind)) {
        WriteTrack(out, clip.rate, false);
        WriteTrack(out, clip.size, false);
    }
    for (const TrackSource& track : clip.colour) {
        WriteTrack(out, track, true);
    }
    for (const auto* group : {&clip.position, &clip.scale}) {
        for (const TrackSource& track : *group) {
            WriteTrack(out, track, false);
        }
    }
    for (const TrackSource& track : clip.rotation) {
        WriteTrack(out, track, false);
    }
    if (kind == 2) {
        WriteTrack(out, clip.subClip, true);
        WriteTrack(out, clip.subTime, false);
    }
}

// Writes a fixed layout: 16-bit lifetime and spread, a half-float rate, a 16-bit particle count,
// depth-write and alpha-reference bytes, each colour's bytes followed by its spread byte, then the
// twelve parameters as halves.
void WriteEmitter(ByteWriter& out, const EmitterSource& e) {
    out.U16(e.lifetime);
    out.U16(e.lifetimeSpread);
    out.F16t(e.rate);
    out.U16(e.particleCount);
    out.U8(e.depthWrite);
    out.U8(e.alphaReference);
    out.Bytes(e.startColour);
    out.U8(e.startSpread);
    out.Bytes(e.endColour);
    out.U8(e.endSpread);
    for (const float p : e.parameters) {
        out.F16t(p);
    }
}

// Packs presence bits and blend settings into one 32-bit flag word, so the reader knows which
// optional values follow. Those values are then written in the same order as their bits.
void WriteSceneObject(ByteWriter& out, const SceneObjectSource& o, [[maybe_unused]] int clipCount) {
    // Every object must carry exactly the scene's clip count of clips, because no per-object count
    // is written. The parameter goes unused when NDEBUG disables assert.
    assert(static_cast<int>(o.clips.size()) == clipCount);
    uint32_t flags = 0;
    // Bits 0-2 flag the present position axes and bits 3-5 the present scale axes. For example,
    // position {1, none, 2} with no scale gives 0b101 = 5.
    for (int axis = 0; axis < 3; ++axis) {
        flags |= o.position[axis] ? 1u << axis : 0;
        flags |= o.scale[axis] ? 1u << (3 + axis) : 0;
    }
    flags |= o.rotation ? 1u << 6 : 0;
    // Source blend occupies bits 8-11 and destination blend bits 12-14. Masking keeps an
    // out-of-range index from reaching the neighbouring fields.
    flags |= static_cast<uint32_t>(o.sourceBlend & 15) << 8 |
             static_cast<uint32_t>(o.destinationBlend & 7) << 12;
    if (o.texture) {
        // Bit 15 marks a texture and bits 16-18 hold its variant. The texture id byte follows the
        // flag word.
        flags |= 1u << 15 | static_cast<uint32_t>(o.texture->variant & 7) << 16;
    }
    flags |= (o.trail ? 1u << 19 : 0) | (o.sprites ? 1u << 20 : 0);
    // Trail length and spacing are stored minus one in four bits each (bits 22-25 and 26-29), so
    // values 1 to 16 fit; the default 1 stores 0.
    flags |= static_cast<uint32_t>((o.trailLength - 1) & 15) << 22 |
             static_cast<uint32_t>((o.trailSpacing - 1) & 15) << 26;
    out.U16(o.id);
    // Signed writes turn the default -1 into 0xFFFF and 0xFF.
    out.S16(o.parentId);
    out.U8(o.kind);
    out.S8(o.reference);
    out.U32(flags);
    if (o.texture) {
        out.U8(o.texture->id);
    }
    // Only present axes are written, position before scale, matching the flag bits the reader
    // decodes.
    for (const auto* group : {&o.position, &o.scale}) {
        for (const std::optional<float>& value : *group) {
            if (value) {
                out.F16t(*value);
            }
        }
    }
    if (o.rotation) {
        for (const float q : *o.rotation) {
            out.F16t(q);
        }
    }
    if (IsEmitter(o.kind)) {
        WriteEmitter(out, o.emitter);
    } else if (o.kind >= 6 && o.kind <= 8) {
        out.F16t(o.forceStrength);
        out.F16t(o.forceMode);
    }
    for (const ClipSource& clip : o.clips) {
        WriteClip(out, clip, o.kind);
    }
}

// The layout is: id, fog flag and block, lights flag and lights, cameras, then clip count, clip
// slots and objects. Each optional block follows its flag byte only when the flag is set.
void WriteScene(ByteWriter& out, const SceneSource& scene) {
    out.U16(scene.id);
    out.U8(scene.fog ? 1 : 0);
    if (scene.fog) {
        for (const int c : scene.fog->colour) {
            out.U8(c);
        }
        // A zero pad byte follows the fog RGB, like the pad byte after each light number.
        out.U8(0);
        out.F16t(scene.fog->start);
        out.F16t(scene.fog->end);
    }
    out.U8(scene.lightsOn ? 1 : 0);
    if (scene.lightsOn) {
        // At most eight lights are allowed, and their count is written as one byte.
        assert(scene.lights.size() <= 8);
        out.U8(static_cast<int>(scene.lights.size()));
        for (const LightSource& light : scene.lights) {
            WriteLight(out, light);
        }
    }
    out.U8(static_cast<int>(scene.cameras.size()));
    out.U8(scene.cameraSlots);
    for (const CameraSource& camera : scene.cameras) {
        out.U8(camera.slot);
        for (const TrackSource& track : camera.tracks) {
            WriteTrack(out, track, false);
        }
    }
    // Every object's clip list must match the clip count written here.
    out.U8(scene.clipCount);
    out.U8(scene.clipSlots);
    out.U16(static_cast<int>(scene.objects.size()));
    for (const SceneObjectSource& object : scene.objects) {
        WriteSceneObject(out, object, scene.clipCount);
    }
}

// These four 32-bit words are shared by quads, wave grids and screen effects: start and end
// colours, then the source and destination factors.
void WriteColourBlend(ByteWriter& out, uint32_t colourStart, uint32_t colourEnd, uint32_t source,
                      uint32_t destination) {
    out.U32(colourStart);
    out.U32(colourEnd);
    out.U32(source);
    out.U32(destination);
}

void WriteScreenEffect(ByteWriter& out, const ScreenEffectFields& e) {
    WriteColourBlend(out, e.colourStart, e.colourEnd, e.sourceFactor, e.destinationFactor);
    out.S8(e.renderTarget);
    out.U8(e.passes);
    out.U8(e.step);
}

// Writes only the kind-specific part of an event. End and Scroller events add nothing, and
// UnusedEvent replays its stored bytes unchanged.
void WriteEventParameters(ByteWriter& out, const EventParametersSource& parameters) {
    std::visit(Overloaded{
                   [](const EndEvent&) {},
                   [](const ScrollerEvent&) {},
                   [&](const QuadEvent& e) {
                       WriteColourBlend(out, e.colourStart, e.colourEnd, e.sourceFactor,
                                        e.destinationFactor);
                       out.U8(e.textured);
                       // Only the low 24 bits of the texture id are kept, followed by one variant
                       // byte.
                       out.U24(static_cast<uint32_t>(e.texture.id));
                       out.U8(e.texture.variant);
                   },
                   [&](const AnimateSceneEvent& e) {
                       out.U8(e.sceneId);
                       // A zero pad byte sits between the scene id and the clip slot.
                       out.U8(0);
                       out.U8(e.clipSlot);
                       out.F16t(e.clipStart);
                       out.F16t(e.clipEnd);
                   },
                   [&](const ClearEvent& e) {
                       out.U32(e.colour);
                       out.U8(e.clearColour);
                       out.U8(e.clearDepth);
                   },
                   [&](const GrabEvent& e) { out.U8(e.renderTarget); },
                   [&](const FeedbackEvent& e) { WriteScreenEffect(out, e); },
                   [&](const BlurEvent& e) { WriteScreenEffect(out, e); },
                   [&](const GlowEvent& e) { WriteScreenEffect(out, e); },
                   [&](const RenderSceneEvent& e) {
                       out.U8(e.sceneId);
                       out.U8(e.cameraSlot);
                       out.U8(e.clipSlot);
                       // The camera range comes first, then the clip range, each written start
                       // then end.
                       for (const float t : {e.cameraStart, e.cameraEnd, e.clipStart, e.clipEnd}) {
                           out.F16t(t);
                       }
                       out.U8(e.keepCamera);
                   },
                   [&](const KillParticlesEvent& e) { out.U8(e.sceneId); },
                   [&](const WaveGridEvent& e) {
                       WriteColourBlend(out, e.colourStart, e.colourEnd, e.sourceFactor,
                                        e.destinationFactor);
                       // Wave grid values are full 32-bit floats, not halves: the time scale, then
                       // four groups of four.
                       out.F32(e.timeScale);
                       for (const auto* group :
                            {&e.rowFactors, &e.columnFactors, &e.frequencies, &e.speeds}) {
                           for (const float value : *group) {
                               out.F32(value);
                           }
                       }
                       out.U8(e.lit);
                       out.U8(e.textured);
                       out.U24(static_cast<uint32_t>(e.texture.id));
                       out.U8(e.texture.variant);
                   },
                   [&](const CameraShakeEvent& e) {
                       for (const float value :
                            {e.eyeStrength, e.targetStrength, e.amplitudeStart, e.amplitudeEnd}) {
                           out.F32(value);
                       }
                       out.U8(e.period);
                   },
                   [&](const UnusedEvent& e) { out.Bytes(e.bytes); },
               },
               parameters);
}

void WriteRect(ByteWriter& out, const RectSource& rect) {
    out.S16(rect.left);
    out.S16(rect.right);
    out.S16(rect.top);
    out.S16(rect.bottom);
}

} // namespace

// Kinds 11 and 13 have no typed form. For them the number comes from the UnusedEvent's own field.
int EventKind(const EventParametersSource& parameters) {
    return std::visit(Overloaded{
                          [](const EndEvent&) { return 0; },
                          [](const QuadEvent&) { return 1; },
                          [](const AnimateSceneEvent&) { return 2; },
                          [](const ClearEvent&) { return 3; },
                          [](const GrabEvent&) { return 4; },
                          [](const FeedbackEvent&) { return 5; },
                          [](const BlurEvent&) { return 6; },
                          [](const RenderSceneEvent&) { return 7; },
                          [](const KillParticlesEvent&) { return 8; },
                          [](const GlowEvent&) { return 9; },
                          [](const ScrollerEvent&) { return 10; },
                          [](const WaveGridEvent&) { return 12; },
                          [](const CameraShakeEvent&) { return 14; },
                          [](const UnusedEvent& e) { return e.kind; },
                      },
                      parameters);
}

void WriteSceneSection(ByteWriter& out, const std::vector<SceneSource>& scenes) {
    // Scene count is a single byte.
    out.U8(static_cast<int>(scenes.size()));
    for (const SceneSource& scene : scenes) {
        WriteScene(out, scene);
    }
}

// Each event is written as 16-bit start and end, then track and kind bytes, two rectangles, then
// the kind-specific parameters.
void WriteTimelineSection(ByteWriter& out, const std::vector<EventSource>& events) {
    out.U16(static_cast<int>(events.size()));
    for (const EventSource& event : events) {
        out.U16(event.start);
        out.U16(event.end);
        out.U8(event.track);
        out.U8(EventKind(event.parameters));
        // The end rectangle is written before the start rectangle, and a reader must follow this
        // order.
        WriteRect(out, event.endRect);
        WriteRect(out, event.startRect);
        WriteEventParameters(out, event.parameters);
    }
}

} // namespace lantern::authoring
