// Blocks of 32 bytes (eight pixels) for the per-pixel loops, written once with the compiler's
// vector extensions: an AVX2 build takes a block per instruction, the baseline build two halves.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lantern {

// The pixel loops also get an AVX2 build, chosen at load time where the processor has it.
#define LANTERN_PIXEL_LOOP __attribute__((target_clones("avx2", "default")))

constexpr size_t kBlockBytes = 32;
constexpr size_t kBlockPixels = kBlockBytes / 4;

// One block seen as bytes, as 16-bit words (two bytes each), or as pixels (channel 0 in the
// low byte on this little-endian target). Casts between them keep the bits.
static_assert(std::endian::native == std::endian::little, "pixels are read as 32-bit words");
using ByteBlock = uint8_t __attribute__((vector_size(kBlockBytes)));
using SignedByteBlock = int8_t __attribute__((vector_size(kBlockBytes)));
using WordBlock = uint16_t __attribute__((vector_size(kBlockBytes)));
using PixelBlock = uint32_t __attribute__((vector_size(kBlockBytes)));
using IntBlock = int32_t __attribute__((vector_size(kBlockBytes)));
using FloatBlock = float __attribute__((vector_size(kBlockBytes)));

// The image a block loop writes in place and the images of the same side it reads.
struct BlockImages {
    uint8_t* image = nullptr;
    const uint8_t* first = nullptr;
    const uint8_t* second = nullptr;
};

// Runs `loop(images, blockCount)` over the whole blocks, then once more over zero-padded
// copies of the bytes left over, so that the block loops need no scalar tail of their own.
// Block loops take pointers, never vectors: a 32-byte vector argument would need AVX.
template <typename Loop> void ForEachBlock(const BlockImages& images, size_t byteCount, Loop loop) {
    const size_t whole = byteCount / kBlockBytes;
    loop(images, whole);
    const size_t done = whole * kBlockBytes;
    const size_t rest = byteCount - done;
    if (rest == 0) {
        return;
    }
    std::array<uint8_t, kBlockBytes> image{}, first{}, second{};
    auto padded = [&](const uint8_t* source, std::array<uint8_t, kBlockBytes>& copy) {
        if (source == nullptr) {
            return static_cast<const uint8_t*>(nullptr);
        }
        std::copy_n(source + done, rest, copy.begin());
        return static_cast<const uint8_t*>(copy.data());
    };
    padded(images.image, image);
    loop(BlockImages{image.data(), padded(images.first, first), padded(images.second, second)}, 1);
    std::copy_n(image.begin(), rest, images.image + done);
}

} // namespace lantern
