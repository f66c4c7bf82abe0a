// Section 3: models. Each mesh object is generated as soon as it is read, modifiers change
// their target at once, and the finished model is compiled through the caller's hook.
#include "demo/content/blend_factors.h"
#include "demo/content/mesh_modifiers.h"
#include "demo/content/mesh_primitives.h"
#include "demo/content/model_compiler.h"
#include "demo/content/project_loader.h"
#include "demo/content/section_readers.h"

#include <algorithm>
#include <string>

namespace lantern {

namespace {

// Counts faces against the project's budget; false with the reader failed when it runs out.
bool TakeFaces(StreamReader& reader, size_t& budget, size_t faces, int objectId) {
    if (faces > budget) {
        reader.Fail("object " + std::to_string(objectId) + " would take the project past " +
                    std::to_string(kMaxProjectFaces) + " generated faces");
        return false;
    }
    budget -= faces;
    return true;
}

// Faces a primitive will have, known before it is built.
size_t PlannedFaceCount(const MeshObject& object, const std::vector<MeshObject>& earlier) {
    // Negative parameters count as zero before the cast to size_t, so a bad value plans no faces
    // instead of a huge count.
    const auto n = [&](int i) { return static_cast<size_t>(std::max(object.parameters[i], 0)); };
    switch (object.type) {
    case object_type::kCube:
        return 24;
    case object_type::kSphere:
        // A sphere with n(0) rings and n(1) segments plans 2 * n(1) * (n(0) - 2) faces; for
        // example, n(0) = 5 and n(1) = 8 plan 48. Below three rings it plans 0, which also keeps
        // the size_t subtraction from wrapping.
        return 2 * n(1) * (n(0) > 2 ? n(0) - 2 : 0);
    case object_type::kCylinder:
        // For example, n(0) = 6 and n(1) = 1 plan 6 * (2 + 2) = 24 faces.
        return n(0) * (2 * n(1) + 2);
    case object_type::kGrid:
        return 2 * n(0) * n(1);
    case object_type::kSweep: {
        // An unresolved path or profile plans nothing. Otherwise the count uses the vertex counts
        // of meshes that were already generated, so it is exact only because every earlier object
        // is generated as soon as it is read.
        if (object.pathObject < 0 || object.profileObject < 0) {
            return 0;
        }
        return 2 * earlier[object.pathObject].mesh.vertices.size() *
               earlier[object.profileObject].mesh.vertices.size();
    }
    case object_type::kScatter:
        // Each of the n(1) repeats costs two faces per face of the base mesh.
        return object.baseObject >= 0 ? 2 * n(1) * earlier[object.baseObject].mesh.faces.size() : 0;
    // Every other type, including arcs, is charged nothing against the budget here.
    default:
        return 0;
    }
}

// Index of the earlier object with this id, or -1.
int ResolveObject(const std::vector<MeshObject>& objects, int id) {
    // A linear first-match search: a duplicate id resolves to its earliest object. Only records
    // already read are in the vector, so an id that appears later in the stream gives -1.
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Column by column: the 3 x 3 part (bit 2) as three columns of three rows, then the translation
// (bit 3).
Mat4 ReadMatrix(StreamReader& reader, uint8_t matrixFlags) {
    // Entries that the flags do not select keep Mat4's default values.
    Mat4 matrix;
    if (FlagBit(matrixFlags, 2)) {
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) {
                // The stream is column-major: nine values fill column 0 rows 0 to 2, then column
                // 1, then column 2.
                matrix.At(row, column) = reader.F16t();
            }
        }
    }
    if (FlagBit(matrixFlags, 3)) {
        for (int row = 0; row < 3; ++row) {
            matrix.At(row, 3) = reader.F16t();
        }
    }
    return matrix;
}

// The optional repeat and offset bytes selected by flags bits 24-27.
void ReadUvBytes(StreamReader& reader, uint32_t flags, UvMapping& uv) {
    // Each byte is present only when its flag is set. Otherwise the field keeps its previous
    // value.
    if (FlagBit(flags, 24)) {
        uv.repeatU = reader.U8();
    }
    if (FlagBit(flags, 25)) {
        uv.repeatV = reader.U8();
    }
    if (FlagBit(flags, 26)) {
        // Offsets become fractions: a byte of 255 gives 1.0, and 128 gives about 0.502.
        uv.offsetU = static_cast<float>(reader.U8()) / 255.0f;
    }
    if (FlagBit(flags, 27)) {
        uv.offsetV = static_cast<float>(reader.U8()) / 255.0f;
    }
    // These three bits are applied every time, whatever bits 24 to 27 say.
    uv.negateU = FlagBit(flags, 2);
    uv.negateV = FlagBit(flags, 3);
    uv.swap = FlagBit(flags, 4);
}

void ReadMeshObject(StreamReader& reader, const Project& project, MeshObject& object,
                    const std::vector<MeshObject>& earlier) {
    // The fields follow stream order and must be read in exactly this sequence. The type byte was
    // already read by ReadObject.
    object.id = reader.U16();
    const uint32_t flags = reader.U32();
    object.flags = flags;
    const uint8_t matrixFlags = reader.U8();
    object.alphaReference = reader.U8();
    object.matrix = ReadMatrix(reader, matrixFlags);
    ReadUvBytes(reader, flags, object.uv);
    // Channel c is present when bit 28 + c is set. A missing channel keeps its default.
    for (int c = 0; c < 4; ++c) {
        if (FlagBit(flags, 28 + c)) {
            object.colour[c] = reader.U8();
        }
    }
    // Bit 14 says a texture reference follows, and bits 15 to 17 give the 3-bit value passed with
    // it. The environment texture uses bit 18 and bits 19 to 21 in the same way.
    if (FlagBit(flags, 14)) {
        object.texture =
            ReadTextureReference(reader, project, static_cast<int>(FlagBits(flags, 15, 3)));
    }
    if (FlagBit(flags, 18)) {
        object.environment =
            ReadTextureReference(reader, project, static_cast<int>(FlagBits(flags, 19, 3)));
    }
    object.flipNormals = FlagBit(flags, 1);
    object.opaque = FlagBit(flags, 5);
    // Bits 7 to 10 select the source factor and bits 11 to 13 the destination factor.
    object.sourceFactor = SourceBlendFactor(FlagBits(flags, 7, 4));
    object.destinationFactor = DestinationBlendFactor(FlagBits(flags, 11, 3));
    object.shadingOverride = static_cast<uint8_t>(FlagBits(flags, 22, 2));
    // Bits 0 and 1 of the matrix flags control culling, while bits 2 and 3 select the matrix parts
    // read above.
    object.cullFaces = FlagBit(matrixFlags, 0);
    object.cullFront = FlagBit(matrixFlags, 1);

    std::array<int, 4>& p = object.parameters;
    switch (object.type) {
    case object_type::kSphere:
    case object_type::kGrid:
        // A braced list evaluates its elements left to right, so the reads happen in stream order.
        p = {reader.U8(), reader.U8(), 0, 0};
        break;
    case object_type::kCylinder:
        p = {reader.U8(), reader.U8(), reader.U8(), 0};
        break;
    case object_type::kArc:
        p = {reader.U8(), reader.U16(), 0, 0};
        break;
    case object_type::kSweep:
        p = {reader.U16(), reader.U16(), 0, 0};
        // Sweeps and scatters can only name objects read before them. An unknown id leaves -1,
        // which plans and builds no faces.
        object.pathObject = ResolveObject(earlier, p[0]);
        object.profileObject = ResolveObject(earlier, p[1]);
        break;
    case object_type::kScatter:
        // p[3] is the id of the base object. The other values stay in parameters for the
        // generator.
        p = {reader.U16(), reader.U8(), reader.U16(), reader.U16()};
        object.baseObject = ResolveObject(earlier, p[3]);
        break;
    default:
        break;
    }
}

void ReadGroup(StreamReader& reader, MeshObject& group, const std::vector<MeshObject>& earlier) {
    group.id = reader.U16();
    const uint8_t matrixFlags = reader.U8();
    // The mask keeps only bits 2 and 3, so a group reads matrix parts but never takes culling
    // settings.
    group.matrix = ReadMatrix(reader, matrixFlags & 0x0C);
    const int memberCount = reader.U8();
    for (int m = 0; m < memberCount; ++m) {
        // Members that do not resolve are dropped without an error. The member count still decides
        // how many ids are consumed.
        const int member = ResolveObject(earlier, reader.U16());
        if (member >= 0) {
            group.members.push_back(member);
        }
    }
}

bool ReadDeformer(StreamReader& reader, const Project& project, std::vector<MeshObject>& objects,
                  MeshObject& deformer) {
    const uint32_t flags = reader.U32();
    deformer.flags = flags;
    DeformerSettings settings;
    ReadUvBytes(reader, flags, settings.uv);
    deformer.target = ResolveObject(objects, reader.U16());
    // Every fixed field is read before the operation is checked, so the error position points past
    // the whole header.
    settings.operation = reader.U8();
    settings.weightChannel = reader.U8();
    settings.texture =
        ReadTextureReference(reader, project, static_cast<int>(FlagBits(flags, 15, 3)));
    settings.selectionMode = reader.U8();
    const int listIndex = reader.U8();
    settings.lastStep = reader.S8();
    if (settings.operation > deform_operation::kTranslate) {
        reader.Fail("unknown deformer operation " + std::to_string(settings.operation) +
                    " at byte " + std::to_string(reader.Position()));
        return false;
    }
    // Rotation reads four values and every other operation reads three.
    const int parameterCount = settings.operation == deform_operation::kRotate ? 4 : 3;
    for (int i = 0; i < parameterCount; ++i) {
        settings.parameters[i] = reader.F16t();
    }
    // This check comes before the list lookup, so a truncated stream is reported as truncated
    // rather than as a bad list index.
    if (reader.Failed()) {
        return false;
    }
    if (settings.selectionMode != 0) {
        if (listIndex >= static_cast<int>(project.selectionLists.size())) {
            reader.Fail("deformer names selection list " + std::to_string(listIndex) + " of " +
                        std::to_string(project.selectionLists.size()));
            return false;
        }
        // Selection lists are read before the model section and are not changed afterwards, so
        // this pointer into the vector stays valid.
        settings.selection = &project.selectionLists[listIndex];
    }
    // A deformer whose target is missing or is not a mesh still consumes its record and is stored,
    // but it changes nothing.
    if (deformer.target >= 0 && IsMeshType(objects[deformer.target].type)) {
        Deform(objects[deformer.target], settings);
    }
    return true;
}

bool ReadModifier(StreamReader& reader, std::vector<MeshObject>& objects, MeshObject& modifier,
                  size_t& faceBudget) {
    // The target id is signed, and a negative value means the modifier has no target.
    const int targetId = reader.S16();
    const int repeats = reader.U8();
    modifier.parameters = {targetId, repeats, 0, 0};
    modifier.target = targetId >= 0 ? ResolveObject(objects, targetId) : -1;
    // A missing or non-mesh target is not an error: the modifier is kept and does nothing. False
    // comes back only when the stream failed.
    if (reader.Failed() || modifier.target < 0 || !IsMeshType(objects[modifier.target].type)) {
        return !reader.Failed();
    }
    MeshObject& target = objects[modifier.target];
    // Relax passes are free. Each subdivision pass first charges three times the current face
    // count, for example 300 for a 100-face mesh, and that count grows as passes run.
    for (int pass = 0; pass < repeats; ++pass) {
        if (modifier.type == object_type::kRelax) {
            Relax(target.mesh);
            continue;
        }
        if (!TakeFaces(reader, faceBudget, target.mesh.faces.size() * 3, target.id)) {
            return false;
        }
        Subdivide(target, modifier.type == object_type::kButterflySubdivision);
    }
    return true;
}

bool ReadObject(StreamReader& reader, Project& project, std::vector<MeshObject>& objects,
                size_t& faceBudget) {
    // This is kept only to name the byte where an unknown type began.
    const size_t start = reader.Position();
    MeshObject object;
    object.type = reader.U8();
    // Deformers and modifiers read no id, so they keep -1. Lookups only use non-negative ids, so
    // these records are never resolved.
    object.id = -1;
    if (object.type == object_type::kGroup) {
        ReadGroup(reader, object, objects);
    } else if (object.type < object_type::kTextureDeformer) {
        ReadMeshObject(reader, project, object, objects);
        if (reader.Failed()) {
            return false;
        }
        // The budget is charged before generation, so an oversized object is refused before any
        // memory is spent building it.
        if (!TakeFaces(reader, faceBudget, PlannedFaceCount(object, objects), object.id)) {
            return false;
        }
        // Generating now lets later sweeps and scatters count this mesh's vertices and faces.
        GenerateObject(object, objects);
    } else if (object.type == object_type::kTextureDeformer) {
        ReadDeformer(reader, project, objects, object);
    } else if (object.type <= object_type::kRelax) {
        ReadModifier(reader, objects, object, faceBudget);
    } else {
        reader.Fail("unknown object type " + std::to_string(object.type) + " at byte " +
                    std::to_string(start));
    }
    if (reader.Failed()) {
        return false;
    }
    // Every record is appended, including groups, deformers and modifiers. The indices that
    // ResolveObject returns count all of them.
    objects.push_back(std::move(object));
    return true;
}

} // namespace

