// The mediation simulation script: read leniently from JSON, a unit's market settled from its own members
// and its format's, and the shipped asset readable.
#include <string>

#include <gtest/gtest.h>

#include "Platform/Sdk/Mediation/SimulationSettings.h"
#include "Platform/Storage/Resources.h"
#include "Support/EngineTest.h"

namespace {

using namespace Platform::Sdk::Mediation;
using Platform::LogKind;

class MediationSimulationSettings : public TestSupport::EngineTest {};

TEST_F(MediationSimulationSettings, ReadsMembersByNameAndKeepsDefaultsForMissingOnes) {
  // "_source" matches no member and is passed over without an error, which lets a script carry
  // notes.
  const auto settings = ParseSimulationSettings(R"({
    "_source": "comment", "seed": 9, "showOutcome": "Interactive", "rewardedSeconds": 15,
    "networks": ["A Net"], "interstitial": {"fillRate": 0.5},
    "units": {"i-hi": {"priceFloor": 8, "waterfall": "High"}}
  })");
  ASSERT_TRUE(settings);
  SimulationSettings expected;
  expected.seed = 9;
  expected.showOutcome = EShowMode::Interactive;
  expected.rewardedSeconds = 15;
  expected.networks = {"A Net"};
  expected.interstitial.fillRate = 0.5;  // its other members keep the format's defaults
  expected.units["i-hi"].priceFloor = 8;
  expected.units["i-hi"].waterfall = "High";
  // Compares the whole settings, so a member that the text does not name but the parser changed
  // would fail here too.
  EXPECT_EQ(*settings, expected);
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(MediationSimulationSettings, AWrongTypedMemberKeepsItsDefaultWithOneErrorNamingIt) {
  const auto settings = ParseSimulationSettings(
      R"({"seed": "seven", "showOutcome": "Sometimes", "initLatency": 2, "units": {"u": {"fillRate": "high", "priceFloor": 3}}})");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->seed, SimulationSettings{}.seed);
  EXPECT_EQ(settings->showOutcome, EShowMode::Auto);
  EXPECT_EQ(settings->initLatency, 2);
  // A unit's members are optional: the unreadable rate stays empty instead of becoming 0, so the
  // format's rate still applies to the unit. Its priceFloor, next to the bad member, is read as
  // usual.
  EXPECT_FALSE(settings->units.at("u").fillRate);
  EXPECT_EQ(settings->units.at("u").priceFloor, 3);
  EXPECT_EQ(log.Count(LogKind::Error), 3);
  EXPECT_EQ(log.Count(LogKind::Error, "MediationSimulation: seed: "), 1);
  EXPECT_EQ(log.Count(LogKind::Error, "MediationSimulation: showOutcome: "), 1);
  EXPECT_EQ(log.Count(LogKind::Error, "MediationSimulation: units.u.fillRate: "), 1);
}

TEST_F(MediationSimulationSettings, TextThatIsNoObjectIsRefused) {
  // The last two are valid JSON but no object, so being parseable is not enough.
  for (const char* text : {"not json", "[1]", "3"}) {
    std::string error;
    EXPECT_FALSE(ParseSimulationSettings(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST_F(MediationSimulationSettings, TimesAndPricesAreNeverNegativeAndFillRatesStayInRange) {
  const auto settings = ParseSimulationSettings(
      R"({"displayLatency": -1, "interstitialSeconds": "Infinity", "banner": {"fillRate": 3, "minRevenue": -2},
          "units": {"u": {"fillRate": -0.5, "priceFloor": -1}}})");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->displayLatency, 0);
  // An endless time given as text ends up as 0, so no show can last for ever because of it.
  EXPECT_EQ(settings->interstitialSeconds, 0);
  EXPECT_EQ(settings->banner.fillRate, 1.0);
  EXPECT_EQ(settings->banner.minRevenue, 0.0);
  // The limited value is kept as the unit's own: a rate of 0 means that the unit does not fill,
  // whereas an empty one would take the format's rate.
  EXPECT_EQ(settings->units.at("u").fillRate, 0.0);
  EXPECT_EQ(settings->units.at("u").priceFloor, 0.0);
}

TEST_F(MediationSimulationSettings, AUnitsMarketTakesItsOwnMembersThenItsFormats) {
  SimulationSettings settings;
  settings.rewarded = {0.8, 1.0, 2.0, 0.01, 0.02, 4.0, "Rewarded Waterfall", {}};
  // In order: fill rate, lowest and highest latency, lowest and highest revenue, price floor,
  // waterfall. Empty ones fall back to the rewarded market above. The unit's lowest latency of 3
  // then meets the format's highest of 2, and its own revenues are reversed, 0.05 to 0.01; in both
  // cases the upper end is raised to the lower.
  settings.units["r"] = {std::nullopt, 3.0, std::nullopt, 0.05, 0.01, std::nullopt, std::nullopt, {}};
  const UnitMarket market = settings.Market(EMediationFormat::Rewarded, "r");
  EXPECT_EQ(market.fillRate, 0.8);
  EXPECT_EQ(market.minLatency, 3.0);
  EXPECT_EQ(market.maxLatency, 3.0);  // a range is put in order
  EXPECT_EQ(market.minRevenue, 0.05);
  EXPECT_EQ(market.maxRevenue, 0.05);
  EXPECT_EQ(market.priceFloor, 4.0);
  EXPECT_EQ(market.waterfall, "Rewarded Waterfall");
  // The same unit asked for under another format falls back to that format, so its rate is not the
  // 0.8 of rewarded ads.
  EXPECT_EQ(settings.Market(EMediationFormat::Interstitial, "r").fillRate, settings.interstitial.fillRate);
}

TEST_F(MediationSimulationSettings, TheShippedAssetIsAValidScript) {
  // Points at the assets in the source tree, so the result does not depend on the directory the
  // test is started from.
  Platform::Resources::SetRoot(TOLPA_SOURCE_DIR "/assets");
  const auto text = Platform::Resources::LoadSettingText(SimulationSettings::SETTING_NAME);
  ASSERT_TRUE(text);
  std::string error;
  const auto settings = ParseSimulationSettings(*text, &error);
  ASSERT_TRUE(settings) << error;
  // A member of the wrong type would not make parsing fail, only log an error, so a valid result
  // alone does not prove the asset right.
  EXPECT_EQ(log.Count(LogKind::Error), 0);
  EXPECT_EQ(settings->showOutcome, EShowMode::Interactive);  // a person at the window closes the ads
}

}  // namespace
