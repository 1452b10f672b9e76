// The stored record: the local time stamp of the save and one JSON text per data container.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Platform/Json/Json.h"
#include "Platform/Time/WallClock.h"

namespace TolpaArrow {

struct SaveData {
  // Save records grow with the never-trimmed coin history, so they get more room than other outside text.
  static constexpr Platform::Json::Limits LIMITS{64u << 20, 64};

  std::string saveTimeStamp;  // local time, "yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm"
  std::vector<std::string> serializableObjectDatas;

  // The stamp's instant; none when it is not a stamp.
  std::optional<Platform::WallTime> TimeStamp() const;
  // Whether this record's stamp is later than the other's; false when either cannot be read.
  bool IsNewerThan(const SaveData& other) const;

  // The general JSON writer's text.
  std::string ToText() const;
  // Reads a stored text with the field-based reader. None, with `error` saying why, when it is not JSON,
  // not a record of this shape (a member of the wrong type) or its stamp cannot be read.
  static std::optional<SaveData> FromText(std::string_view text, std::string* error = nullptr);
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::SaveData> {
  using T = TolpaArrow::SaveData;
  static constexpr auto members = std::make_tuple(Field("saveTimeStamp", &T::saveTimeStamp),
                                                  Field("serializableObjectDatas", &T::serializableObjectDatas));
};
