// Ads in the real binary: an automatic run over twelve levels shows interstitials from the configured
// level on and the banner from its level on, with event lines, screenshots of the test ad and of the
// banner under a level, and the matching records in analytics.jsonl and attribution.jsonl; each provider
// key of the remote values starts its provider, whose ads show (the bid-floor ones with floors); and the ad
// debug tools in the console drive the game's real ad service.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameProcess.h"
#include "Platform/Json/Json.h"
#include "Platform/Storage/TempFolder.h"

namespace {

using AppTests::BINARY;
using AppTests::EventLines;
using AppTests::Rgb;

std::vector<Platform::Json::Value> JsonLines(const std::filesystem::path& file) {
  std::vector<Platform::Json::Value> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (auto json = Platform::Json::Parse(line)) lines.push_back(*json);
  }
  return lines;
}

// Where in the output a line starting with `prefix` first appears; npos when never.
std::size_t First(const std::string& output, const std::string& prefix) { return output.find("\n" + prefix); }

bool Near(Rgb pixel, Rgb want, int tolerance = 12) {
  return std::abs(pixel.r - want.r) <= tolerance && std::abs(pixel.g - want.g) <= tolerance && std::abs(pixel.b - want.b) <= tolerance;
}

TEST(AdRunsTest, AnAutomaticRunShowsInterstitialsAndTheBannerFromTheirLevelsAndReportsEveryImpression) {
  ASSERT_TRUE(std::filesystem::exists(BINARY)) << BINARY << " is not built";
  StorageTests::TempFolder data;
  // The interstitial after the fourth level's win is up from about 23.5 s to 28.5 s; the sixth level is
  // in play, the banner under it, from about 34 s.
  const auto ad = data.Path() / "ad.png";
  const auto level = data.Path() / "level.png";
  const std::string output = AppTests::RunGame({"--headless", "--dev", "--auto-play", "12", "--seconds", "150", "--data-dir",
                                                data.Path().string(), "--screenshot", ad.string() + "@25.5", "--screenshot",
                                                level.string() + "@35"});
  ASSERT_FALSE(output.empty());
  // The sample remote values name the default provider; its ads have no floors.
  ASSERT_NE(First(output, "event: ad_provider name=mediation_default"), std::string::npos) << output;
  EXPECT_LT(First(output, "event: ad_provider "), First(output, "event: ad_shown "));
  EXPECT_EQ(output.find(" floor="), std::string::npos);

  // Interstitials (remote inter_ads_config: from the 0-based level 3 on) and the banner (from level 5
  // on) come after the fourth level's win and not before it.
  const std::size_t fourthWin = First(output, "event: level_complete level=4 ");
  ASSERT_NE(fourthWin, std::string::npos) << output;
  const auto interstitials = EventLines(output, "ad_shown");
  ASSERT_NE(First(output, "event: ad_shown format=interstitial placement=FA_END_LEVEL "), std::string::npos) << output;
  EXPECT_GT(First(output, "event: ad_shown format=interstitial "), fourthWin);
  ASSERT_NE(First(output, "event: ad_shown format=banner "), std::string::npos) << output;
  EXPECT_GT(First(output, "event: ad_shown format=banner "), fourthWin);
  int shownFullscreen = 0;
  for (const auto& line : interstitials) {
    if (line.find("format=banner") == std::string::npos) ++shownFullscreen;
  }
  EXPECT_EQ(EventLines(output, "ad_hidden").size(), static_cast<std::size_t>(shownFullscreen));
  EXPECT_TRUE(EventLines(output, "ad_failed").empty()) << output;

  // One "paid_ad_impression" and one "ad_impression" per impression, and the ad_track records of each
  // interstitial's life: loaded, shown at its placement, ended.
  int paid = 0, impressions = 0, shows = 0, showEnds = 0, loadSuccesses = 0;
  for (const auto& line : JsonLines(data / "analytics.jsonl")) {
    if (line.value("kind", "") != "event") continue;
    const std::string name = line.value("name", "");
    const auto& params = line.value("params", Platform::Json::Value::object());
    if (name == "paid_ad_impression") ++paid;
    if (name == "ad_impression") ++impressions;
    if (name != "ad_track" || params.value("ad_format", "") != "interstitial") continue;
    const std::string action = params.value("action_name", "");
    if (action == "show") {
      ++shows;
      EXPECT_EQ(params.value("placement", ""), "FA_END_LEVEL");
      EXPECT_EQ(params.value("ad_unit_id", ""), "sim-and-inter-4f2c91");
      EXPECT_FALSE(params.value("opportunity_id", "").empty());
    }
    if (action == "show_end") ++showEnds;
    if (action == "load_success") ++loadSuccesses;
  }
  EXPECT_EQ(paid, static_cast<int>(interstitials.size()));
  EXPECT_EQ(impressions, paid);
  EXPECT_EQ(shows, shownFullscreen);
  EXPECT_EQ(showEnds, shownFullscreen);
  EXPECT_GE(loadSuccesses, shownFullscreen);
  int revenues = 0;
  for (const auto& line : JsonLines(data / "attribution.jsonl")) {
    if (line.value("kind", "") != "ad_revenue") continue;
    ++revenues;
    EXPECT_EQ(line.value("source", ""), "mediation_sdk");
  }
  EXPECT_EQ(revenues, paid);

  // The test ad fills the window; the banner is a strip along the bottom, the game's screen above it.
  const auto adShot = AppTests::Screenshot::Load(ad);
  ASSERT_TRUE(adShot);
  const Rgb interstitial{31, 43, 74};
  EXPECT_GT(adShot->Share(0, 700, 40, [&](Rgb p) { return Near(p, interstitial); }), 0.9f);
  EXPECT_GT(adShot->Share(0, -880, 40, [&](Rgb p) { return Near(p, interstitial); }), 0.9f);
  const auto levelShot = AppTests::Screenshot::Load(level);
  ASSERT_TRUE(levelShot);
  const Rgb banner{41, 51, 77};
  for (const float x : {-500.0f, 0.0f, 500.0f}) {
    EXPECT_GT(levelShot->Share(x, -950, 4, [&](Rgb p) { return Near(p, banner, 20); }), 0.5f) << x;
  }
  EXPECT_LT(levelShot->Share(0, -700, 40, [&](Rgb p) { return Near(p, banner, 8); }), 0.5f);
}

