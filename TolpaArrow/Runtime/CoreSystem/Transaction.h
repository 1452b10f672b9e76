// One entry of the coin ledger.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "Platform/Json/Json.h"

namespace TolpaArrow {

struct Transaction {
  std::int64_t value = 0;  // negative when spending
  bool isEarned = false;
  std::string description;
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::Transaction> {
  using T = TolpaArrow::Transaction;
  static constexpr auto members =
      std::make_tuple(Field("value", &T::value), Field("isEarned", &T::isEarned), Field("description", &T::description));
};
