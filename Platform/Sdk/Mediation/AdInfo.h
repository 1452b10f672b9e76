// What the simulated mediation SDK tells about one ad: where it came from and what its impression paid.
#pragma once

#include <memory>
#include <string>

namespace Platform::Sdk::Mediation {

// The waterfall of the mediation dashboard that served the ad.
struct WaterfallInfo {
  std::string name;
  std::string testName;
};

struct AdInfo {
  std::string adUnitIdentifier;
  std::string format;  // "INTER", "REWARDED" or "BANNER"
  std::string networkName;
  std::string networkPlacement;  // the network's own id of the placement that filled
  std::string placement;         // what the app passed to the show call, empty for none
  std::string creativeIdentifier;
  double revenue = 0;  // US dollars for this impression
  std::string revenuePrecision = "exact";
  WaterfallInfo waterfallInfo;
};

// Shared and read-only: every listener sees the SDK's one record; null means "no ad info".
using AdInfoPtr = std::shared_ptr<const AdInfo>;

}  // namespace Platform::Sdk::Mediation
