// The ad debug tools on the simulated mediation SDK: the two ad console categories and the ad validator in
// the console, read from the real mediation master, its bid-floor provider, the segment manager and the
// stored eCPMs on the stepped clock; their buttons; the ad-unit panel's rows, clicks and buttons; the
// mediation SDK's own debugger window; developer mode; the string cipher; and what the tools look like.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "Engine/DevOverlay/DevPanels.h"
#include "Engine/DevOverlay/MediationDebuggerPanel.h"
#include "HeadlessOverlay.h"
#include "Platform/Crypto/Crypto.h"
#include "Platform/Reflection/EnumNames.h"
#include "Platform/Storage/Prefs.h"
#include "Quarn/ArgumentException.h"
#include "Quarn/Advertisement/AdServiceDebugger.h"
#include "Quarn/Advertisement/AdStatic.h"
#include "Quarn/Advertisement/AdsTest.h"
#include "Quarn/Advertisement/IAdService.h"
#include "Quarn/Advertisement/Mediation/AdEnc.h"
#include "Quarn/Advertisement/Mediation/AdMediationDebugger.h"
#include "Quarn/Advertisement/Mediation/AdRevenueLoadedProvider.h"
#include "Quarn/Advertisement/Mediation/AdUnit.h"
#include "Quarn/Advertisement/Mediation/IDebuggerInterstitialProvider.h"
#include "Quarn/Advertisement/Mediation/IDebuggerRewardProvider.h"
#include "Quarn/Advertisement/Mediation/PanelAdMediationDebugger.h"
#include "Quarn/Advertisement/Mediation/QuarnAd_MediationMaster.h"
#include "Quarn/Advertisement/Mediation/WaterfallManager.h"
#include "Quarn/QuarnModule.h"
#include "Quarn/console/CanvasSdkDebugger.h"
#include "Quarn/console/SdkDebugger.h"

namespace {

using namespace Quarn::Advertisement::Mediation;
using Platform::LogKind;
using Platform::Sdk::Mediation::EShowOutcome;
using Platform::Sdk::Mediation::LoadStep;
using Quarn::CanvasSdkDebugger;
using Quarn::DebuggerCategoryGroup;
using Quarn::DebuggerElementField;

// Each platform and format has its own id, so a dump shows at once which block a value came from.
// No aoaId is given, which is why the dumps show it as an empty string.
const char* const FALLBACK = R"({"fallbackAndroid": {"interstitialId": "fb-and-i", "rewardedVideoId": "fb-and-r", "bannerId": "fb-and-b"},
                                 "fallbackIos": {"interstitialId": "fb-ios-i", "rewardedVideoId": "fb-ios-r", "bannerId": "fb-ios-b"}})";
// A default id and its bid-floor ids each become a unit: 1 + 2 = 3 for interstitials and 1 + 1 = 2
// for rewarded videos, the sizes the panel test expects.
const char* const AD_DATA = R"({"BidfloorConfig": {"Interstitial": {"DefaultId": "bf-i", "BidfloorIds": ["bf-i1", "bf-i2"]},
                                                   "Rewarded": {"DefaultId": "bf-r", "BidfloorIds": ["bf-r1"]}, "Banner": "bf-b"}})";
// Identifier rows, then floors of Default, Default1, Wf1, Wf2, Wf3.
const char* const TABLE =
    "INTER_M,i-ref,0.5,1,3,6,9\n"
    "INTER_1,bf-i1,2,2,4,8,16\n"
    "INTER_2,bf-i2,5,5,12,20,30\n"
    "REWARD_M,r-ref,1,2,10,20,40\n"
    "REWARD_1,bf-r1,8,9,12,24,48\n";

