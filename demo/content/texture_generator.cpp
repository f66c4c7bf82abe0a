// Reads texture definitions and runs their operator lists; the only GL step, the upload of a
// stored layer, goes through the caller's hook.
#include "demo/content/texture_generator.h"

#include "demo/content/texture_operators.h"

#include <algorithm>
#include <array>

namespace lantern {

namespace {

// Parameter byte count for each opcode, indexed by opcode. A negative entry makes
// OperatorParameterSize reject the opcode, so the loader fails the stream rather than reading a
// record of unknown length.
constexpr std::array<int8_t, 34> kParameterSizes = {1, -1, 6, 2,  3, 7, 2, 4,  9, 2, 1, 1,
                                                    3, -1, 4, 2,  3, 3, 2, 1,  2, 0, 0, 3,
                                                    2, 2,  2, -1, 4, 1, 2, 16, 6, 5};

// Which parameter bytes name a layer and which a channel, so both can be range-checked.
struct ParameterRoles {
    // Positions of parameter bytes that name a layer, with -1 meaning unused. RunOperator checks
    // each named byte is below kLayerCount before Dispatch uses it to index workspace.layers.
    std::array<int8_t, 2> layers{-1, -1};
    // Position of the parameter byte naming a channel, or -1. That byte must be 0..3, since
    // operators add it to a pixel's byte offset.
    int8_t channel = -1;
};

// Every Dispatch case that calls layer() appears here with the same byte positions. An opcode left
// out gets no checks, so a new layer-reading operator needs an entry.
ParameterRoles RolesOf(uint8_t opcode) {
    switch (opcode) {
    case 2:
    case 4:
    case 9:
    case 23:
        return {{0, -1}, 1};
    case 8:
        // The channel byte comes after ColorMap's two four-byte pixels.
        return {{-1, -1}, 8};
    case 11:
    case 15:
    case 19:
        return {{0, -1}, -1};
    case 16:
        return {{0, 1}, 2};
    case 17:
    case 18:
        return {{-1, -1}, 0};
    default:
        return {};
    }
}

// The caller must keep offset + 3 inside the span, so the opcode's parameter size has to cover
// every pixel read.
Pixel PixelAt(std::span<const uint8_t> p, size_t offset) {
    return {p[offset], p[offset + 1], p[offset + 2], p[offset + 3]};
}

// Runs one operator on the scratch, which holds a copy of the target layer. Opcodes without a case
// leave the scratch as that copy.
void Dispatch(TextureWorkspace& workspace, const OperatorRecord& record) {
    TextureImage& s = workspace.scratch;
    const std::span<const uint8_t> p = record.parameters;
    // Indexes the layers by parameter byte, relying on RunOperator's RolesOf check.
    auto layer = [&](size_t index) -> const TextureImage& { return workspace.layers[p[index]]; };
    switch (record.opcode) {
    case 0:
        RadialGlow(s, p[0]);
        break;
    case 2:
        Displace(s, layer(0), p[1], p[2], p[5]);
        break;
    case 3:
        CrossBlur(s, p[0], p[1]);
        break;
    case 4:
        DirectionalBlur(s, layer(0), p[1], p[2]);
        break;
    case 5: {
        // Any non-zero byte counts as true for the two flag fields.
        const TextStyle style{p[0], p[1], p[2], p[3] != 0, p[4] != 0, p[5], p[6]};
        Text(s, workspace.fonts, style, record.text);
        break;
    }
    case 6:
        // Masking keeps the shift defined: a byte of 35 gives 1u << 3 = 8.
        ValueNoise(s, 1u << (p[0] & 31), p[1]);
        break;
    case 7:
        FractalNoise(s, p[0], p[1], p[2], p[3]);
        break;
    case 8:
        ColorMap(s, PixelAt(p, 0), PixelAt(p, 4), p[8]);
        break;
    case 9:
        ModulateByLayer(s, layer(0), p[1]);
        break;
    case 10:
        ModulateByConstant(s, p[0]);
        break;
    case 11:
        CopyLayer(s, layer(0));
        break;
    case 12:
        Cells(s, p[0], p[1], p[2]);
        break;
    case 14:
        SineWarp(s, p[0], p[1], p[2], p[3]);
        break;
    case 15:
        MixLayer(s, layer(0), p[1]);
        break;
    case 16:
        MaskMixLayer(s, layer(0), layer(1), p[2]);
        break;
    case 17:
        ClampChannel(s, p[0], p[1], p[2]);
        break;
    case 18:
        SineChannel(s, p[0], p[1]);
        break;
    case 19:
        MaxLayer(s, layer(0));
        break;
    case 20:
        HueSaturation(s, p[0], p[1]);
        break;
    case 21:
        Emboss(s);
        break;
    case 22:
        Invert(s);
        break;
    case 23:
        BumpDisplace(s, layer(0), p[1], p[2]);
        break;
    case 24:
        Pixelate(s, p[0], p[1]);
        break;
    case 25:
        Offset(s, p[0], p[1]);
        break;
    case 26:
        CellMosaic(s, p[0], p[1]);
        break;
    case 28:
        Ring(s, p[0], p[1], p[2], p[3]);
        break;
    case 29:
        Contrast(s, p[0]);
        break;
    case 31:
        FourCornerGradient(s, PixelAt(p, 0), PixelAt(p, 4), PixelAt(p, 8), PixelAt(p, 12));
        break;
    case 32:
        RotateScale(s, p[0], p[1], p[2], p[3], p[4], p[5]);
        break;
    case 33:
        RoundedRect(s, p[0], p[1], p[2], p[3], p[4]);
        break;
    default:
        break;
    }
}

// Writes combine(old, scratch) into the channels selected by bits 0..3 and keeps the others. The
// scratch must hold at least byteCount bytes; RunOperator's CopyFrom makes it match the target.
template <typename Combine>
void MergeChannels(const uint8_t* scratch, uint8_t* target, size_t byteCount, uint8_t channels,
                   Combine combine) {
    // 0 selects the merged value, 255 keeps the old one. For example, channels = 5 merges channels
    // 0 and 2.
    const std::array<uint8_t, 4> keep = {
        static_cast<uint8_t>(channels & 1 ? 0 : 255), static_cast<uint8_t>(channels & 2 ? 0 : 255),
        static_cast<uint8_t>(channels & 4 ? 0 : 255), static_cast<uint8_t>(channels & 8 ? 0 : 255)};
    for (size_t i = 0; i < byteCount; i += 4) {
        for (size_t c = 0; c < 4; ++c) {
            const uint8_t d = target[i + c];
            const uint8_t merged = combine(d, scratch[i + c]);
            target[i + c] = static_cast<uint8_t>((d & keep[c]) | (merged & ~keep[c]));
        }
    }
}

} // namespace

// An opcode past the table or with a negative entry has no known layout.
std::optional<int> OperatorParameterSize(uint8_t opcode) {
    if (opcode >= kParameterSizes.size() || kParameterSizes[opcode] < 0) {
        return std::nullopt;
    }
    return kParameterSizes[opcode];
}

// The low four flag bits pick channels, and the high four pick the mode: replace, saturating add,
// saturating subtract, or multiply. Multiply scales by 256, so 255 * 255 gives 254, not 255.
void MergeScratch(const TextureImage& scratch, TextureImage& target, uint8_t flags) {
    const uint8_t channels = flags & 15;
    const uint8_t* s = scratch.Data();
    uint8_t* t = target.Data();
    const size_t n = target.ByteCount();
    // With no channel selected, no mode can change the target.
    if (channels == 0) {
        return;
    }
    switch (flags >> 4) {
    case 0:
        MergeChannels(s, t, n, channels, [](uint8_t, uint8_t r) { return r; });
        break;
    case 1:
        MergeChannels(s, t, n, channels, [](uint8_t d, uint8_t r) {
            return static_cast<uint8_t>(std::min(255, d + r));
        });
        break;
    case 2:
        MergeChannels(s, t, n, channels, [](uint8_t d, uint8_t r) {
            return static_cast<uint8_t>(std::max(0, d - r));
        });
        break;
    case 3:
        MergeChannels(s, t, n, channels,
                      [](uint8_t d, uint8_t r) { return static_cast<uint8_t>((r * d) >> 8); });
        break;
    default:
        // Modes past 3 name no merge; the target stays as it was.
        break;
    }
}

// All indices are checked before any pixel changes, so an error message leaves the layers
// untouched. The target is copied into the scratch first, so every operator works on the target's
// current picture and its result is merged back into that same layer.
std::optional<std::string> RunOperator(TextureWorkspace& workspace, const OperatorRecord& record) {
    if (record.target >= kLayerCount) {
        return "texture operator " + std::to_string(record.opcode) + " targets layer " +
               std::to_string(record.target);
    }
    const ParameterRoles roles = RolesOf(record.opcode);
    for (const int8_t index : roles.layers) {
        // Parameter bytes are unsigned, so only the upper bound needs checking.
        if (index >= 0 && record.parameters[index] >= kLayerCount) {
            return "texture operator " + std::to_string(record.opcode) + " reads layer " +
                   std::to_string(record.parameters[index]);
        }
    }
    if (roles.channel >= 0 && record.parameters[roles.channel] > 3) {
        return "texture operator " + std::to_string(record.opcode) + " reads channel " +
               std::to_string(record.parameters[roles.channel]);
    }
    TextureImage& target = workspace.layers[record.target];
    workspace.scratch.CopyFrom(target);
    Dispatch(workspace, record);
    MergeScratch(workspace.scratch, target, record.flags);
    return std::nullopt;
}

// Each definition holds side exponent, operator count and id, then its operators. Each operator
// holds opcode, target, flags, its fixed parameters, and a NUL-terminated string for the text
// opcode. Returns false at the first failure, with the message kept in the reader; textures stored
// before that point stay in the vector.
bool LoadTextureSection(StreamReader& reader, TextureWorkspace& workspace,
                        std::vector<Texture>& textures, const LoadHooks& hooks) {
    const int definitionCount = reader.U8();
    for (int i = 0; i < definitionCount && !reader.Failed(); ++i) {
        const int sizeExponent = reader.U8();
        const int operatorCount = reader.U8();
        const int definitionId = reader.U8();
        if (reader.Failed()) {
            break;
        }
        // Exponent 4 gives 32 << 4 = 512.
        if (sizeExponent > 4) {
            reader.Fail("texture definition " + std::to_string(definitionId) +
                        " has side exponent " + std::to_string(sizeExponent) +
                        " (largest side is 512)");
            break;
        }
        workspace.SetSide(32 << sizeExponent);
        // Every layer restarts as opaque black, so no pixels carry over from the previous
        // definition.
        workspace.layers[0].Fill({0, 0, 0, 255});
        for (int layer = 1; layer < kLayerCount; ++layer) {
            workspace.layers[layer].CopyFrom(workspace.layers[0]);
        }
        for (int j = 0; j < operatorCount && !reader.Failed(); ++j) {
            const size_t recordStart = reader.Position();
            OperatorRecord record;
            record.opcode = reader.U8();
            record.target = reader.U8();
            record.flags = reader.U8();
            const std::optional<int> size = OperatorParameterSize(record.opcode);
            if (reader.Failed()) {
                break;
            }
            if (!size) {
                reader.Fail("unknown texture operator " + std::to_string(record.opcode) +
                            " at byte " + std::to_string(recordStart));
                break;
            }
            // The span views the stream's own bytes, so it is only valid while the reader's buffer
            // lives.
            record.parameters = reader.Bytes(static_cast<size_t>(*size));
            if (record.opcode == kTextOpcode) {
                record.text = reader.CString();
            }
            if (reader.Failed()) {
                break;
            }
            // Storing runs no operator. Parameter 0 is the variant, and a non-zero parameter 1
            // keeps the RGBA bytes.
            if (record.opcode == kStoreTextureOpcode) {
                if (record.target >= kLayerCount) {
                    reader.Fail("texture store reads layer " + std::to_string(record.target));
                    break;
                }
                const TextureImage& layer = workspace.layers[record.target];
                Texture texture;
                texture.definitionId = definitionId;
                texture.variant = record.parameters[0];
                texture.side = layer.Side();
                if (record.parameters[1] != 0) {
                    texture.keptPixels.assign(layer.Data(), layer.Data() + layer.ByteCount());
                }
                // Without the hook, glName stays 0.
                if (hooks.uploadTexture) {
                    texture.glName = hooks.uploadTexture(layer);
                }
                // Inserting at the front keeps the most recently stored texture first.
                textures.insert(textures.begin(), std::move(texture));
            } else if (std::optional<std::string> error = RunOperator(workspace, record)) {
                reader.Fail(*error + " at byte " + std::to_string(recordStart));
                break;
            }
            // Overall fraction across definitions, scaled to 0..0.8. For definition 1 of 4 at
            // operator 2 of 8: 0.8 * (1 + 0.25) / 4 = 0.25.
            if (hooks.progress) {
                hooks.progress(0.8f *
                               (static_cast<float>(j) / static_cast<float>(operatorCount) +
                                static_cast<float>(i)) /
                               static_cast<float>(definitionCount));
            }
        }
    }
    return !reader.Failed();
}

// Sized up front to the largest side; LoadTextureSection then resizes it for each definition.
TextureWorkspace CreateTextureWorkspace() {
    TextureWorkspace workspace;
    workspace.SetSide(kLargestTextureSide);
    return workspace;
}

} // namespace lantern
