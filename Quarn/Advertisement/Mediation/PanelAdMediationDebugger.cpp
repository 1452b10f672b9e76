// The ad debug panel's creation, rows and buttons.
#include "Quarn/Advertisement/Mediation/PanelAdMediationDebugger.h"

#include <optional>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/DevOverlay/DevPanels.h"
#include "Platform/StaticState.h"
#include "Quarn/Advertisement/IAdService.h"
#include "Quarn/Advertisement/Mediation/AdUnit.h"
#include "Quarn/Advertisement/Mediation/IDebuggerInterstitialProvider.h"
#include "Quarn/Advertisement/Mediation/IDebuggerRewardProvider.h"
#include "Quarn/console/DeveloperAction.h"
#include "Quarn/console/PackagedTemplate.h"

namespace Quarn::Advertisement::Mediation {
namespace {

// Builds and drives a developer window that lists the ad units of both full-screen formats and can
// show a test ad. Show either refreshes the live panel or creates one from the packaged template;
// Start then binds the buttons and fills the first rows, and Update refreshes them. The slot here
// holds the current panel, while the window's draw callback and the buttons reach their panel
// through a Ref of their own. OnClickClose and OnDestroy both take the window down.
Engine::Ref<PanelAdMediationDebugger>& InstanceSlot() {
  static Engine::Ref<PanelAdMediationDebugger> instance;
  static Platform::StaticStateRegistration reset("Quarn.Advertisement.Mediation.PanelAdMediationDebugger",
                                                 [] { InstanceSlot().Reset(); });
  return instance;
}

void AddRows(PanelAdMediationDebugger::Container& container, const AdUnitVisualizer& prefab, const std::vector<AdUnit*>& units) {
  for (AdUnit* unit : units) {
    // Each row is its own copy of the prefab, so setting the unit leaves the prefab unchanged for
    // the next one.
    AdUnitVisualizer row = prefab;
    row.SetAdUnit(unit);
    container.rows.push_back(std::move(row));
  }
}

}  // namespace

PanelAdMediationDebugger* PanelAdMediationDebugger::Instance() { return InstanceSlot().Get(); }

PanelAdMediationDebugger* PanelAdMediationDebugger::Show() {
  if (!IsDeveloperMode()) {
    Engine::Debug::Log("The ad debug panel opens only in developer mode");
    return nullptr;
  }
  // A panel already waiting for destruction is passed over, and a new one is built instead of
  // reviving it.
  if (PanelAdMediationDebugger* panel = Instance(); panel && !panel->IsDestroyPending()) {
    panel->InitAdIds();
    Engine::DevPanels::Show(PANEL_NAME);
    return panel;
  }
  // Loaded before the node is created, so a missing template leaves no half-built panel behind.
  const auto look = LoadPackagedTemplate<AdDebugPanelTemplate>(RESOURCE_FOLDER, RESOURCE_NAME);
  if (!look) return nullptr;
  auto* panel = Engine::Node::Create(RESOURCE_NAME)->AddComponent<PanelAdMediationDebugger>();
  panel->Apply(*look);
  // The window may outlive the component; through the Ref, drawing then does nothing instead of
  // touching a destroyed panel.
  const auto self = Engine::Ref<PanelAdMediationDebugger>(panel);
  panel->_panel = Engine::DevPanels::Add(
      PANEL_NAME,
      [self] {
        if (PanelAdMediationDebugger* owner = self.Get()) owner->DrawWindow();
      },
      {.visible = true, .position = glm::vec2(look->x, look->y), .size = glm::vec2(look->width, look->height)});
  InstanceSlot() = panel;
  return panel;
}

void PanelAdMediationDebugger::Apply(const AdDebugPanelTemplate& look) {
  _template = look;
  interstitialContainer.title = look.interstitialTitle;
  rewardedContainer.title = look.rewardedTitle;
  btnClose.label = look.closeLabel;
  btnShowInterstitial.label = look.showInterstitialLabel;
  btnShowRewarded.label = look.showRewardedLabel;
}

void PanelAdMediationDebugger::Start() {
  const auto self = Engine::Ref<PanelAdMediationDebugger>(this);
  const auto bind = [self](void (PanelAdMediationDebugger::*click)()) {
    return [self, click] {
      // Developer mode is checked again at each click, since it may have been switched off after
      // the panel opened.
      if (PanelAdMediationDebugger* panel = self.Get(); panel && IsDeveloperMode()) (panel->*click)();
    };
  };
  btnClose.onClick = bind(&PanelAdMediationDebugger::OnClickClose);
  btnShowInterstitial.onClick = bind(&PanelAdMediationDebugger::OnClickShowInterstitial);
  btnShowRewarded.onClick = bind(&PanelAdMediationDebugger::OnClickShowRewarded);
  InitAdIds();
}

void PanelAdMediationDebugger::InitAdIds() {
  // Cleared first, because Show calls this again on an open panel and the rows would otherwise be
  // listed twice.
  interstitialContainer.rows.clear();
  rewardedContainer.rows.clear();
  // Before the mediation SDK has answered there is no provider yet, so no rows.
  if (IDebuggerInterstitialProvider::Exist()) {
    AddRows(interstitialContainer, adUnitVisualizerPrefab, IDebuggerInterstitialProvider::Global()->Ids());
  }
  if (IDebuggerRewardProvider::Exist()) {
    AddRows(rewardedContainer, adUnitVisualizerPrefab, IDebuggerRewardProvider::Global()->Ids());
  }
  Update();
}

void PanelAdMediationDebugger::Update() {
  for (auto* container : {&interstitialContainer, &rewardedContainer}) {
    for (AdUnitVisualizer& row : container->rows) row.Update();
  }
}

void PanelAdMediationDebugger::OnClickShowInterstitial() {
  // With no ad service registered, the click does nothing.
  if (IAdService* ads = IAdService::Global()) ads->ShowInterstitial(PLACEMENT, [] { Engine::Debug::Log("Interstitial closed"); });
}

void PanelAdMediationDebugger::OnClickShowRewarded() {
  if (IAdService* ads = IAdService::Global()) ads->ShowRewardedVideo(PLACEMENT, [] { Engine::Debug::Log("Rewarded"); });
}

void PanelAdMediationDebugger::OnClickClose() {
  _panel.Remove();  // the window goes at once, so a panel shown again this frame can take its name
  Engine::Destroy(GetNode());
}

// The own handle is tested first: the name alone would also answer for a newer panel that has
// taken it over.
bool PanelAdMediationDebugger::IsVisible() const { return _panel.Valid() && Engine::DevPanels::IsVisible(PANEL_NAME); }

void PanelAdMediationDebugger::OnDestroy() {
  // After a close and a new Show in the same frame the slot already holds the new panel, which the
  // old one's late destruction must not clear.
  if (InstanceSlot().Is(this)) InstanceSlot().Reset();
  // Covers a panel destroyed by other means than its close button.
  _panel.Remove();
}

}  // namespace Quarn::Advertisement::Mediation
