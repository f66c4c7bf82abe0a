// A loaded project: its texture list (newest first), selection lists, models, scenes and
// timeline, with the linear lookups the rest of the demo uses.
#pragma once

#include "demo/content/mesh_modifiers.h"
#include "demo/content/model.h"
#include "demo/content/scene.h"
#include "demo/content/texture.h"
#include "demo/content/timeline_event.h"

#include <vector>

namespace lantern {

// Objects refer to one another by address, so a project is never copied or moved once built;
// the loader hands it out on the heap.
struct Project {
    Project() = default;
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    std::vector<Texture> textures;
    std::vector<SelectionList> selectionLists;
    std::vector<Model> models;
    std::vector<Scene> scenes;
    std::vector<TimelineEvent> events;
    // Largest particle pool of any emitter in this project (sizes the particle vertex pool).
    int largestParticleCount = 0;
};

// First match by (definition id, variant), or null.
const Texture* FindTexture(const std::vector<Texture>& textures, int definitionId, int variant);
const MeshObject* FindModelObject(const Model& model, int id);
const SceneObject* FindSceneObject(const Scene& scene, int id);
const Model* FindModel(const std::vector<Model>& models, int id);
const Scene* FindScene(const std::vector<Scene>& scenes, int id);

} // namespace lantern
