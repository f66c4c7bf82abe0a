// Tracker modules (mod, xm, s3m, it, mtm, umx, mo3) rendered to stereo by libopenmpt.
#include "clock/player/decoder.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <libopenmpt/libopenmpt.h>
#include <vector>

namespace horavox {

namespace {

std::vector<char> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class ModuleDecoder final : public Decoder {
public:
    ModuleDecoder(openmpt_module* module, int rate) : m_module(module), m_rate(rate) {
        m_format.channels = 2;
        m_format.sampleRate = rate;
        // Length is the duration in seconds times the rate, rounded down, so 90.5 s at 44100 gives
        // 3991050 frames.
        m_format.frames =
            static_cast<int64_t>(std::floor(openmpt_module_get_duration_seconds(module) * rate));
    }
    ~ModuleDecoder() override { openmpt_module_destroy(m_module); }
    ModuleDecoder(const ModuleDecoder&) = delete;
    ModuleDecoder& operator=(const ModuleDecoder&) = delete;

    // Renders at the construction rate, which Load sets to the device frequency, so module streams
    // take the resampler's copy path.
    int64_t Read(float* out, int64_t frames) override {
        return static_cast<int64_t>(openmpt_module_read_interleaved_float_stereo(
            m_module, m_rate, static_cast<size_t>(frames), out));
    }

    bool Seek(int64_t frame) override {
        // The frame is converted to seconds at the render rate, and the seek always reports
        // success.
        openmpt_module_set_position_seconds(m_module, static_cast<double>(frame) / m_rate);
        return true;
    }

private:
    openmpt_module* m_module;
    int m_rate;
};

} // namespace

bool LooksLikeModule(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> header(openmpt_probe_file_header_get_recommended_size());
    file.read(header.data(), static_cast<std::streamsize>(header.size()));
    const auto read = static_cast<size_t>(file.gcount());
    // Clears the end-of-file and failure flags that a file shorter than the header buffer sets, so
    // seekg and tellg can report the size.
    file.clear();
    file.seekg(0, std::ios::end);
    const auto size = static_cast<uint64_t>(file.tellg());
    const int result = openmpt_probe_file_header(
        OPENMPT_PROBE_FILE_HEADER_FLAGS_DEFAULT, header.data(), read, size, openmpt_log_func_silent,
        nullptr, openmpt_error_func_ignore, nullptr, nullptr, nullptr);
    // A header that needs more data still counts as a module; if opening it then fails,
    // OpenDecoder falls back to the sampled decoder.
    return result == OPENMPT_PROBE_FILE_HEADER_RESULT_SUCCESS ||
           result == OPENMPT_PROBE_FILE_HEADER_RESULT_WANTMOREDATA;
}

std::unique_ptr<Decoder> OpenModuleDecoder(const std::string& path, int rate) {
    const std::vector<char> bytes = ReadWholeFile(path);
    // An empty or unreadable file gives no decoder.
    if (bytes.empty()) {
        return nullptr;
    }
    openmpt_module* module = openmpt_module_create_from_memory2(
        bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
        nullptr, nullptr, nullptr, nullptr);
    if (module == nullptr) {
        return nullptr;
    }
    return std::make_unique<ModuleDecoder>(module, rate);
}

} // namespace horavox