// The game's ad service, the mediation master in the bid-floor mode, with the remote values served at once
// and the eCPMs an earlier run stored; the developer overlay with the console, the ad-unit panel's template
// and the SDK's debugger window.
class AdDebugToolsTest : public AdsTests::AdsTest {
 protected:
  // The templates, the settings, the remote values and the stored eCPMs are all in place before
  // the overlay starts or a test creates the master. The log is cleared last, so tests can compare
  // whole lists of messages without those of the setup.
  void SetUp() override {
    AdsTest::SetUp();
    Quarn::RegisterQuarnTypes();
    for (const char* name : {"CanvasSdkDebugger", "PanelAdMediationDebugger"}) CopyTemplate(name);
    WriteSetting("AdConfigMediation", FALLBACK);
    remote.values = {{"ad_provider_key", "MediationBidfloorSuper"}, {"ad_mediation_data", AD_DATA},
                     {"ad_unit_floor_table", TABLE}, {"mediation_segment_permission", "1"}};
    Quarn::IRemoteConfig::Register(&remote);
    Platform::Prefs::Store().SetString(AdRevenueLoadedProvider::INTERSTITIAL_KEY, "4");     // nearest Wf1 (3)
    Platform::Prefs::Store().SetString(AdRevenueLoadedProvider::REWARDED_KEY, "100.5");     // nearest Wf3 (40)
    // Comes after both keys are written, since the stored values have to be in the store when it
    // reads them. 4 is 1 away from the floor 3 and 2 away from 6; 100.5 lies above the highest
    // floor and takes that one.
    AdRevenueLoadedProvider::Init();
    ASSERT_TRUE(screen.OpenDisplay());
    // The display is opened in either case; only the overlay, which makes it developer mode,
    // depends on the fixture.
    if (WithOverlay()) {
      ASSERT_TRUE(screen.StartOverlay());
    }
    sdkDebugger = Engine::MediationDebuggerPanel::Register();
    log.Clear();
  }
  // Takes things down in the reverse order: the debugger window's handle goes while the overlay
  // still exists, the overlay goes next, and the base fixture with the engine comes last.
  void TearDown() override {
    sdkDebugger.Remove();
    screen.overlay.reset();
    AdsTest::TearDown();
  }
  virtual bool WithOverlay() const { return true; }

  // Works on a copy in the test's own asset folder, so that a test may delete a template without
  // touching the source tree.
  void CopyTemplate(const std::string& name) {
    std::filesystem::create_directories(assets / "consoles");
    std::filesystem::copy_file(std::filesystem::path(TOLPA_SOURCE_DIR) / "assets" / "consoles" / (name + ".json"),
                               assets / "consoles" / (name + ".json"), std::filesystem::copy_options::overwrite_existing);
  }
  // AddComponent does not start the ads; Init does. The node owns the master, so the stored
  // pointer is good only until that node is destroyed.
  QuarnAd_MediationMaster& StartAds() {
    master = Engine::Node::Create("Ads")->AddComponent<QuarnAd_MediationMaster>();
    master->Init();
    return *master;
  }
  // Steps until the provider has handed its units over (the SDK has answered).
  void WaitForUnits() {
    // The wait is bounded at 600 frames, so a provider that never arrives fails the test and does
    // not hang it. The provider also needs the remote values to be fetched, so `remote.fetched`
    // must be true by then.
    for (int i = 0; i < 600 && !IDebuggerInterstitialProvider::Exist(); ++i) Step();
    ASSERT_TRUE(IDebuggerInterstitialProvider::Exist());
  }
  static std::vector<AdUnit*> InterstitialUnits() { return IDebuggerInterstitialProvider::Global()->Ids(); }
  static std::vector<AdUnit*> RewardedUnits() { return IDebuggerRewardProvider::Global()->Ids(); }
  static AdUnit* UnitOf(const std::string& adId) {
    for (const auto& units : {InterstitialUnits(), RewardedUnits()}) {
      for (AdUnit* unit : units) {
        if (unit->AdId() == adId) return unit;
      }
    }
    return nullptr;
  }

  static CanvasSdkDebugger& Console() { return *CanvasSdkDebugger::Instance(); }
  // A missing category throws with its title, which makes the test fail with a readable reason.
  // The reference points into the console's own list, so it should not be kept across a redraw.
  static const DebuggerCategoryGroup& Panel(const std::string& title) {
    for (const auto& panel : Console().CategoryPanels()) {
      if (panel.Title() == title) return panel;
    }
    throw std::runtime_error("no category panel " + title);
  }
  // A row's full value ("NULL" for none), or a button's label with "button " before it.
  static std::vector<std::string> RowTexts(const DebuggerCategoryGroup& panel) {
    std::vector<std::string> texts;
    for (const auto& row : panel.Rows()) {
      if (const auto* field = std::get_if<DebuggerElementField>(&row)) {
        texts.push_back(field->TitleText() + " = " + field->FullValue().value_or("NULL"));
      } else {
        texts.push_back("button " + std::get<DebuggerCategoryGroup::ButtonRow>(row).label);
      }
    }
    return texts;
  }
  // Reads the text as it was last drawn and does not refresh it. After a change in the game, call
  // Reopen or RedrawCategories first or the old value comes back.
  static std::string Value(const std::string& category, const std::string& title) {
    for (const auto& row : Panel(category).Rows()) {
      const auto* field = std::get_if<DebuggerElementField>(&row);
      if (field && field->TitleText() == title) return field->FullValue().value_or("NULL");
    }
    throw std::runtime_error("no row " + title);
  }
  static void Press(const std::string& category, const std::string& label) {
    for (const auto& row : Panel(category).Rows()) {
      const auto* button = std::get_if<DebuggerCategoryGroup::ButtonRow>(&row);
      // Returns straight from the action, so the loop does not go on over rows which the action
      // may have redrawn.
      if (button && button->label == label) return button->action();
    }
    throw std::runtime_error("no button " + label);
  }
  // Shown anew: every category read again.
  void Reopen() {
    // A visible console is hidden for one frame first, so that Show counts as a new opening. With
    // no console yet, Show alone is enough.
    if (CanvasSdkDebugger::Instance()) {
      Console().SetVisible(false);
      Step();
    }
    Quarn::SdkDebugger::Show();
  }
  static std::vector<std::string> ValidatorTexts() {
    std::vector<std::string> texts;
    for (const auto& row : Console().ValidatorRows()) texts.push_back(row.Name() + " " + row.Status());
    return texts;
  }

