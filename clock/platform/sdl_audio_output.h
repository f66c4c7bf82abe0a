// The default sound device through SDL2's audio subsystem.
#pragma once

#include "clock/platform/audio_output.h"

#include <cstdint>

namespace horavox {

// Owns at most one SDL device, and the destructor closes it.
class SdlAudioOutput final : public AudioOutput {
public:
    ~SdlAudioOutput() override { Close(); }

    bool Open(int frequency, AudioRenderer& renderer) override;
    void Close() override;
    int Frequency() const override { return m_frequency; }
    void Lock() override;
    void Unlock() override;

private:
    // Called on SDL's audio thread, with this object passed as userdata.
    static void Callback(void* self, uint8_t* stream, int bytes);

    // SDL device id. 0 means no device is open, and Close, Lock and Unlock check for it.
    uint32_t m_device = 0;
    int m_frequency = 0;
    AudioRenderer* m_renderer = nullptr;
};

} // namespace horavox
