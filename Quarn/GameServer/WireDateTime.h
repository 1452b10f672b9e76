// The wire date-time of the game server's records: a calendar date and time without a zone, written as
// ISO 8601 text ("2026-03-01T00:00:00", a fraction only when there is one).
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Json/Json.h"

namespace Quarn::GameServer {

struct DateTime {
  static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
  // 100 ns ticks since 0001-01-01T00:00:00; 0 is the smallest date-time.
  std::int64_t ticks = 0;

  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // 1970-01-01T00:00:00.
  static DateTime UnixEpoch() { return FromCivil(1970, 1, 1); }
  // "yyyy-MM-ddTHH:mm:ss", then "." and the fraction's digits without trailing zeros when it is not 0.
  std::string ToIso() const;
  // "yyyy-MM-dd", optionally "THH:mm:ss" with a fraction of up to 7 digits and a zone ("Z", "+hh:mm"),
  // which is applied (the time is taken to UTC) and dropped. Nullopt when the text is not such a stamp.
  static std::optional<DateTime> Parse(std::string_view text);

  int Year() const;
  int Month() const;
  int Day() const;

  auto operator<=>(const DateTime&) const = default;
};

}  // namespace Quarn::GameServer

template <>
struct Platform::Json::Codec<Quarn::GameServer::DateTime> {
  static Value Encode(const Quarn::GameServer::DateTime& value, Flavour) { return value.ToIso(); }
  static bool Decode(const Value& json, Quarn::GameServer::DateTime& out, Flavour, ReadReport& report) {
    if (!json.is_string()) return report.Fail(Format("expected a date-time text, got {0}", KindName(json)));
    const auto parsed = Quarn::GameServer::DateTime::Parse(json.get<std::string>());
    if (!parsed) return report.Fail("not an ISO 8601 date-time");
    out = *parsed;
    return true;
  }
};
