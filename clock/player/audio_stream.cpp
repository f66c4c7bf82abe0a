/*
 * The feeding side holds the stream's feed mutex while it decodes chunks, folds them to stereo,
 * resamples them to the device rate and pushes them into a lock-free ring. The device thread pulls
 * from that ring in MixInto. Outside the ring's buffer, the two threads share only atomics: the
 * ring counters, the state, the end flag and the played-frame count. Seeking clears the ring under
 * the output lock so the device thread cannot mix during the reset.
 */
#include "clock/player/audio_stream.h"

#include <algorithm>
#include <cmath>

namespace horavox {

namespace {
// About 0.19 s at 44.1 kHz: enough to ride out a late feeding pass, short enough that a seek
// throws little decoding away.
constexpr int64_t kRingFrames = 8192;
constexpr int64_t kChunkFrames = 1024;
// Fewer free frames than this and the feeder waits for the device to make room.
constexpr int64_t kMinimumChunk = 64;
} // namespace

StereoRing::StereoRing(int64_t capacityFrames)
    : m_capacity(capacityFrames), m_samples(static_cast<size_t>(2 * capacityFrames)) {}

void StereoRing::Push(const float* stereo, int64_t frames) {
    const int64_t write = m_write.load(std::memory_order_relaxed);
    // Masking with capacity - 1 wraps the ever-growing counters, which needs a power-of-two
    // capacity.
    const int64_t mask = m_capacity - 1;
    for (int64_t i = 0; i < frames; ++i) {
        const auto at = static_cast<size_t>(((write + i) & mask) * 2);
        m_samples[at] = stereo[2 * i];
        m_samples[at + 1] = stereo[2 * i + 1];
    }
    // The release store publishes the samples before the consumer can count them.
    m_write.store(write + frames, std::memory_order_release);
}

void StereoRing::Clear() {
    m_read.store(0);
    m_write.store(0);
}

AudioStream::AudioStream(std::unique_ptr<Decoder> decoder, int outputRate)
    : m_decoder(std::move(decoder)), m_ring(kRingFrames) {
    const DecodedFormat& format = m_decoder->Format();
    m_resampler.SetRates(format.sampleRate, outputRate);
    m_decoded.resize(static_cast<size_t>(kChunkFrames * format.channels));
    m_stereo.resize(static_cast<size_t>(kChunkFrames * 2));
    // Sized from MaxOutput, so one full chunk never overruns the converted buffer.
    m_converted.resize(static_cast<size_t>(m_resampler.MaxOutput(kChunkFrames) * 2));
}

void AudioStream::Fill() {
    const int channels = Format().channels;
    while (!m_ended.load(std::memory_order_relaxed)) {
        // Two frames are held back for the resampler's possible extra output. For example, 8190
        // free frames at step 0.5 allow 4095 source frames, which are capped to 1024.
        const int64_t room = m_ring.Space() - 2;
        const int64_t wanted = std::min<int64_t>(
            kChunkFrames,
            static_cast<int64_t>(std::floor(static_cast<double>(room) * m_resampler.Step())));
        if (wanted < kMinimumChunk) {
            return;
        }
        const int64_t got = m_decoder->Read(m_decoded.data(), wanted);
        if (got == 0) {
            // A looping file rewinds and keeps decoding, and a failed rewind ends it like any
            // other file.
            if (m_looping.load() && m_decoder->Seek(0)) {
                continue;
            }
            // Raised only after every frame has been pushed, an order that MixInto relies on.
            m_ended.store(true, std::memory_order_release);
            return;
        }
        // Mono plays on both sides; files with more channels keep their front pair.
        for (int64_t i = 0; i < got; ++i) {
            const float* frame = &m_decoded[static_cast<size_t>(i * channels)];
            m_stereo[static_cast<size_t>(2 * i)] = frame[0];
            m_stereo[static_cast<size_t>(2 * i + 1)] = channels > 1 ? frame[1] : frame[0];
        }
        const int64_t converted = m_resampler.Process(m_stereo.data(), got, m_converted.data());
        // The push is clipped to the free space.
        m_ring.Push(m_converted.data(), std::min(converted, m_ring.Space()));
    }
}

bool AudioStream::SeekTo(int64_t frame, AudioOutput& output) {
    frame = std::clamp<int64_t>(frame, 0, Format().frames);
    // The decoder moves first, so a failed seek changes nothing.
    if (!m_decoder->Seek(frame)) {
        return false;
    }
    {
        const AudioOutputLock lock(output);
        m_ring.Clear();
        m_seekFrame = frame;
        m_playedSinceSeek.store(0);
        m_ended.store(false);
    }
    m_resampler.Reset();
    // Refills at once so playback resumes from the new spot without a stall.
    Fill();
    return true;
}

StreamActivity AudioStream::Activity() const {
    const StreamActivity state = m_state.load(std::memory_order_acquire);
    // Stalled is never stored; it is derived for a playing stream whose ring is empty before the
    // end.
    if (state == StreamActivity::Playing && m_ring.Available() == 0 &&
        !m_ended.load(std::memory_order_acquire)) {
        return StreamActivity::Stalled;
    }
    return state;
}

int64_t AudioStream::PlayedFrames() const {
    const int64_t length = Format().frames;
    const auto played =
        m_seekFrame +
        static_cast<int64_t>(static_cast<double>(m_playedSinceSeek.load()) * m_resampler.Step());
    if (m_looping.load() && length > 0) {
        // Looping wraps the count into the file; otherwise the count stops at the length.
        return played % length;
    }
    return std::min(played, length);
}

void AudioStream::CopyHistory(float (&samples)[Fft256::kSize]) const {
    for (int i = 0; i < Fft256::kSize; ++i) {
        // m_historyNext is the oldest sample's slot, so reading on from it yields oldest first.
        samples[i] = m_history[(m_historyNext + i) % Fft256::kSize];
    }
}

void AudioStream::MixInto(float* mix, int frames) {
    if (m_state.load(std::memory_order_acquire) != StreamActivity::Playing) {
        return;
    }
    // Only buffered frames are mixed, and the rest of the block stays as the mix had it.
    const int64_t count = std::min<int64_t>(frames, m_ring.Available());
    m_ring.MixOut(mix, count, [this](float mono) {
        m_history[m_historyNext] = mono;
        m_historyNext = (m_historyNext + 1) % Fft256::kSize;
    });
    m_playedSinceSeek.fetch_add(count, std::memory_order_relaxed);
    // The end flag is raised after the last frames were pushed, so with it seen an empty
    // buffer means everything has been played.
    if (count < frames && m_ended.load(std::memory_order_acquire) && m_ring.Available() == 0) {
        m_state.store(StreamActivity::Stopped, std::memory_order_release);
    }
}

} // namespace horavox
