// The audio thread that keeps the two-second ring filled from the synthesizer, and the music
// clock that the frame loop reads from it.
#pragma once

#include "demo/synth/audio_device.h"
#include "demo/synth/synthesizer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace lantern::synth {

class AudioOutput {
public:
    AudioOutput(AudioRing& ring, AudioTiming& timing);
    // Stops a running thread and closes what is open.
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the device and ring, allocates the staging buffers and loads the song; on failure
    // returns false with a message and leaves nothing open.
    bool OpenAudio(std::span<const uint8_t> song, std::string& error);
    // Starts the audio thread at time-critical priority and the clock.
    void StartAudio();
    // Music time in milliseconds: 0 while the zeroed ring plays, then the performance
    // counter, pulled back to the audio position when the two drift over 500 ms apart.
    int AudioClockMs();
    // Returns once the audio thread has stopped the ring and ended.
    void StopAudio();
    // Frees the song, the staging buffers and the device, in that order.
    void CloseAudio();

    // Frames the ring can take now: what the play cursor has passed since the write
    // position, unless the writer has fallen more than half a ring behind.
    uint32_t FreeSpace() const;
    // The pieces StartAudio and its thread run, for tests that drive them without a thread:
    // taking the first counter reading, and one pass of the thread's loop.
    void StartClock();
    void RunOnePass();

    const Synthesizer* Synth() const { return m_synth.get(); }
    int32_t RenderedFrames() const { return m_renderedFrames.load(); }
    uint32_t WritePosition() const { return m_writePosition.load(); }

private:
    enum StopFlag : int32_t { kRunning = 0, kStopRequested = 1, kStopped = -1 };

    void ThreadMain();

    AudioRing& m_ring;
    AudioTiming& m_timing;
    bool m_ringOpen = false;
    std::unique_ptr<Synthesizer> m_synth;
    std::vector<float> m_staging;
    std::vector<int16_t> m_pcm;
    std::thread m_thread;

    // Written by the audio thread only; read by the main thread for the clock.
    std::atomic<uint32_t> m_writePosition{0};
    std::atomic<int32_t> m_renderedFrames{-static_cast<int32_t>(AudioRing::kFrames)};
    std::atomic<int32_t> m_inLock{0};
    std::atomic<int32_t> m_stopFlag{kRunning};

    // Main thread only.
    uint64_t m_lastReading = 0;
    double m_accumulatedSeconds = 0.0;
    int m_correctionMs = 0;
};

} // namespace lantern::synth
