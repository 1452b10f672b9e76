// The simulated attribution SDK records each ad-revenue report as one readable line of its log file.
#include <string>

#include <gtest/gtest.h>

#include "Platform/Json/Json.h"
#include "Platform/Sdk/Attribution/AttributionSdk.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/TempFolder.h"
#include "Support/EngineTest.h"

namespace {

using Platform::Sdk::Attribution::AdRevenue;
using Platform::Sdk::Attribution::AttributionSdk;
using StorageTests::ReadBytes;
using StorageTests::TempFolder;

class AttributionSdkTest : public TestSupport::EngineTest {
 protected:
  TempFolder data;
};

TEST_F(AttributionSdkTest, AnAdRevenueReportIsOneNumberedLineWithEveryField) {
  AttributionSdk sdk(data.Path());
  sdk.TrackAdRevenue({"mediation_sdk", 0.0125, "USD", "Sim Network", "unit-1", "interstitial"});
  sdk.TrackAdRevenue({"mediation_sdk", 2.0, "USD", "Other", "unit-2", "banner"});

  const std::string text = ReadBytes(data / AttributionSdk::LOG_FILE_NAME);
  const auto firstEnd = text.find('\n');
  ASSERT_NE(firstEnd, std::string::npos);
  EXPECT_EQ(text.substr(0, firstEnd),
            R"({"seq":1,"kind":"ad_revenue","source":"mediation_sdk","revenue":0.0125,"currency":"USD",)"
            R"("network":"Sim Network","ad_unit":"unit-1","placement":"interstitial"})");
  const auto second = Platform::Json::Parse(std::string_view(text).substr(firstEnd + 1));
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)["seq"], 2);
  EXPECT_EQ((*second)["placement"], "banner");
}

TEST_F(AttributionSdkTest, TheSharedInstanceWritesToTheDataFolderOfTheRun) {
  Platform::DataFolder::Set(data.Path());
  AttributionSdk::Default().TrackAdRevenue(AdRevenue{"mediation_sdk", 1.0, "USD", "n", "u", "rewarded_video"});
  EXPECT_NE(ReadBytes(data / AttributionSdk::LOG_FILE_NAME).find("\"rewarded_video\""), std::string::npos);
  Platform::DataFolder::Set({});
}

}  // namespace
