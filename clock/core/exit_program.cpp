// The exit procedure: the exit sound, the three-way question and what each answer does.
#include "clock/core/clock_app.h"

#include "clock/player/audio_player.h"
#include "clock/settings/config_keys.h"

namespace horavox {

void ClockApp::ExitProgram() {
    m_platform.sound.Play(m_state.programFolder + "/voice/不要啊.wav", true);
    // Waits 500 ms while still processing events, before the balloon and the modal question.
    m_platform.eventLoop.WaitWithEvents(500);
    m_platform.tray.ShowBalloon("不要哇，主人！  人家还木有为您服务呢，你不能不要我啊，呜呜呜呜。。。",
                                "退出提示！", static_cast<int>(BalloonIcon::Warning));
    m_window->hide();

    const MessageResult answer = m_platform.dialogs.MessageBox(
        std::string(kExitQuestion), "退出 钟点鹊V3.2", MessageButtons::YesNoCancel,
        MessageIcon::Question);
    // Cancel, or any other answer such as closing the box, undoes the exit: the sound stops and
    // the window is shown again.
    if (answer != MessageResult::Yes && answer != MessageResult::No) {
        m_platform.sound.Stop();
        m_window->show();
        return;
    }
    if (answer == MessageResult::Yes) {
        // After requesting power-off, Yes still goes on through the same exit steps below as No.
        m_platform.power.Request(PowerAction::PowerOff, false);
    }
    const QPoint position = m_window->pos();
    // The position is stored as "y.x", so y 120 and x 300 give "120.300".
    m_config.Write(keys::kPosition, keys::kSavedPosition,
                   std::to_string(position.y()) + "." + std::to_string(position.x()));
    m_platform.audio.Free();
    m_platform.sound.Stop();
    m_platform.eventLoop.Quit();
}

} // namespace horavox
