/*
 * Builds the voice-file paths under programFolder/voice in the order that the VoiceFile indexes
 * rely on.
 */
#include "clock/core/program_state.h"

namespace horavox {

std::vector<std::string> BuildVoiceFiles(const std::string& programFolder) {
    const std::string voice = programFolder + "/voice/";
    std::vector<std::string> files;
    // Number n lands at index n-1, so 10.wav is index 9 (kVoiceTen) and dian.wav follows at 10.
    for (int number = 1; number <= 10; ++number) {
        files.push_back(voice + std::to_string(number) + ".wav");
    }
    files.push_back(voice + "dian.wav");
    files.push_back(voice + "fen.wav");
    files.push_back(voice + "zheng.wav");
    files.push_back(voice + "0.wav");
    return files;
}

} // namespace horavox
