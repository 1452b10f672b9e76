// Wall-clock stamps: the local ISO 8601 form, parsing back, and local calendar days.
#include <gtest/gtest.h>

#include "Platform/StaticState.h"
#include "Platform/Time/WallClock.h"

namespace {

using Platform::WallTime;

// Builds a stamp from local clock fields, with the offset in minutes and the fraction in ticks of
// a ten-millionth of a second. The date becomes a day count first, so no time zone of the host
// takes part.
WallTime At(int y, int mo, int d, int h, int mi, int s, int offsetMinutes, std::int64_t fractionTicks = 0) {
  const std::int64_t local = (Platform::DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s);
  // Local time is ahead of UTC by the offset, so the offset is taken off: 12:00 at +120 minutes is
  // stored as 10:00 UTC, with 7200 as its offset in seconds.
  return {(local - offsetMinutes * 60) * WallTime::TICKS_PER_SECOND + fractionTicks, offsetMinutes * 60};
}

TEST(WallClockTest, FormatsLocalTimeWithSevenFractionDigitsAndOffset) {
  struct Case {
    WallTime time;
    const char* text;
  };
  // The rows cover a leap day, a negative offset with a half hour, and a time before 1970. The
  // last one comes to -10000000 + 9999999 = -1 tick, so second and fraction must be split by
  // rounding down, not towards zero.
  const Case cases[] = {
      {At(2026, 12, 27, 13, 25, 57, 60, 1234567), "2026-12-27T13:25:57.1234567+01:00"},
      {At(2024, 2, 29, 0, 0, 0, -330), "2024-02-29T00:00:00.0000000-05:30"},
      {At(1969, 12, 31, 23, 59, 59, 0, 9999999), "1969-12-31T23:59:59.9999999+00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Platform::FormatLocalIso8601(c.time), c.text);
    auto back = Platform::ParseIso8601(c.text);
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(back->utcTicks, c.time.utcTicks);
    EXPECT_EQ(back->offsetSeconds, c.time.offsetSeconds);
  }
}

TEST(WallClockTest, ParsesVariantsAndRefusesNonStamps) {
  EXPECT_EQ(Platform::ParseIso8601("2026-01-01T00:00:00Z")->utcTicks, At(2026, 1, 1, 0, 0, 0, 0).utcTicks);
  EXPECT_EQ(Platform::ParseIso8601("2026-01-01T00:00:00.5+00:00")->utcTicks,
            At(2026, 1, 1, 0, 0, 0, 0, 5000000).utcTicks);
  const char* bad[] = {"", "yesterday", "2026-13-01T00:00:00Z", "2026-04-31T00:00:00Z", "2026-01-01T24:00:00Z",
                       "2026-01-01T00:00:00", "2026-01-01T00:00:00+1:00", "2026-01-01T00:00:00Zjunk",
                       "2026-01-01T00:00:00.+00:00"};
  for (const char* text : bad) EXPECT_FALSE(Platform::ParseIso8601(text)) << text;
}

TEST(WallClockTest, LocalDayFollowsTheOffset) {
  // 23:30 UTC on 31 Dec is already 1 Jan one hour east.
  const WallTime utc = At(2026, 12, 31, 23, 30, 0, 0);
  WallTime east = utc;
  east.offsetSeconds = 3600;
  // Only the offset differs between the two values. The instant is the same, yet the local day
  // moves on by one.
  EXPECT_EQ(east.LocalDay(), utc.LocalDay() + 1);
  EXPECT_EQ(Platform::CivilFromDays(east.LocalDay()).year, 2027);
  EXPECT_EQ(Platform::FormatUtcCompact(utc), "20261231T233000Z");
}

TEST(WallClockTest, FakeReplacesTheSystemClockUntilReset) {
  auto& fake = Platform::WallClock::UseFake(At(2026, 6, 1, 12, 0, 0, 120));
  fake.AdvanceSeconds(1.5);
  EXPECT_EQ(Platform::WallClock::Now().utcTicks, At(2026, 6, 1, 12, 0, 1, 120, 5000000).utcTicks);
  Platform::StaticState::ResetAll();
  // After the reset the time comes from the host, so this holds only where the host's clock is
  // past the start of 2026.
  EXPECT_GT(Platform::WallClock::Now().UnixSeconds(), At(2026, 1, 1, 0, 0, 0, 0).UnixSeconds());
}

}  // namespace
