// The simulated attribution SDK: a local service in place of a vendor's. What it receives is appended to
// attribution.jsonl in the data folder, one JSON object a line, so a person can read what the game reported.
// Frame thread only.
#pragma once

#include <filesystem>

#include "Platform/Sdk/Attribution/AdRevenue.h"
#include "Platform/Sdk/JsonLinesLog.h"

namespace Platform::Sdk::Attribution {

class AttributionSdk {
 public:
  static constexpr const char* LOG_FILE_NAME = "attribution.jsonl";

  // An empty folder means the platform's data folder, asked at each use.
  explicit AttributionSdk(std::filesystem::path dataFolder = {});
  AttributionSdk(const AttributionSdk&) = delete;
  AttributionSdk& operator=(const AttributionSdk&) = delete;

  // The instance the game's services share, made on first use. Destroyed with the static state.
  static AttributionSdk& Default();

  // Records {"kind":"ad_revenue","source","revenue","currency","network","ad_unit","placement"}.
  void TrackAdRevenue(const AdRevenue& report);

  std::filesystem::path DataFolderPath() const;

 private:
  std::filesystem::path _dataFolder;
  JsonLinesLog _log;
};

}  // namespace Platform::Sdk::Attribution