  AdsTests::FakeRemoteConfig remote;
  TestSupport::HeadlessOverlay screen;
  Engine::DevPanelHandle sdkDebugger;
  QuarnAd_MediationMaster* master = nullptr;
};

const std::string NO_SEGMENTS = "Interstitial Waterfall Type: None\nRewarded Waterfall Type: None\nSegment Collection: null";
// The real segment manager's collection, dumped: Wf1 for interstitials (8602 [1]), Wf3 for rewarded (8302 [3]).
const std::string SEGMENTS =
    "Interstitial Waterfall Type: Wf1\nRewarded Waterfall Type: Wf3\nSegment Collection: _segments: [\n"
    "\t[0]: \n\t\tkey: 8602\n\t\tvalues: [\n\t\t\t[0]: 1\n\t\t]\n"
    "\t[1]: \n\t\tkey: 8302\n\t\tvalues: [\n\t\t\t[0]: 3\n\t\t]\n]";

TEST_F(AdDebugToolsTest, TheAdCategoriesShowTheRealServicesRowsAndFollowTheGame) {
  remote.fetched = false;  // the master waits for remote configuration
  // Scripted before the ads start, because the provider begins loading by itself as soon as it is
  // up. The answer comes after 0.5 s.
  Sdk().ScriptLoads("bf-i", {LoadStep::Fill(0.001234, 0.5)});
  StartAds();
  Step();
  Quarn::SdkDebugger::Show();
  EXPECT_EQ(ValidatorTexts().front(), "AdConfigMediationValidator Valid");
  // With the remote data not yet applied, the provider type is still Default and the ad data holds
  // only its defaults: empty ids, a load count of 3 and no auto retry. The fallback asset is
  // already read, so its ids do appear.
  EXPECT_EQ(RowTexts(Panel("AdService")),
            (std::vector<std::string>{
                "Is Interstitial Ready = False", "Is Rewarded Video Ready = False", "Is Banner Showing = False",
                "AdService = _adProviderType: Default\n_config: AdConfigMediation\n"
                "\tfallbackAndroid: AdUnitData\n\t\tinterstitialId: \"fb-and-i\"\n\t\trewardedVideoId: \"fb-and-r\"\n"
                "\t\tbannerId: \"fb-and-b\"\n\t\taoaId: \"\"\n"
                "\tfallbackIos: AdUnitData\n\t\tinterstitialId: \"fb-ios-i\"\n\t\trewardedVideoId: \"fb-ios-r\"\n"
                "\t\tbannerId: \"fb-ios-b\"\n\t\taoaId: \"\"\n"
                "_adData: AdData\n\tDefaultAdUnitData: AdUnitData\n\t\tinterstitialId: \"\"\n\t\trewardedVideoId: \"\"\n"
                "\t\tbannerId: \"\"\n\t\taoaId: \"\"\n\tBidfloorConfig: BFSuperConfig\n"
                "\t\tInterstitial: BFSuperAdUnitConfig\n\t\t\tDefaultId: \"\"\n\t\t\tBidfloorIds: [\n\t\t\t]\n"
                "\t\t\tBidFloorLoadCount: 3\n\t\t\tBidFloorAutoRetry: False\n"
                "\t\tRewarded: BFSuperAdUnitConfig\n\t\t\tDefaultId: \"\"\n\t\t\tBidfloorIds: [\n\t\t\t]\n"
                "\t\t\tBidFloorLoadCount: 3\n\t\t\tBidFloorAutoRetry: False\n\t\tBanner: \"\"",
                "button Show Interstitial", "button Raise Interstitial NotReady", "button Show Rewarded Video",
                "button Raise Rewarded Video NotReady", "button Show Banner", "button Hide Banner", "button Destroy Banner"}));
  const auto mediation = RowTexts(Panel("Ad Mediation Debugger"));
  ASSERT_EQ(mediation.size(), 9u);
  EXPECT_EQ(mediation[0], "SDK Version = 3.5.0");
  EXPECT_EQ(mediation[1], "Segment Info = " + NO_SEGMENTS);
  EXPECT_EQ(mediation[2], "Ads Loaded Value Info = Interstitial: 4\nRewarded: 100.5\n");
  EXPECT_EQ(mediation[3].find("bf-i1"), std::string::npos);  // the floor table is not read yet
  EXPECT_EQ(mediation[4].rfind("AdConfigMediation = fallbackAndroid: AdUnitData\n\tinterstitialId: \"fb-and-i\"", 0), 0u);
  EXPECT_EQ(std::vector<std::string>(mediation.begin() + 5, mediation.end()),
            (std::vector<std::string>{"button Show Debugger Panel", "button Show Mediation Debugger",
                                      "button Force Refresh Waterfall Sorting", "button Check Sorting Status"}));

  // The remote values arrive: the master reads the table, the provider sends the segments and loads.
  remote.fetched = true;
  WaitForUnits();
  // Covers the 0.5 s which both the scripted load and the quick markets take to answer.
  StepSeconds(1);
  EXPECT_EQ(Value("Ad Mediation Debugger", "Segment Info"), NO_SEGMENTS);  // until drawn again
  Reopen();
  // The segments come from the eCPMs stored by the earlier run, not from the ads just loaded: a
  // value of 1.234 would be nearest to the floor 1, and 10 nearest to the rewarded floor 10, which
  // is Wf1 and not Wf3.
  EXPECT_EQ(Value("Ad Mediation Debugger", "Segment Info"), SEGMENTS);
  // The loaded revenues have replaced the stored values. An eCPM is the revenue of one showing
  // times 1000: 0.001234 becomes 1.234, and the quick market's 0.01 becomes 10.
  EXPECT_EQ(Value("Ad Mediation Debugger", "Ads Loaded Value Info"), "Interstitial: 1.234\nRewarded: 10\n");
  const std::string waterfall = Value("Ad Mediation Debugger", "Waterfall Info");
  // With Wf1 chosen, the unit INTER_2 takes the third floor of its row in the table, which is 12.
  // Only this piece is searched for, as the full text holds the whole table.
  EXPECT_NE(waterfall.find("<color=#E6E6FA>bf-i2                       </color> <color=#98FB98>12</color>"), std::string::npos);
  EXPECT_EQ(Value("AdService", "Is Interstitial Ready"), "True");
  EXPECT_EQ(Value("AdService", "Is Rewarded Video Ready"), "True");
  EXPECT_EQ(Value("AdService", "AdService").rfind("_adProviderType: MediationBidfloorSuper\n", 0), 0u);

  // The game shows its banner and an interstitial; the rows follow at the next drawing.
  Quarn::IAdService::Global()->ShowBanner();
  // A manual show stays up until it is closed by hand, so the ad is certain to be on screen when
  // the rows are read.
  Sdk().ScriptShows("bf-i", {EShowOutcome::Manual});
  Quarn::IAdService::Global()->ShowInterstitial("FA_END_LEVEL", [] {});
  StepSeconds(1);
  // Reads the rows again while the console stays open, where Reopen would hide and show it.
  Console().RedrawCategories();
  EXPECT_EQ(Value("AdService", "Is Banner Showing"), "True");
  EXPECT_EQ(Value("AdService", "Is Interstitial Ready"), "False");  // the only loaded interstitial is up
  EXPECT_EQ(log.Count(LogKind::Exception), 0);
}

