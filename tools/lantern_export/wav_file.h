// A 44100 Hz 16-bit stereo PCM WAV file written as it goes; the sizes in its header are
// filled in when it is finished.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace lantern::tools {

class WavFile {
public:
    WavFile() = default;
    ~WavFile();
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;

    // Creates the file and writes a header; false with a message on failure.
    bool Create(const std::string& path, std::string& error);
    bool Append(const int16_t* samples, size_t count);
    // Writes the final sizes and closes the file.
    bool Finish(std::string& error);

private:
    std::FILE* m_file = nullptr;
    uint32_t m_dataBytes = 0;
};

} // namespace lantern::tools
