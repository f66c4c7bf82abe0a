// The GL state the demo starts from, the multitexture check, and the error report made
// after each timeline run.
#pragma once

#include <optional>

namespace lantern {

using MultiTexCoord2fFunction = void (*)(unsigned target, float s, float t);
using ActiveTextureFunction = void (*)(unsigned texture);

// The entry points of the multitexture extension the content draws with.
struct MultitextureFunctions {
    MultiTexCoord2fFunction multiTexCoord2f;
    ActiveTextureFunction activeTexture;
};

void SetInitialGlState();

// The entry points, or nothing after telling the user (missing extension) or silently
// (missing entry point); the demo then ends.
std::optional<MultitextureFunctions> CheckExtensions();

// The message for a GL error value, or nullptr for values that are not reported
// (no error, invalid enum, anything unknown).
const char* GlErrorText(unsigned error);

// Reads the GL error flag once and shows a box for the five reported values.
void ReportGlError();

} // namespace lantern
