// An OpenGL compatibility context without a window (EGL surfaceless on Mesa) drawing into an
// off-screen frame buffer, for tests and tools that generate or render content headless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lantern {

class HeadlessGlContext {
public:
    // A current context with a width x height RGBA + depth frame buffer bound; null with
    // `error` set when EGL or the context could not be made.
    static std::unique_ptr<HeadlessGlContext> Create(int width, int height, std::string& error);
    ~HeadlessGlContext();
    HeadlessGlContext(const HeadlessGlContext&) = delete;
    HeadlessGlContext& operator=(const HeadlessGlContext&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // RGBA bytes of the frame buffer, rows from the bottom up as GL reads them.
    std::vector<uint8_t> ReadPixels() const;

private:
    HeadlessGlContext() = default;

    void* m_display = nullptr;
    void* m_context = nullptr;
    uint32_t m_framebuffer = 0;
    uint32_t m_renderbuffers[2] = {0, 0};
    int m_width = 0;
    int m_height = 0;
};

} // namespace lantern
