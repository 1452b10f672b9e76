// The clock rules the save system and the clock service share: spans between wall-clock instants and
// the later-calendar-day test.
#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

#include "Platform/Time/WallClock.h"

namespace TolpaArrow {

// A span in the wall clock's 100 ns ticks.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, Platform::WallTime::TICKS_PER_SECOND>>;

// `to` minus `from` as real elapsed time (UTC instants, so an offset change adds or removes nothing);
// saturates at the 64-bit limits.
TimeSpan Elapsed(const Platform::WallTime& from, const Platform::WallTime& to);

// Whole seconds of the span, the fraction dropped (toward zero), saturating at the int limits.
int WholeSeconds(TimeSpan span);

// Whether `now` falls on a later local calendar date than `earlier`, both dated in now's UTC offset: a
// change of offset alone never makes a new day.
bool IsLaterLocalDay(const Platform::WallTime& now, const Platform::WallTime& earlier);

}  // namespace TolpaArrow
