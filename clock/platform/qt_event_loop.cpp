/*
 * Implements the event-loop and worker interfaces over Qt and std::thread. Timed and posted work
 * runs in the application object's event loop. Start runs a routine on a detached thread that
 * nothing joins.
 */
#include "clock/platform/qt_event_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

namespace horavox {

// Runs a nested loop so events keep being handled until the timer quits it after ms milliseconds.
void QtEventLoop::WaitWithEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void QtEventLoop::After(int ms, std::function<void()> work) {
    QTimer::singleShot(ms, QCoreApplication::instance(), std::move(work));
}

void QtEventLoop::Post(std::function<void()> work) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

void QtEventLoop::Quit() {
    QCoreApplication::exit(0);
}

void ThreadWorkers::Start(std::function<void()> routine) {
    std::thread(std::move(routine)).detach();
}

void ThreadWorkers::Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace horavox
