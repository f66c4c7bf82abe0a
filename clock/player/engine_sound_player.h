// The "play sound file" channel (voice recordings, the exit sound) as one stream of the audio
// player: a new sound or a stop ends the previous sound.
#pragma once

#include "clock/platform/sound.h"
#include "clock/player/audio_player.h"

#include <mutex>

namespace horavox {

class EngineSoundPlayer final : public SoundPlayer {
public:
    explicit EngineSoundPlayer(AudioPlayer& player) : m_player(player) {}

    void Play(const std::string& path, bool loop) override;
    void Stop() override;

private:
    void FreeCurrent();

    AudioPlayer& m_player;
    std::mutex m_mutex;
    StreamHandle m_current = 0;
};

} // namespace horavox
