// The demo's start-up order, frame loop and tear-down.
#include "demo/shell/demo_run.h"

#include "demo/authoring/test_songs.h"
#include "demo/platform/sdl_audio.h"
#include "demo/platform/sdl_window.h"
#include "demo/shell/frame_timing.h"
#include "demo/shell/gl_setup.h"
#include "demo/synth/audio_output.h"

#include <SDL_opengl.h>
#include <optional>
#include <string>
#include <vector>

namespace lantern {

namespace {

// The clock of the frame loop: music time when music plays, else the millisecond counter
// from the loop's start.
class FrameClock {
public:
    // The start reading is taken at construction, which RunFrameLoop does after StartAudio, so the
    // counter path counts from just before the first frame.
    explicit FrameClock(synth::AudioOutput* music) : m_music(music), m_startMs(TickCountMs()) {}

    uint32_t Centiseconds() {
        if (m_music != nullptr) {
            // 12345 ms of music gives trunc(1234.5) = 1234 centiseconds.
            return static_cast<uint32_t>(CentisecondsFromMusic(m_music->AudioClockMs()));
        }
        // Wrap example: start 4294967290 and now 10 differ by 16 ms in unsigned arithmetic, giving
        // 1 centisecond.
        return CentisecondsFromTicks(TickCountMs(), m_startMs);
    }

private:
    synth::AudioOutput* m_music;
    uint32_t m_startMs;
};

void RunFrameLoop(DemoWindow& window, synth::AudioOutput* music, Timeline& timeline) {
    KeyTable keys{};
    bool quitRequested = false;
    if (music != nullptr) {
        // Music is started before the clock is built, so frame time and playback begin together.
        music->StartAudio();
    }
    FrameClock clock(music);
    while (!quitRequested) {
        // Every waiting event is handled before the next frame is drawn.
        if (window.HandleOneEvent(keys, quitRequested)) {
            continue;
        }
        // Escape is read from the key table only after the event queue is empty.
        if (keys[kVirtualKeyEscape] != 0) {
            break;
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const bool goesOn = timeline.RunFrame(clock.Centiseconds());
        ReportGlError();
        if (!goesOn) {
            // Reaching the timeline's end still lets this frame be swapped in; the loop stops
            // before drawing another.
            quitRequested = true;
        }
        window.SwapBuffers();
    }
}

} // namespace

std::span<const uint8_t> DemoSong() {
    // Built once on the first call and kept for the program's life, so the returned span stays
    // valid.
    static const std::vector<uint8_t> song = authoring::DenseTestSong();
    return song;
}

int RunDemo(const DemoOptions& options, Timeline& timeline) {
    const Resolution size = options.Size();
    std::string error;
    auto window = DemoWindow::Open(
        {kWindowTitle, size.width, size.height, options.fullScreen, options.centredOnTop}, error);
    if (!window) {
        return 0;
    }
    SetInitialGlState();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->SwapBuffers();
    KeyTable startupKeys{};
    bool startupQuit = false;
    // At most one waiting event is taken between the first cleared frame and the extension check;
    // its keys and quit request are discarded.
    window->HandleOneEvent(startupKeys, startupQuit);

    glEnable(GL_NORMALIZE);
    if (!CheckExtensions()) {
        return 0;
    }

    // Declared before music, so they are destroyed after it; AudioOutput holds references to both.
    SdlAudioRing ring;
    SdlAudioTiming timing;
    std::optional<synth::AudioOutput> music;
    if (options.musicOn) {
        music.emplace(ring, timing);
        if (!music->OpenAudio(DemoSong(), error)) {
            return 0;
        }
    }

    // For 640 x 480: height (640 / 16) x 9 = 360, y = (480 - 360) / 2 = 60.
    const ScissorBox band = ScissorBand(size.width, size.height);
    glScissor(band.x, band.y, band.width, band.height);

    RunFrameLoop(*window, music ? &*music : nullptr, timeline);

    if (music) {
        music->StopAudio();
        music->CloseAudio();
    }
    return 0;
}

} // namespace lantern
