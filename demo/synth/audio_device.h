// What the audio thread needs from the system: a looping ring of 16-bit stereo frames with a
// play cursor, and a high-resolution counter, sleeps and thread priority. The platform layer
// implements them over SDL; tests use fakes.
#pragma once

#include <cstdint>

namespace lantern::synth {

class AudioRing {
public:
    static constexpr uint32_t kFrames = 88200;
    static constexpr uint32_t kBytesPerFrame = 4;

    virtual ~AudioRing() = default;
    // Opens the device for 44100 Hz 16-bit stereo and zeroes the ring; false on failure.
    virtual bool Open() = 0;
    // Starts looping playback from the play cursor; false when playback cannot start.
    virtual bool StartLooping() = 0;
    virtual void StopLooping() = 0;
    // The byte offset in the ring of the frame played next.
    virtual uint32_t PlayCursorBytes() const = 0;
    // Writes `frames` interleaved frames at ring frame `frame`, wrapping at the ring's end.
    virtual void Write(uint32_t frame, const int16_t* samples, uint32_t frames) = 0;
    virtual void Close() = 0;
};

class AudioTiming {
public:
    virtual ~AudioTiming() = default;
    virtual uint64_t PerformanceCounter() = 0;
    virtual uint64_t PerformanceFrequency() = 0;
    virtual void SleepMs(uint32_t milliseconds) = 0;
    // Raises the calling thread to the highest priority the system grants.
    virtual void RaiseThreadToTimeCritical() = 0;
};

} // namespace lantern::synth
