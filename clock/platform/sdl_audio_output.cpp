/*
 * Plays sound by opening SDL's default output device for stereo 32-bit float, with SDL's audio
 * thread pulling samples from the AudioRenderer through Callback. Open and Close pair
 * SDL_InitSubSystem with SDL_QuitSubSystem. Lock and Unlock hold the device lock so the renderer
 * is not changed while a callback is running.
 */
#include "clock/platform/sdl_audio_output.h"

#include <SDL.h>

namespace horavox {

bool SdlAudioOutput::Open(int frequency, AudioRenderer& renderer) {
    // Releases any device left from an earlier Open before taking a new one.
    Close();
    // Qt owns the process's signals; SDL is here for sound only.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = frequency;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioOutput::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    m_renderer = &renderer;
    // SDL converts to whatever the device wants, so the renderer always sees stereo float
    // at the asked frequency.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_device == 0) {
        m_renderer = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_frequency = obtained.freq;
    // The device opens paused; unpausing it starts the callbacks.
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlAudioOutput::Close() {
    if (m_device == 0) {
        return;
    }
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_device = 0;
    m_frequency = 0;
    m_renderer = nullptr;
}

void SdlAudioOutput::Lock() {
    if (m_device != 0) {
        SDL_LockAudioDevice(m_device);
    }
}

void SdlAudioOutput::Unlock() {
    if (m_device != 0) {
        SDL_UnlockAudioDevice(m_device);
    }
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    // One frame is two floats, or 8 bytes, so an 8192-byte buffer holds 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    output->m_renderer->Render(reinterpret_cast<float*>(stream), frames);
}

} // namespace horavox
