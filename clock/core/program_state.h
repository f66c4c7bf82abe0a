// The values the whole clock shares for the length of a run.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <vector>

namespace horavox {

// Whose colours the palette window edits.
enum class PaletteTarget { None, MainWindow, Player };

// Identifiers returned by the hot-key registration; 0 = not registered.
struct HotKeyIds {
    int ctrlZ = 0;
    int ctrlUp = 0;
    int ctrlDown = 0;
    int f9 = 0;
    int altD = 0;
};

// The daily weather notices at 7:00, 12:00 and 19:00, each "真" or "假" (empty counts as off).
using WeatherSwitches = std::array<std::string, 3>;

// Index of each file in VoiceFiles.
enum VoiceFile { kVoiceTen = 9, kVoiceDian = 10, kVoiceFen = 11, kVoiceZheng = 12, kVoiceZero = 13 };

struct ProgramState {
    std::string programFolder; // folder of the running executable, no trailing slash
    std::string executableName;
    std::string ConfigPath;
    std::vector<std::string> VoiceFiles; // 14 paths, see VoiceFile
    int DisplayMode = 0;                 // 1 full window, 0 compact
    int ShutdownCountdown = 0;           // seconds until the automatic power-off; 0 = none
    bool HourlyChimeOn = false;
    bool HalfHourChimeOn = false;
    WeatherSwitches WeatherTimes;
    bool PopupNoticeOn = false;
    // The texts of "tcts" and "nlsbs" as the last settings load found them (the status
    // preview shows "真" unless they read "假").
    std::string appliedPopupNoticeText;
    std::string appliedChimeWithAlarmText;
    std::atomic<bool> ChimeWithAlarm{false}; // read by alarm threads
    bool PlayerLoaded = false;
    PaletteTarget PaletteOwner = PaletteTarget::None;
    int ThemeIndex = 0;
    bool edgeShrink = false; // set by each settings save; shown in the status preview
    HotKeyIds hotKeys;
    std::atomic<bool> tasksEnabled{false}; // read by the tick and by task threads
    bool doNotDisturb = false;             // the tray item "免打扰模式" is checked
    int quickShutdownMinutes = 0;          // the checked item of "快捷关机"; 0 = none
    bool countdownChecked = false;         // the tray item "倒计时关机" is checked
    bool tasksStoppedChecked = false;      // the tray item "停止所有任务" is checked
};

// Paths of the voice files in their fixed order: 1..10, dian, fen, zheng, 0.
std::vector<std::string> BuildVoiceFiles(const std::string& programFolder);

} // namespace horavox
