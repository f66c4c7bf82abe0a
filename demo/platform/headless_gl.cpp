// EGL surfaceless display, a compatibility-profile context and a frame buffer object.
#include "demo/platform/headless_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

namespace lantern {

namespace {

// Frame buffer object entry points, fetched at run time through EGL instead of being linked.
struct FramebufferFunctions {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;

    // Needs a current context; true only when all nine entry points resolved.
    bool Load() {
        genFramebuffers =
            reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(eglGetProcAddress("glGenFramebuffers"));
        deleteFramebuffers = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(
            eglGetProcAddress("glDeleteFramebuffers"));
        bindFramebuffer =
            reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(eglGetProcAddress("glBindFramebuffer"));
        genRenderbuffers =
            reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(eglGetProcAddress("glGenRenderbuffers"));
        deleteRenderbuffers = reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(
            eglGetProcAddress("glDeleteRenderbuffers"));
        bindRenderbuffer =
            reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(eglGetProcAddress("glBindRenderbuffer"));
        renderbufferStorage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(
            eglGetProcAddress("glRenderbufferStorage"));
        framebufferRenderbuffer = reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(
            eglGetProcAddress("glFramebufferRenderbuffer"));
        checkFramebufferStatus = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(
            eglGetProcAddress("glCheckFramebufferStatus"));
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers &&
               deleteRenderbuffers && bindRenderbuffer && renderbufferStorage &&
               framebufferRenderbuffer && checkFramebufferStatus;
    }
};

// A single table shared by every context; each Create reloads it and the destructor calls through
// it.
FramebufferFunctions& Framebuffers() {
    static FramebufferFunctions functions;
    return functions;
}

} // namespace

std::unique_ptr<HeadlessGlContext> HeadlessGlContext::Create(int width, int height,
                                                             std::string& error) {
    // The object exists from the start so every early return destroys it, and its destructor then
    // releases whatever display or context had already been recorded.
    std::unique_ptr<HeadlessGlContext> result(new HeadlessGlContext());
    result->m_width = width;
    result->m_height = height;
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        error = "EGL has no platform displays";
        return nullptr;
    }
    // A display with no window system behind it, so the context gets no default frame buffer and
    // everything is drawn into the frame buffer object made below.
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        error = "no surfaceless EGL display";
        return nullptr;
    }
    result->m_display = display;
    // Desktop OpenGL instead of OpenGL ES; the API has to be bound before the context is created.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = "EGL cannot bind desktop OpenGL";
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext context =
        eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = "no OpenGL compatibility context";
        return nullptr;
    }
    result->m_context = context;
    // Current with no draw or read surface; the frame buffer entry points can only be loaded once
    // this succeeds.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = "cannot make the OpenGL context current";
        return nullptr;
    }
    FramebufferFunctions& fb = Framebuffers();
    if (!fb.Load()) {
        error = "no frame buffer objects";
        return nullptr;
    }
    fb.genFramebuffers(1, &result->m_framebuffer);
    fb.bindFramebuffer(GL_FRAMEBUFFER, result->m_framebuffer);
    // Index 0 receives RGBA8 colour storage and index 1 a 24-bit depth buffer, both of the
    // requested size.
    fb.genRenderbuffers(2, result->m_renderbuffers);
    fb.bindRenderbuffer(GL_RENDERBUFFER, result->m_renderbuffers[0]);
    fb.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                               result->m_renderbuffers[0]);
    fb.bindRenderbuffer(GL_RENDERBUFFER, result->m_renderbuffers[1]);
    fb.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                               result->m_renderbuffers[1]);
    // On success the frame buffer stays bound, so all later drawing and ReadPixels go through it.
    if (fb.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the off-screen frame buffer is incomplete";
        return nullptr;
    }
    glViewport(0, 0, width, height);
    return result;
}

HeadlessGlContext::~HeadlessGlContext() {
    EGLDisplay display = m_display;
    if (m_context != nullptr) {
        FramebufferFunctions& fb = Framebuffers();
        // Zero means generation never ran, which also covers a failed Load whose table pointers
        // may be null.
        if (m_framebuffer != 0) {
            fb.deleteFramebuffers(1, &m_framebuffer);
            fb.deleteRenderbuffers(2, m_renderbuffers);
        }
        // The objects are deleted while the context is still current; only then is it unbound and
        // destroyed.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, m_context);
    }
    // The display is recorded only after eglInitialize has succeeded.
    if (display != nullptr) {
        eglTerminate(display);
    }
}

std::vector<uint8_t> HeadlessGlContext::ReadPixels() const {
    std::vector<uint8_t> pixels(static_cast<size_t>(m_width) * m_height * 4);
    // Tight packing, so the buffer holds exactly width * 4 bytes per row, e.g. 640 x 480 needs
    // 1,228,800 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace lantern
