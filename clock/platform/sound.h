// The "play sound file" channel: one sound at a time, a new one ends the previous one.
#pragma once

#include <string>

namespace horavox {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the file in the background; a missing or unreadable file plays nothing.
    virtual void Play(const std::string& path, bool loop) = 0;
    virtual void Stop() = 0;
};

} // namespace horavox
