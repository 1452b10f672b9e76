// The simulated mediation SDK's screen: the test ad, the banners and the landing page.
#include "Engine/SdkScreens/MediationAdScreen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiSystem.h"
#include "Platform/Format.h"
#include "Platform/Sdk/Mediation/MediationSdk.h"

namespace Engine::SdkScreens {
namespace {

namespace Sdk = Platform::Sdk::Mediation;

// Mirrors the state of the simulated mediation SDK as UI: banner strips, a fullscreen test ad and
// an advertiser's landing page. Awake() builds the banner layer, the ad and the landing page once,
// the last two hidden; banner strips are made when the SDK first reports them. Update() then reads
// the SDK and makes the nodes match. Presses only call the SDK, and their effect appears when a
// later Update() reads the new state. Nodes and texts are held through references that are checked
// before use.
constexpr glm::vec4 INTERSTITIAL_BACKGROUND{0.12f, 0.17f, 0.29f, 1};
constexpr glm::vec4 REWARDED_BACKGROUND{0.22f, 0.12f, 0.31f, 1};
// Nearly transparent white, so the card lightens whichever background colour the ad has.
constexpr glm::vec4 PANEL{1, 1, 1, 0.08f};
constexpr glm::vec4 ACCENT{1.0f, 0.78f, 0.2f, 1};
constexpr glm::vec4 LIGHT{0.96f, 0.96f, 0.98f, 1};
constexpr glm::vec4 MUTED{0.72f, 0.75f, 0.84f, 1};
constexpr glm::vec4 INK{0.1f, 0.11f, 0.15f, 1};
constexpr glm::vec4 BANNER_BACKGROUND{0.16f, 0.2f, 0.3f, 1};
constexpr glm::vec4 LANDING_BACKGROUND{0.93f, 0.94f, 0.96f, 1};
constexpr glm::vec4 BUTTON{0.2f, 0.55f, 0.95f, 1};
constexpr glm::vec4 CLOSE_BUTTON{0, 0, 0, 0.55f};

// One point serves as both anchors and the pivot, so the position is the offset between that point
// of the parent and the same point of the box. With (1, 1) and (-40, -40) the box's upper right
// corner sits 40 units in from the parent's.
UI::RectTransform* Box(const std::string& name, Node& parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
  auto* rect = UI::RectTransform::Create(name, &parent);
  rect->SetAnchors(anchor, anchor);
  rect->SetPivot(anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

// Decorations pass false so that they do not take presses meant for what lies under them.
UI::Image* Solid(Node& node, glm::vec4 color, bool blocksPresses) {
  auto* image = node.AddComponent<UI::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(blocksPresses);
  return image;
}

// The text fills its parent, so callers place and size it through the box they pass in. It takes
// no presses, which leaves them to a button beneath it.
UI::Text* Label(const std::string& name, Node& parent, float size, glm::vec4 color, bool bold,
                TextAnchor alignment = TextAnchor::MiddleCenter) {
  auto* rect = UI::RectTransform::Create(name, &parent);
  rect->FillParent();
  auto* text = rect->GetNode()->AddComponent<UI::Text>();
  text->SetFontSize(size);
  text->SetBold(bold);
  text->SetColor(color);
  text->SetAlignment(alignment);
  text->SetRaycastTarget(false);
  return text;
}

// The solid image gives the button an area that can be pressed. The caption is half the button's
// height but at most 56, so a button 140 high gets 56 rather than 70.
template <typename Press>
Node* PressButton(const std::string& name, Node& parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 position,
                  const std::string& caption, glm::vec4 color, glm::vec4 textColor, Press press) {
  Node* node = Box(name, parent, anchor, size, position)->GetNode();
  Solid(*node, color, true);
  node->AddComponent<UI::Button>()->onClick.Connect(press);
  Label("Caption", *node, std::min(size.y * 0.5f, 56.0f), textColor, true)->SetText(caption);
  return node;
}

// Whole seconds left, as a countdown shows them: 2.1 s shows as 3.
int SecondsShown(double seconds) { return std::max(0, static_cast<int>(std::ceil(seconds - 1e-9))); }

// Four decimals, because one impression can earn less than a cent: 0.0042 would read as 0.00 with
// two.
std::string Dollars(double revenue) { return Platform::Format("${0:F4}", revenue); }

}  // namespace

MediationAdScreen* MediationAdScreen::Create() {
  UI::Canvas* canvas = UI::Canvas::Create("Mediation Ad Screen", SORT_ORDER);
  canvas->SetIgnoresScreenInsets(true);
  // The screen's node must outlive scene changes, since the SDK's state does not belong to a
  // scene.
  SceneManager::DontDestroyOnLoad(canvas->GetNode());
  return canvas->GetNode()->AddComponent<MediationAdScreen>();
}

// Resolved on every call, so a change of _sdk takes effect at the next read or press.
Sdk::MediationSdk& MediationAdScreen::Sdk() const { return _sdk ? *_sdk : Sdk::MediationSdk::Default(); }

// Null both for an ad unit without a strip and for one whose node is gone.
Node* MediationAdScreen::BannerNode(const std::string& adUnitId) const {
  const auto found = _banners.find(adUnitId);
  return found != _banners.end() ? found->second.node.Get() : nullptr;
}

void MediationAdScreen::Awake() {
  Node& root = *GetNode();
  // Create() puts the canvas on the node before it adds this component, so the canvas can be found
  // here.
  _canvas = GetComponent<UI::Canvas>();
  auto* layer = UI::RectTransform::Create("Banners", &root);
  layer->FillParent();
  _bannerLayer = layer->GetNode();
  BuildFullscreen(root);
  BuildLanding(root);
}

float MediationAdScreen::CanvasWidth() const {
  const UI::Canvas* canvas = _canvas.Get();
  // Without a canvas the reference width keeps adaptive banners at a usable size.
  return canvas ? canvas->Rect().Size().x : UI::Canvas::REFERENCE_RESOLUTION.x;
}

// Builds the ad's fixed parts and leaves it hidden. The format, network, details and countdown
// texts are kept in members for ShowFullscreen() to fill in.
void MediationAdScreen::BuildFullscreen(Node& canvas) {
  auto* rect = UI::RectTransform::Create("Test Ad", &canvas);
  rect->FillParent();
  Node& ad = *rect->GetNode();
  Solid(ad, INTERSTITIAL_BACKGROUND, true);  // takes every press while the ad is up
  _fullscreen = &ad;

  Node& badge = *Box("Badge", ad, {0, 1}, {300, 90}, {48, -60})->GetNode();
  Solid(badge, ACCENT, false);
  Label("Text", badge, 44, INK, true)->SetText("TEST AD");

  Node& card = *Box("Card", ad, {0.5f, 0.5f}, {900, 760}, {0, 120})->GetNode();
  Solid(card, PANEL, false);
  _format = Label("Format", *Box("Format Row", card, {0.5f, 1}, {860, 90}, {0, -60})->GetNode(), 52, MUTED, true);
  _network = Label("Network", *Box("Network Row", card, {0.5f, 1}, {860, 150}, {0, -170})->GetNode(), 96, LIGHT, true);
  _details = Label("Details", *Box("Details Row", card, {0.5f, 1}, {860, 380}, {0, -350})->GetNode(), 42, MUTED, false);
  _details->SetLineSpacing(1.3f);

  _countdown = Label("Countdown", *Box("Countdown Row", ad, {0.5f, 0}, {900, 110}, {0, 560})->GetNode(), 64, ACCENT, true);
  // The callback holds a checked reference instead of a bare this, so a press that arrives after
  // the screen is gone does nothing. The other buttons here do the same.
  _learnMore = PressButton("Learn More", ad, {0.5f, 0}, {620, 140}, {0, 300}, "Learn more", BUTTON, LIGHT,
                           [self = Ref<MediationAdScreen>(this)] {
                             if (MediationAdScreen* screen = self.Get()) screen->Sdk().PressAd();
                           });
  _close = PressButton("Close", ad, {1, 1}, {130, 130}, {-40, -40}, "X", CLOSE_BUTTON, LIGHT, [self = Ref<MediationAdScreen>(this)] {
    if (MediationAdScreen* screen = self.Get()) screen->Sdk().PressClose();
  });
  ad.SetActive(false);
}

void MediationAdScreen::BuildLanding(Node& canvas) {
  auto* rect = UI::RectTransform::Create("Landing Page", &canvas);
  rect->FillParent();
  Node& landing = *rect->GetNode();
  Solid(landing, LANDING_BACKGROUND, true);
  _landing = &landing;
  Node& bar = *Box("Address Bar", landing, {0.5f, 1}, {1080, 150}, {0, 0})->GetNode();
  Solid(bar, {0.82f, 0.84f, 0.88f, 1}, false);
  Label("Address", bar, 40, INK, false)->SetText("advertiser.invalid");
  _landingText = Label("Page", *Box("Page Text", landing, {0.5f, 0.5f}, {900, 500}, {0, 120})->GetNode(), 56, INK, true);
  // One button serves both kinds of landing page. The choice is made at the press, from the
  // _landingBanner that ShowLanding() set last: empty means the page belongs to the fullscreen ad.
  // The caption starts empty because ShowLanding() sets it too.
  Node* back = PressButton("Back", landing, {0.5f, 0}, {620, 140}, {0, 260}, "", BUTTON, LIGHT, [self = Ref<MediationAdScreen>(this)] {
    MediationAdScreen* screen = self.Get();
    if (!screen) return;
    if (screen->_landingBanner.empty()) {
      screen->Sdk().PressCloseLanding();
    } else {
      screen->Sdk().PressCloseBannerLanding(screen->_landingBanner);
    }
  });
  // PressButton() returns the button's node, while the caption text sits on a child of it.
  _landingBack = back->GetComponentInChildren<UI::Text>(true);
  landing.SetActive(false);
}

void MediationAdScreen::Update() {
  const auto ad = Sdk().FullscreenAd();
  ShowBanners();
  // The pointer refers to the local above and is good only for this call; null means that no ad is
  // up.
  ShowFullscreen(ad ? &*ad : nullptr);
  ShowLanding();
}

// With no ad the node is hidden and its old texts stay, to be overwritten when the next ad shows.
void MediationAdScreen::ShowFullscreen(const Sdk::FullscreenAdView* ad) {
  Node* node = _fullscreen.Get();
  if (!node) return;
  node->SetActive(ad != nullptr);
  if (!ad) return;
  const bool rewarded = ad->format == Sdk::EMediationFormat::Rewarded;
  node->GetComponent<UI::Image>()->SetColor(rewarded ? REWARDED_BACKGROUND : INTERSTITIAL_BACKGROUND);
  const Sdk::AdInfo& info = *ad->info;
  if (UI::Text* format = _format.Get()) format->SetText(rewarded ? "Rewarded video" : "Interstitial");
  if (UI::Text* network = _network.Get()) network->SetText(info.networkName);
  if (UI::Text* details = _details.Get()) {
    // eCPM is the revenue per thousand impressions, so 0.0125 for this one shows as 12.50.
    details->SetText(Platform::Format("{0} this impression  ·  eCPM ${1:F2}\nad unit {2}\n{3}  ·  {4}", Dollars(info.revenue),
                                      info.revenue * 1000, info.adUnitIdentifier, info.networkPlacement, info.waterfallInfo.name));
  }
  if (UI::Text* countdown = _countdown.Get()) {
    // Rounding up keeps 1 on screen until the time has run out. The tiny subtraction in
    // SecondsShown() absorbs floating-point noise, so 3.0000000001 shows as 3, not 4.
    const int left = SecondsShown(ad->secondsLeft);
    // A rewarded ad counts down to its reward, an interstitial to the moment it may be closed,
    // after which its text is blank.
    if (rewarded) {
      countdown->SetText(ad->rewardGranted ? std::string("Reward granted") : Platform::Format("Reward in {0} s", left));
    } else {
      countdown->SetText(ad->canClose ? std::string() : Platform::Format("Close in {0} s", left));
    }
  }
  // The button follows canClose alone, for both formats, so a granted reward does not by itself
  // reveal it.
  if (Node* close = _close.Get()) close->SetActive(ad->canClose);
}

// Returns the strip already kept for this ad unit, or builds one and stores its parts. Size,
// position and texts are left to ShowBanners(), which sets them on each update.
MediationAdScreen::BannerParts& MediationAdScreen::BannerFor(const Sdk::BannerView& banner) {
  BannerParts& parts = _banners[banner.adUnitId];
  if (parts.node) return parts;
  Node& strip = *UI::RectTransform::Create("Banner " + banner.adUnitId, _bannerLayer.Get())->GetNode();
  Solid(strip, BANNER_BACKGROUND, true);
  // The id is copied into the callback, because the banner view is only borrowed for this call and
  // a press comes later.
  strip.AddComponent<UI::Button>()->onClick.Connect([self = Ref<MediationAdScreen>(this), id = banner.adUnitId] {
    if (MediationAdScreen* screen = self.Get()) screen->Sdk().PressBanner(id);
  });
  Node& tag = *Box("Tag", strip, {0, 0.5f}, {150, 60}, {24, 0})->GetNode();
  Solid(tag, ACCENT, false);
  Label("Text", tag, 30, INK, true)->SetText("TEST AD");
  parts.node = &strip;
  parts.label = Label("Network", *Box("Network Row", strip, {0.5f, 0.5f}, {560, 100}, {0, 0})->GetNode(), 44, LIGHT, true);
  parts.price = Label("Price", *Box("Price Row", strip, {1, 0.5f}, {220, 100}, {-24, 0})->GetNode(), 34, MUTED, false,
                      TextAnchor::MiddleRight);
  return parts;
}

// Works in two passes: first it creates or updates a strip for each reported banner, then it
// destroys the strips of banners no longer reported. The space taken at the bottom is gathered on
// the way.
void MediationAdScreen::ShowBanners() {
  std::vector<std::string> live;
  float bottomStrip = 0;
  for (const auto& banner : Sdk().Banners()) {
    // Recorded before the visibility check, so a hidden banner keeps its strip and is merely
    // deactivated.
    live.push_back(banner.adUnitId);
    BannerParts& parts = BannerFor(banner);
    Node* node = parts.node.Get();
    if (!node) continue;
    // A banner without a creative has nothing to show, and the lines below read the creative
    // without checking it again.
    const bool shown = banner.visible && banner.creative;
    node->SetActive(shown);
    if (!shown) continue;
    // Adaptive: as wide as the screen.
    const float width = banner.adaptive ? CanvasWidth() : FIXED_BANNER_WIDTH;
    const float height = BANNER_HEIGHT;
    // As anchor and pivot alike, 1 holds the strip to the top edge and 0 to the bottom. Every
    // position other than TopCenter counts as bottom.
    const float y = banner.position == Sdk::EBannerPosition::TopCenter ? 1.0f : 0.0f;
    // Bottom banners share the same spot, so the tallest one sets the reserved space, not their
    // sum.
    if (y == 0) bottomStrip = std::max(bottomStrip, height);
    auto* rect = UI::RectTransform::Of(*node);
    rect->SetAnchors({0.5f, y}, {0.5f, y});
    rect->SetPivot({0.5f, y});
    rect->SetSizeDelta({width, height});
    rect->SetAnchoredPosition({0, 0});
    if (UI::Text* label = parts.label.Get()) label->SetText(banner.creative->networkName);
    if (UI::Text* price = parts.price.Get()) price->SetText(Dollars(banner.creative->revenue));
  }
  for (auto it = _banners.begin(); it != _banners.end();) {
    if (std::find(live.begin(), live.end(), it->first) != live.end()) {
      ++it;
      continue;
    }
    // The node is destroyed while the entry still refers to it; erase() then yields the next
    // entry, so the loop has no step of its own.
    if (Node* node = it->second.node.Get()) Engine::Destroy(node);
    it = _banners.erase(it);
  }
  const UI::Canvas* canvas = _canvas.Get();
  // The scale factor converts from canvas units: a strip of 100 at scale 1.5 reserves 150. It is
  // set on every update, even to 0, so the space is given back once no bottom banner shows.
  UI::UiSystem::Get().SetBottomInset(canvas ? bottomStrip * canvas->ScaleFactor() : 0);
}

// Shows at most one landing page: the fullscreen ad's if open, otherwise that of the first banner
// with an open one.
void MediationAdScreen::ShowLanding() {
  Node* landing = _landing.Get();
  if (!landing) return;
  std::string network;
  bool open = false;
  // Cleared on every update so that the back button cannot act on a banner whose page has closed.
  _landingBanner.clear();
  if (const auto ad = Sdk().FullscreenAd(); ad && ad->landingOpen) {
    open = true;
    network = ad->info->networkName;
  } else {
    for (const auto& banner : Sdk().Banners()) {
      if (!banner.landingOpen) continue;
      open = true;
      _landingBanner = banner.adUnitId;
      // The page can be open while the banner has no creative, and the network name is then empty.
      network = banner.creative ? banner.creative->networkName : std::string();
      break;
    }
  }
  landing->SetActive(open);
  if (!open) return;
  if (UI::Text* page = _landingText.Get()) page->SetText("The advertiser's page\n(" + network + ", simulated)");
  if (UI::Text* back = _landingBack.Get()) back->SetText(_landingBanner.empty() ? "Back to the ad" : "Back to the game");
}

}  // namespace Engine::SdkScreens
