// One ad-revenue report to the attribution SDK: what an impression paid and where it came from.
#pragma once

#include <string>

namespace Platform::Sdk::Attribution {

struct AdRevenue {
  std::string source;  // the reporting mediation, e.g. "mediation_sdk"
  double revenue = 0.0;
  std::string currency;  // ISO code, e.g. "USD"
  std::string network;
  std::string adUnit;
  std::string placement;
};

}  // namespace Platform::Sdk::Attribution
