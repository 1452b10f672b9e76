// The reward a rewarded ad grants, as configured on the mediation dashboard.
#pragma once

#include <string>

namespace Platform::Sdk::Mediation {

struct Reward {
  std::string label = "reward";
  int amount = 1;
};

}  // namespace Platform::Sdk::Mediation
