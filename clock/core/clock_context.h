// What most of the clock's operations work on: the shared state, the settings file and the
// outside services.
#pragma once

#include "clock/core/program_state.h"
#include "clock/platform/platform.h"
#include "clock/settings/config.h"

namespace horavox {

struct ClockContext {
    ProgramState& state;
    const Config& config;
    Platform platform;
};

} // namespace horavox
