// AdBreak: the gate, the timed request and the overlay with its countdown.
#include "TolpaArrow/Runtime/UISystem/AdBreak.h"

#include <cmath>
#include <exception>
#include <string>

#include "Corvane/Runtime/UI/UIFadeUp.h"
#include "Corvane/Runtime/Utils/Scheduler.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/RadialFillImage.h"
#include "TolpaArrow/Runtime/UISystem/Settings/ThemeWidgets.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {

// Puts a countdown in front of an interstitial and runs the caller's follow-up once the ad closes.
// Show decides whether there is a break at all, switches the overlay on and sets the timer that
// asks for the ad. OnEnable and Update count elapsed time separately to feed the countdown, which
// does not trigger anything. The overlay stays up while the ad is requested and shown, until the
// close callback switches it off.
void AdBreak::Show(std::function<void()> onClose, std::string_view placement) {
  Global* global = Global::Instance();
  // The follow-up then runs inside this call, before Show returns, so callers need their own state
  // ready first. A missing Global counts as no ad.
  if (PlayerData::Instance().skipAllAd || !global || !global->InterstitialCooldownReady()) {
    if (onClose) onClose();
    return;
  }
  Engine::Node* overlay = GetNode();
  overlay->SetAsLastSibling();
  overlay->SetActive(false);  // a fresh countdown even over a break still showing
  overlay->SetActive(true);
  // The placement is copied into a string, because the text behind the view may be gone when the
  // timer fires.
  _pending = Corvane::Runtime::Utils::Scheduler::SetTimeout(
      [self = Engine::Ref<AdBreak>(this), placement = std::string(placement), onClose = std::move(onClose)]() mutable {
        auto close = [self, onClose = std::move(onClose)] {
          // If the overlay was destroyed meanwhile, only the hiding is skipped; the follow-up
          // still runs, so the game is not left waiting.
          if (AdBreak* adBreak = self.Get()) adBreak->GetNode()->SetActive(false);
          if (onClose) onClose();
        };
        if (Global* live = Global::Instance()) {
          live->ShowInterstitial(placement, std::move(close));
        } else {
          close();
        }
      },
      BREAK_SECONDS);
}

// Held at 0, as time goes on counting while the ad is up: after 2 s the plain difference would be
// -0.5.
float AdBreak::Remaining() const { return std::max(0.0f, BREAK_SECONDS - _elapsed); }

void AdBreak::OnEnable() {
  // Show switches the node off and on to get here, which restarts the countdown.
  _elapsed = 0;
  ShowCountdown();
}

void AdBreak::Update() {
  _elapsed += Engine::Time::DeltaTime();
  ShowCountdown();
}

void AdBreak::ShowCountdown() {
  // After 0.6 s, 0.9 s remain and the ring is 0.6 full.
  if (RadialFillImage* ring = countdownRing.Get()) ring->SetFillAmount(Remaining() / BREAK_SECONDS);
  if (Engine::UI::Text* text = countdownText.Get()) {
    // Rounded up and kept at 1 or more: 1.5 s shows 2, 1 s shows 1, and 1 stays on screen while
    // the ad is awaited.
    text->SetText(std::to_string(std::max(1, static_cast<int>(std::ceil(Remaining())))));
  }
}

AdBreak* AdBreak::Create(Engine::Node& parent) {
  using namespace ThemeWidgets;
  Engine::Node& node = *Fill("AdBreak", parent)->GetNode();
  // Inactive before the component is added, so the countdown references are in place when OnEnable
  // first draws.
  node.SetActive(false);
  node.AddComponent<Engine::UI::Image>()->SetColor(Theme::SCRIM.WithAlpha(200).ToVec4());  // stops taps behind it
  auto* fade = node.AddComponent<Corvane::Runtime::UI::UIFadeUp>();
  fade->duration = Theme::DURATION_FAST;
  auto* adBreak = node.AddComponent<AdBreak>();

  Picture("Badge", node, Theme::Sprites::AD_BREAK_BADGE, {640, 150}, {0, 260});
  constexpr float RING = 260;
  Engine::Node& ring = *Picture("Ring", node, Theme::Sprites::COUNTDOWN_TRACK, {RING, RING}, {0, 0})->GetNode();
  auto* fill = Fill("Fill", ring)->GetNode()->AddComponent<RadialFillImage>();
  fill->sprite = std::string(Theme::Sprites::COUNTDOWN_FILL);
  fill->SetRaycastTarget(false);
  adBreak->countdownRing = fill;
  adBreak->countdownText = Label("Seconds", ring, "2", Theme::FONT_NUMBER + 16, Theme::INK);
  Engine::Node& caption = *Box("Caption", node, {900, 80}, {0, -230})->GetNode();
  Label("Text", caption, "The game goes on right after the ad", Theme::FONT_BODY, Theme::TEXT_LIGHT, Theme::SHADOW, false);
  return adBreak;
}

}  // namespace TolpaArrow
