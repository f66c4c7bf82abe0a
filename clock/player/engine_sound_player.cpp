/*
 * Keeps at most one stream at a time: each Play, under the mutex, stops and frees the previous
 * handle before loading, setting looping on and starting the new one.
 */
#include "clock/player/engine_sound_player.h"

namespace horavox {

void EngineSoundPlayer::Play(const std::string& path, bool loop) {
    const std::lock_guard lock(m_mutex);
    FreeCurrent();
    m_current = m_player.Load(path);
    m_player.SetLooping(m_current, loop);
    m_player.Play(m_current);
}

void EngineSoundPlayer::Stop() {
    const std::lock_guard lock(m_mutex);
    FreeCurrent();
}

void EngineSoundPlayer::FreeCurrent() {
    m_player.Stop(m_current);
    m_player.FreeStream(m_current);
    m_current = 0;
}

} // namespace horavox
