// Window, display mode, GL context and events through SDL2.
#include "demo/platform/sdl_window.h"

namespace lantern {

// Translates SDL key codes into the key table's codes; any key without a mapping gives 0.
int VirtualKeyFromSdl(SDL_Keycode key) {
    // SDL letter key codes are lowercase characters; they map to the uppercase ones.
    if (key >= SDLK_a && key <= SDLK_z) {
        return 'A' + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return '0' + (key - SDLK_0);
    }
    // F1 to F12 map to consecutive codes starting at 0x70.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return 0x70 + (key - SDLK_F1);
    }
    switch (key) {
    case SDLK_ESCAPE:
        return kVirtualKeyEscape;
    case SDLK_BACKSPACE:
        return 0x08;
    case SDLK_TAB:
        return 0x09;
    case SDLK_RETURN:
        return 0x0D;
    case SDLK_SPACE:
        return 0x20;
    case SDLK_LEFT:
        return 0x25;
    case SDLK_UP:
        return 0x26;
    case SDLK_RIGHT:
        return 0x27;
    case SDLK_DOWN:
        return 0x28;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return 0x10;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return 0x11;
    default:
        return 0;
    }
}

std::unique_ptr<DemoWindow> DemoWindow::Open(const WindowSettings& settings, std::string& error) {
    // Made first so every failure below destroys it, and the destructor undoes whatever was set
    // up.
    std::unique_ptr<DemoWindow> window(new DemoWindow);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    window->m_videoStarted = true;
    // The demo must not be interrupted by the screen saver or monitor power-down.
    SDL_DisableScreenSaver();

    // These attributes must be set before the window and context exist, as SDL applies them when
    // the context is created; alpha and stencil are requested as zero bits.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    // Created hidden and shown only once the context is current, at the end of Open.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    int position = SDL_WINDOWPOS_UNDEFINED;
    if (settings.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN;
    } else if (settings.centredOnTop) {
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
        position = SDL_WINDOWPOS_CENTERED;
    }
    window->m_window = SDL_CreateWindow(settings.title, position, position, settings.width,
                                        settings.height, flags);
    if (window->m_window == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    if (settings.fullScreen) {
        // Switch the display itself to the chosen size at 32 bits per pixel.
        SDL_DisplayMode mode{SDL_PIXELFORMAT_RGB888, settings.width, settings.height, 0, nullptr};
        SDL_SetWindowDisplayMode(window->m_window, &mode);
        SDL_ShowCursor(SDL_DISABLE);
        window->m_fullScreen = true;
    }
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (window->m_context == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->m_window, window->m_context);
    SDL_ShowWindow(window->m_window);
    SDL_RaiseWindow(window->m_window);
    return window;
}

DemoWindow::~DemoWindow() {
    if (m_window != nullptr && m_fullScreen) {
        // Twice, as some drivers need a second request to restore the desktop mode.
        SDL_SetWindowFullscreen(m_window, 0);
        SDL_SetWindowFullscreen(m_window, 0);
    }
    // Done unconditionally, undoing the hiding of the cursor in full screen.
    SDL_ShowCursor(SDL_ENABLE);
    if (m_context != nullptr) {
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void DemoWindow::SwapBuffers() {
    SDL_GL_SwapWindow(m_window);
}

// Handles at most one pending event and returns false once the queue is empty, so callers loop
// until false; quitRequested is only ever set here, never cleared.
bool DemoWindow::HandleOneEvent(KeyTable& keys, bool& quitRequested) {
    SDL_Event event;
    if (SDL_PollEvent(&event) == 0) {
        return false;
    }
    switch (event.type) {
    case SDL_QUIT:
        quitRequested = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            quitRequested = true;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (const int code = VirtualKeyFromSdl(event.key.keysym.sym); code != 0) {
            // A repeated key-down just stores 1 again; unmapped keys never touch the table.
            keys[code] = event.type == SDL_KEYDOWN ? 1 : 0;
        }
        break;
    default:
        break;
    }
    return true;
}

// Milliseconds since SDL was initialised.
uint32_t TickCountMs() {
    return SDL_GetTicks();
}

void ShowMessageBox(const char* caption, const char* text) {
    // No parent window is given, so the box can also report a window that failed to open.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

} // namespace lantern
