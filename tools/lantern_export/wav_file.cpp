// RIFF/WAVE header and little-endian sample data.
#include "tools/lantern_export/wav_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace lantern::tools {

namespace {

constexpr uint32_t kSampleRate = 44100;
constexpr uint16_t kChannels = 2;
constexpr uint16_t kBitsPerSample = 16;
constexpr size_t kHeaderBytes = 44;

// Writes the low byte first. For example, 0x1234 with 2 bytes becomes 34 12.
void PutLe(uint8_t* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

std::array<uint8_t, kHeaderBytes> Header(uint32_t dataBytes) {
    std::array<uint8_t, kHeaderBytes> h{};
    std::memcpy(&h[0], "RIFF", 4);
    // The RIFF size counts everything after the first 8 bytes: the 36 remaining header bytes plus
    // the sample data.
    PutLe(&h[4], 36 + dataBytes, 4);
    std::memcpy(&h[8], "WAVEfmt ", 8);
    PutLe(&h[16], 16, 4);
    PutLe(&h[20], 1, 2); // PCM
    PutLe(&h[22], kChannels, 2);
    PutLe(&h[24], kSampleRate, 4);
    // Byte rate is 44100 * 2 * 16 / 8 = 176400, and each frame (block align) is 4 bytes.
    PutLe(&h[28], kSampleRate * kChannels * kBitsPerSample / 8, 4);
    PutLe(&h[32], kChannels * kBitsPerSample / 8, 2);
    PutLe(&h[34], kBitsPerSample, 2);
    std::memcpy(&h[36], "data", 4);
    PutLe(&h[40], dataBytes, 4);
    return h;
}

} // namespace

WavFile::~WavFile() {
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

bool WavFile::Create(const std::string& path, std::string& error) {
    m_file = std::fopen(path.c_str(), "wb");
    if (m_file == nullptr) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    // Writes a placeholder header with zero sizes, which Finish overwrites once the data length is
    // known.
    const auto header = Header(0);
    return std::fwrite(header.data(), 1, header.size(), m_file) == header.size();
}

bool WavFile::Append(const int16_t* samples, size_t count) {
    std::array<uint8_t, 4096> bytes;
    size_t done = 0;
    while (done < count) {
        // The 4096-byte buffer takes 2048 samples per pass.
        const size_t chunk = std::min(count - done, bytes.size() / 2);
        for (size_t i = 0; i < chunk; ++i) {
            // The uint16_t cast keeps the two's-complement bits, so -1 is written as FF FF.
            PutLe(&bytes[2 * i], static_cast<uint16_t>(samples[done + i]), 2);
        }
        if (std::fwrite(bytes.data(), 1, 2 * chunk, m_file) != 2 * chunk) {
            return false;
        }
        done += chunk;
    }
    // The data size grows only after every chunk has been written.
    m_dataBytes += static_cast<uint32_t>(2 * count);
    return true;
}

bool WavFile::Finish(std::string& error) {
    const auto header = Header(m_dataBytes);
    const bool written = std::fseek(m_file, 0, SEEK_SET) == 0 &&
                         std::fwrite(header.data(), 1, header.size(), m_file) == header.size();
    const bool closed = std::fclose(m_file) == 0;
    // Clearing the handle keeps the destructor from closing the file a second time.
    m_file = nullptr;
    if (!written || !closed) {
        error = std::string("cannot finish the file: ") + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace lantern::tools
