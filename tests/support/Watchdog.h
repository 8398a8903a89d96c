#pragma once

// Names each step of a long test while it runs, so that a crash or a hang
// still says which step it was: a hang would otherwise end only at the test
// driver's time-out, without a word of where it hung.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Ends the program when one step runs over its time, naming the step; a
// fatal signal (or the sanitizers' report) names the step in progress too.
class Watchdog {
public:
    // who names the test in the reports, such as "storm".
    Watchdog(const std::string& who, int seconds);
    ~Watchdog();

    // The step that starts now.
    void Begin(const std::string& what);
    // The step is done; answers how long it took, in milliseconds.
    long long End();

private:
    void Watch();

    std::chrono::milliseconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool running_ = false;
    std::chrono::steady_clock::time_point started_;
    std::thread thread_;
};
