/*
 * Takes two counts of a steady clock and converts their difference to microseconds.
 */
#include "base/CStopWatch.h"

#include <chrono>

namespace {
using Clock = std::chrono::steady_clock;
}

CStopWatch::CStopWatch() : frequency(std::int64_t(Clock::period::den / Clock::period::num)) {}

std::int64_t CStopWatch::counterNow()
{
    return std::int64_t(Clock::now().time_since_epoch().count());
}

void CStopWatch::start()
{
    stopped = 0;
    startCount = counterNow();
}

void CStopWatch::stop()
{
    stopped = 1;
    stopCount = counterNow();
}

double CStopWatch::elapsedMicroseconds()
{
    // A running watch takes a fresh count at each reading; a stopped one keeps the count from
    // stop(), so repeated readings agree.
    if (stopped == 0)
        stopCount = counterNow();
    const double factor = 1000000.0 / double(frequency);
    stopMicros = double(stopCount) * factor;
    startMicros = double(startCount) * factor;
    return stopMicros - startMicros;
}
