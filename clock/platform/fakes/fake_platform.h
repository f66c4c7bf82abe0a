// Test doubles for every platform service: a clock that is set by hand, waits that return at
// once but are counted on a shared time line, and services that record what was asked of them.
#pragma once

#include "clock/platform/audio_output.h"
#include "clock/platform/platform.h"
#include "clock/player/audio_player.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace horavox {

// Milliseconds of fake waiting done so far, shared by the fakes that wait or record.
struct FakeTimeline {
    long long elapsedMs = 0;
};

class FakeClock final : public SystemClock {
public:
    LocalTime Now() const override { return m_now; }
    void Set(const LocalTime& now) { m_now = now; }
    void SetTime(int hour, int minute, int second);

private:
    LocalTime m_now;
};

class FakeEventLoop final : public EventLoop {
public:
    explicit FakeEventLoop(FakeTimeline& timeline) : m_timeline(timeline) {}
    void WaitWithEvents(int ms) override;
    void After(int ms, std::function<void()> work) override;
    void Post(std::function<void()> work) override { work(); }
    void Quit() override { ++quitCount; }

    // Runs the deferred work in order of due time, including work that it defers in turn.
    void RunDeferred();

    std::vector<int> waits;
    int quitCount = 0;

private:
    struct Deferred {
        long long dueMs;
        std::function<void()> work;
    };
    FakeTimeline& m_timeline;
    std::vector<Deferred> m_deferred;
};

// Starts routines inline, so a test sees their whole effect when Start returns.
class FakeWorkers final : public Workers {
public:
    explicit FakeWorkers(FakeTimeline& timeline) : m_timeline(timeline) {}
    void Start(std::function<void()> routine) override {
        ++started;
        routine();
    }
    void Sleep(int ms) override;

    int started = 0;
    std::vector<int> sleeps;

private:
    FakeTimeline& m_timeline;
    std::mutex m_mutex;
};

class FakeProcessTable final : public ProcessTable {
public:
    std::vector<ProcessInfo> List() const override { return processes; }
    bool End(int pid) override;
    int OwnPid() const override { return ownPid; }
    int WindowProcess(const std::string& title) const override;

    std::vector<ProcessInfo> processes;
    std::map<std::string, int> windows; // title -> process
    std::vector<int> ended;
    int ownPid = 100;
};

class FakePower final : public Power {
public:
    bool Request(PowerAction action, bool force) override {
        requests.push_back({action, force});
        return allow;
    }
    struct Call {
        PowerAction action;
        bool force;
    };
    std::vector<Call> requests;
    bool allow = true;
};

class FakeDialogs final : public Dialogs {
public:
    MessageResult MessageBox(const std::string& text, const std::string& caption,
                             MessageButtons buttons, MessageIcon icon) override;
    void ShowSplash(const std::string& picturePath) override { splashes.push_back(picturePath); }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& initialText) override;
    std::optional<std::string> OpenFile(const std::string& filter) override;
    std::optional<std::string> ChooseFolder(const std::string& caption) override;

    struct Box {
        std::string text, caption;
        MessageButtons buttons;
        MessageIcon icon;
    };
    std::vector<Box> boxes;
    // Answers given in order; Cancel once they run out.
    std::deque<MessageResult> answers;
    std::vector<std::string> splashes;

    struct Input {
        std::string prompt, title, initialText;
    };
    std::vector<Input> inputs;
    std::vector<std::string> fileFilters, folderCaptions;
    // What the input box, the open-file and the folder dialog answer, in order; Cancel once
    // they run out.
    std::deque<std::optional<std::string>> inputAnswers, fileAnswers, folderAnswers;
};

class FakeShell final : public Shell {
public:
    bool Open(const std::string& path) override {
        opened.push_back(path);
        return true;
    }
    bool OpenUrl(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
    bool Run(const std::string& path) override {
        runs.push_back(path);
        return true;
    }
    bool RunScript(const std::string& scriptText) override {
        scripts.push_back(scriptText);
        return true;
    }
    std::vector<std::string> opened, urls, runs, scripts;
};

class FakeSoundPlayer final : public SoundPlayer {
public:
    explicit FakeSoundPlayer(FakeTimeline& timeline) : m_timeline(timeline) {}
    void Play(const std::string& path, bool loop) override;
    void Stop() override;

    struct Event {
        long long atMs;
        std::string path; // empty for a stop
        bool loop;
    };
    std::vector<Event> events;

private:
    FakeTimeline& m_timeline;
    std::mutex m_mutex;
};

class FakeAutostart final : public Autostart {
public:
    bool Exists() const override { return exists; }
    bool Write(const std::string& programPath) override;
    bool Remove() override;

    bool exists = false;
    bool writable = true;
    std::string programPath;
    int writes = 0, removals = 0;
};

class FakeScreen final : public Screen {
public:
    int Width() const override { return width; }
    int Height() const override { return height; }
    int width = 1280, height = 1024;
};

class FakeTray final : public Tray {
public:
    void Install(const std::string& tipText, QMenu* installedMenu,
                 std::function<void()> onDoubleClick) override {
        tip = tipText;
        menu = installedMenu;
        doubleClick = std::move(onDoubleClick);
    }
    bool IsAvailable() const override { return available; }

    std::string tip;
    QMenu* menu = nullptr;
    std::function<void()> doubleClick;
    bool available = true;
    std::vector<Balloon> balloons;
    // Texts of the balloons shown so far, in order.
    std::vector<std::string> Texts() const;

protected:
    void Present(const Balloon& balloon) override;

private:
    mutable std::mutex m_mutex;
};

// A sound device that plays only when a test pulls frames from it.
class FakeAudioOutput final : public AudioOutput {
public:
    bool Open(int frequency, AudioRenderer& renderer) override;
    void Close() override;
    int Frequency() const override { return m_frequency; }
    void Lock() override { m_mutex.lock(); }
    void Unlock() override { m_mutex.unlock(); }

    // Pulls `frames` stereo frames from the renderer as the device thread would; silence
    // when nothing is open.
    std::vector<float> Render(int frames);

    bool available = true; // false: there is no device

private:
    std::mutex m_mutex;
    AudioRenderer* m_renderer = nullptr;
    int m_frequency = 0;
};

// Hands out identifiers 1, 2, … except for keys listed as held by another program.
class FakeHotKeys final : public HotKeyService {
public:
    int Register(int modifiers, unsigned keySymbol) override;
    // Delivers a press of the key with this identifier, as the desktop would.
    void Press(int id) { onHotKey(id); }

    struct Registration {
        int modifiers;
        unsigned keySymbol;
        int id;
    };
    std::vector<Registration> registrations;
    std::vector<unsigned> heldElsewhere;

private:
    int m_lastId = 0;
};

// All fakes together, bundled as a Platform.
struct FakePlatform {
    FakeTimeline timeline;
    FakeClock clock;
    FakeEventLoop eventLoop{timeline};
    FakeWorkers workers{timeline};
    FakeProcessTable processes;
    FakePower power;
    FakeDialogs dialogs;
    FakeShell shell;
    FakeSoundPlayer sound{timeline};
    FakeAutostart autostart;
    FakeScreen screen;
    FakeTray tray;
    FakeHotKeys hotKeys;
    FakeAudioOutput audioOutput;
    AudioPlayer audio{audioOutput};

    Platform View() {
        return {clock, eventLoop, workers, processes, power, dialogs, shell,
                sound, autostart, screen,  tray,      hotKeys, audio};
    }
};

} // namespace horavox
