// Runs the texture section of a project stream: each definition's operator records on the
// workspace, merging results into layers and storing textures into the project's list.
#pragma once

#include "demo/content/load_hooks.h"
#include "demo/content/stream_reader.h"
#include "demo/content/texture.h"
#include "demo/content/texture_image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lantern {

constexpr uint8_t kStoreTextureOpcode = 30;
constexpr uint8_t kTextOpcode = 5;

// Parameter bytes of an opcode's record (the text operator's string not counted), or
// nothing for a number that names no operator.
std::optional<int> OperatorParameterSize(uint8_t opcode);

// Merges the scratch into the target layer: flags bits 0-3 pick the channels, bits 4-7 the
// mode (0 replace, 1 saturating add, 2 saturating subtract, 3 multiply >> 8).
void MergeScratch(const TextureImage& scratch, TextureImage& target, uint8_t flags);

struct OperatorRecord {
    uint8_t opcode = 0;
    uint8_t target = 0;
    uint8_t flags = 0;
    std::span<const uint8_t> parameters;
    std::string text;
};

// Runs one operator other than StoreTexture on the workspace: scratch = target layer, the
// operator, then the merge. Returns an error message when a layer or channel is out of range
// (the workspace is then unchanged).
std::optional<std::string> RunOperator(TextureWorkspace& workspace, const OperatorRecord& record);

// Reads the definition count and every definition, runs them and adds the stored textures to
// the front of `textures`. False when the stream is truncated or malformed (reader failed).
bool LoadTextureSection(StreamReader& reader, TextureWorkspace& workspace,
                        std::vector<Texture>& textures, const LoadHooks& hooks);

} // namespace lantern