TEST_F(AdDebugToolsTest, TheAdServiceButtonsDriveTheServiceByHand) {
  StartAds();
  WaitForUnits();
  StepSeconds(6);  // past the not-ready throttle's first 5 s
  Quarn::SdkDebugger::Show();
  Console().SetVisible(false);  // its rows stay, and the frames step faster undrawn
  // With no prefix each record matches, so this empties the recorder before the first press.
  analytics.Take();
  Press("AdService", "Raise Interstitial NotReady");
  Press("AdService", "Raise Rewarded Video NotReady");  // within 5 s of the first: dropped
  const auto failures = analytics.Take("ad_track action_name=show_fail");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("ad_format=interstitial placement=debugger"), std::string::npos) << failures[0];
  // Five seconds after the first report the throttle is open again. The report dropped in between
  // has not pushed that moment back.
  StepSeconds(5);
  Press("AdService", "Raise Rewarded Video NotReady");
  EXPECT_EQ(analytics.Take("ad_track action_name=show_fail ad_format=rewarded_video placement=debugger").size(), 1u);

  Press("AdService", "Show Interstitial");
  // Longer than the 0.1 s display latency and shorter than the 2 s the ad lasts, so the ad is up
  // when it is looked at.
  StepSeconds(0.5);
  ASSERT_TRUE(Sdk().FullscreenAd());
  EXPECT_EQ(Platform::Reflection::EnumText(Sdk().FullscreenAd()->format), "Interstitial");
  // Lets the ad run out and close by itself. The rewarded video pressed next needs the screen
  // free.
  StepSeconds(5);
  EXPECT_FALSE(Sdk().FullscreenAd());
  Press("AdService", "Show Rewarded Video");
  StepSeconds(0.5);
  ASSERT_TRUE(Sdk().FullscreenAd());
  EXPECT_EQ(Platform::Reflection::EnumText(Sdk().FullscreenAd()->format), "Rewarded");
  StepSeconds(5);

  Press("AdService", "Show Banner");
  StepSeconds(1);
  EXPECT_TRUE(Quarn::IAdService::Global()->IsBannerShowing());
  Press("AdService", "Hide Banner");
  StepSeconds(0.5);
  // Hiding ends the showing state; destroying is what must leave the SDK without any banner, so
  // the two are checked in different places.
  EXPECT_FALSE(Quarn::IAdService::Global()->IsBannerShowing());
  Press("AdService", "Destroy Banner");
  StepSeconds(0.5);
  EXPECT_TRUE(Sdk().Banners().empty());
  EXPECT_EQ(log.Count(LogKind::Exception), 0);
}

