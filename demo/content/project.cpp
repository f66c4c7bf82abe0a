// Lookups over a loaded project, all linear first-match searches, and scene object matrices.
#include "demo/content/project.h"

#include <algorithm>

namespace lantern {

namespace {

// The pointer points into the vector and stays valid only while that vector does not reallocate.
template <typename Item, typename Match>
const Item* FirstMatch(const std::vector<Item>& items, Match match) {
    const auto found = std::find_if(items.begin(), items.end(), match);
    return found != items.end() ? &*found : nullptr;
}

} // namespace

// With duplicate pairs, the earliest texture in the list wins.
const Texture* FindTexture(const std::vector<Texture>& textures, int definitionId, int variant) {
    return FirstMatch(textures, [&](const Texture& t) {
        return t.definitionId == definitionId && t.variant == variant;
    });
}

const MeshObject* FindModelObject(const Model& model, int id) {
    return FirstMatch(model.objects, [&](const MeshObject& o) { return o.id == id; });
}

const SceneObject* FindSceneObject(const Scene& scene, int id) {
    return FirstMatch(scene.objects, [&](const SceneObject& o) { return o.id == id; });
}

const Model* FindModel(const std::vector<Model>& models, int id) {
    return FirstMatch(models, [&](const Model& m) { return m.id == id; });
}

const Scene* FindScene(const std::vector<Scene>& scenes, int id) {
    return FirstMatch(scenes, [&](const Scene& s) { return s.id == id; });
}

// The quaternion is used exactly as read, with no normalisation. Its w component is rotation[3].
Mat4 SceneObjectMatrix(const SceneObject& object) {
    const float x = object.rotation[0], y = object.rotation[1], z = object.rotation[2],
                w = object.rotation[3];
    const float rotation[3][3] = {
        {1 - 2 * y * y - 2 * z * z, 2 * (x * y + z * w), 2 * (x * z - y * w)},
        {2 * (x * y - z * w), 1 - 2 * x * x - 2 * z * z, 2 * (y * z + w * x)},
        {2 * (x * z + y * w), 2 * (y * z - w * x), 1 - 2 * x * x - 2 * y * y}};
    const float scale[3] = {object.scale.x, object.scale.y, object.scale.z};
    Mat4 m;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Scaling column j by scale[j] gives R x S. For example, a scale of (2, 1, 1) doubles
            // column 0.
            m.At(row, column) = rotation[row][column] * scale[column];
        }
    }
    // The translation goes in column 3. Row 3 keeps Mat4's default.
    m.At(0, 3) = object.position.x;
    m.At(1, 3) = object.position.y;
    m.At(2, 3) = object.position.z;
    return m;
}

} // namespace lantern
