// The SDK console on a headless developer overlay: creation and its refusals, the validator rows and their
// colours, the category panels' rows and the text dialog, rebuilds with fresh instances, the attribution
// category from the real client on the stepped clock, and what the console looks like.
#include "Quarn/console/CanvasSdkDebugger.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "ConsoleSamples.h"
#include "Engine/Core/Scene.h"
#include "Engine/DevOverlay/DevPanels.h"
#include "HeadlessOverlay.h"
#include "Quarn/Attribution/AttributionTest.h"
#include "Quarn/QuarnModule.h"
#include "Quarn/console/SdkDebugger.h"

namespace {

using Platform::LogKind;
using Quarn::CanvasSdkDebugger;
using Quarn::DebuggerCategoryGroup;
using Quarn::DebuggerElementField;
using Quarn::ValidatorElement;

class ConsoleTest : public AttributionTests::AttributionTest {
 protected:
  // The base fixture comes first because the files below go into its asset directory. The display
  // must be open before an overlay can start on it. The log is cleared last, so tests can compare
  // complete message lists without noise from the set-up.
  void SetUp() override {
    AttributionTest::SetUp();
    std::filesystem::create_directories(assets / "consoles");
    StorageTests::WriteBytes(assets / "consoles" / "CanvasSdkDebugger.json", R"({"x": 10, "y": 20})");
    ASSERT_TRUE(screen.OpenDisplay());
    if (WithOverlay()) {
      ASSERT_TRUE(screen.StartOverlay());
    }
    log.Clear();
  }
  // Runs the set-up backwards: the overlay goes while the world of the base fixture still stands.
  void TearDown() override {
    screen.overlay.reset();
    AttributionTest::TearDown();
  }
  // SetUp() asks this rather than the constructor, so the override in a derived fixture takes
  // effect.
  virtual bool WithOverlay() const { return true; }

  // Dereferences without a check, so a test must first make sure that the console exists.
  static CanvasSdkDebugger& Console() { return *CanvasSdkDebugger::Instance(); }
  // Gives a pointer into the console's own panels, or null when no title matches. Look the panel
  // up again after a redraw or reopening, as the tests below do, instead of keeping the old
  // pointer.
  static const DebuggerCategoryGroup* Panel(const std::string& title) {
    for (const auto& panel : Console().CategoryPanels()) {
      if (panel.Title() == title) return &panel;
    }
    return nullptr;
  }
  // Finds text fields only: rows of another kind, such as buttons, fail the get_if and are skipped
  // even if their label matches.
  static const DebuggerElementField* Row(const DebuggerCategoryGroup& panel, const std::string& title) {
    for (const auto& row : panel.Rows()) {
      const auto* field = std::get_if<DebuggerElementField>(&row);
      if (field && field->TitleText() == title) return field;
    }
    return nullptr;
  }
  // Showing a console that is already visible rebuilds nothing, so it has to be hidden first; the
  // frame in between lets the hiding take effect before it is shown again.
  void Reopen() {
    Console().SetVisible(false);
    Step();
    Console().SetVisible(true);
  }

