// What the loader asks of its caller while it builds a project: progress reports and the
// GL work (texture upload, model compile). Any hook may be empty; the loader then skips it.
#pragma once

#include <cstdint>
#include <functional>

namespace lantern {

class TextureImage;
struct Model;
struct Scene;

struct LoadHooks {
    // Fraction 0..1 of the load done.
    std::function<void(float)> progress;
    // Uploads an S x S RGBA layer with all mipmap levels; returns the texture name.
    std::function<uint32_t(const TextureImage&)> uploadTexture;
    // Compiles a model's two display lists once all its objects are built.
    std::function<void(Model&)> compileModel;
    // Runs once per scene after it is read and its object matrices are set (particles to time 0).
    std::function<void(Scene&)> finishScene;
};

} // namespace lantern