// StartAds is not called, so no service is registered. The category is made directly, without the
// console, to look at what it returns before anything is drawn.
TEST_F(AdDebugToolsTest, WithoutAnAdServiceTheCategoryHasNoButtonsAndSaysSo) {
  const Quarn::AdServiceDebugger category;
  EXPECT_EQ(category.Name(), "AdService");
  EXPECT_TRUE(category.Buttons().empty());
  const auto fields = category.Fields();
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].Name, "AdService");
  EXPECT_EQ(fields[0].Value, "Not Exist");
  const auto objects = category.ObjectFields();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].Name, "AdService");
  // The object field keeps its name but carries a null value, so a reader of these fields has to
  // allow for null.
  EXPECT_EQ(objects[0].Value, nullptr);
  EXPECT_TRUE(log.Has(LogKind::Error, "IAdService is null!"));

  // The validator follows the fallback asset.
  std::filesystem::remove(assets / "settings" / "AdConfigMediation.json");
  // The reset clears the shared state the setup made, so the resource root, the types and the
  // overlay are set up again before the console can open. The asset is already gone by then, which
  // leaves nothing for the validator to find.
  Platform::StaticState::ResetAll();
  Platform::Resources::SetRoot(assets.Path());
  Quarn::RegisterQuarnTypes();
  ASSERT_TRUE(screen.StartOverlay());
  Quarn::SdkDebugger::Show();
  ASSERT_NE(CanvasSdkDebugger::Instance(), nullptr);
  EXPECT_EQ(ValidatorTexts().front(), "AdConfigMediationValidator Invalid");
  EXPECT_EQ(Value("AdService", "AdService"), "Not Exist");
  EXPECT_EQ(Value("Ad Mediation Debugger", "AdConfigMediation"), "null");
}

TEST_F(AdDebugToolsTest, TheMediationButtonsOpenThePanelAndTheSdksDebuggerAndSortTheTable) {
  StartAds();
  WaitForUnits();
  Quarn::SdkDebugger::Show();
  EXPECT_FALSE(Engine::DevPanels::IsVisible(Engine::MediationDebuggerPanel::PANEL_NAME));
  Press("Ad Mediation Debugger", "Show Mediation Debugger");
  EXPECT_TRUE(Engine::DevPanels::IsVisible(Engine::MediationDebuggerPanel::PANEL_NAME));
  Press("Ad Mediation Debugger", "Force Refresh Waterfall Sorting");
  Press("Ad Mediation Debugger", "Check Sorting Status");
  // Neither sorting button changes anything the console shows here, so the manager itself is asked
  // whether the table came out in order.
  EXPECT_TRUE(WaterfallManager::IsSortingWorking());
  EXPECT_EQ(PanelAdMediationDebugger::Instance(), nullptr);
  Press("Ad Mediation Debugger", "Show Debugger Panel");
  ASSERT_NE(PanelAdMediationDebugger::Instance(), nullptr);
  // The rows are made when the panel starts, in the frame after it was created, so the count is
  // right only after a step.
  Step();
  EXPECT_TRUE(PanelAdMediationDebugger::Instance()->IsVisible());
  EXPECT_EQ(PanelAdMediationDebugger::Instance()->interstitialContainer.rows.size(), InterstitialUnits().size());
  StepFrames(3);  // every window drawn without a fault
  EXPECT_EQ(log.Count(LogKind::Exception), 0);
  // The only error: the attribution category without its client.
  EXPECT_EQ(log.Messages(LogKind::Error), std::vector<std::string>{"QuarnAttribution is null!"});
}

