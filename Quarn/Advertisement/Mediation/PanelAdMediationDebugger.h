// PanelAdMediationDebugger: the ad module's debug panel, drawn with the developer overlay (so it exists
// only in developer mode): one row per interstitial unit and one per rewarded unit of the provider in
// use, made once when the panel starts, and buttons that show an interstitial or a rewarded ad through
// the ad service and close the panel. Its look comes from the packaged template
// "consoles/PanelAdMediationDebugger.json"; the panel belongs to the scene it was made in.
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/DevOverlay/DevPanelHandle.h"
#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/Advertisement/Mediation/AdUnitVisualizer.h"

namespace Quarn::Advertisement::Mediation {

// The panel's template: where its window first appears and its size, in overlay pixels, and its texts.
struct AdDebugPanelTemplate {
  float x = 24;
  float y = 120;
  float width = 672;
  float height = 760;
  std::string interstitialTitle = "Interstitial";
  std::string rewardedTitle = "Rewarded";
  std::string closeLabel = "Close";
  std::string showInterstitialLabel = "Show Interstitial";
  std::string showRewardedLabel = "Show Rewarded";
};

class PanelAdMediationDebugger : public Engine::Component {
 public:
  static constexpr const char* RESOURCE_NAME = "PanelAdMediationDebugger";
  static constexpr const char* RESOURCE_FOLDER = "consoles";
  static constexpr const char* PANEL_NAME = "Ad Units";
  // The placement the panel's show buttons use.
  static constexpr const char* PLACEMENT = "visualier";

  // A layout parent of rows.
  struct Container {
    std::string title;
    std::vector<AdUnitVisualizer> rows;
  };
  struct PanelButton {
    std::string label;
    std::function<void()> onClick;  // bound when the panel starts
  };

  // A panel from the packaged template on a new node of the current scene, shown; none, with an error
  // line, when the template is missing, and none without the developer overlay. While a panel lives, it
  // is shown again with its rows made anew.
  static PanelAdMediationDebugger* Show();
  // The panel while it lives.
  static PanelAdMediationDebugger* Instance();

  // The rows of every interstitial unit, then of every rewarded unit, of the registered providers.
  void InitAdIds();
  void OnClickShowInterstitial();
  void OnClickShowRewarded();
  // Destroys the panel (at the end of the frame).
  void OnClickClose();

  bool IsVisible() const;
  const AdDebugPanelTemplate& Template() const { return _template; }

  AdUnitVisualizer adUnitVisualizerPrefab;
  Container interstitialContainer;
  Container rewardedContainer;
  PanelButton btnClose;
  PanelButton btnShowInterstitial;
  PanelButton btnShowRewarded;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Apply(const AdDebugPanelTemplate& look);
  // The window, drawn by the overlay; a click's action runs after the window is drawn.
  void DrawWindow();
  void DrawContainer(Container& container, std::vector<std::function<void()>>& clicks);

  AdDebugPanelTemplate _template;
  Engine::DevPanelHandle _panel;
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::PanelAdMediationDebugger, "Quarn.Advertisement.Mediation", "PanelAdMediationDebugger");

template <>
struct Platform::Json::Schema<Quarn::Advertisement::Mediation::AdDebugPanelTemplate> {
  using T = Quarn::Advertisement::Mediation::AdDebugPanelTemplate;
  static constexpr auto members =
      std::make_tuple(Field("x", &T::x), Field("y", &T::y), Field("width", &T::width), Field("height", &T::height),
                      Field("interstitialTitle", &T::interstitialTitle), Field("rewardedTitle", &T::rewardedTitle),
                      Field("closeLabel", &T::closeLabel), Field("showInterstitialLabel", &T::showInterstitialLabel),
                      Field("showRewardedLabel", &T::showRewardedLabel));
};