  TestSupport::HeadlessOverlay screen;
};

class ConsoleWithoutOverlayTest : public ConsoleTest {
 protected:
  bool WithOverlay() const override { return false; }
};

TEST_F(ConsoleWithoutOverlayTest, OutsideDeveloperModeThereIsNoConsoleToShow) {
  ConsoleSamples::RegisterSampleModule();
  // Both entry points are called, since either could create the console on demand. Without an
  // overlay each must return quietly.
  Quarn::SdkDebugger::Show();
  Quarn::SdkDebugger::ShowStringInfo("Title", "text");
  EXPECT_EQ(CanvasSdkDebugger::Instance(), nullptr);
  EXPECT_EQ(ConsoleSamples::Counters::constructed, 0);  // nothing was even created
  EXPECT_FALSE(Engine::DevPanels::Exists(CanvasSdkDebugger::PANEL_NAME));
}

TEST_F(ConsoleTest, WithoutItsPackagedTemplateTheConsoleIsNotMadeAndSaysSo) {
  // The template is read when the console is created, so it has to be gone before the first
  // Show().
  std::filesystem::remove(assets / "consoles" / "CanvasSdkDebugger.json");
  Quarn::SdkDebugger::Show();
  EXPECT_EQ(CanvasSdkDebugger::Instance(), nullptr);
  EXPECT_EQ(log.Messages(LogKind::Error),
            std::vector<std::string>{"The \"CanvasSdkDebugger\" template was not found among the packaged resources"});
}

TEST_F(ConsoleTest, ValidatorRowsShowTheVerdictInTheColourOfTheLevelAndFollowEachShowing) {
  ConsoleSamples::RegisterSampleModule();
  Quarn::SdkDebugger::Show();
  ASSERT_NE(CanvasSdkDebugger::Instance(), nullptr);
  EXPECT_TRUE(Console().IsVisible());
  EXPECT_EQ(Console().Template().x, 10);  // from the packaged template; the rest keeps its defaults
  struct Expected {
    const char* name;
    const char* status;
    Engine::Color color;
  };
  const auto check = [&](const std::vector<Expected>& expected) {
    const auto& rows = Console().ValidatorRows();
    // Guards the indexing below. Inside a lambda it returns from the lambda alone, so a wrong row
    // count ends this check but not the whole test.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(expected[i].name);
      EXPECT_EQ(rows[i].Name(), expected[i].name);
      EXPECT_EQ(rows[i].Status(), expected[i].status);
      EXPECT_EQ(rows[i].StatusColor(), expected[i].color);
    }
  };
  // The status text is the same for every failed check; only the colour tells an error from a
  // warning or from a check without a level. The unregistered service counts as a warning.
  check({{"ErrorCheck", "Invalid", ValidatorElement::InvalidColor},
         {"WarningCheck", "Invalid", ValidatorElement::WarningColor},
         {"NoneCheck", "Invalid", ValidatorElement::NoneColor},
         {"ISampleService", "Invalid", ValidatorElement::WarningColor}});
  // In bytes this yellow is 255, 235, 4: 235 / 255 is 0.92156863 and 4 / 255 is 0.015686275.
  EXPECT_EQ(ValidatorElement::WarningColor, Engine::Color(1, 0.92156863f, 0.015686275f, 1));

  // Holding the old validators through the rebuild keeps their addresses taken, so the comparison
  // at the end cannot be fooled by a new object in the same place.
  const auto before = Console().Validators();
  ConsoleSamples::Counters::errorCheckPasses = true;
  ConsoleSamples::SampleService service;
  ConsoleSamples::ISampleService::Register(&service);
  Console().SetVisible(true);  // visible already: nothing is rebuilt
  EXPECT_EQ(Console().ValidatorRows()[0].Status(), "Invalid");
  Reopen();
  check({{"ErrorCheck", "Valid", ValidatorElement::ValidColor},
         {"WarningCheck", "Invalid", ValidatorElement::WarningColor},
         {"NoneCheck", "Invalid", ValidatorElement::NoneColor},
         {"ISampleService", "Valid", ValidatorElement::ValidColor}});
  EXPECT_NE(Console().Validators()[0].get(), before[0].get());
}

TEST_F(ConsoleTest, ACategoryPanelShowsItsRowsOnceReadShortValuesInFullAndSecretsRedacted) {
  ConsoleSamples::RegisterSampleModule();
  Quarn::SdkDebugger::Show();
  const DebuggerCategoryGroup* panel = Panel("Sample Category");
  ASSERT_NE(panel, nullptr);
  // Building the panel reads each field a single time. A getter may be costly or have effects, so
  // a second read for the full value would show up in this counter.
  EXPECT_EQ(ConsoleSamples::Counters::fieldReads, 1);
  // Twenty characters are the longest value shown in the row; at 21 the row shows the prompt
  // instead, and the text itself is left to the dialog.
  EXPECT_EQ(Row(*panel, "Twenty")->ValueText(), std::string(20, 'a'));
  EXPECT_EQ(Row(*panel, "Twenty One")->ValueText(), "Click to show!");
  EXPECT_EQ(Row(*panel, "Missing")->ValueText(), "NULL");
  // The bytes E2 80 A6 are the UTF-8 form of an ellipsis, so the first four characters remain and
  // the rest is cut.
  EXPECT_EQ(Row(*panel, "Access Token")->ValueText(), "tok_\xE2\x80\xA6");
  EXPECT_EQ(Row(*panel, "Access Token")->FullValue(), "tok_\xE2\x80\xA6");  // the dialog never gets it either
  EXPECT_EQ(Row(*panel, "Segments")->FullValue(), "segments: {\n\tkey: 8302\n\tvalue: 0\n\tkey: 8601\n\tvalue: 1\n}");
  // Fields, then object fields, then buttons.
  ASSERT_EQ(panel->Rows().size(), 8u);
  // Row() does not find buttons, so this one is taken by position: index 6 of 8, behind the fields
  // and object fields.
  const auto* press = std::get_if<DebuggerCategoryGroup::ButtonRow>(&panel->Rows()[6]);
  ASSERT_NE(press, nullptr);
  EXPECT_EQ(press->label, "Press");
  press->action();
  EXPECT_EQ(ConsoleSamples::Counters::pressed, 1);

  // A click passes the row's title and full value to the dialog, so all 21 characters appear there
  // although the row shows only the prompt.
  Row(*panel, "Twenty One")->OnClick();
  EXPECT_TRUE(Console().Dialog().IsVisible());
  EXPECT_EQ(Console().Dialog().Title(), "Twenty One");
  EXPECT_EQ(Console().Dialog().Message(), std::string(21, 'b'));

  Console().RedrawCategories();  // each drawing reads the rows once more
  EXPECT_EQ(ConsoleSamples::Counters::fieldReads, 2);
  // The panel is looked up afresh after the redraw. Its "Reads" row shows the count of the second
  // reading.
  EXPECT_EQ(Row(*Panel("Sample Category"), "Reads")->ValueText(), "2");
}

