// The talking clock: says the time in Chinese by playing the recorded numbers and words one
// after another, 500 ms apart.
#pragma once

#include "clock/platform/event_loop.h"
#include "clock/platform/local_time.h"
#include "clock/platform/sound.h"

#include <string>
#include <vector>

namespace horavox {

inline constexpr int kSpeechPauseMs = 500;

// Indexes into VoiceFiles of the recordings for H:M, in the order they are played.
std::vector<int> SpeechSequence(int hour, int minute);

// Worker-thread routine: reads the time and plays its sequence, sleeping between the starts.
void SpeakTime(const std::vector<std::string>& voiceFiles, const SystemClock& clock,
               Workers& workers, SoundPlayer& sound);

} // namespace horavox
