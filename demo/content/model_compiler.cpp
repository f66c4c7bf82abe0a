// Draw items, their sort and the state-change rules of a model's compile.
#include "demo/content/model_compiler.h"

#include <algorithm>
#include <limits>

namespace lantern {

namespace {

constexpr size_t kSaturated = std::numeric_limits<size_t>::max();

// Clamps at the size_t maximum instead of wrapping: max - 1 plus 5 gives max.
size_t SaturatingAdd(size_t a, size_t b) {
    return a > kSaturated - b ? kSaturated : a + b;
}

// Groups recurse with the matrix composed as parent * child; non-mesh types add nothing; a mesh
// adds a pass-0 item and, with an environment texture, a pass-1 item too.
void AddItems(Model& model, MeshObject& object, const Mat4& matrix, std::vector<DrawItem>& items) {
    if (object.type == object_type::kGroup) {
        for (const int member : object.members) {
            MeshObject& child = model.objects[member];
            AddItems(model, child, matrix * child.matrix, items);
        }
        return;
    }
    if (!IsMeshType(object.type)) {
        return;
    }
    items.push_back({&object, 0, matrix});
    if (object.environment != nullptr) {
        items.push_back({&object, 1, matrix});
    }
}

// Follows AddItems' rule for item counts; faces are face count * items, summed with saturation
// over group members.
DrawWork CountWork(const Model& model, const MeshObject& object) {
    DrawWork work;
    if (object.type == object_type::kGroup) {
        for (const int member : object.members) {
            const DrawWork child = CountWork(model, model.objects[member]);
            work.items = SaturatingAdd(work.items, child.items);
            work.faces = SaturatingAdd(work.faces, child.faces);
        }
    } else if (IsMeshType(object.type)) {
        work.items = object.environment != nullptr ? 2 : 1;
        work.faces = object.mesh.faces.size() * work.items;
    }
    return work;
}

// Opaque before translucent, then pass 0 before pass 1, then by texture key; stable_sort keeps
// object order among ties.
bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.object->opaque != b.object->opaque) {
        return a.object->opaque;
    }
    if (a.pass != b.pass) {
        return a.pass < b.pass;
    }
    const int keyA = TextureKey(a.PassTexture());
    const int keyB = TextureKey(b.PassTexture());
    // Untextured items have key -1 and so come first.
    return keyA < keyB;
}

// Flat faces send one face normal before their three vertices, smooth faces a normal per vertex;
// normal and texture coordinate always precede the Vertex call they belong to.
void EmitFaces(const MeshObject& object, ModelRecorder& recorder) {
    const Mesh& mesh = object.mesh;
    const bool textured = object.texture != nullptr;
    for (const MeshFace& face : mesh.faces) {
        const bool smooth = face.shading == kSmoothShading;
        if (!smooth) {
            recorder.Normal(face.normal);
        }
        for (int k = 0; k < 3; ++k) {
            const MeshVertex& vertex = mesh.vertices[face.corners[k]];
            if (smooth) {
                recorder.Normal(vertex.normal);
            }
            if (textured) {
                recorder.TexCoord(face.uvs[k]);
            }
            recorder.Vertex(vertex.position);
        }
    }
}

} // namespace

std::vector<DrawItem> BuildDrawItems(Model& model) {
    std::vector<DrawItem> items;
    for (MeshObject& object : model.objects) {
        AddItems(model, object, object.matrix, items);
    }
    std::stable_sort(items.begin(), items.end(), DrawsBefore);
    return items;
}

DrawWork CountDrawWork(const Model& model) {
    DrawWork total;
    for (const MeshObject& object : model.objects) {
        const DrawWork work = CountWork(model, object);
        total.items = SaturatingAdd(total.items, work.items);
        total.faces = SaturatingAdd(total.faces, work.faces);
    }
    return total;
}

