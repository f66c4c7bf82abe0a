// Waiting and deferring on the GUI thread, and handing work to it from worker threads.
#pragma once

#include <functional>

namespace horavox {

class EventLoop {
public:
    virtual ~EventLoop() = default;
    // Returns after `ms` milliseconds; window events keep being processed meanwhile.
    virtual void WaitWithEvents(int ms) = 0;
    // Runs `work` on the GUI thread after `ms` milliseconds without blocking the caller.
    virtual void After(int ms, std::function<void()> work) = 0;
    // Runs `work` on the GUI thread as soon as it is free; safe from any thread.
    virtual void Post(std::function<void()> work) = 0;
    // Ends the event loop and with it the program.
    virtual void Quit() = 0;
};

// Worker threads and plain sleeps.
class Workers {
public:
    virtual ~Workers() = default;
    // Runs `routine` on a new thread; the caller does not wait for it.
    virtual void Start(std::function<void()> routine) = 0;
    // Plain blocking wait, for worker threads.
    virtual void Sleep(int ms) = 0;
};

} // namespace horavox
