// Every outside service the clock uses, handed to its parts as one bundle so that tests can
// put fakes in place of the real ones.
#pragma once

#include "clock/platform/autostart.h"
#include "clock/platform/dialogs.h"
#include "clock/platform/event_loop.h"
#include "clock/platform/hot_keys.h"
#include "clock/platform/local_time.h"
#include "clock/platform/notifier.h"
#include "clock/platform/power.h"
#include "clock/platform/process_table.h"
#include "clock/platform/screen.h"
#include "clock/platform/shell.h"
#include "clock/platform/sound.h"

namespace horavox {

class AudioPlayer;

struct Platform {
    SystemClock& clock;
    EventLoop& eventLoop;
    Workers& workers;
    ProcessTable& processes;
    Power& power;
    Dialogs& dialogs;
    Shell& shell;
    SoundPlayer& sound;
    Autostart& autostart;
    Screen& screen;
    Tray& tray;
    HotKeyService& hotKeys;
    AudioPlayer& audio;
};

} // namespace horavox
