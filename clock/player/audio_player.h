// The program-wide player over the sound device: every sound file the clock plays (songs,
// alarm tones, the tone preview, the voice recordings) is a stream of this object, and all
// playing streams are mixed into the one device.
//
// Handles are 32-bit values, 0 meaning none. Calls on 0 or on a freed handle do nothing;
// queries on them report -1 (positions) or 0 (activity). Positions and lengths count bytes of
// decoded 16-bit audio: frames × channels × 2.
#pragma once

#include "clock/platform/audio_output.h"
#include "clock/player/audio_stream.h"
#include "clock/player/decoder.h"
#include "clock/player/fft256.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace horavox {

using StreamHandle = uint32_t;

class AudioPlayer final : private AudioRenderer {
public:
    static constexpr int kMaxStreams = 256;
    using DecoderFactory = std::function<std::unique_ptr<Decoder>(const std::string&, int)>;

    explicit AudioPlayer(AudioOutput& output, DecoderFactory openDecoder = OpenDecoder);
    ~AudioPlayer() override;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Opens the output device (-1 the default one, 0 none) at `frequency`; `flags` and
    // `window` are accepted for the callers' sake and not needed here. False when no device
    // could be opened: every later Load then fails.
    bool Init(int device = -1, int frequency = 44100, int flags = 0, void* window = nullptr);
    // Closes the device and frees every stream.
    void Free();

    // A stream over the whole file, stopped at its start; 0 for an empty path, a missing file,
    // a file that cannot be decoded, or no device.
    StreamHandle Load(const std::string& path);
    // Starts or resumes; `restart` first goes back to the start.
    void Play(StreamHandle handle, bool restart = true);
    void Pause(StreamHandle handle);
    void Stop(StreamHandle handle);
    int64_t GetPosition(StreamHandle handle) const;
    void SetPosition(StreamHandle handle, int64_t bytes);
    int64_t GetLength(StreamHandle handle) const;
    // 0 stopped (or no such stream), 1 playing, 2 stalled (waiting for data), 3 paused.
    int IsActive(StreamHandle handle) const;
    void FreeStream(StreamHandle handle);
    // The master volume 0..1 applied to the mix.
    void SetVolume(float volume);
    float GetVolume() const;
    // 128 magnitudes of the last 256 samples the stream sent to the device, mixed to mono and
    // Hann-windowed; false (and `magnitudes` untouched) for no such stream.
    bool GetFft256(StreamHandle handle, float (&magnitudes)[Fft256::kBins]);
    // A looping stream starts over at its end instead of stopping.
    void SetLooping(StreamHandle handle, bool loop);

    // One pass of the feeding thread: decodes ahead for every stream. Tests that render the
    // output by hand call it between renders.
    void Feed();

private:
    void Render(float* stereo, int frames) override;
    std::shared_ptr<AudioStream> Find(StreamHandle handle) const;
    void FeedLoop();
    void WakeFeeder();

    AudioOutput& m_output;
    DecoderFactory m_openDecoder;

    mutable std::mutex m_mutex; // guards the stream table and m_open
    bool m_open = false;
    std::array<std::shared_ptr<AudioStream>, kMaxStreams> m_streams;
    std::array<uint32_t, kMaxStreams> m_generations{};
    // The streams the device thread mixes; changed only with the output locked.
    std::array<AudioStream*, kMaxStreams> m_mixing{};
    std::atomic<float> m_volume{1.0f};

    std::thread m_feeder;
    std::mutex m_feederMutex;
    std::condition_variable m_feederWake;
    bool m_feederStop = false;
    bool m_feederNudged = false;

    std::mutex m_fftMutex;
    Fft256 m_fft;
};

} // namespace horavox
