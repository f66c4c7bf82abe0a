/*
 * Turns an hour and minute into indexes of the VoiceFiles recordings, following the Chinese
 * reading of numbers, with -1 marking a pause between files. SpeechSequence drops the pauses for
 * callers that only need the files. SpeakTime plays the same sequence, sleeping kSpeechPauseMs at
 * each -1 and skipping indexes past the end of the list.
 */
#include "clock/core/talking_clock.h"

#include "clock/core/program_state.h"

namespace horavox {

namespace {

// The recording of a number 0..10.
int NumberFile(int number) {
    // 1..10 sit at number-1; 0 has its own slot after the words.
    return number == 0 ? kVoiceZero : number - 1;
}

// Numbers the usual Chinese way: 10..19 as ten [digit], 20 and up as tens ten [digit].
// Consecutive files are separated by a pause (-1).
void AppendNumberAbove9(std::vector<int>& sequence, int number) {
    const int tens = number / 10;
    const int units = number % 10;
    if (tens >= 2) {
        // 23 gives 2, ten, 3; 15 gives ten, 5; 20 gives 2, ten.
        sequence.insert(sequence.end(), {NumberFile(tens), -1});
    }
    sequence.push_back(kVoiceTen);
    if (units != 0) {
        sequence.insert(sequence.end(), {-1, NumberFile(units)});
    }
}

// The sequence with -1 standing for each pause.
std::vector<int> SequenceWithPauses(int hour, int minute) {
    std::vector<int> sequence;
    if (hour <= 9) {
        sequence.push_back(NumberFile(hour));
    } else {
        AppendNumberAbove9(sequence, hour);
    }
    // 7:05 reads 7, dian, 0, 5, fen, because minutes below 10 get a spoken zero; 12:00 reads ten,
    // 2, dian, zheng.
    sequence.insert(sequence.end(), {-1, kVoiceDian, -1});
    if (minute == 0) {
        sequence.push_back(kVoiceZheng);
        return sequence;
    }
    if (minute <= 9) {
        sequence.insert(sequence.end(), {NumberFile(0), -1, NumberFile(minute)});
    } else {
        AppendNumberAbove9(sequence, minute);
    }
    sequence.insert(sequence.end(), {-1, kVoiceFen});
    return sequence;
}

} // namespace

std::vector<int> SpeechSequence(int hour, int minute) {
    std::vector<int> files;
    for (const int item : SequenceWithPauses(hour, minute)) {
        if (item >= 0) {
            files.push_back(item);
        }
    }
    return files;
}

void SpeakTime(const std::vector<std::string>& voiceFiles, const SystemClock& clock,
               Workers& workers, SoundPlayer& sound) {
    const LocalTime now = clock.Now();
    for (const int item : SequenceWithPauses(now.hour, now.minute)) {
        if (item < 0) {
            workers.Sleep(kSpeechPauseMs);
        } else if (static_cast<size_t>(item) < voiceFiles.size()) {
            sound.Play(voiceFiles[static_cast<size_t>(item)], false);
        }
    }
}

} // namespace horavox
