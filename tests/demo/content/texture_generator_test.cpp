/*
 * Checks three parts of the texture generator: the merge of a scratch image into a target, the
 * parameter byte count for each opcode, and whole texture sections read from a byte stream.
 * Section tests build their input with SectionBytes and pass it to RunSection. RunSection reuses
 * one static workspace, records each progress call and counts uploads. The tests then inspect the
 * stored textures, the reader position and the error text.
 */
#include "demo/content/texture_generator.h"
#include "tests/demo/content/texture_test_support.h"

#include <gtest/gtest.h>
#include <vector>

namespace lantern {
namespace {

using test::PatternImage;

// From the cases, the low nibble of the flags picks channels, one bit each: 0x07 covers channels 0
// to 2 and 0x0A covers channels 1 and 3. The high nibble picks the mode: 0 replace, 1 saturating
// add, 2 saturating subtract, 3 multiply. Mode 4 leaves the target as it was.
TEST(TextureMergeTest, ModesAndChannelFlags) {
    struct Case {
        uint8_t flags;
        int r, d;
        Pixel expected;
    };
    // Scratch bytes r, target bytes d on every channel.
    const Case cases[] = {
        {0x0F, 200, 100, {200, 200, 200, 200}}, // replace
        {0x1F, 200, 100, {255, 255, 255, 255}}, // add, saturating
        {0x1F, 20, 100, {120, 120, 120, 120}},
        {0x2F, 200, 100, {0, 0, 0, 0}}, // subtract, saturating
        {0x2F, 20, 100, {80, 80, 80, 80}},
        {0x3F, 255, 100, {99, 99, 99, 99}}, // multiply: 255 * 100 >> 8
        {0x3F, 128, 100, {50, 50, 50, 50}},
        {0x07, 200, 100, {200, 200, 200, 100}}, // channels 0-2: alpha kept
        {0x0A, 200, 100, {100, 200, 100, 200}}, // channels 1 and 3
        {0x00, 200, 100, {100, 100, 100, 100}}, // no channel: unchanged
        {0x4F, 200, 100, {100, 100, 100, 100}}, // no such mode: unchanged
    };
    for (const Case& c : cases) {
        // Both images are uniform, so any pixel shows the result; the check reads pixel (3, 1).
        TextureImage scratch(4), target(4);
        scratch.Fill({static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.r),
                      static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.r)});
        target.Fill({static_cast<uint8_t>(c.d), static_cast<uint8_t>(c.d),
                     static_cast<uint8_t>(c.d), static_cast<uint8_t>(c.d)});
        MergeScratch(scratch, target, c.flags);
        EXPECT_EQ(target.Get(3, 1), c.expected) << "flags " << int(c.flags) << " r " << c.r;
    }
}

// Multiply keeps r * d >> 8, so a white scratch scales each byte by 255/256. For example 100
// becomes 99 and 0 stays 0; the loop checks the diagonal.
TEST(TextureMergeTest, MultiplyByWhiteLeavesTheTargetAlmostUnchanged) {
    const TextureImage before = PatternImage(8);
    TextureImage target = before;
    TextureImage white(8);
    white.Fill({255, 255, 255, 255});
    MergeScratch(white, target, 0x3F);
    for (int i = 0; i < 8; ++i) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(target.At(i, i)[c], before.At(i, i)[c] * 255 >> 8);
        }
    }
}

// The table is indexed by opcode. A -1 stands for an empty optional (opcodes 1, 13 and 27); opcode
// 31 takes 16 bytes. Every opcode from 34 upward also has no size.
TEST(TextureRecordTest, ParameterSizesFollowTheOperatorTable) {
    const int sizes[] = {1, -1, 6, 2, 3, 7, 2, 4, 9, 2, 1,  1, 3, -1, 4,  2, 3,
                         3, 2,  1, 2, 0, 0, 3, 2, 2, 2, -1, 4, 1, 2,  16, 6, 5};
    for (int opcode = 0; opcode < 34; ++opcode) {
        EXPECT_EQ(OperatorParameterSize(static_cast<uint8_t>(opcode)).value_or(-1), sizes[opcode])
            << opcode;
    }
    EXPECT_FALSE(OperatorParameterSize(34));
    EXPECT_FALSE(OperatorParameterSize(255));
}

// A texture section built byte by byte.
struct SectionBytes {
    std::vector<uint8_t> bytes;
    // Each value is cut to one byte, so characters and 0xAB pass as they are, and a value above
    // 255 would wrap.
    SectionBytes& operator<<(int value) {
        bytes.push_back(static_cast<uint8_t>(value));
        return *this;
    }
};

struct SectionRun {
    bool ok = false;
    std::string error;
    size_t position = 0;
    std::vector<Texture> textures;
    std::vector<float> progress;
    int uploads = 0;
};

// The workspace is static, so every call, failing ones included, reuses the same layers. The
// upload hook returns the running upload count, so a texture's glName equals its upload order (1,
// 2, ...).
SectionRun RunSection(const std::vector<uint8_t>& bytes) {
    static TextureWorkspace workspace = CreateTextureWorkspace();
    SectionRun run;
    LoadHooks hooks;
    hooks.progress = [&](float p) { run.progress.push_back(p); };
    hooks.uploadTexture = [&](const TextureImage&) { return static_cast<uint32_t>(++run.uploads); };
    StreamReader reader(bytes);
    run.ok = LoadTextureSection(reader, workspace, run.textures, hooks);
    run.error = reader.Error();
    run.position = reader.Position();
    return run;
}

