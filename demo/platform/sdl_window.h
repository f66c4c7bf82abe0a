// The demo's window over SDL2: a fixed-size client area with a compatibility OpenGL
// context, optional full-screen display mode, and the window events the frame loop reads.
#pragma once

#include <SDL.h>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace lantern {

struct WindowSettings {
    const char* title;
    int width;
    int height;
    bool fullScreen;
    bool centredOnTop;
};

// One byte per Windows virtual-key code: 1 while the key is down.
using KeyTable = std::array<uint8_t, 256>;
constexpr int kVirtualKeyEscape = 0x1B;

// The virtual-key code of an SDL key, or 0 for keys the demo has no code for.
int VirtualKeyFromSdl(SDL_Keycode key);

class DemoWindow {
public:
    // Opens the window and makes its GL context current; nullptr with a message on failure.
    static std::unique_ptr<DemoWindow> Open(const WindowSettings& settings, std::string& error);
    // Leaves full screen (restoring the display mode), shows the cursor, and frees the
    // context and window.
    ~DemoWindow();
    DemoWindow(const DemoWindow&) = delete;
    DemoWindow& operator=(const DemoWindow&) = delete;

    void SwapBuffers();
    // Handles one waiting event, if any: key presses into `keys`, a close request into
    // `quitRequested`. False when no event was waiting.
    bool HandleOneEvent(KeyTable& keys, bool& quitRequested);

    SDL_Window* Handle() const { return m_window; }

private:
    DemoWindow() = default;

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool m_fullScreen = false;
    bool m_videoStarted = false;
};

// The system millisecond counter.
uint32_t TickCountMs();

// A modal message box with an OK button and no owner.
void ShowMessageBox(const char* caption, const char* text);

} // namespace lantern