// The sample remote values with another "ad_provider_key", as a file for --remote-values.
std::filesystem::path RemoteValuesWith(const std::filesystem::path& folder, const std::string& providerKey) {
  std::ifstream in(std::filesystem::path(TOLPA_BUILD_ASSETS) / "settings" / "RemoteValues.json");
  std::stringstream text;
  text << in.rdbuf();
  auto json = Platform::Json::Parse(text.str());
  if (!json) return {};
  (*json)["values"]["ad_provider_key"] = providerKey;
  const auto file = folder / "remote.json";
  std::ofstream(file) << Platform::Json::Dump(*json, 2);
  return file;
}

TEST(AdRunsTest, EachProviderKeyOfTheRemoteValuesStartsItsProviderAndItsAdsShow) {
  ASSERT_TRUE(std::filesystem::exists(BINARY)) << BINARY << " is not built";
  const std::pair<const char*, const char*> keys[] = {{"MediationDefault", "mediation_default"},
                                                      {"MediationBidfloorSuper", "mediation_bidfloor_super"},
                                                      {"4", "mediation_bidfloor_super"}};
  for (const auto& [key, provider] : keys) {
    StorageTests::TempFolder data;
    const auto remote = RemoteValuesWith(data.Path(), key);
    ASSERT_FALSE(remote.empty());
    const std::string output = AppTests::RunGame({"--headless", "--dev", "--auto-play", "6", "--seconds", "40", "--data-dir",
                                                  data.Path().string(), "--remote-values", remote.string()});
    ASSERT_FALSE(output.empty()) << key;
    const std::size_t started = First(output, std::string("event: ad_provider name=") + provider);
    ASSERT_NE(started, std::string::npos) << key << "\n" << output;
    EXPECT_EQ(AppTests::EventLines(output, "ad_provider").size(), 1u) << key;
    ASSERT_NE(First(output, "event: ad_shown format=interstitial "), std::string::npos) << key << "\n" << output;
    EXPECT_LT(started, First(output, "event: ad_shown "));
    const bool bidfloor = std::string(provider) == "mediation_bidfloor_super";
    for (const auto& line : AppTests::EventLines(output, "ad_shown")) {
      if (line.find("format=banner") != std::string::npos) continue;
      // The bid-floor ladder's best ready unit, shown, is a floor unit: its floor beats the default's eCPM.
      EXPECT_EQ(line.find(" floor=") != std::string::npos, bidfloor) << key << ": " << line;
    }
    // The "ad_provider" user property, set once the remote values are in, reaches analytics.
    bool property = false;
    for (const auto& line : JsonLines(data / "analytics.jsonl")) {
      property |= line.value("kind", "") == "user_property" && line.value("name", "") == "ad_provider" &&
                  line.value("value", "") == provider;
    }
    EXPECT_TRUE(property) << key;
  }
}

