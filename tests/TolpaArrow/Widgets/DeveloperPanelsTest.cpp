// The developer overlay's two panels without the overlay: the quality panel's rows and buttons on
// simulated devices, and the widget gallery's card showing with its panel, each example working.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Corvane/Runtime/UI/Jiggle.h"
#include "Corvane/Runtime/UI/MultiTapBtn.h"
#include "Corvane/Runtime/UI/ProgressBarSlicedImage.h"
#include "Corvane/Runtime/UI/ScrollToCenter.h"
#include "Corvane/Runtime/UI/SmoothGraphic.h"
#include "Corvane/Runtime/UI/ToggleButton.h"
#include "Corvane/Runtime/Utils/QualityManager.h"
#include "Engine/Core/Node.h"
#include "Engine/DevOverlay/DevPanels.h"
#include "Engine/Render/QualitySettings.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Storage/Prefs.h"
#include "TolpaArrow/ScreenTest.h"
#include "TolpaArrow/Settings/ScreenLook.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"
#include "TolpaArrow/Runtime/CoreSystem/SkeletonSequencePlayer.h"
#include "TolpaArrow/Runtime/DeveloperPanels/QualityPanel.h"
#include "TolpaArrow/Runtime/DeveloperPanels/WidgetGalleryPanel.h"
#include "TolpaArrow/Runtime/UISystem/UVscroll.h"

