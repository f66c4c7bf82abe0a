/*
 * Checks how a time becomes a list of voice clip indices and how those clips are scheduled. Names
 * turns indices into file names using the clip order 1 to 10, dian, fen, zheng, 0. SpeakTime runs
 * against the fake clock, workers and sound, which record each clip with its start time.
 */
#include "clock/core/program_state.h"
#include "clock/core/talking_clock.h"
#include "clock/platform/fakes/fake_platform.h"

#include <gtest/gtest.h>

namespace horavox {
namespace {

// File names (without folder and ".wav") of a sequence.
std::vector<std::string> Names(const std::vector<int>& sequence) {
    // Index 0 is "1" and index 13 is "0", mirroring the voice file list.
    const char* names[] = {"1", "2", "3", "4",    "5",   "6",     "7",
                           "8", "9", "10", "dian", "fen", "zheng", "0"};
    std::vector<std::string> result;
    for (const int index : sequence) {
        result.push_back(names[index]);
    }
    return result;
}

// Tens are spoken as "10", with the digit before it for 20 and above and the units after it: 23
// gives 2, 10, 3 and 11 gives 10, 1. Minutes below 10 get a leading 0, as in 8:05. Minute 0 ends
// with zheng instead of fen, and hour 0 is "0".
TEST(TalkingClockTest, SequencesSayTheTimeTheChineseWay) {
    using Files = std::vector<std::string>;
    const struct {
        int hour, minute;
        Files files;
    } cases[] = {
        {0, 0, {"0", "dian", "zheng"}},
        {8, 5, {"8", "dian", "0", "5", "fen"}},
        {9, 1, {"9", "dian", "0", "1", "fen"}},
        {10, 10, {"10", "dian", "10", "fen"}},
        {10, 30, {"10", "dian", "3", "10", "fen"}},
        {11, 0, {"10", "1", "dian", "zheng"}},
        {12, 0, {"10", "2", "dian", "zheng"}},
        {20, 15, {"2", "10", "dian", "10", "5", "fen"}},
        {23, 59, {"2", "10", "3", "dian", "5", "10", "9", "fen"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Names(SpeechSequence(c.hour, c.minute)), c.files) << c.hour << ":" << c.minute;
    }
}

// The first clip starts at 0, and each later clip starts kSpeechPauseMs after the previous one,
// without looping. Three clips end at 1000, so the pause is 500. 23:59 has eight clips, giving 7 ×
// 500 = 3500; 8:05 has five, giving 2000.
TEST(TalkingClockTest, EachStartFollowsThePreviousByHalfASecond) {
    FakePlatform fakes;
    const std::vector<std::string> voice = BuildVoiceFiles("/p");
    for (const auto& [hour, minute, lastStartMs] :
         {std::tuple{0, 0, 1000}, std::tuple{23, 59, 3500}, std::tuple{8, 5, 2000}}) {
        fakes.sound.events.clear();
        // Resetting the simulated clock makes each case's first start 0.
        fakes.timeline.elapsedMs = 0;
        fakes.clock.SetTime(hour, minute, 0);
        SpeakTime(voice, fakes.clock, fakes.workers, fakes.sound);
        const auto& events = fakes.sound.events;
        ASSERT_EQ(events.size(), SpeechSequence(hour, minute).size());
        EXPECT_EQ(events.front().atMs, 0);
        for (size_t i = 1; i < events.size(); ++i) {
            EXPECT_EQ(events[i].atMs - events[i - 1].atMs, kSpeechPauseMs);
            EXPECT_FALSE(events[i].loop);
        }
        EXPECT_EQ(events.back().atMs, lastStartMs);
        EXPECT_EQ(events.back().path, minute == 0 ? "/p/voice/zheng.wav" : "/p/voice/fen.wav");
    }
}

} // namespace
} // namespace horavox