void CompileModel(Model& model, ModelRecorder& recorder) {
    const std::vector<DrawItem> items = BuildDrawItems(model);
    recorder.OpenList(0);
    recorder.BeginBatch();
    const DrawItem* previous = nullptr;
    for (const DrawItem& item : items) {
        MeshObject& object = *item.object;
        // Applies the item's composed matrix and recomputes normals for every item, including an
        // object's second pass.
        object.mesh.TransformBasePositions(item.matrix);
        object.mesh.ComputeNormals(false, object.flipNormals);

        const MeshObject* r = previous != nullptr ? previous->object : nullptr;
        const bool baseItem = item.pass == 0;
        const Texture* texture = item.PassTexture();
        const Texture* previousTexture = previous != nullptr ? previous->PassTexture() : nullptr;
        // Sorting puts translucent items last, so this holds for at most one item, the first
        // translucent one (the first item if none is opaque), where list 0 closes and list 1
        // opens.
        const bool switchList = !object.opaque && (r == nullptr || r->opaque);
        const bool sameList = r != nullptr && !switchList;
        const bool colourChange = !model.tint && (r == nullptr || r->colour != object.colour);
        const bool textureOff = baseItem && texture == nullptr && previousTexture != nullptr;
        // A texture is rebound unless the previous item in the same list had one with the same
        // key.
        const bool textureBind = baseItem && texture != nullptr &&
                                 !(sameList && previousTexture != nullptr &&
                                   TextureKey(previousTexture) == TextureKey(texture));
        const bool blendChange =
            baseItem && (r == nullptr || switchList || r->sourceFactor != object.sourceFactor ||
                         r->destinationFactor != object.destinationFactor);
        // The first pass-1 item after a pass-0 item starts the environment pass; later pass-1
        // items only rebind when the key changes.
        const bool environmentStart = !baseItem && previous != nullptr && previous->pass == 0;
        const bool environmentChange = !baseItem && previous != nullptr && previous->pass == 1 &&
                                       TextureKey(previousTexture) != TextureKey(texture);
        // A list switch re-emits culling, cull side and alpha so list 1 sets them itself.
        const bool cullingChange = r == nullptr || switchList || r->cullFaces != object.cullFaces;
        // Cull side differences count only while culling is on.
        const bool cullSideChange =
            r == nullptr || switchList || (object.cullFaces && r->cullFront != object.cullFront);
        const bool alphaChange =
            r == nullptr || switchList || r->alphaReference != object.alphaReference;
        const bool restart = switchList || colourChange || cullingChange || cullSideChange ||
                             alphaChange ||
                             (baseItem ? (textureOff || textureBind || blendChange)
                                       : (environmentStart || environmentChange));
        // Every state change above implies restart, so state is only emitted between EndBatch and
        // BeginBatch.
        if (restart) {
            recorder.EndBatch();
        }
        if (switchList) {
            recorder.CloseList();
            recorder.OpenList(1);
        }
        if (colourChange) {
            recorder.SetColour(object.colour);
        }
        if (textureOff) {
            recorder.DisableTexture();
        }
        if (textureBind) {
            recorder.BindTexture(*texture);
        }
        if (blendChange) {
            recorder.SetBlend(object.sourceFactor, object.destinationFactor);
        }
        if (environmentStart) {
            recorder.StartEnvironmentPass(*texture);
        } else if (environmentChange) {
            recorder.BindEnvironmentTexture(*texture);
        }
        if (cullingChange) {
            recorder.SetCulling(object.cullFaces);
        }
        if (cullSideChange) {
            recorder.SetCullSide(object.cullFront);
        }
        if (alphaChange) {
            recorder.SetAlphaReference(object.alphaReference);
        }
        if (restart) {
            recorder.BeginBatch();
        }
        EmitFaces(object, recorder);
        previous = &item;
    }
    // Closes whichever list is open: list 1 if any item is translucent, else list 0; a model with
    // no items still gets an empty list 0.
    recorder.EndBatch();
    recorder.CloseList();
}

} // namespace lantern
