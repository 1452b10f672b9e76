// Wall clock and ISO 8601 stamps.
#include "Platform/Time/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "Platform/StaticState.h"

namespace Platform {
namespace {

// Turns 100 ns tick counts into calendar dates and text stamps, reads stamps back, and holds the
// process's clock. Formatting splits the ticks into a day number and the time within that day,
// then makes a date of the day; parsing goes the other way and takes the UTC offset off last.
// Clock reads go through one slot, filled with the system clock on first use unless another was
// set.
constexpr std::int64_t TICKS_PER_DAY = WallTime::TICKS_PER_SECOND * 86400;

// Rounds down where plain division rounds towards zero: -1 over 86400 gives -1, not 0, so a moment
// just before 1970 falls on day -1 and its time of day is not negative. The divisor must not be
// zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::unique_ptr<IWallClock>& Slot() {
  static std::unique_ptr<IWallClock> clock;
  // The reset only empties the slot; the next Get then makes a new system clock.
  static StaticStateRegistration registration("Platform.WallClock", [] { Slot().reset(); });
  return clock;
}

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  if (at + count > text.size()) return false;
  // Written even when the read fails later: "1x" returns false but leaves 1 here.
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::int64_t WallTime::UnixSeconds() const { return FloorDiv(utcTicks, TICKS_PER_SECOND); }
// The offset is added before the division, so 23:30 UTC at +01:00 counts as the next day.
std::int64_t WallTime::LocalDay() const { return FloorDiv(LocalTicks(), TICKS_PER_DAY); }

// Howard Hinnant's civil-date algorithms.
std::int64_t DaysFromCivil(int year, int month, int day) {
  // January and February count as the end of the year before, which puts a leap day last in its
  // year.
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(year - era * 400);
  const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the year becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
  // 135080 - 719468 is 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CivilDate CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months counted from March as 0, so 10 and 11 are January and February and belong to the next
  // calendar year below.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

std::string FormatLocalIso8601(const WallTime& time) {
  const std::int64_t local = time.LocalTicks();
  const std::int64_t day = FloorDiv(local, TICKS_PER_DAY);
  const std::int64_t inDay = local - day * TICKS_PER_DAY;
  const CivilDate date = CivilFromDays(day);
  const std::int64_t seconds = inDay / WallTime::TICKS_PER_SECOND;
  const std::int64_t fraction = inDay % WallTime::TICKS_PER_SECOND;
  const int offset = time.offsetSeconds;
  // The sign is printed apart from the digits: -1800 seconds gives "-00:30", where -1800 / 3600
  // alone would be 0 and lose the minus.
  const int offsetAbs = offset < 0 ? -offset : offset;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02lld:%02lld:%02lld.%07lld%c%02d:%02d", date.year, date.month,
                date.day, static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                static_cast<long long>(seconds % 60), static_cast<long long>(fraction), offset < 0 ? '-' : '+',
                offsetAbs / 3600, offsetAbs / 60 % 60);
  return buffer;
}

std::string FormatUtcCompact(const WallTime& time) {
  const std::int64_t day = FloorDiv(time.utcTicks, TICKS_PER_DAY);
  const std::int64_t seconds = (time.utcTicks - day * TICKS_PER_DAY) / WallTime::TICKS_PER_SECOND;
  const CivilDate date = CivilFromDays(day);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02dT%02lld%02lld%02lldZ", date.year, date.month, date.day,
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                static_cast<long long>(seconds % 60));
  return buffer;
}

std::optional<WallTime> ParseIso8601(std::string_view text) {
  int year, month, day, hour, minute, second;
  // The length test comes before the direct reads of separators, so a short text is refused
  // without reading past its end.
  if (!Digits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, month) ||
      text[7] != '-' || !Digits(text, 8, 2, day) || (text[10] != 'T' && text[10] != ' ') ||
      !Digits(text, 11, 2, hour) || text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' ||
      !Digits(text, 17, 2, second)) {
    return std::nullopt;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  if (CivilFromDays(DaysFromCivil(year, month, day)).day != day) return std::nullopt;  // 31 April and the like
  std::size_t at = 19;
  std::int64_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    std::size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      // Digits after the seventh are accepted but dropped, being finer than a tick.
      if (digits < 7) fraction = fraction * 10 + (text[at] - '0');
      ++digits;
      ++at;
    }
    if (digits == 0) return std::nullopt;
    // Scales a short fraction up to ticks: ".5" reads as 5 and becomes 5000000.
    for (std::size_t i = digits; i < 7; ++i) fraction *= 10;
  }
  int offsetSeconds = 0;
  if (at == text.size()) return std::nullopt;  // a stamp without its offset is ambiguous
  if (text[at] == 'Z') {
    ++at;
  } else if (text[at] == '+' || text[at] == '-') {
    int oh, om;
    if (!Digits(text, at + 1, 2, oh) || at + 3 >= text.size() || text[at + 3] != ':' || !Digits(text, at + 4, 2, om) ||
        oh > 14 || om > 59) {
      return std::nullopt;
    }
    // The sign covers the minutes too, so "-03:30" is -12600. It is read before the position moves
    // on.
    offsetSeconds = (oh * 3600 + om * 60) * (text[at] == '-' ? -1 : 1);
    at += 6;
  } else {
    return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  const std::int64_t localTicks =
      (DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second) * WallTime::TICKS_PER_SECOND +
      fraction;
  return WallTime{localTicks - static_cast<std::int64_t>(offsetSeconds) * WallTime::TICKS_PER_SECOND, offsetSeconds};
}

WallTime SystemWallClock::Now() {
  const auto now = std::chrono::system_clock::now();
  const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
  // The zone lookup takes whole seconds, and the offset it gives is the one in force at this
  // instant, daylight saving included.
  const std::time_t seconds = static_cast<std::time_t>(FloorDiv(ticks, WallTime::TICKS_PER_SECOND));
  std::tm local{};
  localtime_r(&seconds, &local);
  return WallTime{ticks, static_cast<int>(local.tm_gmtoff)};
}

IWallClock& WallClock::Get() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<SystemWallClock>();
  return *slot;
}

// Destroys the clock held before, so references from Get or UseFake end here. A null clock brings
// the system clock back at the next Get.
void WallClock::Set(std::unique_ptr<IWallClock> clock) { Slot() = std::move(clock); }

FakeWallClock& WallClock::UseFake(WallTime start) {
  auto fake = std::make_unique<FakeWallClock>(start);
  auto& ref = *fake;
  Slot() = std::move(fake);
  return ref;
}

}  // namespace Platform
