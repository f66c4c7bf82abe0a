// The five system-wide hot keys: registration at start-up and what each press does.
#include "clock/core/clock_app.h"

#include <QAction>

namespace horavox {

void ClockApp::RegisterPlayerHotKeys() {
    HotKeyService& keys = m_platform.hotKeys;
    m_state.hotKeys.ctrlZ = keys.Register(kModControl, kKeyZ);
    m_state.hotKeys.ctrlUp = keys.Register(kModControl, kKeyUp);
    m_state.hotKeys.ctrlDown = keys.Register(kModControl, kKeyDown);
}

void ClockApp::RegisterClockHotKeys() {
    HotKeyService& keys = m_platform.hotKeys;
    m_state.hotKeys.f9 = keys.Register(0, kKeyF9);
    m_state.hotKeys.altD = keys.Register(kModAlt, kKeyD);
}

void ClockApp::OnHotKey(int id) {
    // A key that could not be registered keeps identifier 0 and must never match.
    if (id == 0) {
        return;
    }
    const HotKeyIds& ids = m_state.hotKeys;
    if (id == ids.ctrlZ) {
        if (!m_state.PlayerLoaded) {
            ShowPlayer();
            SyncMenuStates();
        }
        PlayPause();
    } else if (id == ids.ctrlUp) {
        if (m_state.PlayerLoaded) {
            StepSong(-1);
        }
    } else if (id == ids.ctrlDown) {
        if (m_state.PlayerLoaded) {
            StepSong(1);
        }
    } else if (id == ids.f9) {
        StopAlarmOrSpeak();
    } else if (id == ids.altD) {
        ToggleMainWindow();
    }
}

} // namespace horavox