TEST(TextureSectionTest, StoresTexturesFrontFirstWithKeptPixelsAndProgress) {
    SectionBytes s;
    s << 2;                      // two definitions
    // The side byte k gives 32 << k: 1 is 64, 0 is 32, and 5 would be 1024, which the
    // malformed-record test rejects.
    s << 1 << 3 << 9;            // side 64, three operators, id 9
    s << 30 << 0 << 0 << 4 << 1; // store layer 0 (opaque black) as variant 4, keep pixels
    s << 22 << 2 << 0x07;        // invert layer 2, channels 0-2 only
    s << 30 << 2 << 0 << 5 << 0; // store layer 2 as variant 5, no pixels kept
    s << 0 << 1 << 3;            // side 32, one operator, id 3
    s << 5 << 1 << 0x0F << 10 << 0 << 0 << 0 << 0 << 0 << 0 << 'h' << 'i' << 0; // text on layer 1
    s << 0xAB; // the next section's first byte
    const SectionRun run = RunSection(s.bytes);
    ASSERT_TRUE(run.ok) << run.error;
    // Reading stops exactly before the 0xAB byte, leaving it for whatever reads next.
    EXPECT_EQ(run.position, s.bytes.size() - 1);
    ASSERT_EQ(run.textures.size(), 2u);
    // Front first: the last stored comes first.
    EXPECT_EQ(run.textures[0].variant, 5);
    // Variant 5 was the second store, so it got upload 2. The text operator in the second
    // definition stores nothing, which is why there are only two textures.
    EXPECT_EQ(run.textures[0].glName, 2u);
    EXPECT_TRUE(run.textures[0].keptPixels.empty());
    EXPECT_EQ(run.textures[1].definitionId, 9);
    EXPECT_EQ(run.textures[1].variant, 4);
    EXPECT_EQ(run.textures[1].side, 64);
    ASSERT_EQ(run.textures[1].keptPixels.size(), 64u * 64 * 4);
    // Layer 0 starts as opaque black, so the kept bytes begin 0, 0, 0, 255.
    EXPECT_EQ(run.textures[1].keptPixels[0], 0);
    EXPECT_EQ(run.textures[1].keptPixels[3], 255);
    // (j / m + i) / n * 0.8 after each operator.
    const std::vector<float> expected = {0.0f, 0.8f * (1 / 3.0f) / 2, 0.8f * (2 / 3.0f) / 2, 0.4f};
    ASSERT_EQ(run.progress.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_FLOAT_EQ(run.progress[k], expected[k]);
    }
}

// Passing empty hooks shows that the loader runs with no progress or upload callbacks. It uses its
// own static workspace, separate from RunSection's.
TEST(TextureSectionTest, LayersAreClearedForEachDefinitionAndMergeIntoTheirTarget) {
    static TextureWorkspace workspace = CreateTextureWorkspace();
    SectionBytes s;
    // One definition, side byte 0 (side 32), two operators, id 1.
    s << 1 << 0 << 2 << 1;
    s << 22 << 3 << 0x07;      // invert: colour channels only, alpha stays 255
    // Flags 0x18 mean channel 3 with mode 1 (add), so only alpha changes: 255 + 128 saturates at
    // 255.
    s << 29 << 3 << 0x18 << 0; // contrast 0 gives 128, added to alpha only: 255 saturates
    StreamReader reader(s.bytes);
    std::vector<Texture> textures;
    ASSERT_TRUE(LoadTextureSection(reader, workspace, textures, {}));
    EXPECT_EQ(workspace.layers[3].Get(5, 5), (Pixel{255, 255, 255, 255}));
    // Layer 4 was never targeted, so it still holds the opaque black it was cleared to for this
    // definition.
    EXPECT_EQ(workspace.layers[4].Get(5, 5), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(workspace.side, 32);
}

// From the cases, a record is the opcode, a target layer, a flags byte, then the parameter bytes
// sized by OperatorParameterSize. Opcode 5 adds a zero-terminated string after its seven bytes.
TEST(TextureSectionTest, MalformedRecordsFailWithAMessage) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* messagePart;
    };
    const Case cases[] = {
        {"unknown opcode", {1, 0, 1, 0, 13, 0, 0}, "unknown texture operator 13"},
        {"target layer 8", {1, 0, 1, 0, 22, 8, 15}, "targets layer 8"},
        {"layer parameter 9", {1, 0, 1, 0, 11, 0, 15, 9}, "reads layer 9"},
        {"channel parameter 4", {1, 0, 1, 0, 17, 0, 15, 4, 0, 9}, "reads channel 4"},
        {"side 1024", {1, 5, 0, 0}, "largest side is 512"},
        {"truncated parameters", {1, 0, 1, 0, 8, 0, 15, 1, 2}, "stream ends"},
        {"unterminated text", {1, 0, 1, 0, 5, 0, 15, 1, 2, 3, 4, 5, 6, 7, 'a'}, "stream ends"},
    };
    for (const Case& c : cases) {
        // A failed run must leave a message containing the expected fragment, not just return
        // false.
        const SectionRun run = RunSection(c.bytes);
        EXPECT_FALSE(run.ok) << c.name;
        EXPECT_NE(run.error.find(c.messagePart), std::string::npos) << c.name << ": " << run.error;
    }
}

} // namespace
} // namespace lantern
