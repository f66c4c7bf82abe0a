// What the setup dialog asks for, and the six window sizes it offers.
#pragma once

#include <array>

namespace lantern {

struct Resolution {
    int width;
    int height;
};

constexpr std::array<Resolution, 6> kResolutions = {{
    {320, 240},
    {400, 300},
    {512, 384},
    {640, 480},
    {800, 600},
    {1024, 768},
}};

struct DemoOptions {
    int resolutionIndex = 3;
    bool fullScreen = true;
    bool musicOn = true;
    // Chosen in the dialog; nothing depends on it.
    int qualityIndex = 2;
    // Windowed mode only: centre the window and keep it above the others.
    bool centredOnTop = false;

    Resolution Size() const { return kResolutions[resolutionIndex]; }
};

} // namespace lantern
