// UIManager: the shared panels and their start.
#include "TolpaArrow/Runtime/UISystem/UIManager.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/UI/RectTransform.h"
#include "TolpaArrow/Runtime/UISystem/Settings/RateUsPanel.h"
#include "TolpaArrow/Runtime/UISystem/Settings/SettingsPanel.h"

namespace TolpaArrow {

void UIManager::Awake() {
  for (const Engine::Ref<SettingsPanel>* panel : {&settingsPanel, &settingsPanelMenu}) {
    try {
      if (SettingsPanel* settings = panel->Get()) settings->Init();
    } catch (const std::exception& error) {
      Engine::Debug::LogException(error, this);
    }
  }
}

UIManager* UIManager::Create(Engine::Node& canvas) {
  Engine::Node& node = *Engine::UI::RectTransform::Create("UIManager", &canvas)->GetNode();
  node.SetActive(false);  // wakes once its panels are set
  auto* manager = node.AddComponent<UIManager>();
  // The rate-us card goes last so that it opens over a settings card.
  auto* inLevel = SettingsPanel::Create(canvas, nullptr);
  auto* menu = SettingsPanel::Create(canvas, nullptr);
  RateUsPanel* rateUs = RateUsPanel::Create(canvas);
  inLevel->rateUsPanel = rateUs;
  menu->rateUsPanel = rateUs;
  inLevel->GetNode()->SetName("SettingsPanel");
  menu->GetNode()->SetName("SettingsPanelMenu");
  manager->settingsPanel = inLevel;
  manager->settingsPanelMenu = menu;
  manager->rateUsPanel = rateUs;
  node.SetActive(true);
  return manager;
}

}  // namespace TolpaArrow
