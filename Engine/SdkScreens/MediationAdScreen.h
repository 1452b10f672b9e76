// MediationAdScreen: what the simulated mediation SDK shows, drawn with the engine's UI above every other
// canvas: a shown ad as a full-screen test ad (format, network, revenue, its countdown, a close button
// and a "learn more" press that opens the advertiser's page), each shown banner as a strip at the bottom
// (or top) centre, as wide as the screen when adaptive, and the landing page of a pressed ad or banner.
// While the full-screen ad or a landing page is up it takes every press. A shown bottom banner keeps its
// strip as the UI's bottom inset, so the game's canvases fit above it rather than under it. The SDK
// decides everything; this view only follows it, every frame, and forwards the presses. It lives across
// scene loads.
#pragma once

#include <map>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Platform::Sdk::Mediation {
class MediationSdk;
struct BannerView;
struct FullscreenAdView;
}  // namespace Platform::Sdk::Mediation

namespace Engine {
class Node;
namespace UI {
class Canvas;
class RectTransform;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Engine::SdkScreens {

class MediationAdScreen : public Component {
 public:
  // Above the game's overlay canvas (toasts, transitions) and everything else but the developer tools.
  static constexpr int SORT_ORDER = 30000;
  // A banner is 50 points tall, three canvas units a point; without the adaptive size it is 320 wide.
  static constexpr float BANNER_HEIGHT = 150;
  static constexpr float FIXED_BANNER_WIDTH = 960;

  // A persistent canvas with the screen, following the SDK's shared instance.
  static MediationAdScreen* Create();

  // The SDK followed; the shared instance unless a test sets another.
  void SetSdk(Platform::Sdk::Mediation::MediationSdk* sdk) { _sdk = sdk; }
  // The full-screen ad's parts, for tests and scripted runs.
  Node* FullscreenNode() const { return _fullscreen.Get(); }
  Node* CloseButton() const { return _close.Get(); }
  Node* LearnMoreButton() const { return _learnMore.Get(); }
  Node* LandingNode() const { return _landing.Get(); }
  Node* BannerNode(const std::string& adUnitId) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct BannerParts {
    Ref<Node> node;
    Ref<UI::Text> label;
    Ref<UI::Text> price;
  };

  Platform::Sdk::Mediation::MediationSdk& Sdk() const;
  void BuildFullscreen(Node& canvas);
  void BuildLanding(Node& canvas);
  void ShowFullscreen(const Platform::Sdk::Mediation::FullscreenAdView* ad);
  void ShowBanners();
  BannerParts& BannerFor(const Platform::Sdk::Mediation::BannerView& banner);
  void ShowLanding();
  float CanvasWidth() const;

  Platform::Sdk::Mediation::MediationSdk* _sdk = nullptr;
  Ref<UI::Canvas> _canvas;
  Ref<Node> _bannerLayer;
  Ref<Node> _fullscreen;
  Ref<UI::Text> _format;
  Ref<UI::Text> _network;
  Ref<UI::Text> _details;
  Ref<UI::Text> _countdown;
  Ref<Node> _close;
  Ref<Node> _learnMore;
  Ref<Node> _landing;
  Ref<UI::Text> _landingText;
  Ref<UI::Text> _landingBack;
  std::string _landingBanner;  // the banner whose page is open; empty for the full-screen ad's
  std::map<std::string, BannerParts> _banners;
};

}  // namespace Engine::SdkScreens