// The panel's rows: one per unit of each format in the provider's order, made when the panel starts, the
// state in its colour, the eCPM, and what a click does in each state.
TEST_F(AdDebugToolsTest, ThePanelHasARowPerUnitThatFollowsItsStateAndActsOnAClick) {
  // The scripts fix the states the rows are to show: bf-i loads and then stays up once shown,
  // while bf-r1 finds no ad after 0.2 s and ends as failed.
  Sdk().ScriptLoads("bf-i", {LoadStep::Fill(0.001234, 0.5)});
  Sdk().ScriptShows("bf-i", {EShowOutcome::Manual});
  Sdk().ScriptLoads("bf-r1", {LoadStep::NoFill(0.2)});
  StartAds();
  PanelAdMediationDebugger* panel = PanelAdMediationDebugger::Show();
  ASSERT_NE(panel, nullptr);
  Step();
  EXPECT_TRUE(panel->interstitialContainer.rows.empty());  // no provider yet
  WaitForUnits();
  StepSeconds(4);
  EXPECT_TRUE(panel->interstitialContainer.rows.empty());  // units made later show in a panel opened later
  // With a panel already open, Show returns the same one and shows it anew; the rows then appear
  // after the next frame.
  ASSERT_EQ(PanelAdMediationDebugger::Show(), panel);
  Step();

  // Compares a container with the provider's units, position by position. The size is asserted
  // first because the loop indexes both lists; the trace names the unit when a line fails.
  const auto check = [](const PanelAdMediationDebugger::Container& container, const std::vector<AdUnit*>& units) {
    ASSERT_EQ(container.rows.size(), units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
      SCOPED_TRACE(units[i]->AdId());
      const AdUnitVisualizer& row = container.rows[i];
      EXPECT_EQ(row.Unit(), units[i]);
      EXPECT_EQ(row.TxtId().text, units[i]->Identifier() + "\n" + units[i]->AdId());
      EXPECT_EQ(row.TxtState().text, Platform::Reflection::EnumText(units[i]->State()));
      EXPECT_EQ(row.TxtState().color, AdUnitVisualizer::ColorFor(units[i]->State()));
    }
  };
  check(panel->interstitialContainer, InterstitialUnits());
  check(panel->rewardedContainer, RewardedUnits());
  ASSERT_EQ(InterstitialUnits().size(), 3u);
  ASSERT_EQ(RewardedUnits().size(), 2u);
  const AdUnitVisualizer& top = panel->interstitialContainer.rows[0];
  ASSERT_EQ(top.Unit()->AdId(), "bf-i");
  EXPECT_EQ(top.TxtState().text, "Loaded");
  EXPECT_EQ(top.TxtState().color, AdUnitVisualizer::LoadedColor);
  // 0.001234 x 1000 = 1.234, shown with two decimals.
  EXPECT_EQ(top.TxtRevenue().text, "$1.23");  // revenue 0.001234

  // A loaded row shows its unit's ad; while it is up, clicks do nothing.
  AdUnitVisualizer& row = panel->interstitialContainer.rows[0];
  // `row` and `top` refer to the same element, so the texts read through `top` show the effect of
  // the click. Both references need the panel to keep its rows in place until the end of the test.
  row.OnClick();
  Step();
  EXPECT_EQ(top.TxtState().text, "Showing");
  EXPECT_EQ(top.TxtState().color, AdUnitVisualizer::OtherColor);
  // Clicked while the show is still on its way, before the 0.1 s display latency is over. The
  // state must go on to Displayed as if nothing had happened.
  row.OnClick();
  StepSeconds(0.5);
  ASSERT_TRUE(Sdk().FullscreenAd());
  EXPECT_EQ(Sdk().FullscreenAd()->info->adUnitIdentifier, "bf-i");
  EXPECT_EQ(top.TxtState().text, "Displayed");
  EXPECT_EQ(top.TxtState().color, AdUnitVisualizer::DisplayedColor);
  EXPECT_EQ(top.TxtRevenue().text, "");  // no eCPM once displayed
  row.OnClick();
  StepSeconds(0.5);
  EXPECT_EQ(top.TxtState().text, "Displayed");
  // Far longer than the 2 s of an ordinary interstitial. The close button still works afterwards,
  // which shows that the ad waited for it and that the extra clicks did not end it.
  StepSeconds(5);
  EXPECT_TRUE(Sdk().PressClose());
  StepSeconds(0.5);

  // A failed row loads again; the load is yellow while it runs.
  AdUnitVisualizer* failed = nullptr;
  // Looked up by its state rather than by its place, so the order of the provider's list does not
  // matter here.
  for (auto& candidate : panel->rewardedContainer.rows) {
    if (candidate.TxtState().text == "LoadFailed") failed = &candidate;
  }
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->Unit()->AdId(), "bf-r1");
  EXPECT_EQ(failed->TxtState().color, AdUnitVisualizer::LoadFailedColor);
  // The new answer takes 1 s, which leaves the Loading state visible after one step and done after
  // 1.1 s. Its revenue of 0.05 gives 0.05 x 1000 = 50.
  Sdk().ScriptLoads("bf-r1", {LoadStep::Fill(0.05, 1)});
  failed->OnClick();
  Step();
  EXPECT_EQ(failed->TxtState().text, "Loading");
  EXPECT_EQ(failed->TxtState().color, AdUnitVisualizer::LoadingColor);
  StepSeconds(1.1);
  EXPECT_EQ(failed->TxtState().text, "Loaded");
  EXPECT_EQ(failed->TxtRevenue().text, "$50.00");

  // Rows outlive nothing: once the provider is gone they stop reading their units.
  Engine::DestroyImmediate(master->GetNode());
  Step();
  EXPECT_EQ(failed->Unit(), nullptr);
  failed->OnClick();
  EXPECT_EQ(log.Count(LogKind::Exception), 0);
}

