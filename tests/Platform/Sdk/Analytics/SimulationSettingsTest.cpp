// The simulation script: read from JSON by name, bad scripts refused, the shipped asset equal to the defaults.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Sdk/Analytics/SimulationSettings.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Storage/TempFolder.h"
#include "Support/EngineTest.h"

namespace {

using namespace Platform::Sdk::Analytics;
using Platform::LogKind;

// Checks how a simulation script turns into a settings struct, first from text and then from the
// settings asset. `ParseSimulationSettings` refuses a bad script with a reason, whereas
// `LoadSimulationSettings` returns usable settings in each case here and falls back to the
// defaults. The log is therefore what tells a bad asset from a good one. The loading tests set the
// resource root first, as the asset is found through it.
class AnalyticsSimulationSettings : public TestSupport::EngineTest {};

TEST_F(AnalyticsSimulationSettings, ReadsNamesAndNumbersAndKeepsDefaultsForMissingMembers) {
  const auto settings = ParseSimulationSettings(R"({
    "_source": "comment", "unknown": 5,
    "seed": 7, "dependencyStatus": "OutOfDate", "dependencyThread": "Worker",
    "fetchOutcome": "Cancelled", "fetchLatency": 2.5, "activateOutcome": "Faulted", "activateError": "nope",
    "remoteConfigAvailableAfter": -1, "values": {"a": "1"}
  })");
  ASSERT_TRUE(settings);
  // Starts from the defaults and changes just the members the script names, so the comparison also
  // shows that the others were left alone. The -1 for `remoteConfigAvailableAfter` is kept as it
  // is, unlike a negative latency.
  SimulationSettings expected;
  expected.seed = 7;
  expected.dependencyStatus = EDependencyStatus::OutOfDate;
  expected.dependencyThread = EDeliveryThread::Worker;
  expected.fetchOutcome = ETaskStatus::Cancelled;
  expected.fetchLatency = 2.5;
  expected.activateOutcome = ETaskStatus::Faulted;
  expected.activateError = "nope";
  expected.remoteConfigAvailableAfter = -1;
  expected.values = std::map<std::string, std::string>{{"a", "1"}};
  EXPECT_EQ(*settings, expected);
}

TEST_F(AnalyticsSimulationSettings, NegativeOrNonFiniteLatenciesReadAsZero) {
  // JSON has no number for NaN or infinity, so they are written as strings. These two are read as
  // numbers and then brought to 0, while a string such as "soon" is refused.
  const auto settings = ParseSimulationSettings(
      R"({"fetchLatency": -3, "activateLatency": "NaN", "dependencyLatency": "Infinity", "jitterSeconds": -1})");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->fetchLatency, 0);
  EXPECT_EQ(settings->activateLatency, 0);
  EXPECT_EQ(settings->dependencyLatency, 0);
  EXPECT_EQ(settings->jitterSeconds, 0);
}

TEST_F(AnalyticsSimulationSettings, BadScriptsAreRefusedWithAReason) {
  // Names are not guessed at: a number or the lower-case "completed" is an error. The entries of
  // "values" must already be texts, so 1 is refused here although the remote-values file would
  // turn it into "1".
  const char* cases[] = {
      "not json",
      "[1, 2]",
      R"({"dependencyStatus": "Sometimes"})",
      R"({"dependencyStatus": 0})",
      R"({"fetchOutcome": "completed"})",
      R"({"dependencyThread": "Main"})",
      R"({"fetchLatency": "soon"})",
      R"({"seed": -1})",
      R"({"values": {"a": 1}})",
  };
  for (const char* text : cases) {
    std::string error;
    EXPECT_FALSE(ParseSimulationSettings(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST_F(AnalyticsSimulationSettings, TheShippedAssetHoldsTheDefaults) {
  Platform::Resources::SetRoot(TOLPA_SOURCE_DIR "/assets");
  EXPECT_EQ(LoadSimulationSettings(), SimulationSettings{});
  // A bad asset would also give the defaults but log an error, so the empty log is needed beside
  // the equality. A default changed in the code needs the same change in the asset.
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(AnalyticsSimulationSettings, AMissingAssetGivesTheDefaultsQuietlyAndABadOneWithAnError) {
  StorageTests::TempFolder root;
  std::filesystem::create_directories(root / "settings");
  Platform::Resources::SetRoot(root.Path());
  EXPECT_EQ(LoadSimulationSettings(), SimulationSettings{});
  EXPECT_EQ(log.Total(), 0);

  // Well-formed JSON with an unknown outcome name: the fallback is the same as for a missing file,
  // but now one error names the asset.
  StorageTests::WriteBytes(root / "settings" / "AnalyticsSimulation.json", R"({"fetchOutcome": "Never"})");
  EXPECT_EQ(LoadSimulationSettings(), SimulationSettings{});
  EXPECT_EQ(log.Count(LogKind::Error, "AnalyticsSimulation"), 1);
}

}  // namespace
