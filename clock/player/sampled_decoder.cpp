// wav, aiff, ogg and MPEG layers 1-3 through libsndfile.
#include "clock/player/decoder.h"

#include <sndfile.h>

namespace horavox {

namespace {

// Owns one libsndfile handle and closes it in the destructor; copying is deleted so the handle
// keeps a single owner.
class SampledDecoder final : public Decoder {
public:
    SampledDecoder(SNDFILE* file, const SF_INFO& info) : m_file(file) {
        m_format.channels = info.channels;
        m_format.sampleRate = info.samplerate;
        m_format.frames = info.frames;
    }
    ~SampledDecoder() override { sf_close(m_file); }
    SampledDecoder(const SampledDecoder&) = delete;
    SampledDecoder& operator=(const SampledDecoder&) = delete;

    int64_t Read(float* out, int64_t frames) override {
        // Reads whole frames with the channels interleaved, so `out` must hold frames × channels
        // floats.
        const sf_count_t read = sf_readf_float(m_file, out, frames);
        // Errors and end of file both come back as 0 frames.
        return read > 0 ? read : 0;
    }

    bool Seek(int64_t frame) override { return sf_seek(m_file, frame, SEEK_SET) >= 0; }

private:
    SNDFILE* m_file;
};

} // namespace

std::unique_ptr<Decoder> OpenSampledDecoder(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return nullptr;
    }
    // A file that opens but reports no channels, no rate or no frames is closed here and refused.
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0) {
        sf_close(file);
        return nullptr;
    }
    return std::make_unique<SampledDecoder>(file, info);
}

} // namespace horavox
