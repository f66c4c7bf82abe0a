// The GL side of loading: uploading stored textures with all mipmap levels and compiling
// models into display lists. Needs a current compatibility context.
#pragma once

#include "demo/content/load_hooks.h"

#include <cstdint>

namespace lantern {

class TextureImage;
struct Model;

// Linear-mipmap-linear minification, linear magnification, RGBA8 from the layer's bytes.
uint32_t UploadTexture(const TextureImage& layer);

// Allocates the model's two display lists and compiles them.
void CompileModelDisplayLists(Model& model);

// Load hooks that upload textures and compile models on the current context.
LoadHooks GlLoadHooks();

} // namespace lantern
