// Initial GL state, extension check and GL error boxes.
#include "demo/shell/gl_setup.h"

#include "demo/platform/sdl_window.h"

#include <SDL_opengl.h>
#include <cstring>

namespace lantern {

// Acts on the context that DemoWindow::Open made current, so it must run after a successful Open.
void SetInitialGlState() {
    glEnable(GL_DEPTH_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // Only the generation mode is set for S and T; generation itself is not enabled here.
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glEnable(GL_ALPHA_TEST);
    // With GL_GEQUAL and 0, any fragment whose alpha is at least 0 passes.
    glAlphaFunc(GL_GEQUAL, 0.0f);
    glEnable(GL_NORMALIZE);
    glDepthFunc(GL_LEQUAL);
    // With GL_COLOR_MATERIAL on, the current colour sets the diffuse material of both faces.
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
}

std::optional<MultitextureFunctions> CheckExtensions() {
    // glGetString returns null when no context is current; that case is treated as a missing
    // extension.
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions == nullptr || std::strstr(extensions, "GL_ARB_multitexture") == nullptr) {
        ShowMessageBox("Error!", "Required extensions not supported. QRT...");
        return std::nullopt;
    }
    MultitextureFunctions functions{
        reinterpret_cast<MultiTexCoord2fFunction>(SDL_GL_GetProcAddress("glMultiTexCoord2fARB")),
        reinterpret_cast<ActiveTextureFunction>(SDL_GL_GetProcAddress("glActiveTextureARB")),
    };
    if (functions.multiTexCoord2f == nullptr || functions.activeTexture == nullptr) {
        return std::nullopt;
    }
    return functions;
}

const char* GlErrorText(unsigned error) {
    switch (error) {
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_STACK_OVERFLOW:
        return "GL_STACK_OVERFLOW";
    case GL_STACK_UNDERFLOW:
        return "GL_STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    default:
        return nullptr;
    }
}

void ReportGlError() {
    // glGetError returns and clears one recorded error per call, so further pending errors show on
    // later frames.
    if (const char* text = GlErrorText(glGetError())) {
        ShowMessageBox("ERROR", text);
    }
}

} // namespace lantern