bool ReadModelSection(StreamReader& reader, Project& project, const LoadHooks& hooks) {
    const int modelCount = reader.U8();
    // One budget covers every model in the section, not each model on its own.
    size_t faceBudget = kMaxProjectFaces;
    // Reserving the full count means push_back never reallocates, so the reference the compile
    // hook receives stays valid while later models are added.
    project.models.reserve(modelCount);
    for (int i = 0; i < modelCount && !reader.Failed(); ++i) {
        Model model;
        model.id = reader.U8();
        model.tint = reader.U8() != 0;
        const int objectCount = reader.U16();
        for (int k = 0; k < objectCount && !reader.Failed(); ++k) {
            // The return value is not needed, because the loop stops on reader.Failed().
            ReadObject(reader, project, model.objects, faceBudget);
        }
        if (reader.Failed()) {
            break;
        }
        // Group instances can repeat their members, so drawn work is limited separately from
        // generated faces.
        const DrawWork work = CountDrawWork(model);
        if (work.faces > kMaxModelDrawFaces || work.items > kMaxModelDrawItems) {
            reader.Fail("model " + std::to_string(model.id) + " draws more than " +
                        std::to_string(kMaxModelDrawFaces) + " faces or " +
                        std::to_string(kMaxModelDrawItems) + " items");
            break;
        }
        project.models.push_back(std::move(model));
        if (hooks.compileModel) {
            // The hook gets the stored model, not the local one that was moved from.
            hooks.compileModel(project.models.back());
        }
        if (hooks.progress) {
            // Models report from 0.8 towards 0.9. For example, the fourth of four models reports
            // 0.875.
            hooks.progress(static_cast<float>(i) / static_cast<float>(modelCount) * 0.1f + 0.8f);
        }
    }
    return !reader.Failed();
}

} // namespace lantern