namespace TolpaArrow {
namespace {

using Corvane::Runtime::Utils::QualityManager;
using Rows = std::vector<std::pair<std::string, std::string>>;

// A missing row comes back as text holding its name, so a failed comparison says which row was
// absent. With duplicate names the first row wins.
std::string ValueOf(const Rows& rows, const std::string& name) {
  for (const auto& [row, value] : rows) {
    if (row == name) return value;
  }
  return "<no row " + name + ">";
}

class DeveloperPanelsTest : public TolpaArrowTests::ScreenTest {};

TEST_F(DeveloperPanelsTest, TheQualityPanelShowsTheLevelAndDeviceAndDrivesTheManager) {
  Engine::Node* node = Engine::Node::Create("QualityManager");
  node->AddComponent<QualityManager>();
  auto* panel = node->AddComponent<QualityPanel>();
  // The panel's name is registered as soon as the component is added, and it goes again with the
  // node; the end of this test checks the other side.
  EXPECT_TRUE(Engine::DevPanels::Exists(QualityPanel::PANEL));

  const auto& budget = QualityPanel::SimulatedDevices()[3];
  // Pins the index: if the list of simulated devices is reordered, the test stops here instead of
  // failing on another device's rows.
  ASSERT_EQ(budget.gpu, "Mali-G52 MC2");
  panel->Simulate(budget);
  Rows rows = panel->Rows();
  EXPECT_EQ(ValueOf(rows, "Level"), "Low (0)");
  EXPECT_EQ(ValueOf(rows, "Mode"), "automatic");
  EXPECT_EQ(ValueOf(rows, "Device tier"), "Low");
  EXPECT_EQ(ValueOf(rows, "Device"), "simulated");
  EXPECT_EQ(ValueOf(rows, "GPU"), "Mali-G52 MC2");
  EXPECT_EQ(ValueOf(rows, "Memory"), "3072 MB");
  EXPECT_EQ(ValueOf(rows, "Frame-rate check"), "waiting for the start-up delay");

  // A chosen level turns the mode to manual and is stored, and the frame-rate check then stays out
  // of it.
  panel->ChooseLevel(3);
  // Rows is a snapshot, so it has to be read again after a change.
  rows = panel->Rows();
  EXPECT_EQ(ValueOf(rows, "Level"), "Ultra (3)");
  EXPECT_EQ(ValueOf(rows, "Mode"), "manual");
  EXPECT_EQ(ValueOf(rows, "Stored choice"), "Ultra (3)");
  EXPECT_EQ(ValueOf(rows, "Frame-rate check"), "off: the player's choice is in force");

  // Simulating a device also drops the choice made above: the level goes from Ultra (3) to High
  // (2) and the stored choice is none again.
  panel->Simulate(QualityPanel::SimulatedDevices()[0]);  // a flagship, detected at once
  EXPECT_EQ(ValueOf(panel->Rows(), "Level"), "High (2)");
  EXPECT_EQ(ValueOf(panel->Rows(), "Stored choice"), "none");
  panel->UseThisMachine();
  EXPECT_EQ(ValueOf(panel->Rows(), "Device"), "this machine");
  // The expected count comes from a fresh probe, since it differs from machine to machine.
  EXPECT_EQ(ValueOf(panel->Rows(), "Processors"), std::to_string(Platform::Device::Probe().processorCount));

  Engine::DestroyImmediate(node);
  EXPECT_FALSE(Engine::DevPanels::Exists(QualityPanel::PANEL));
}

TEST_F(DeveloperPanelsTest, EveryRuleHasASimulatedDeviceInThePanel) {
  Engine::Node::Create("QualityManager")->AddComponent<QualityManager>();
  QualityPanel* panel = Engine::Node::Create("Panel")->AddComponent<QualityPanel>();
  std::vector<std::string> levels;
  for (const auto& device : QualityPanel::SimulatedDevices()) {
    panel->Simulate(device);
    // Read from the engine's settings and not from the panel's rows, so this checks the level that
    // was really applied.
    levels.push_back(Engine::QualitySettings::Current().name);
  }
  // One entry per simulated device, in list order: index 3, the budget phone of the test above, is
  // the fourth entry, Low. A device added or moved in the list changes this line too.
  EXPECT_EQ(levels, (std::vector<std::string>{"High", "High", "Medium", "Low", "Medium", "High", "Medium", "Low", "High"}));
}

TEST_F(DeveloperPanelsTest, TheGalleryShowsWithItsPanelAndEachExampleWorks) {
  WidgetGalleryPanel* gallery = WidgetGalleryPanel::Create();
  // The card is looked for after a step, and after Show and Hide another step runs before its
  // state is read.
  Step();
  ASSERT_TRUE(gallery->gallery);
  EXPECT_FALSE(gallery->gallery->ActiveSelf());
  Engine::DevPanels::Show(WidgetGalleryPanel::PANEL);
  Step();
  ASSERT_TRUE(gallery->gallery->ActiveSelf());
  StepSeconds(1);

  EXPECT_TRUE(gallery->jiggle->IsJiggling());
  EXPECT_TRUE(gallery->sequence->isPlaying);
  EXPECT_NE(gallery->scroll->ScrolledMaterial(), nullptr);

  gallery->progress->UpdateProgress(0.25f);
  // The fill's right edge is measured back from the container's right edge. At 25% the empty 75%
  // of the width becomes a negative offset, so a container 200 wide gives -150.
  EXPECT_FLOAT_EQ(gallery->progress->fillRectNode->OffsetMax().x, -0.75f * gallery->progress->containerRectNode->Size().x);

  gallery->toggle->OnClick();
  EXPECT_EQ(gallery->toggleChanges, 1);

  // The clock is not stepped between the clicks, so the five fall at one moment and count as a
  // single multi-tap.
  for (int i = 0; i < 5; ++i) gallery->multiTap->Click();
  EXPECT_EQ(gallery->multiTaps, 1);

  gallery->CentreOn(9);  // the last pill: the strip stops at its end
  Engine::UI::ScrollRect* strip = gallery->centre->scrollRect.Get();
  // The part of the strip that does not fit the view is also the farthest it can move left:
  // content 900 wide in a view of 300 stops at -600.
  const float overhang = strip->Content()->Size().x - strip->Viewport()->Size().x;
  EXPECT_NEAR(strip->Content()->AnchoredPosition().x, -overhang, 0.01f);
  gallery->CentreOn(0);
  EXPECT_NEAR(strip->Content()->AnchoredPosition().x, 0, 0.01f);

  const auto rows = gallery->Rows();
  EXPECT_EQ(rows.size(), 9u);  // one row per widget
  // The rows report what the calls above left behind, the 0.25 and the single click, so they are
  // read after those.
  EXPECT_EQ(ValueOf(rows, "Progress bar"), "25%");
  EXPECT_EQ(ValueOf(rows, "Toggle"), "on, 1 changes told");
  EXPECT_NE(ValueOf(rows, "Smooth follow").find("smoothing"), std::string::npos);

  Engine::DevPanels::Hide(WidgetGalleryPanel::PANEL);
  Step();
  EXPECT_FALSE(gallery->gallery->ActiveSelf());
  EXPECT_EQ(log.Count(Platform::LogKind::Error) + log.Count(Platform::LogKind::Exception), 0);
}

class WidgetGalleryLookTest : public DeveloperPanelsTest, protected SettingsTests::ScreenLook {
 protected:
  // The base fixture is set up before Open and torn down after Close. A fatal failure here skips
  // the test body but not TearDown, so Close also runs after an Open that failed.
  void SetUp() override {
    DeveloperPanelsTest::SetUp();
    ASSERT_TRUE(Open());
  }
  void TearDown() override {
    Close();
    DeveloperPanelsTest::TearDown();
  }
};

TEST_F(WidgetGalleryLookTest, TheCardShowsEachExampleInItsRow) {
  WidgetGalleryPanel::Create();
  Engine::DevPanels::Show(WidgetGalleryPanel::PANEL);
  StepSeconds(2);
  const Engine::Image shot = Shot("widget_gallery");
  EXPECT_GT(Share(shot, {150, 90}, 6, Near(Theme::ACCENT, 0.12f)), 0.3f) << "the jiggling star";
  // This check and the next work as a pair at one height: a full bar fails the second and an empty
  // bar fails this one.
  EXPECT_GT(Share(shot, {20, -140}, 4, Near(Theme::PRIMARY, 0.1f)), 0.5f) << "the progress bar's fill, at a half";
  EXPECT_LT(Share(shot, {330, -140}, 4, Near(Theme::PRIMARY, 0.1f)), 0.1f) << "and its empty half";
  EXPECT_GT(Share(shot, {-46, -460}, 6, Near(Theme::PANEL_INSET, 0.08f)), 0.3f) << "the strip's first pill";
}

}  // namespace
}  // namespace TolpaArrow