TEST_F(ConsoleTest, CategoriesThatFailAreWarnedAboutAndTheOthersStillShow) {
  ConsoleSamples::RegisterSampleModule();
  Quarn::SdkDebugger::Show();
  // The two failures come at different stages. A category that throws while being created gets no
  // panel; one that throws while drawing keeps its panel, and the message carries its full type
  // name.
  EXPECT_EQ(log.Messages(LogKind::Warning),
            (std::vector<std::string>{
                "Could not create instance of ThrowingCategory: no service yet",
                "Failed to create category element for ConsoleSamples.HalfDrawnCategory: lost the asset"}));
  std::vector<std::string> titles;
  for (const auto& panel : Console().CategoryPanels()) titles.push_back(panel.Title());
  EXPECT_EQ(titles, (std::vector<std::string>{"Sample Category", "Half Drawn Category"}));
  const DebuggerCategoryGroup* half = Panel("Half Drawn Category");
  ASSERT_EQ(half->Rows().size(), 1u);  // what was drawn before the failure stays
  EXPECT_EQ(Row(*half, "First")->ValueText(), "1");
}

TEST_F(ConsoleTest, TheDialogOpensOnItsOwnAndShowingTheConsoleClosesIt) {
  ConsoleSamples::RegisterSampleModule();
  // The dialog needs a console object, so the call creates one, but it neither shows the console
  // nor builds its rows.
  CanvasSdkDebugger::TestShowStringInfo();
  ASSERT_NE(CanvasSdkDebugger::Instance(), nullptr);
  EXPECT_TRUE(Console().Dialog().IsVisible());
  EXPECT_EQ(Console().Dialog().Title(), "Test Title");
  EXPECT_EQ(Console().Dialog().Message(), "This is a test content for the string info dialog.");
  EXPECT_FALSE(Console().IsVisible());
  EXPECT_TRUE(Console().ValidatorRows().empty());
  Quarn::SdkDebugger::Show();
  EXPECT_FALSE(Console().Dialog().IsVisible());
  EXPECT_EQ(Console().ValidatorRows().size(), 4u);
}

TEST_F(ConsoleTest, ShownFromTheOverlaysListTheConsoleIsRebuiltAtTheNextFrame) {
  ConsoleSamples::RegisterSampleModule();
  // Creating the console directly leaves it hidden and empty, and a frame does not change that.
  ASSERT_NE(CanvasSdkDebugger::CreateInstance(), nullptr);
  Step();
  EXPECT_TRUE(Console().ValidatorRows().empty());
  // This goes past SdkDebugger::Show(), so nothing is rebuilt at once. The console notices at the
  // next frame that it has become visible, which is why the Step() must come before the checks.
  Engine::DevPanels::Show(CanvasSdkDebugger::PANEL_NAME);
  Step();
  EXPECT_TRUE(Console().IsVisible());
  EXPECT_EQ(Console().ValidatorRows().size(), 4u);
  StepFrames(3);  // drawn, with every row kind, without a fault
  EXPECT_EQ(log.Count(LogKind::Exception), 0);
}