TEST_F(AdDebugToolsTest, ThePanelsButtonsShowThroughTheAdServiceAndCloseThePanel) {
  StartAds();
  WaitForUnits();
  StepSeconds(2);
  PanelAdMediationDebugger* panel = PanelAdMediationDebugger::Show();
  ASSERT_NE(panel, nullptr);
  Step();
  EXPECT_EQ(panel->btnShowInterstitial.label, "Show Interstitial");
  panel->btnShowInterstitial.onClick();
  // The placement is compared letter for letter with the text the panel passes, so changing the
  // spelling on one side fails the test.
  EXPECT_EQ(Quarn::AdStatic::CurrentAdPosition(), "visualier");
  StepSeconds(3);  // shown for 2 s, then closed
  EXPECT_TRUE(log.Has(LogKind::Info, "Interstitial closed"));
  StepSeconds(1);
  panel->btnShowRewarded.onClick();
  // Covers the 3 s of the video and the 0.5 s before it closes, so the reward has been reported
  // when the log is read.
  StepSeconds(5);
  EXPECT_TRUE(log.Has(LogKind::Info, "Rewarded"));
  panel->btnClose.onClick();
  // The window is unregistered at once, but the panel object goes only at the end of a frame.
  // Instance() is therefore checked after a step.
  EXPECT_FALSE(Engine::DevPanels::Exists(PanelAdMediationDebugger::PANEL_NAME));
  Step();
  EXPECT_EQ(PanelAdMediationDebugger::Instance(), nullptr);
  ASSERT_NE(PanelAdMediationDebugger::Show(), nullptr);  // a new one
  // Removed while a panel is open: that one is already built and can still be closed. The missing
  // template matters only to the next Show.
  std::filesystem::remove(assets / "consoles" / "PanelAdMediationDebugger.json");
  Step();
  PanelAdMediationDebugger::Instance()->btnClose.onClick();
  Step();
  // Leaves the log empty, so that the missing template must be the one error in the list.
  log.Clear();
  EXPECT_EQ(PanelAdMediationDebugger::Show(), nullptr);
  EXPECT_EQ(log.Messages(LogKind::Error),
            std::vector<std::string>{"The \"PanelAdMediationDebugger\" template was not found among the packaged resources"});
}

class AdDebugToolsWithoutOverlayTest : public AdDebugToolsTest {
 protected:
  // Leaves the overlay out and keeps the rest of the setup, so the ads run as they do for a
  // player.
  bool WithOverlay() const override { return false; }
};

TEST_F(AdDebugToolsWithoutOverlayTest, OutsideDeveloperModeNothingActs) {
  StartAds();
  WaitForUnits();
  // Past the first 5 s of the throttle. The lack of show_fail records below is then due to the
  // missing developer mode and not to the throttle.
  StepSeconds(6);
  EXPECT_EQ(PanelAdMediationDebugger::Show(), nullptr);
  EXPECT_TRUE(log.Has(LogKind::Info, "The ad debug panel opens only in developer mode"));
  analytics.Take();
  // The buttons are taken from the categories directly, as there is no console to press them in.
  // Each action has to check for developer mode itself when it runs.
  for (const auto& button : Quarn::AdServiceDebugger().Buttons()) button.Action();
  for (const auto& button : AdMediationDebugger().Buttons()) button.Action();
  StepSeconds(1);
  EXPECT_FALSE(Sdk().FullscreenAd());
  EXPECT_TRUE(Sdk().Banners().empty());
  EXPECT_TRUE(analytics.Take("ad_track action_name=show_fail").empty());
  EXPECT_EQ(PanelAdMediationDebugger::Instance(), nullptr);
  EXPECT_FALSE(Engine::DevPanels::IsVisible(Engine::MediationDebuggerPanel::PANEL_NAME));
  EXPECT_TRUE(log.Has(LogKind::Warning, "\"Show Interstitial\" acts only in developer mode"));
  // One warning for each button: 7 of the ad service and 4 of the mediation category. A button
  // added to either needs the same check and raises this count.
  EXPECT_EQ(log.Count(LogKind::Warning), 11);
}

