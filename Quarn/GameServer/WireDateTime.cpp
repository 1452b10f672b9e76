// ISO 8601 text of the wire date-time.
#include "Quarn/GameServer/WireDateTime.h"

#include <cstdio>

#include "Platform/Time/WallClock.h"

namespace Quarn::GameServer {
namespace {

// Converts between calendar fields, ISO 8601 text and a count of 100 ns ticks. Everything passes
// through whole days: the platform's civil-date helpers count from 1970, and EPOCH_DAYS shifts
// that count so that day 0 is 0001-01-01. Parse checks the text piece by piece, builds the value
// with FromCivil and then applies fraction and zone; ToIso and the field getters take the ticks
// apart again through DateOf.
constexpr std::int64_t TICKS_PER_DAY = 86400 * DateTime::TICKS_PER_SECOND;
// Days from 0001-01-01 to 1970-01-01.
const std::int64_t EPOCH_DAYS = -Platform::DaysFromCivil(1, 1, 1);

// Reads exactly `count` ASCII digits; a sign, a blank or a text that ends too early fails. `out`
// holds a usable number only when the result is true.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  if (at + count > text.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

// Expects ticks of 0 or more: integer division rounds toward zero, so a negative count would land
// on the wrong day.
Platform::CivilDate DateOf(std::int64_t ticks) {
  return Platform::CivilFromDays(ticks / TICKS_PER_DAY - EPOCH_DAYS);
}

}  // namespace

// Does not check its fields; Parse does so before calling. For 1970-01-01 the platform's day count
// is 0, so `days` is 719162 and the result 621355968000000000 ticks.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  const std::int64_t days = Platform::DaysFromCivil(year, month, day) + EPOCH_DAYS;
  return {days * TICKS_PER_DAY + (hour * 3600LL + minute * 60LL + second) * TICKS_PER_SECOND};
}

int DateTime::Year() const { return DateOf(ticks).year; }
int DateTime::Month() const { return DateOf(ticks).month; }
int DateTime::Day() const { return DateOf(ticks).day; }

std::string DateTime::ToIso() const {
  const Platform::CivilDate date = DateOf(ticks);
  const std::int64_t inDay = ticks % TICKS_PER_DAY;
  const std::int64_t seconds = inDay / TICKS_PER_SECOND;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02lld:%02lld:%02lld", date.year, date.month, date.day,
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                static_cast<long long>(seconds % 60));
  std::string text = buffer;
  if (const std::int64_t fraction = inDay % TICKS_PER_SECOND; fraction != 0) {
    // Padding to seven digits keeps leading zeros: 5000000 ticks give ".5000000", cut to ".5",
    // while 1 tick gives ".0000001". The fraction is not 0 here, so the trimming stops at a digit
    // before it reaches the point.
    std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
    std::string digits = buffer;
    while (digits.back() == '0') digits.pop_back();
    text += digits;
  }
  return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  int year, month, day, hour = 0, minute = 0, second = 0;
  // The length test stands before the reads of single characters, which rely on it.
  if (!Digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, month) || text[7] != '-' ||
      !Digits(text, 8, 2, day) || year < 1 || month < 1 || month > 12 || day < 1 || day > 31) {
    return std::nullopt;
  }
  // Catches days the month lacks: 2026-02-30 comes back as March 2, and 2 is not 30.
  if (Platform::CivilFromDays(Platform::DaysFromCivil(year, month, day)).day != day) return std::nullopt;
  std::size_t at = 10;
  std::int64_t fraction = 0;
  int offsetSeconds = 0;
  if (at < text.size()) {
    if ((text[at] != 'T' && text[at] != ' ') || !Digits(text, 11, 2, hour) || text.size() < 19 || text[13] != ':' ||
        !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second) || hour > 23 || minute > 59 ||
        second > 59) {
      return std::nullopt;
    }
    at = 19;
    if (at < text.size() && text[at] == '.') {
      std::size_t digits = 0;
      for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
        // Digits past the seventh are counted but not added, so a long run cannot overflow before
        // it is refused below.
        if (digits < 7) fraction = fraction * 10 + (text[at] - '0');
      }
      if (digits == 0 || digits > 7) return std::nullopt;
      // Scales to ticks: ".25" reads as 25 with two digits, and five more steps make it 2500000.
      for (std::size_t i = digits; i < 7; ++i) fraction *= 10;
    }
    if (at < text.size() && text[at] == 'Z') {
      ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      int oh, om;
      if (!Digits(text, at + 1, 2, oh) || at + 3 >= text.size() || text[at + 3] != ':' || !Digits(text, at + 4, 2, om) ||
          oh > 14 || om > 59) {
        return std::nullopt;
      }
      offsetSeconds = (oh * 3600 + om * 60) * (text[at] == '-' ? -1 : 1);
      at += 6;
    }
    if (at != text.size()) return std::nullopt;
  }
  DateTime value = FromCivil(year, month, day, hour, minute, second);
  // The offset is subtracted because local time is UTC plus offset: 10:00:00+02:00 becomes
  // 08:00:00.
  value.ticks += fraction - static_cast<std::int64_t>(offsetSeconds) * TICKS_PER_SECOND;
  // A zone can push the first day below tick 0, as 0001-01-01T00:00:00+01:00 does.
  if (value.ticks < 0) return std::nullopt;
  return value;
}

}  // namespace Quarn::GameServer
