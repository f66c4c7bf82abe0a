/*
 * Implements the recording fakes: each call is appended to a public member that a test inspects,
 * and the fakes that wait add to the shared FakeTimeline instead of sleeping. Work queued with
 * After keeps a due time taken from that timeline and runs only when the test calls RunDeferred.
 * Dialog answers are taken from the front of queues the test fills, giving Cancel or no value once
 * a queue is empty. The sleep, sound, tray and audio fakes guard their records with a mutex.
 */
#include "clock/platform/fakes/fake_platform.h"

#include <algorithm>

namespace horavox {

void FakeClock::SetTime(int hour, int minute, int second) {
    m_now.hour = hour;
    m_now.minute = minute;
    m_now.second = second;
}

void FakeEventLoop::WaitWithEvents(int ms) {
    // Returns at once; deferred work falling due within the wait does not run here, only in
    // RunDeferred.
    waits.push_back(ms);
    m_timeline.elapsedMs += ms;
}

void FakeEventLoop::After(int ms, std::function<void()> work) {
    // The due time is absolute on the timeline: After(500) at elapsed 1000 is due at 1500.
    m_deferred.push_back({m_timeline.elapsedMs + ms, std::move(work)});
}

void FakeEventLoop::RunDeferred() {
    while (!m_deferred.empty()) {
        // With a strict less-than, min_element returns the first of equal due times, so ties run
        // in the order they were deferred.
        const auto next = std::min_element(
            m_deferred.begin(), m_deferred.end(),
            [](const Deferred& a, const Deferred& b) { return a.dueMs < b.dueMs; });
        // Moved out and erased before running, because the work may call After, whose push_back
        // can reallocate and invalidate `next`.
        Deferred deferred = std::move(*next);
        m_deferred.erase(next);
        // Time never goes back: work due at 1500 that runs when 2000 has elapsed leaves the
        // timeline at 2000.
        m_timeline.elapsedMs = std::max(m_timeline.elapsedMs, deferred.dueMs);
        deferred.work();
    }
}

void FakeWorkers::Sleep(int ms) {
    const std::lock_guard lock(m_mutex);
    sleeps.push_back(ms);
    m_timeline.elapsedMs += ms;
}

bool FakeProcessTable::End(int pid) {
    // Every pid asked for is recorded, even one that is not in the table.
    ended.push_back(pid);
    const auto before = processes.size();
    // Removes every entry with this pid and reports true only when at least one was there.
    std::erase_if(processes, [pid](const ProcessInfo& process) { return process.pid == pid; });
    return processes.size() != before;
}

int FakeProcessTable::WindowProcess(const std::string& title) const {
    const auto found = windows.find(title);
    return found == windows.end() ? 0 : found->second;
}

MessageResult FakeDialogs::MessageBox(const std::string& text, const std::string& caption,
                                      MessageButtons buttons, MessageIcon icon) {
    boxes.push_back({text, caption, buttons, icon});
    // Out of scripted answers: the box counts as cancelled.
    if (answers.empty()) {
        return MessageResult::Cancel;
    }
    const MessageResult answer = answers.front();
    answers.pop_front();
    return answer;
}

namespace {
std::optional<std::string> NextAnswer(std::deque<std::optional<std::string>>& answers) {
    if (answers.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}
} // namespace

std::optional<std::string> FakeDialogs::InputBox(const std::string& prompt, const std::string& title,
                                                 const std::string& initialText) {
    inputs.push_back({prompt, title, initialText});
    return NextAnswer(inputAnswers);
}

std::optional<std::string> FakeDialogs::OpenFile(const std::string& filter) {
    fileFilters.push_back(filter);
    return NextAnswer(fileAnswers);
}

std::optional<std::string> FakeDialogs::ChooseFolder(const std::string& caption) {
    folderCaptions.push_back(caption);
    return NextAnswer(folderAnswers);
}

void FakeSoundPlayer::Play(const std::string& path, bool loop) {
    const std::lock_guard lock(m_mutex);
    // Stamped with the timeline, so a test can check how long after a wait a sound started.
    events.push_back({m_timeline.elapsedMs, path, loop});
}

void FakeSoundPlayer::Stop() {
    const std::lock_guard lock(m_mutex);
    // A stop is recorded as an event with an empty path.
    events.push_back({m_timeline.elapsedMs, {}, false});
}

bool FakeAutostart::Write(const std::string& path) {
    // Attempts are counted even when they fail; an unwritable entry leaves exists and programPath
    // unchanged.
    ++writes;
    if (!writable) {
        return false;
    }
    exists = true;
    programPath = path;
    return true;
}

bool FakeAutostart::Remove() {
    ++removals;
    // Reports whether an entry was there before, so removing twice gives true, then false.
    const bool existed = exists;
    exists = false;
    return existed;
}

int FakeHotKeys::Register(int modifiers, unsigned keySymbol) {
    const bool held = std::find(heldElsewhere.begin(), heldElsewhere.end(), keySymbol) !=
                      heldElsewhere.end();
    // A held key gets 0 without using up an identifier: with Z held, Register(Z) gives 0 and a
    // following Register(D) gives 1.
    const int id = held ? 0 : ++m_lastId;
    registrations.push_back({modifiers, keySymbol, id});
    return id;
}

std::vector<std::string> FakeTray::Texts() const {
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> texts;
    for (const Balloon& balloon : balloons) {
        texts.push_back(balloon.text);
    }
    return texts;
}

void FakeTray::Present(const Balloon& balloon) {
    const std::lock_guard lock(m_mutex);
    balloons.push_back(balloon);
}

bool FakeAudioOutput::Open(int frequency, AudioRenderer& renderer) {
    // Without a device it fails before locking and leaves any earlier renderer in place.
    if (!available) {
        return false;
    }
    const std::lock_guard lock(m_mutex);
    m_renderer = &renderer;
    m_frequency = frequency;
    return true;
}

void FakeAudioOutput::Close() {
    const std::lock_guard lock(m_mutex);
    m_renderer = nullptr;
    m_frequency = 0;
}

std::vector<float> FakeAudioOutput::Render(int frames) {
    // Interleaved stereo, two floats a frame, zero-filled: 256 frames give 512 floats of silence.
    std::vector<float> stereo(static_cast<size_t>(2 * frames), 0.0f);
    // The same mutex as Lock and Unlock, so Close cannot clear the renderer halfway through a
    // render.
    const std::lock_guard lock(m_mutex);
    if (m_renderer != nullptr) {
        m_renderer->Render(stereo.data(), frames);
    }
    return stereo;
}

} // namespace horavox