// The cipher's fixed text: PBKDF2-HMAC-SHA1 (10000 rounds) over "correct horse" and the salt 00..0f, IV
// 10..1f, AES-256-CBC of "Tolpa ad data \xC3\xA9" (made with another tool).
const char* const KNOWN = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh+ssr6hKR2Z2owp0vFea4Y67pmedFmBLnDem+TNY0JmAw==";

TEST(AdEncTest, ATextComesBackWithItsPasswordAndEveryEncryptionDiffers) {
  const std::string text = "{\"ids\": [\"sim-and-inter-4f2c91\"]} \xC3\xA9\xE2\x9C\x93";
  const std::string first = AdEnc::Encrypt(text, "open sesame");
  const std::string second = AdEnc::Encrypt(text, "open sesame");
  EXPECT_NE(first, second);  // a new salt and IV each time
  EXPECT_EQ(AdEnc::Decrypt(first, "open sesame"), text);
  EXPECT_EQ(AdEnc::Decrypt(second, "open sesame"), text);
  const auto bytes = Platform::Crypto::Base64Decode(first);
  ASSERT_TRUE(bytes);
  // The padding adds from 1 to 16 bytes: this text of 39 bytes fills 3 blocks of 16, which makes
  // 16 + 16 + 48 = 80. A text of exactly 32 bytes would also take 3 blocks.
  EXPECT_EQ(bytes->size(), 16u + 16u + (text.size() / 16 + 1) * 16);  // salt, IV, padded cipher text
  // The round trips above would still pass if both directions changed together. This fixed text
  // holds the format itself in place: the order of salt, IV and cipher text, the key derivation
  // and its number of rounds.
  EXPECT_EQ(AdEnc::Decrypt(KNOWN, "correct horse"), "Tolpa ad data \xC3\xA9");
  // The input is fixed, so a wrong password gives the same failure on each run.
  EXPECT_THROW(AdEnc::Decrypt(KNOWN, "wrong horse"), std::runtime_error);
}

TEST(AdEncTest, MisuseNamesTheArgument) {
  // One byte short of a salt and an IV, 16 + 16, so it must be refused for its length.
  const std::string short31 = Platform::Crypto::Base64Encode(Platform::Crypto::Bytes(31, 7));
  // Just long enough to pass the length check, but with no block left to decrypt, so the failure
  // comes from a later step.
  const std::string only32 = Platform::Crypto::Base64Encode(Platform::Crypto::Bytes(32, 7));
  struct Case {
    std::function<void()> call;
    const char* message;
    const char* param;
  };
  // The cases also hold the order of the checks. "AAAA" decodes to 3 bytes, which is too short,
  // yet the empty password is what gets reported, so the password is looked at before the length.
  const Case cases[] = {
      {[] { AdEnc::Encrypt("", "pw"); }, "Plain text cannot be null or empty", "plainText"},
      {[] { AdEnc::Encrypt("text", ""); }, "Password cannot be null or empty", "password"},
      {[] { AdEnc::Decrypt("", "pw"); }, "Cipher text cannot be null or empty", "cipherText"},
      {[] { AdEnc::Decrypt("AAAA", ""); }, "Password cannot be null or empty", "password"},
      {[] { AdEnc::Decrypt("not base64!", "pw"); }, "Invalid cipher text format", "cipherText"},
      {[&] { AdEnc::Decrypt(short31, "pw"); }, "Invalid cipher text length", "cipherText"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Caught by hand because both the message and the argument's name are compared. An exception
    // of another type is not caught here and fails the test.
    try {
      c.call();
      // Reached only when the call did not throw. The failure is noted without leaving the loop,
      // so the remaining cases still run.
      ADD_FAILURE() << "no failure";
    } catch (const Quarn::ArgumentException& e) {
      EXPECT_STREQ(e.what(), c.message);
      EXPECT_EQ(e.ParamName(), c.param);
    }
  }
  EXPECT_THROW(AdEnc::Decrypt(only32, "pw"), std::runtime_error);  // salt and IV, no cipher text
}

}  // namespace
