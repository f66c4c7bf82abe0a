// Writes the texture, selection-list and model sections, and the stream as a whole.
#include "demo/authoring/project_writer_internal.h"

#include <cassert>
#include <type_traits>

namespace lantern::authoring {

namespace {

// Layout: one definition count byte, then for each definition its size exponent, operator count
// and id, in that order, followed by that many operator records. Both counts are single bytes,
// which is why the asserts cap them at 255.
void WriteTextureSection(ByteWriter& out, const std::vector<TextureDefinition>& definitions) {
    assert(definitions.size() <= 255);
    out.U8(static_cast<int>(definitions.size()));
    for (const TextureDefinition& definition : definitions) {
        assert(definition.operators.size() <= 255);
        out.U8(definition.sizeExponent);
        out.U8(static_cast<int>(definition.operators.size()));
        out.U8(definition.id);
        for (const TextureOp& record : definition.operators) {
            out.U8(record.opcode);
            out.U8(record.target);
            out.U8(record.flags);
            out.Bytes(record.parameters);
            // Only opcode 5 records carry a string, written after their parameter bytes.
            if (record.opcode == 5) {
                out.CString(record.text);
            }
        }
    }
}

// Layout: a list count byte, then for each list a step count byte and eight bytes per step: mode,
// combine, and the three 16-bit values a, b and c.
void WriteSelectionLists(ByteWriter& out, const std::vector<SelectionListSource>& lists) {
    out.U8(static_cast<int>(lists.size()));
    for (const SelectionListSource& list : lists) {
        out.U8(static_cast<int>(list.size()));
        for (const SelectionStepSource& step : list) {
            out.U8(step.mode);
            out.U8(step.combine);
            out.U16(step.a);
            out.U16(step.b);
            out.U16(step.c);
        }
    }
}

// Bit 2 marks a linear part and bit 3 a translation, so having both gives 12. Bits 0 and 1 stay
// free for the mesh header's cull switches.
uint8_t MatrixFlags(const Transform& transform) {
    return static_cast<uint8_t>((transform.linear ? 4 : 0) | (transform.translation ? 8 : 0));
}

// Writes only the parts that MatrixFlags marks as present. The 3x3 linear part goes column by
// column, i.e. [0][0], [1][0], [2][0], [0][1] and so on, then the translation values follow.
void WriteMatrix(ByteWriter& out, const Transform& transform) {
    if (transform.linear) {
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) {
                out.F16t((*transform.linear)[row][column]);
            }
        }
    }
    if (transform.translation) {
        for (const float value : *transform.translation) {
            out.F16t(value);
        }
    }
}

// Bits 2 to 4 hold the negate and swap switches. Bits 24 to 27 say which of the optional repeat
// and offset bytes follow; for example, repeatU and offsetV alone give 0x09000000.
uint32_t UvFlags(const UvSource& uv) {
    return (uv.negateU ? 1u << 2 : 0) | (uv.negateV ? 1u << 3 : 0) | (uv.swap ? 1u << 4 : 0) |
           (uv.repeatU ? 1u << 24 : 0) | (uv.repeatV ? 1u << 25 : 0) | (uv.offsetU ? 1u << 26 : 0) |
           (uv.offsetV ? 1u << 27 : 0);
}

void WriteUvBytes(ByteWriter& out, const UvSource& uv) {
    // This fixed order matches bits 24 to 27, so the flags tell which of the four bytes were
    // written.
    for (const std::optional<int>& value : {uv.repeatU, uv.repeatV, uv.offsetU, uv.offsetV}) {
        if (value) {
            out.U8(*value);
        }
    }
}

// Flags layout: bit 1 flip normals, bits 2 to 4 UV switches, bit 5 opaque, bits 7 to 10 source
// blend, bits 11 to 13 destination blend, bit 14 texture present with its variant in bits 15 to
// 17, bit 18 environment present with its variant in bits 19 to 21, bits 22 and 23 shading
// override, bits 24 to 27 UV bytes present, and bits 28 to 31 colour bytes present. The written
// order is: id, flags, cull/matrix byte, alpha reference, matrix, UV bytes, colour bytes, texture
// id, environment id.
void WriteMeshHeader(ByteWriter& out, const MeshHeader& h) {
    uint32_t flags = UvFlags(h.uv);
    flags |= (h.flipNormals ? 1u << 1 : 0) | (h.opaque ? 1u << 5 : 0);
    // Each field is masked to its width so it cannot spill into the next; a sourceBlend of 17 is
    // written as 1.
    flags |= static_cast<uint32_t>(h.sourceBlend & 15) << 7 |
             static_cast<uint32_t>(h.destinationBlend & 7) << 11;
    if (h.texture) {
        flags |= 1u << 14 | static_cast<uint32_t>(h.texture->variant & 7) << 15;
    }
    if (h.environment) {
        flags |= 1u << 18 | static_cast<uint32_t>(h.environment->variant & 7) << 19;
    }
    flags |= static_cast<uint32_t>(h.shadingOverride & 3) << 22;
    // Colour channel c sets bit 28 + c, and the values are written further down in the same
    // channel order.
    for (int c = 0; c < 4; ++c) {
        flags |= h.colour[c] ? 1u << (28 + c) : 0;
    }
    out.U16(h.id);
    out.U32(flags);
    // Bits 0 and 1 are the cull switches, and bits 2 and 3 come from MatrixFlags.
    out.U8(MatrixFlags(h.transform) | (h.cullFaces ? 1 : 0) | (h.cullFront ? 2 : 0));
    out.U8(h.alphaReference);
    WriteMatrix(out, h.transform);
    WriteUvBytes(out, h.uv);
    for (const std::optional<int>& c : h.colour) {
        if (c) {
            out.U8(*c);
        }
    }
    if (h.texture) {
        out.U8(h.texture->id);
    }
    if (h.environment) {
        out.U8(h.environment->id);
    }
}

