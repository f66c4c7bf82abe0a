// EventLoop and Workers over Qt's event loop and detached standard threads.
#pragma once

#include "clock/platform/event_loop.h"

namespace horavox {

class QtEventLoop final : public EventLoop {
public:
    void WaitWithEvents(int ms) override;
    void After(int ms, std::function<void()> work) override;
    void Post(std::function<void()> work) override;
    void Quit() override;
};

class ThreadWorkers final : public Workers {
public:
    void Start(std::function<void()> routine) override;
    void Sleep(int ms) override;
};

} // namespace horavox