// The console's ad categories in two bid-floor runs on one data folder: the first stores the eCPMs the
// second's segments are chosen from. In the second, the segment report, the ad-unit panel (whose button
// shows an interstitial through the game's ad service, its row turning cyan "Displayed") and the mediation
// SDK's own debugger window, all opened by taps at their window points. Kept in $TOLPA_KEEP_SCREENSHOTS.
TEST(AdRunsTest, TheConsolesAdToolsShowTheRealServicesAndTheirPanelShowsAnAd) {
  ASSERT_TRUE(std::filesystem::exists(BINARY)) << BINARY << " is not built";
  StorageTests::TempFolder dir;
  const auto remote = RemoteValuesWith(dir.Path(), "MediationBidfloorSuper");
  ASSERT_FALSE(remote.empty());
  const auto run = [&](const std::string& script, double seconds, const std::vector<std::pair<std::string, double>>& shots) {
    std::ofstream(dir.Path() / "script.jsonl") << script;
    std::vector<std::string> args{"--headless", "--dev", "--data-dir", (dir.Path() / "prefs").string(), "--seconds",
                                  std::to_string(seconds), "--remote-values", remote.string(), "--input-script",
                                  (dir.Path() / "script.jsonl").string()};
    for (const auto& [name, at] : shots) {
      args.push_back("--screenshot");
      args.push_back((dir.Path() / (name + ".png")).string() + "@" + std::to_string(at));
    }
    return AppTests::RunGame(args);
  };
  const auto shot = [&](const std::string& name) {
    if (const char* keep = std::getenv("TOLPA_KEEP_SCREENSHOTS")) {
      std::filesystem::copy_file(dir.Path() / (name + ".png"), std::filesystem::path(keep) / (name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    auto loaded = AppTests::Screenshot::Load(dir.Path() / (name + ".png"));
    EXPECT_TRUE(loaded) << name;
    return loaded ? *loaded : AppTests::Screenshot{};
  };
  const auto green = [](Rgb c) { return c.g > 200 && c.r < 80 && c.b < 80; };
  const auto cyan = [](Rgb c) { return c.g > 200 && c.b > 200 && c.r < 80; };
  const auto titleBlue = [](Rgb c) { return Near(c, Rgb{41, 74, 122}, 10); };

  // F3 opens the console: the ad validator first, then the ad categories.
  ASSERT_FALSE(run("{\"t\": 16, \"type\": \"key\", \"key\": \"F3\"}\n", 25, {{"ad_console", 16.5}}).empty());
  const auto console = shot("ad_console");
  EXPECT_GT(console.ShareAtPixel(610, 159, 6, green), 0.1f);  // "AdConfigMediationValidator  Valid"
  EXPECT_LT(console.ShareAtPixel(360, 74, 4, titleBlue), 0.1f);

  // F3; the "Segment Info" value, then the dialog's Close; "Show Debugger Panel", then the panel's
  // "Show Interstitial"; later its Close, and "Show Mediation Debugger".
  const std::string script = std::string("{\"t\": 12, \"type\": \"key\", \"key\": \"F3\"}\n") +
                             "{\"t\": 13, \"type\": \"tap\", \"x\": 487, \"y\": 439}\n" +
                             "{\"t\": 14, \"type\": \"tap\", \"x\": 76, \"y\": 978}\n" +
                             "{\"t\": 15, \"type\": \"tap\", \"x\": 120, \"y\": 550}\n" +
                             "{\"t\": 17, \"type\": \"tap\", \"x\": 110, \"y\": 164}\n" +
                             "{\"t\": 30, \"type\": \"tap\", \"x\": 391, \"y\": 164}\n" +
                             "{\"t\": 31, \"type\": \"tap\", \"x\": 357, \"y\": 550}\n";
  const std::string output =
      run(script, 33, {{"ad_segments", 13.5}, {"ad_panel", 16}, {"ad_panel_shown", 19}, {"ad_sdk_debugger", 32}});
  ASSERT_FALSE(output.empty());
  const auto shown = EventLines(output, "ad_shown");
  ASSERT_EQ(shown.size(), 1u) << output;
  EXPECT_EQ(shown[0].rfind("event: ad_shown format=interstitial placement=visualier ", 0), 0u) << shown[0];
  EXPECT_EQ(EventLines(output, "ad_hidden").size(), 1u);

  EXPECT_GT(shot("ad_segments").ShareAtPixel(360, 164, 4, titleBlue), 0.5f);  // the text dialog, on top
  // The interstitial rows' state column: green "Loaded" rows, and cyan once the panel's ad is displayed.
  const auto panel = shot("ad_panel");
  EXPECT_GT(panel.ShareAtPixel(490, 350, 35, green), 0.01f);
  EXPECT_EQ(panel.ShareAtPixel(490, 350, 35, cyan), 0.0f);
  EXPECT_GT(shot("ad_panel_shown").ShareAtPixel(490, 350, 35, cyan), 0.005f);
  EXPECT_GT(shot("ad_sdk_debugger").ShareAtPixel(360, 74, 4, titleBlue), 0.5f);  // the SDK's window, on top
}

}  // namespace