// Each object starts with a type byte: 0 cube, 1 sphere, 2 cylinder, 4 grid, 5 arc, 7 sweep, 11
// group, 13 scatter and 100 deformer. EmptySource and ModifierSource write their own type field
// instead. Every kind except groups, deformers and modifiers follows the type with a full mesh
// header and then its own fields.
void WriteObject(ByteWriter& out, const ModelObjectSource& object) {
    std::visit(Overloaded{
                   [&](const CubeSource& o) {
                       out.U8(0);
                       WriteMeshHeader(out, o.header);
                   },
                   [&](const SphereSource& o) {
                       out.U8(1);
                       WriteMeshHeader(out, o.header);
                       out.U8(o.rings);
                       out.U8(o.segments);
                   },
                   [&](const CylinderSource& o) {
                       out.U8(2);
                       WriteMeshHeader(out, o.header);
                       out.U8(o.segments);
                       out.U8(o.heightSegments);
                       out.U8(o.caps ? 1 : 0);
                   },
                   [&](const EmptySource& o) {
                       out.U8(o.type);
                       WriteMeshHeader(out, o.header);
                   },
                   [&](const GridSource& o) {
                       out.U8(4);
                       WriteMeshHeader(out, o.header);
                       out.U8(o.cellsAcross);
                       out.U8(o.cellsDeep);
                   },
                   [&](const ArcSource& o) {
                       out.U8(5);
                       WriteMeshHeader(out, o.header);
                       out.U8(o.segments);
                       out.U16(o.sweepDegrees);
                   },
                   [&](const SweepSource& o) {
                       out.U8(7);
                       WriteMeshHeader(out, o.header);
                       out.U16(o.pathId);
                       out.U16(o.profileId);
                   },
                   [&](const ScatterSource& o) {
                       out.U8(13);
                       WriteMeshHeader(out, o.header);
                       out.U16(o.width);
                       out.U8(o.bladesPerFace);
                       out.U16(o.height);
                       out.U16(o.baseId);
                   },
                   [&](const GroupSource& o) {
                       // A group has no mesh header. It writes its id, a matrix byte without cull
                       // bits, the matrix, then a one-byte member count and each member id as a
                       // 16-bit value.
                       out.U8(11);
                       out.U16(o.id);
                       out.U8(MatrixFlags(o.transform));
                       WriteMatrix(out, o.transform);
                       out.U8(static_cast<int>(o.memberIds.size()));
                       for (const int member : o.memberIds) {
                           out.U16(member);
                       }
                   },
                   [&](const DeformerSource& o) {
                       out.U8(100);
                       // The variant goes into bits 15 to 17, where the mesh header keeps the
                       // texture variant, and the UV bits also keep their mesh header positions.
                       out.U32(UvFlags(o.uv) | static_cast<uint32_t>(o.variant & 7) << 15);
                       WriteUvBytes(out, o.uv);
                       out.U16(o.targetId);
                       out.U8(o.operation);
                       out.U8(o.weightChannel);
                       out.U8(o.textureId);
                       out.U8(o.selectionMode);
                       out.U8(o.selectionList);
                       out.S8(o.lastStep);
                       // Operation 1 takes four parameters; every other operation takes three.
                       for (int i = 0; i < (o.operation == 1 ? 4 : 3); ++i) {
                           out.F16t(o.parameters[i]);
                       }
                   },
                   [&](const ModifierSource& o) {
                       out.U8(o.type);
                       // Unlike the other ids, the target id is written as a signed 16-bit value.
                       out.S16(o.targetId);
                       out.U8(o.repeats);
                   },
               },
               object);
}

// Layout: a model count byte, then for each model its id, a tint byte of 0 or 1, and a 16-bit
// object count, so a model may hold more than 255 objects.
void WriteModelSection(ByteWriter& out, const std::vector<ModelSource>& models) {
    out.U8(static_cast<int>(models.size()));
    for (const ModelSource& model : models) {
        out.U8(model.id);
        out.U8(model.tint ? 1 : 0);
        out.U16(static_cast<int>(model.objects.size()));
        for (const ModelObjectSource& object : model.objects) {
            WriteObject(out, object);
        }
    }
}

} // namespace

// The sections are appended back to back in this order, with nothing written between them here, so
// they must be read in the same order.
std::vector<uint8_t> WriteProjectStream(const ProjectSource& project) {
    ByteWriter out;
    WriteTextureSection(out, project.textures);
    WriteSelectionLists(out, project.selectionLists);
    WriteModelSection(out, project.models);
    WriteSceneSection(out, project.scenes);
    WriteTimelineSection(out, project.events);
    return out.Take();
}

} // namespace lantern::authoring
