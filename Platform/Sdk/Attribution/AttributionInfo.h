// The attribution the SDK holds for this installation: which network and campaign brought the player.
#pragma once

#include <string>

namespace Platform::Sdk::Attribution {

struct AttributionInfo {
  std::string trackerName;
  std::string network;
  std::string campaign;  // empty for an organic install
  std::string adgroup;
  std::string creative;
  std::string adid;

  bool operator==(const AttributionInfo&) const = default;
};

}  // namespace Platform::Sdk::Attribution
