// Section 5: the timeline. Each event's parameter block is read by its kind; scene ids and
// texture references are resolved against the project read so far.
#include "demo/content/section_readers.h"

#include <string>

namespace lantern {

namespace {

// Stored size in bytes of each kind's parameter block, indexed by kind. For example, kind 1 is
// four u32 values, a flag, a u24 id and a u8 variant: 16+1+3+1 = 21.
constexpr int kEventStreamBytes[kLastEventKind + 1] = {0, 21, 7, 6,  1,  19, 19, 12,
                                                       1, 19, 0, 30, 90, 27, 17};

// A texture as a u24 definition id and a u8 variant.
const Texture* ReadWideTextureReference(StreamReader& reader, const Project& project) {
    // Ids above 255 give null without a lookup. The variant byte is read either way, so the stream
    // position is the same in both cases.
    const uint32_t definitionId = reader.U24();
    const int variant = reader.U8();
    return definitionId <= 255
               ? FindTexture(project.textures, static_cast<int>(definitionId), variant)
               : nullptr;
}

const Scene* ReadSceneReference(StreamReader& reader, const Project& project) {
    // A one-byte scene id. FindScene's result is passed on as it is, null included.
    return FindScene(project.scenes, reader.U8());
}

void ReadColourBlend(StreamReader& reader, uint32_t& colourStart, uint32_t& colourEnd,
                     uint32_t& source, uint32_t& destination) {
    colourStart = reader.U32();
    colourEnd = reader.U32();
    source = reader.U32();
    destination = reader.U32();
}

// Reads each kind's fields in stream order, so the bytes consumed equal kEventStreamBytes. Kind 7,
// for example, reads three single bytes, four 2-byte F16t values and a flag: 12. Kinds with no
// case, such as 0 and 10, read nothing and give an empty monostate.
EventParameters ReadParameters(StreamReader& reader, const Project& project, uint8_t kind) {
    switch (kind) {
    case 1: {
        QuadParameters p;
        ReadColourBlend(reader, p.colourStart, p.colourEnd, p.sourceFactor, p.destinationFactor);
        p.textured = reader.U8();
        p.texture = ReadWideTextureReference(reader, project);
        return p;
    }
    case 2: {
        AnimateSceneParameters p;
        p.scene = ReadSceneReference(reader, project);
        // Read only to move past its byte; leaving it out would shift every later field.
        p.unused = reader.U8();
        p.clipSlot = reader.U8();
        p.clipStart = reader.F16t();
        p.clipEnd = reader.F16t();
        return p;
    }
    case 3: {
        ClearParameters p;
        p.colour = reader.U32();
        p.clearColour = reader.U8();
        p.clearDepth = reader.U8();
        return p;
    }
    case 4:
        return GrabParameters{reader.U8()};
    case 5:
    case 6:
    case 9: {
        ScreenEffectParameters p;
        ReadColourBlend(reader, p.colourStart, p.colourEnd, p.sourceFactor, p.destinationFactor);
        p.renderTarget = reader.S8();
        p.passes = reader.U8();
        p.step = reader.U8();
        return p;
    }
    case 7: {
        RenderSceneParameters p;
        p.scene = ReadSceneReference(reader, project);
        p.cameraSlot = reader.U8();
        p.clipSlot = reader.U8();
        p.cameraStart = reader.F16t();
        p.cameraEnd = reader.F16t();
        p.clipStart = reader.F16t();
        p.clipEnd = reader.F16t();
        p.keepCamera = reader.U8();
        return p;
    }
    case 8:
        return KillParticlesParameters{ReadSceneReference(reader, project)};
    case 12: {
        WaveGridParameters p;
        ReadColourBlend(reader, p.colourStart, p.colourEnd, p.sourceFactor, p.destinationFactor);
        p.timeScale = reader.F32();
        // Sixteen floats in the order row factors, column factors, frequencies, speeds. With the
        // 16-byte colour block, the time scale, two flags and the 4-byte texture reference this
        // makes the 90 bytes of kind 12.
        for (std::array<float, 4>* group :
             {&p.rowFactors, &p.columnFactors, &p.frequencies, &p.speeds}) {
            for (float& value : *group) {
                value = reader.F32();
            }
        }
        p.lit = reader.U8();
        p.textured = reader.U8();
        p.texture = ReadWideTextureReference(reader, project);
        return p;
    }
    case 14: {
        CameraShakeParameters p;
        p.eyeStrength = reader.F32();
        p.targetStrength = reader.F32();
        p.amplitudeStart = reader.F32();
        p.amplitudeEnd = reader.F32();
        p.period = reader.U8();
        return p;
    }
    case 11:
    case 13: {
        // Kinds 11 and 13 are not decoded. Their 30 and 27 bytes are copied raw so the reader
        // lands on the next event.
        const std::span<const uint8_t> bytes =
            reader.Bytes(static_cast<size_t>(kEventStreamBytes[kind]));
        return OpaqueParameters{std::vector<uint8_t>(bytes.begin(), bytes.end())};
    }
    default:
        return std::monostate{};
    }
}

EventRect ReadRect(StreamReader& reader) {
    EventRect rect;
    // The stream order is left, right, top, bottom.
    rect.left = reader.S16();
    rect.right = reader.S16();
    rect.top = reader.S16();
    rect.bottom = reader.S16();
    return rect;
}

} // namespace

int EventStreamBytes(uint8_t kind) {
    // -1 marks a kind past the table, so callers can tell an unknown kind from one with an empty
    // block.
    return kind <= kLastEventKind ? kEventStreamBytes[kind] : -1;
}

bool ReadTimelineSection(StreamReader& reader, Project& project) {
    const int eventCount = reader.U16();
    for (int i = 0; i < eventCount && !reader.Failed(); ++i) {
        // The offset of the event's first byte, used only in the error message.
        const size_t start = reader.Position();
        TimelineEvent event;
        event.start = reader.U16();
        event.end = reader.U16();
        event.track = reader.U8();
        event.kind = reader.U8();
        // In the stream the end rectangle comes before the start rectangle.
        event.endRect = ReadRect(reader);
        event.startRect = ReadRect(reader);
        // The kind is checked before any table or switch use. The check is skipped when the fixed
        // header already ran short, so the reader keeps its own failure.
        if (!reader.Failed() && event.kind > kLastEventKind) {
            reader.Fail("unknown event kind " + std::to_string(event.kind) + " at byte " +
                        std::to_string(start));
            break;
        }
        event.parameters = ReadParameters(reader, project, event.kind);
        // An event whose parameters ran past the data is dropped and the loop stops. Events pushed
        // earlier stay in project.events even when the function returns false.
        if (!reader.Failed()) {
            project.events.push_back(std::move(event));
        }
    }
    return !reader.Failed();
}

} // namespace lantern
