// lantern-export song: renders a song block offline, block by block as the audio thread
// does, into a 16-bit stereo WAV file.
#include "demo/synth/pcm_output.h"
#include "demo/synth/synthesizer.h"
#include "tools/lantern_export/export_commands.h"
#include "tools/lantern_export/wav_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace lantern::tools {

namespace {

struct SongExportOptions {
    std::string songPath;
    std::string wavPath;
    std::optional<double> seconds;
};

// `--seconds` consumes the following argument; a trailing `--seconds` with nothing after it counts
// as a positional argument, and any count other than two positionals is a usage error.
std::optional<SongExportOptions> ParseArguments(std::span<char* const> arguments) {
    SongExportOptions options;
    std::vector<std::string> positional;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string argument = arguments[i];
        if (argument == "--seconds" && i + 1 < arguments.size()) {
            const std::string value = arguments[++i];
            double seconds = 0;
            const auto result = std::from_chars(value.data(), value.data() + value.size(), seconds);
            // The whole value must parse; `!(seconds >= 0)` rejects negatives and NaN, and the
            // limit is 86400 seconds.
            if (result.ec != std::errc() || result.ptr != value.data() + value.size() ||
                !(seconds >= 0) || seconds > 86400) {
                return std::nullopt;
            }
            options.seconds = seconds;
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() != 2) {
        return std::nullopt;
    }
    options.songPath = positional[0];
    options.wavPath = positional[1];
    return options;
}

// Prints the message with the tool prefix as one line on standard error and returns exit code 1.
int Fail(const std::string& message) {
    std::fprintf(stderr, "lantern-export: %s\n", message.c_str());
    return 1;
}

} // namespace

// Exit codes: 2 for bad arguments, 1 for a read, load or write failure, and 0 on success.
int RunSongExport(std::span<char* const> arguments) {
    const auto options = ParseArguments(arguments);
    if (!options) {
        std::fprintf(stderr, "usage: lantern-export song SONG.bin OUT.wav [--seconds S]\n");
        return 2;
    }
    std::ifstream in(options->songPath, std::ios::binary);
    if (!in) {
        return Fail("cannot read " + options->songPath);
    }
    const std::vector<uint8_t> song((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    synth::LoadSongResult loaded = synth::LoadSong(song);
    if (!loaded.synthesizer) {
        return Fail(options->songPath + ": " + loaded.error);
    }
    synth::Synthesizer& synthesizer = *loaded.synthesizer;

    std::string error;
    WavFile wav;
    if (!wav.Create(options->wavPath, error)) {
        return Fail(error);
    }
    // Without --seconds: exactly the master's rows, each as long as its tempo makes it.
    const int64_t totalFrames =
        options->seconds ? std::llround(*options->seconds * synth::kSampleRate) : -1;
    const int masterRows = synthesizer.MasterRowCount();
    std::vector<float> staging(2 * synth::kMaxBlockFrames);
    std::vector<int16_t> pcm(2 * synth::kMaxBlockFrames);
    int64_t written = 0;
    bool ok = true;
    // Each block is converted to 16-bit PCM at the given volume and appended to the WAV; once an
    // append fails, `ok` stays false and the `&&` skips any later appends.
    const auto sink = [&](const float* block, int frames, int volume) {
        synth::ConvertToPcm16(block, pcm.data(), 2 * frames, volume);
        ok = ok && wav.Append(pcm.data(), 2 * static_cast<size_t>(frames));
    };
    while (ok &&
           (totalFrames >= 0 ? written < totalFrames : synthesizer.RowsStarted() <= masterRows)) {
        // In seconds mode, the last request is cut to the frames still missing; for example, 88200
        // frames in total with 80000 written asks for 8200, capped at kMaxBlockFrames.
        const int64_t limit = totalFrames >= 0 ? totalFrames - written : synth::kMaxBlockFrames;
        written += synth::RenderRowBoundedBlock(
            synthesizer, staging.data(),
            static_cast<int>(std::min<int64_t>(limit, synth::kMaxBlockFrames)), sink);
    }
    if (!ok) {
        return Fail("cannot write " + options->wavPath);
    }
    // Finish has to run after all the appends; its failure is reported like a write error.
    if (!wav.Finish(error)) {
        return Fail(error);
    }
    return 0;
}

} // namespace lantern::tools
