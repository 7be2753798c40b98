// Measures short intervals in microseconds over the monotonic clock; playback, double clicks and
// the undo log time themselves with it.
#pragma once

#include <cstdint>

class CStopWatch
{
public:
    CStopWatch();
    ~CStopWatch() = default;

    void start();
    void stop();

    // Reading a running watch does not stop it. A watch never started measures from count 0.
    double elapsedMicroseconds();
    double elapsedMilliseconds() { return elapsedMicroseconds() * 0.001; }
    double elapsedSeconds() { return elapsedMicroseconds() * 0.000001; }

    bool isStopped() const { return stopped != 0; }

private:
    static std::int64_t counterNow();

    double startMicros = 0.0;
    double stopMicros = 0.0;
    int stopped = 0;
    std::int64_t frequency = 0; // counts per second
    std::int64_t startCount = 0;
    std::int64_t stopCount = 0;
};
