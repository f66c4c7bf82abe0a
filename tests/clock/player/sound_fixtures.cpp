/*
 * Writes sound files for the tests at run time: sine tones through libsndfile, an MPEG layer II
 * tone made by running sox, and a minimal four-channel module built byte by byte. BinFrequency
 * gives frequencies that sit on the centre of one 256-point FFT bin at 44.1 kHz, so the tests can
 * look for a single peak bin.
 */
#include "tests/clock/player/sound_fixtures.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sndfile.h>
#include <vector>

namespace horavox {

double BinFrequency(int bin) {
    // Bin 20 gives 20 * 44100 / 256 = 3445.3125 Hz.
    return bin * 44100.0 / 256.0;
}

bool WriteTone(const std::string& path, const ToneSpec& spec) {
    SF_INFO info{};
    info.samplerate = spec.rate;
    info.channels = spec.channels;
    info.format = spec.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        return false;
    }
    // The frame count is truncated, so 0.1 s at 44100 Hz gives 4410 frames.
    const auto frames = static_cast<sf_count_t>(spec.seconds * spec.rate);
    std::vector<float> samples(static_cast<size_t>(frames * spec.channels));
    for (sf_count_t i = 0; i < frames; ++i) {
        const auto value = static_cast<float>(
            spec.amplitude * std::sin(2.0 * std::numbers::pi * spec.frequency * i / spec.rate));
        for (int c = 0; c < spec.channels; ++c) {
            // Every channel of a frame gets the same sample, interleaved frame by frame.
            samples[static_cast<size_t>(i * spec.channels + c)] = value;
        }
    }
    const bool written = sf_writef_float(file, samples.data(), frames) == frames;
    // The file is closed even when the write came up short, and both steps must succeed.
    return sf_close(file) == 0 && written;
}

bool WriteToneWithSox(const std::string& path, double seconds, double frequency) {
    // sox makes a 44.1 kHz stereo sine at half volume and picks the output type from the extension
    // of the path.
    const std::string command = "sox -q -n -r 44100 -c 2 '" + path + "' synth " +
                                std::to_string(seconds) + " sine " + std::to_string(frequency) +
                                " vol 0.5";
    // std::system returns 0 only when the command exits with 0.
    return std::system(command.c_str()) == 0;
}

void WriteTinyModule(const std::string& path) {
    // The module header: a 20-byte title, then 31 sample records of 30 bytes each, the song
    // length, the restart byte, a 128-entry order table and the "M.K." signature.
    std::vector<uint8_t> bytes(20, 0); // title
    // Writes a 16-bit value high byte first.
    const auto word = [&bytes](int value) {
        bytes.push_back(static_cast<uint8_t>(value >> 8));
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    };
    constexpr int kSampleBytes = 32;
    for (int sample = 1; sample <= 31; ++sample) {
        bytes.insert(bytes.end(), 22, 0); // name
        const bool used = sample == 1;
        // 32 sample bytes are 16 words.
        word(used ? kSampleBytes / 2 : 0); // length in words
        bytes.push_back(0);                // finetune
        bytes.push_back(used ? 64 : 0);    // volume
        word(0);                           // loop start
        word(used ? kSampleBytes / 2 : 1); // loop length; 1 means none
    }
    bytes.push_back(1);   // orders in the song
    bytes.push_back(127); // restart position
    // Every entry of the order table is 0, so the single order plays pattern 0.
    bytes.insert(bytes.end(), 128, 0);
    for (const char c : {'M', '.', 'K', '.'}) {
        bytes.push_back(static_cast<uint8_t>(c));
    }
    // One pattern of 64 rows, each holding 4 channels of 4-byte cells.
    std::vector<uint8_t> pattern(64 * 4 * 4, 0);
    const auto cell = [&pattern](int row, int channel) {
        return &pattern[static_cast<size_t>((row * 4 + channel) * 4)];
    };
    constexpr int kPeriod = 428;
    uint8_t* note = cell(0, 0);
    note[0] = static_cast<uint8_t>(kPeriod >> 8);
    note[1] = static_cast<uint8_t>(kPeriod & 0xFF);
    note[2] = 0x10; // sample 1, no effect
    uint8_t* stop = cell(7, 1);
    stop[2] = 0x0D; // pattern break: the song ends after row 7
    bytes.insert(bytes.end(), pattern.begin(), pattern.end());
    for (int i = 0; i < kSampleBytes; ++i) {
        // Sixteen bytes of +100 are followed by sixteen of -100, stored as the two's-complement
        // byte 156, which makes one square-wave cycle.
        bytes.push_back(static_cast<uint8_t>(i < kSampleBytes / 2 ? 100 : -100));
    }
    // Truncates any existing file so that no old bytes remain after the module.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

} // namespace horavox
