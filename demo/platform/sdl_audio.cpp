// SDL pulls frames from the ring at the play cursor; the audio thread fills the part the
// cursor has just passed.
#include "demo/platform/sdl_audio.h"

#include <cstring>

namespace lantern {

namespace {
constexpr uint32_t kRingFrames = synth::AudioRing::kFrames;
constexpr int kCallbackFrames = 1024;

// Left goes in the low half and right in the high; casting to uint16_t first stops a negative left
// sample from sign-extending over the right one, and on a little-endian machine the copy in Fill
// yields left then right.
uint32_t PackFrame(int16_t left, int16_t right) {
    return static_cast<uint16_t>(left) | static_cast<uint32_t>(static_cast<uint16_t>(right)) << 16;
}
} // namespace

// The trailing parentheses zero-initialise every frame.
SdlAudioRing::SdlAudioRing() : m_frames(new std::atomic<uint32_t>[kRingFrames]()) {}

SdlAudioRing::~SdlAudioRing() {
    Close();
}

bool SdlAudioRing::Open() {
    // A second Open keeps the device already open.
    if (m_device != 0) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    m_subsystemStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kCallbackFrames;
    wanted.callback = &SdlAudioRing::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the device wants.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_device == 0) {
        // Close also quits the audio subsystem started above.
        Close();
        return false;
    }
    // The ring is cleared and the cursor rewound on each new open, before StartLooping unpauses
    // the device.
    for (uint32_t i = 0; i < kRingFrames; ++i) {
        m_frames[i].store(0, std::memory_order_relaxed);
    }
    m_playFrame = 0;
    return true;
}

bool SdlAudioRing::StartLooping() {
    if (m_device == 0) {
        return false;
    }
    m_playing = true;
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlAudioRing::StopLooping() {
    m_playing = false;
    if (m_device != 0) {
        SDL_PauseAudioDevice(m_device, 1);
    }
}

uint32_t SdlAudioRing::PlayCursorBytes() const {
    return m_playFrame.load() * kBytesPerFrame;
}

void SdlAudioRing::Write(uint32_t frame, const int16_t* samples, uint32_t frames) {
    for (uint32_t i = 0; i < frames; ++i) {
        // The index wraps, so frame may be any running count; samples must hold 2 * frames
        // interleaved values.
        m_frames[(frame + i) % kRingFrames].store(PackFrame(samples[2 * i], samples[2 * i + 1]),
                                                  std::memory_order_relaxed);
    }
}

void SdlAudioRing::Close() {
    m_playing = false;
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    if (m_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystemStarted = false;
    }
}

void SdlAudioRing::Callback(void* self, Uint8* stream, int length) {
    static_cast<SdlAudioRing*>(self)->Fill(stream, length);
}

void SdlAudioRing::Fill(Uint8* stream, int length) {
    const uint32_t frames = static_cast<uint32_t>(length) / kBytesPerFrame;
    // While stopped the callback sends silence and the cursor does not move.
    if (!m_playing.load()) {
        std::memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    uint32_t cursor = m_playFrame.load();
    for (uint32_t i = 0; i < frames; ++i) {
        const uint32_t frame = m_frames[cursor].load(std::memory_order_relaxed);
        std::memcpy(stream + i * kBytesPerFrame, &frame, kBytesPerFrame);
        cursor = (cursor + 1) % kRingFrames;
    }
    // Stored once per callback, so the cursor advances in whole callback blocks, 1024 frames when
    // SDL keeps the requested size.
    m_playFrame = cursor;
}

} // namespace lantern
