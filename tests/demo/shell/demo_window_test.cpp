// Opens the real demo window under the X server of the test run and ends it with Escape
// through the X keyboard, as a user would.
#include "demo/shell/demo_run.h"

#include <SDL_opengl.h>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace lantern {
namespace {

std::string RunCommand(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 256> buffer;
        while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
            output += buffer.data();
        }
        pclose(pipe);
    }
    return output;
}

// Records the times the frame loop hands to the timeline and the GL boxes it draws in. It ends
// the loop itself after kGiveUp, so a lost Escape fails the test instead of hanging it.
class RecordingTimeline : public Timeline {
public:
    static constexpr std::chrono::seconds kGiveUp{40};

    bool RunFrame(uint32_t centiseconds) override {
        if (std::chrono::steady_clock::now() - m_start > kGiveUp) {
            gaveUp = true;
            return false;
        }
        if (frames == 0) {
            firstTime = centiseconds;
            glGetIntegerv(GL_VIEWPORT, viewport.data());
            glGetIntegerv(GL_SCISSOR_BOX, scissor.data());
        }
        lastTime = centiseconds;
        ++frames;
        return true;
    }
    std::atomic<int> frames{0};
    std::atomic<uint32_t> firstTime{0};
    std::atomic<uint32_t> lastTime{0};
    std::array<GLint, 4> viewport{};
    std::array<GLint, 4> scissor{};
    std::atomic<bool> gaveUp{false};

private:
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

struct WindowRun {
    int exitCode = -1;
    std::string geometry;
    bool escapeSent = false;
};

// Runs the demo windowed at 640 x 480; once `ready` holds, presses Escape in its window.
template <typename Ready>
WindowRun RunWindowedUntil(bool music, RecordingTimeline& timeline, Ready ready) {
    WindowRun run;
    std::thread user([&] {
        // Polled rather than waited for with --sync: a search aborts on an X error when a window
        // of an earlier test vanishes while it walks the tree.
        std::string id;
        const auto searchDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (id.empty() && std::chrono::steady_clock::now() < searchDeadline) {
            id = RunCommand("xdotool search --onlyvisible --name 'MERIDIAN - THE LANTERN' 2>/dev/null");
            if (id.empty()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        if (id.empty()) {
            return;
        }
        const std::string window = id.substr(0, id.find('\n'));
        run.geometry = RunCommand("xdotool getwindowgeometry --shell " + window);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!ready() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        run.escapeSent =
            std::system(("xdotool windowfocus --sync " + window + " key --clearmodifiers Escape")
                            .c_str()) == 0;
    });
    DemoOptions options;
    options.resolutionIndex = 3;
    options.fullScreen = false;
    options.musicOn = music;
    run.exitCode = RunDemo(options, timeline);
    user.join();
    return run;
}

TEST(DemoWindowTest, WindowedWithoutMusicTimesItselfFromTheCounterAndEndsOnEscape) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X display (the test command provides one)";
    }
    RecordingTimeline timeline;
    const WindowRun run = RunWindowedUntil(false, timeline, [&] { return timeline.lastTime > 50; });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.escapeSent);
    EXPECT_FALSE(timeline.gaveUp);
    EXPECT_NE(run.geometry.find("WIDTH=640"), std::string::npos) << run.geometry;
    EXPECT_NE(run.geometry.find("HEIGHT=480"), std::string::npos) << run.geometry;
    EXPECT_EQ(timeline.viewport, (std::array<GLint, 4>{0, 0, 640, 480}));
    EXPECT_EQ(timeline.scissor, (std::array<GLint, 4>{0, 60, 640, 360}));
    // Time 0 is the start of the loop; it climbs one unit per 10 ms.
    EXPECT_LE(timeline.firstTime, 2u);
    EXPECT_GT(timeline.lastTime, 50u);
}

TEST(DemoWindowTest, WithMusicTheLoopFollowsTheMusicClock) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X display (the test command provides one)";
    }
    // The dummy driver plays in real time without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    RecordingTimeline timeline;
    const auto start = std::chrono::steady_clock::now();
    const WindowRun run = RunWindowedUntil(true, timeline, [&] { return timeline.lastTime > 30; });
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.escapeSent);
    EXPECT_FALSE(timeline.gaveUp);
    // The music clock stays at 0 while the zeroed two-second ring plays.
    EXPECT_EQ(timeline.firstTime, 0u);
    EXPECT_GT(timeline.lastTime, 30u);
    EXPECT_GE(elapsed, std::chrono::milliseconds(2000));
}

} // namespace
} // namespace lantern