TEST_F(ConsoleTest, TheConsoleGoesWithItsSceneAndIsMadeAgainAtTheNextShow) {
  ConsoleSamples::RegisterSampleModule();
  // The scene needs no content; it only has to be another one, so that loading it ends the scene
  // in which the console lives.
  Engine::SceneManager::RegisterScene(3, {"Other", {}, [] {}});
  Quarn::SdkDebugger::Show();
  ASSERT_NE(CanvasSdkDebugger::Instance(), nullptr);
  Engine::SceneManager::LoadScene(3);
  // The old scene, its console and the overlay's panel entry are gone only after this step.
  Step();
  EXPECT_EQ(CanvasSdkDebugger::Instance(), nullptr);
  EXPECT_FALSE(Engine::DevPanels::Exists(CanvasSdkDebugger::PANEL_NAME));
  Quarn::SdkDebugger::Show();
  ASSERT_NE(CanvasSdkDebugger::Instance(), nullptr);
  EXPECT_TRUE(Console().IsVisible());
}

// The program's catalogue with the real attribution client, its SDK answering on the stepped clock.
TEST_F(ConsoleTest, TheAttributionCategoryShowsTheClientsValuesAsTheyChange) {
  Quarn::RegisterQuarnTypes();
  Script script = Instant();
  // The id arrives one second into the stepped clock, so the first showing finds none, and the 1.2
  // seconds stepped later are enough for it to arrive.
  script.adidLatency = 1.0;
  Sdk::Default().SetSimulation(script);
  QuarnAttribution* client = Create();
  Step();
  Quarn::SdkDebugger::Show();
  std::vector<std::string> names;
  for (const auto& row : Console().ValidatorRows()) names.push_back(row.Name() + " " + row.Status());
  // Nothing has been registered or written yet, so every check fails. QuarnSetting comes last,
  // which the back() at the end of the test relies on.
  EXPECT_EQ(names, (std::vector<std::string>{"AdConfigMediationValidator Invalid", "IAdInterstitialLoadPermission Invalid",
                                             "IAdRewardedLoadPermission Invalid", "IAdService Invalid",
                                             "IDirectBiddingIdsProvider Invalid",
                                             "IAnalyticsTracking Invalid", "IRemoteConfig Invalid", "QuarnSetting Invalid"}));
  // Without a game-server component its category shows empty identity rows.
  const DebuggerCategoryGroup* identity = Panel("Game Server Debugger");
  ASSERT_NE(identity, nullptr);
  for (const char* row : {"Server User ID", "Facebook ID", "Alias"}) {
    ASSERT_NE(Row(*identity, row), nullptr) << row;
    // An empty text stays empty in the row, unlike a missing value, which is shown as "NULL".
    EXPECT_EQ(Row(*identity, row)->ValueText(), "") << row;
  }
  const DebuggerCategoryGroup* panel = Panel("Attribution Debugger");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Row(*panel, "AppToken:")->ValueText(), "andr\xE2\x80\xA6");  // "androidtoken", redacted
  EXPECT_EQ(Row(*panel, "Environment")->ValueText(), "Production");
  EXPECT_EQ(Row(*panel, "Attribution Id")->ValueText(), "NULL");
  EXPECT_EQ(Row(*panel, "Event List (Success & Failure)")->ValueText(), "No events found");

  StepSeconds(1.2);
  ASSERT_TRUE(client->AttributionId());
  client->TrackEvent("abc123");
  StepFrames(2);
  EXPECT_EQ(Row(*Panel("Attribution Debugger"), "Attribution Id")->ValueText(), "NULL");  // until drawn again
  Reopen();
  panel = Panel("Attribution Debugger");
  // The id is longer than 20 characters, so the row shows the prompt and the comparison with the
  // client needs the full value.
  EXPECT_EQ(Row(*panel, "Attribution Id")->ValueText(), "Click to show!");
  EXPECT_EQ(Row(*panel, "Attribution Id")->FullValue(), *client->AttributionId());
  EXPECT_NE(Row(*panel, "Event List (Success & Failure)")->FullValue()->find("Total Events: <b>1</b>"), std::string::npos);
  // Setting a level provides the settings asset that was missing before. The earlier failure was
  // not remembered, so the rebuilt validator finds it.
  SetLogLevel(2);
  Reopen();
  EXPECT_EQ(Console().ValidatorRows().back().Status(), "Valid");
}

