// One opened sound file on its way to the device: the decoder, the conversion to the device's
// stereo rate, and the buffer between the feeding thread and the device thread.
#pragma once

#include "clock/platform/audio_output.h"
#include "clock/player/decoder.h"
#include "clock/player/fft256.h"
#include "clock/player/linear_resampler.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace horavox {

// The numbers the is-active query reports.
enum class StreamActivity : int { Stopped = 0, Playing = 1, Stalled = 2, Paused = 3 };

// Stereo frames passed from one producer thread to one consumer thread without locks.
class StereoRing {
public:
    explicit StereoRing(int64_t capacityFrames); // a power of two
    int64_t Available() const {
        return m_write.load(std::memory_order_acquire) - m_read.load(std::memory_order_acquire);
    }
    int64_t Space() const { return m_capacity - Available(); }
    // Producer: appends `frames` frames (at most Space()).
    void Push(const float* stereo, int64_t frames);
    // Consumer: adds the oldest `frames` frames (at most Available()) to `mix` and hands each
    // mono sample to `monoSink`.
    template <typename MonoSink> void MixOut(float* mix, int64_t frames, MonoSink&& monoSink);
    // Only while neither side runs.
    void Clear();

private:
    int64_t m_capacity;
    std::vector<float> m_samples;
    std::atomic<int64_t> m_write{0};
    std::atomic<int64_t> m_read{0};
};

class AudioStream {
public:
    AudioStream(std::unique_ptr<Decoder> decoder, int outputRate);

    const DecodedFormat& Format() const { return m_decoder->Format(); }

    // --- feeding side: the caller holds FeedMutex() ---
    std::mutex& FeedMutex() { return m_feedMutex; }
    // Decodes until the buffer is nearly full or the file has ended.
    void Fill();
    // Moves playback to source frame `frame`; false leaves it where it was.
    bool SeekTo(int64_t frame, AudioOutput& output);

    // --- any thread ---
    void SetState(StreamActivity state) { m_state.store(state, std::memory_order_release); }
    StreamActivity Activity() const;
    void SetLooping(bool loop) { m_looping.store(loop); }
    // Source frames played so far; the caller holds the output's lock.
    int64_t PlayedFrames() const;
    // The last 256 samples sent to the device, oldest first; the caller holds the output's lock.
    void CopyHistory(float (&samples)[Fft256::kSize]) const;

    // --- device thread ---
    // Adds this stream's next `frames` frames to `mix` when it is playing.
    void MixInto(float* mix, int frames);

private:
    std::unique_ptr<Decoder> m_decoder;
    LinearResampler m_resampler;
    StereoRing m_ring;
    std::mutex m_feedMutex;
    std::vector<float> m_decoded, m_stereo, m_converted;

    std::atomic<StreamActivity> m_state{StreamActivity::Stopped};
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_looping{false};
    // Position: the source frame of the last seek plus the device frames played since.
    int64_t m_seekFrame = 0;
    std::atomic<int64_t> m_playedSinceSeek{0};

    float m_history[Fft256::kSize] = {};
    int m_historyNext = 0;
};

template <typename MonoSink>
void StereoRing::MixOut(float* mix, int64_t frames, MonoSink&& monoSink) {
    const int64_t read = m_read.load(std::memory_order_relaxed);
    const int64_t mask = m_capacity - 1;
    for (int64_t i = 0; i < frames; ++i) {
        const int64_t at = ((read + i) & mask) * 2;
        mix[2 * i] += m_samples[static_cast<size_t>(at)];
        mix[2 * i + 1] += m_samples[static_cast<size_t>(at + 1)];
        monoSink(0.5f *
                 (m_samples[static_cast<size_t>(at)] + m_samples[static_cast<size_t>(at + 1)]));
    }
    m_read.store(read + frames, std::memory_order_release);
}

} // namespace horavox
