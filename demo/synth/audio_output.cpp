// The audio thread writes one ring length ahead of the listener, in blocks bounded by the
// free space and by the row end; the clock counts the music heard, not the music written.
#include "demo/synth/audio_output.h"

#include "demo/synth/pcm_output.h"

#include <cmath>
#include <cstdlib>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace lantern::synth {

namespace {
constexpr uint32_t kHalfRing = AudioRing::kFrames / 2;
constexpr int kLoopSleepMs = 3;
constexpr int kDriftLimitMs = 500;
constexpr int kRingMs = 2000;
} // namespace

AudioOutput::AudioOutput(AudioRing& ring, AudioTiming& timing) : m_ring(ring), m_timing(timing) {}

AudioOutput::~AudioOutput() {
    StopAudio();
    CloseAudio();
}

bool AudioOutput::OpenAudio(std::span<const uint8_t> song, std::string& error) {
    if (!m_ring.Open()) {
        error = "no sound device";
        return false;
    }
    m_ringOpen = true;
    m_staging.assign(2 * static_cast<size_t>(kMaxBlockFrames), 0.0f);
    m_pcm.assign(2 * static_cast<size_t>(kMaxBlockFrames), 0);
    LoadSongResult loaded = LoadSong(song);
    if (!loaded.synthesizer) {
        error = loaded.error;
        CloseAudio();
        return false;
    }
    m_synth = std::move(loaded.synthesizer);
    return true;
}

void AudioOutput::StartClock() {
    m_lastReading = m_timing.PerformanceCounter();
}

void AudioOutput::StartAudio() {
    if (!m_synth || m_thread.joinable()) {
        return;
    }
    // Set here rather than by the thread, so that a stop requested at once is not lost.
    m_stopFlag = kRunning;
    m_thread = std::thread(&AudioOutput::ThreadMain, this);
    StartClock();
}

uint32_t AudioOutput::FreeSpace() const {
    const uint32_t played = m_ring.PlayCursorBytes() / AudioRing::kBytesPerFrame;
    const uint32_t free =
        (played - m_writePosition.load() + AudioRing::kFrames) % AudioRing::kFrames;
    return free <= kHalfRing ? free : 0;
}

void AudioOutput::RunOnePass() {
    const auto sink = [this](const float* block, int frames, int masterVolume) {
        ConvertToPcm16(block, m_pcm.data(), 2 * frames, masterVolume);
        const uint32_t position = m_writePosition.load();
        m_inLock = 1;
        m_ring.Write(position, m_pcm.data(), static_cast<uint32_t>(frames));
        m_inLock = 0;
        m_renderedFrames += frames;
        m_writePosition = (position + frames) % AudioRing::kFrames;
    };
    RenderRowBoundedBlock(*m_synth, m_staging.data(), static_cast<int>(FreeSpace()), sink);
}

void AudioOutput::ThreadMain() {
#if defined(__linux__)
    // A name to find the thread by in system monitors.
    pthread_setname_np(pthread_self(), "lantern-audio");
#endif
    m_timing.RaiseThreadToTimeCritical();
    if (!m_ring.StartLooping()) {
        m_stopFlag = kStopped;
        return;
    }
    while (m_stopFlag.load() == kRunning) {
        RunOnePass();
        m_timing.SleepMs(kLoopSleepMs);
    }
    m_ring.StopLooping();
    m_stopFlag = kStopped;
}

int AudioOutput::AudioClockMs() {
    int64_t frames = m_renderedFrames.load();
    if (m_inLock.load() == 0) {
        frames += FreeSpace();
    }
    // 1000 / 44100 as a 32-bit float
    const int audio = static_cast<int>(static_cast<float>(frames) * 0.022675737738609314f);
    if (audio <= 0) {
        return 0;
    }
    const uint64_t reading = m_timing.PerformanceCounter();
    m_accumulatedSeconds += static_cast<double>(reading - m_lastReading) /
                            static_cast<double>(m_timing.PerformanceFrequency());
    m_lastReading = reading;
    int wall = static_cast<int>(m_accumulatedSeconds * 1000.0 - kRingMs + m_correctionMs);
    if (wall < 0) {
        wall = 0;
    }
    if (std::abs(wall - audio) > kDriftLimitMs) {
        m_correctionMs += audio - wall;
    }
    return wall;
}

void AudioOutput::StopAudio() {
    if (!m_thread.joinable()) {
        return;
    }
    // A thread that could not start playback has already marked itself stopped.
    int32_t running = kRunning;
    m_stopFlag.compare_exchange_strong(running, kStopRequested);
    while (m_stopFlag.load() != kStopped) {
        m_timing.SleepMs(1);
    }
    m_thread.join();
}

void AudioOutput::CloseAudio() {
    FreeSong(m_synth);
    m_staging = {};
    m_pcm = {};
    if (m_ringOpen) {
        m_ring.Close();
        m_ringOpen = false;
    }
}

} // namespace lantern::synth