// The look, with the packaged fonts and template: the validators' colours on screen and the dialog's
// markup drawn in its colours rather than as text. Kept as PNGs in $TOLPA_TEST_KEEP when that is set.
class ConsoleLookTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);
    // The base set-up has already started an overlay under the test's own root. Starting it once
    // more after the root has changed picks up the packaged fonts.
    ASSERT_TRUE(screen.StartOverlay());  // again, with the packaged fonts
  }
  Engine::Image Shot(const std::string& name) {
    if (const char* keep = std::getenv("TOLPA_TEST_KEEP")) {
      // An EXPECT is used because ASSERT returns without a value and does not compile in a
      // function that returns an image.
      EXPECT_TRUE(screen.display->Device().Screenshot(std::string(keep) + "/" + name + ".png"));
    }
    return screen.display->Device().ReadPixels();
  }
  // Pixels of the rectangle (top-left origin, window pixels) within `tolerance` of the colour.
  static int CountNear(const Engine::Image& image, int x0, int y0, int x1, int y1, Engine::Color color, float tolerance = 0.12f) {
    int count = 0;
    // The right and lower edges are exclusive, so the caller's x0 plus width covers exactly the
    // width.
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Engine::Color c = image.At(x, y);
        // Each channel is compared by itself and alpha is ignored. At 0.12 the warning yellow also
        // matches pure yellow: green differs by about 0.08 and blue by 0.016.
        if (std::abs(c.r - color.r) < tolerance && std::abs(c.g - color.g) < tolerance && std::abs(c.b - color.b) < tolerance) ++count;
      }
    }
    return count;
  }
};

TEST_F(ConsoleLookTest, ValidatorsShowInTheirColoursAndTheDialogDrawsItsMarkup) {
  Quarn::RegisterQuarnTypes();
  SetLogLevel(2);
  QuarnAttribution* client = Create();
  StepFrames(3);
  client->TrackEvent("abc123");
  // The first event has to finish under the successful simulation before the failing one replaces
  // it, so that the list holds one of each outcome.
  StepFrames(2);
  Script failing = Instant();
  failing.eventOutcome = Platform::Sdk::Attribution::EEventOutcome::Failure;
  Sdk::Default().SetSimulation(failing);
  client->TrackEvent("def456");
  StepFrames(2);

  Quarn::SdkDebugger::Show();
  // The console has to be drawn before its pixels can be read, so frames are stepped between
  // showing it and taking the picture.
  StepFrames(3);
  const auto& look = Console().Template();
  const int x0 = static_cast<int>(look.x), y0 = static_cast<int>(look.y);
  const Engine::Image console = Shot("console_validators");
  // "Valid" twice (the two settings assets), "Invalid" in red four times and in yellow twice (the warnings).
  const int x1 = x0 + static_cast<int>(look.width), y1 = y0 + 340;
  // The limits are minimum pixel counts, not exact ones, since smoothed letter edges blend with
  // the background and fall outside the tolerance.
  EXPECT_GT(CountNear(console, x0, y0, x1, y1, ValidatorElement::ValidColor), 20);
  EXPECT_GT(CountNear(console, x0, y0, x1, y1, ValidatorElement::InvalidColor), 80);
  EXPECT_GT(CountNear(console, x0, y0, x1, y1, ValidatorElement::WarningColor), 40);

  const DebuggerCategoryGroup* panel = Panel("Attribution Debugger");
  ASSERT_NE(panel, nullptr);
  Row(*panel, "Event List (Success & Failure)")->OnClick();
  StepFrames(3);
  const Engine::Image dialog = Shot("console_dialog");
  const int dx0 = static_cast<int>(look.dialogX), dy0 = static_cast<int>(look.dialogY);
  const int dx1 = dx0 + static_cast<int>(look.dialogWidth), dy1 = dy0 + static_cast<int>(look.dialogHeight);
  // These colours come from the markup in the event list. If the tags were drawn as plain text,
  // the letters would not take on the green, red and yellow counted here.
  EXPECT_GT(CountNear(dialog, dx0, dy0, dx1, dy1, {0, 1, 0, 1}), 20);  // "✓ SUCCESS"
  EXPECT_GT(CountNear(dialog, dx0, dy0, dx1, dy1, {1, 0, 0, 1}), 20);  // "✗ FAILURE"
  EXPECT_GT(CountNear(dialog, dx0, dy0, dx1, dy1, {1, 1, 0, 1}), 10);  // "[1]" and "[2]"
  EXPECT_EQ(log.Count(LogKind::Exception), 0);
}

}  // namespace
