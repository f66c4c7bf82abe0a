// The sound device over SDL2: a looping ring of 88200 16-bit stereo frames whose play
// cursor SDL's audio callback advances, and the timing services the audio thread uses.
#pragma once

#include "demo/synth/audio_device.h"

#include <SDL.h>
#include <atomic>
#include <memory>

namespace lantern {

class SdlAudioRing : public synth::AudioRing {
public:
    SdlAudioRing();
    ~SdlAudioRing() override;
    SdlAudioRing(const SdlAudioRing&) = delete;
    SdlAudioRing& operator=(const SdlAudioRing&) = delete;

    bool Open() override;
    bool StartLooping() override;
    void StopLooping() override;
    uint32_t PlayCursorBytes() const override;
    void Write(uint32_t frame, const int16_t* samples, uint32_t frames) override;
    void Close() override;

private:
    static void Callback(void* self, Uint8* stream, int length);
    void Fill(Uint8* stream, int length);

    // One frame (left and right sample) per element, so that the writer and the callback
    // never tear a frame between them.
    std::unique_ptr<std::atomic<uint32_t>[]> m_frames;
    std::atomic<uint32_t> m_playFrame{0};
    std::atomic<bool> m_playing{false};
    SDL_AudioDeviceID m_device = 0;
    bool m_subsystemStarted = false;
};

class SdlAudioTiming : public synth::AudioTiming {
public:
    uint64_t PerformanceCounter() override { return SDL_GetPerformanceCounter(); }
    uint64_t PerformanceFrequency() override { return SDL_GetPerformanceFrequency(); }
    void SleepMs(uint32_t milliseconds) override { SDL_Delay(milliseconds); }
    void RaiseThreadToTimeCritical() override {
        // Without the right to raise it the thread keeps its priority; the two-second ring
        // absorbs the difference.
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL);
    }
};

} // namespace lantern
