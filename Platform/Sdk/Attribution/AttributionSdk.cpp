// The simulated attribution SDK's reports, written to its log file.
#include "Platform/Sdk/Attribution/AttributionSdk.h"

#include <memory>
#include <utility>

#include "Platform/Json/Json.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/DataFolder.h"

namespace Platform::Sdk::Attribution {
namespace {

std::unique_ptr<AttributionSdk>& TheDefault() {
  static std::unique_ptr<AttributionSdk> sdk;
  static StaticStateRegistration registration("Platform.Sdk.Attribution.Default", [] { sdk.reset(); });
  return sdk;
}

}  // namespace

AttributionSdk::AttributionSdk(std::filesystem::path dataFolder)
    : _dataFolder(std::move(dataFolder)), _log([this] { return DataFolderPath(); }, LOG_FILE_NAME, "Attribution log") {}

AttributionSdk& AttributionSdk::Default() {
  auto& sdk = TheDefault();
  if (!sdk) sdk = std::make_unique<AttributionSdk>();
  return *sdk;
}

void AttributionSdk::TrackAdRevenue(const AdRevenue& report) {
  Json::Value fields = Json::Value::object();
  fields["source"] = report.source;
  fields["revenue"] = Json::EncodeDouble(report.revenue);
  fields["currency"] = report.currency;
  fields["network"] = report.network;
  fields["ad_unit"] = report.adUnit;
  fields["placement"] = report.placement;
  _log.Append("ad_revenue", fields);
}

std::filesystem::path AttributionSdk::DataFolderPath() const {
  return _dataFolder.empty() ? DataFolder::Get() : _dataFolder;
}

}  // namespace Platform::Sdk::Attribution
