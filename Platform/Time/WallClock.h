// The wall clock: now as a UTC instant plus the local UTC offset, with a fake for tests, and the
// ISO 8601 local stamp ("2026-12-27T13:25:57.1234567+01:00") the save record uses.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// An instant, in 100 ns ticks since 1970-01-01 UTC, with the local offset in force at it.
struct WallTime {
  static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
  std::int64_t utcTicks = 0;
  int offsetSeconds = 0;  // local time = UTC + offset

  std::int64_t UnixSeconds() const;  // floor division: instants before 1970 stay ordered
  std::int64_t LocalTicks() const { return utcTicks + static_cast<std::int64_t>(offsetSeconds) * TICKS_PER_SECOND; }
  // Days since 1970-01-01 of the local calendar date.
  std::int64_t LocalDay() const;
};

struct CivilDate {
  int year = 1970;
  int month = 1;
  int day = 1;
};
CivilDate CivilFromDays(std::int64_t days);
std::int64_t DaysFromCivil(int year, int month, int day);

// "yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm" in local time.
std::string FormatLocalIso8601(const WallTime& time);
// Reads that form back (also "Z", a fraction of 0..7 digits, or none); nullopt when it is not a stamp.
std::optional<WallTime> ParseIso8601(std::string_view text);
// "yyyyMMddTHHmmssZ" in UTC, for file and key names.
std::string FormatUtcCompact(const WallTime& time);

class IWallClock {
 public:
  virtual ~IWallClock() = default;
  virtual WallTime Now() = 0;
};

// The system clock with the system's time zone (localtime_r).
class SystemWallClock : public IWallClock {
 public:
  WallTime Now() override;
};

class FakeWallClock : public IWallClock {
 public:
  explicit FakeWallClock(WallTime start = {}) : _now(start) {}
  WallTime Now() override { return _now; }
  void Set(WallTime time) { _now = time; }
  void AdvanceSeconds(double seconds) {
    _now.utcTicks += static_cast<std::int64_t>(seconds * WallTime::TICKS_PER_SECOND);
  }
  void SetOffset(int offsetSeconds) { _now.offsetSeconds = offsetSeconds; }

 private:
  WallTime _now;
};

// The process's clock: the system clock until a test sets another.
class WallClock {
 public:
  static IWallClock& Get();
  static WallTime Now() { return Get().Now(); }
  static void Set(std::unique_ptr<IWallClock> clock);
  // Installs a fake and answers it (owned by the slot).
  static FakeWallClock& UseFake(WallTime start = {});
};

}  // namespace Platform
