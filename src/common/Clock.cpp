/*
 * Holds the process-wide clock, falling back to the static system clock whenever none is
 * installed.
 */
#include "Clock.h"

namespace tessera {

namespace {
const SystemClock s_systemClock;
const Clock *s_clock = &s_systemClock;
} // namespace

const Clock &Clock::current()
{
    return *s_clock;
}

void Clock::install(const Clock *clock)
{
    s_clock = clock ? clock : &s_systemClock;
}

} // namespace tessera
