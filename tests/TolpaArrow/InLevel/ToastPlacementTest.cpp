// Where a toast shows: in the main scene, over every card and over a level in play (its one-shot hints
// up), the toast's pill covers none of the buttons and labels on screen.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Render/Rect.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "InLevelTest.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/LevelTutorial.h"
#include "TolpaArrow/Runtime/UISystem/Settings/RateUsPanel.h"
#include "TolpaArrow/Runtime/UISystem/Settings/SettingsPanel.h"
#include "TolpaArrow/Runtime/UISystem/UIManager.h"

namespace {

struct Control {
  std::string name;
  Engine::Rect bounds;
};

// Every button and label shown under `root`, with its bounds on screen.
std::vector<Control> ControlsUnder(const Engine::Node& root) {
  std::vector<Control> controls;
  const auto add = [&controls](const Engine::Component* part) {
    const Engine::Node* node = part->GetNode();
    if (!node->ActiveInHierarchy()) return;
    if (const auto* rect = Engine::UI::RectTransform::Of(*node)) controls.push_back({node->Name(), rect->WorldBounds()});
  };
  for (const auto* button : root.GetComponentsInChildren<Engine::UI::Button>()) add(button);
  for (const auto* label : root.GetComponentsInChildren<Engine::UI::Text>()) add(label);
  return controls;
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

class ToastPlacementTest : public InLevelTests::InLevelTest {};

TEST_F(ToastPlacementTest, AToastCoversNoButtonOrLabelOfACardNorOfALevelInPlay) {
  // Level 12: both boosters unlocked, the top row of controls shown.
  Open(11);
  StepSeconds(2.0);
  auto* panels = Engine::FindFirstObjectOfType<TolpaArrow::UIManager>();
  ASSERT_NE(panels, nullptr);
  ASSERT_TRUE(screen->boosterBox->ActiveInHierarchy());
  // The one-shot hints over the boosters too, as on their own levels.
  for (const auto& tutorial : screen->levelTutorial->tutConfigs) tutorial.tutorialObject->SetActive(true);

  // The longest toast a player sees.
  TolpaArrow::ToastManager::Show(TolpaArrow::RateUsPanel::THANKS_TOAST);
  const auto toastBounds = [] {
    return Engine::UI::RectTransform::Of(*TolpaArrow::ToastManager::Instance()->toast)->WorldBounds();
  };

  struct Case {
    const char* screen;
    Engine::Node* root;
  };
  const Case cases[] = {{"a level in play", screen->GetNode()},
                        {"the settings card in a level", panels->settingsPanel->GetNode()},
                        {"the settings card of the menu", panels->settingsPanelMenu->GetNode()},
                        {"the rate-us card", panels->rateUsPanel->GetNode()},
                        {"the fail card", screen->failPanel->GetNode()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const bool card = c.root != screen->GetNode();
    if (card) c.root->SetActive(true);
    StepSeconds(0.5);  // shown, its layout done
    const std::vector<Control> controls = ControlsUnder(*c.root);
    EXPECT_GE(controls.size(), 3u);
    for (const Control& control : controls) {
      EXPECT_FALSE(Overlap(toastBounds(), control.bounds)) << "the toast covers " << control.name;
    }
    if (card) c.root->SetActive(false);
    TolpaArrow::ToastManager::Show(TolpaArrow::RateUsPanel::THANKS_TOAST);
  }
}

}  // namespace
