// The stored record's text and its checks.
#include "TolpaArrow/Runtime/CoreSystem/SaveData.h"

#include "Platform/Format.h"

namespace TolpaArrow {

// Writes save records as JSON text, reads them back, and orders two records by the instant of
// their stamps. The stamp stays text inside the record and is parsed again on each call. FromText
// returns a record only after that same parse succeeds, so its result can be compared by
// IsNewerThan.
std::optional<Platform::WallTime> SaveData::TimeStamp() const { return Platform::ParseIso8601(saveTimeStamp); }

bool SaveData::IsNewerThan(const SaveData& other) const {
  const auto mine = TimeStamp();
  const auto theirs = other.TimeStamp();
  // The ticks are UTC, so offsets do not mislead: 10:00+02:00 is 08:00 UTC and loses to
  // 09:00+00:00. Equal instants are not newer in either direction.
  return mine && theirs && mine->utcTicks > theirs->utcTicks;
}

std::string SaveData::ToText() const { return Platform::Json::ToJson(*this, Platform::Json::Flavour::General); }

std::optional<SaveData> SaveData::FromText(std::string_view text, std::string* error) {
  SaveData record;
  Platform::Json::ReadReport report;
  // Straight from the text; through its document when that declines, which also says what is wrong.
  if (!Platform::Json::ReadText(text, record, Platform::Json::Flavour::FieldBased, report, LIMITS)) {
    std::string problem;
    const auto json = Platform::Json::Parse(text, &problem, LIMITS);
    if (!json) {
      if (error) *error = Platform::Format("not JSON ({0})", problem);
      return std::nullopt;
    }
    if (!json->is_object()) {
      if (error) *error = Platform::Format("expected an object, got {0}", Platform::Json::KindName(*json));
      return std::nullopt;
    }
    if (!Platform::Json::ReadValue(*json, record, Platform::Json::Flavour::FieldBased, report)) {
      if (error) *error = report.problems.empty() ? "unreadable" : report.problems.front();
      return std::nullopt;
    }
  }
  // Both ways of reading end here.
  if (!record.TimeStamp()) {
    if (error) *error = "its time stamp cannot be read";
    return std::nullopt;
  }
  return record;
}

}  // namespace TolpaArrow
