/*
 * Watches a test from a second thread and reports the step in progress when it hangs or crashes.
 * Begin and End mark a step under the mutex, and Watch wakes regularly to compare its age with the
 * limit. The names live in global buffers because a signal handler has no object to ask, so two
 * watchdogs at once would overwrite each other's.
 */
#include "Watchdog.h"

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Written at the start of every step and read by the crash handler, which may
// use nothing but write(2): plain characters, not a std::string.
char Who[64] = "test";
char CurrentStep[1024] = "before the first step";

void WriteCurrentStep() {
    const char head[] = ": died during ";
    (void)!write(STDERR_FILENO, "\n", 1);
    (void)!write(STDERR_FILENO, Who, std::strlen(Who));
    (void)!write(STDERR_FILENO, head, sizeof head - 1);
    (void)!write(STDERR_FILENO, CurrentStep, std::strlen(CurrentStep));
    (void)!write(STDERR_FILENO, "\n", 1);
}

#if !defined(__SANITIZE_ADDRESS__)
void OnFatalSignal(int signal) {
    WriteCurrentStep();
    // With the default action restored, raising the signal again ends the process with its
    // original cause instead of re-entering this handler.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

void ReportCrashesWithTheStep() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers own the fatal signals; they call this before they exit.
    __sanitizer_set_death_callback(WriteCurrentStep);
#else
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        std::signal(signal, OnFatalSignal);
#endif
}

}  // namespace

Watchdog::Watchdog(const std::string& who, int seconds)
    : limit_(std::chrono::seconds(seconds)), thread_([this] { Watch(); }) {
    std::snprintf(Who, sizeof Who, "%s", who.c_str());
    ReportCrashesWithTheStep();
}

Watchdog::~Watchdog() {
    {
        // The lock must be released before the join, because Watch needs the mutex to wake and see
        // stop_.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Watchdog::Begin(const std::string& what) {
    std::lock_guard lock(mutex_);
    // Longer names are cut to fit, with the terminating zero kept.
    std::snprintf(CurrentStep, sizeof CurrentStep, "%s", what.c_str());
    started_ = std::chrono::steady_clock::now();
    running_ = true;
}

long long Watchdog::End() {
    std::lock_guard lock(mutex_);
    running_ = false;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 started_)
        .count();
}

void Watchdog::Watch() {
    std::unique_lock lock(mutex_);
    // The wait gives up the mutex, letting steps begin and end meanwhile. A hang is noticed up to
    // about half a second past the limit, while a stop ends the wait at once.
    while (!wake_.wait_for(lock, std::chrono::milliseconds(500), [this] { return stop_; })) {
        if (running_ && std::chrono::steady_clock::now() - started_ > limit_) {
            std::fprintf(stderr, "\n%s: hang: one step ran for over %lld s: %s\n", Who,
                         static_cast<long long>(limit_.count() / 1000), CurrentStep);
            std::abort();
        }
    }
}
