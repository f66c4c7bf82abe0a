// Sound files decoded to float frames: sampled formats through libsndfile, tracker modules
// through libopenmpt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace horavox {

struct DecodedFormat {
    int channels = 0;
    int sampleRate = 0;
    int64_t frames = 0; // whole length in frames
};

class Decoder {
public:
    virtual ~Decoder() = default;
    const DecodedFormat& Format() const { return m_format; }
    // Reads up to `frames` interleaved frames into `out`; 0 at the end.
    virtual int64_t Read(float* out, int64_t frames) = 0;
    // Moves to `frame` (0 .. frames); false leaves the position where it was.
    virtual bool Seek(int64_t frame) = 0;

protected:
    DecodedFormat m_format;
};

// Opens `path` with the decoder its content asks for; modules render at `moduleRate`.
// Nothing when the file cannot be read or decoded.
std::unique_ptr<Decoder> OpenDecoder(const std::string& path, int moduleRate);

// The two families, for callers that know which one they need.
std::unique_ptr<Decoder> OpenSampledDecoder(const std::string& path);
std::unique_ptr<Decoder> OpenModuleDecoder(const std::string& path, int rate);

// True when the first bytes of a file look like a module that libopenmpt plays.
bool LooksLikeModule(const std::string& path);

} // namespace horavox
