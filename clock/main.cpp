// horavox: the resident desktop clock.
#include "clock/core/clock_app.h"
#include "clock/platform/linux_platform.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    application.setApplicationName("horavox");

    const std::string executable = horavox::ExecutablePath();
    const size_t slash = executable.find_last_of('/');
    horavox::ProgramPaths paths{executable.substr(0, slash), executable.substr(slash + 1)};

    horavox::LinuxPlatform platform;
    horavox::ClockApp clock(platform.View(), paths);
    const int result = clock.StartUp();

    // Everything worth keeping was saved before the loop ended. Worker threads (an announcement,
    // a running task) may still sleep; they end with the process, as the program's threads do,
    // instead of waking up inside objects that are being destroyed.
    std::fflush(nullptr);
    std::quick_exit(result);
}
