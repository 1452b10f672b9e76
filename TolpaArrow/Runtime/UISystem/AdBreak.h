// AdBreak: the short notice before an interstitial of the result flow: the overlay shows for 1.5 s of game
// time, then the interstitial is asked for, and the overlay goes when the ad closes, just before the
// follow-up runs. Skipped (the follow-up at once) while ads are skipped or an interstitial cooldown runs.
#pragma once

#include <functional>
#include <string_view>

#include "Corvane/Runtime/Utils/CancellationHandle.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Node;
}
namespace Engine::UI {
class Text;
}

namespace TolpaArrow {

class RadialFillImage;

class AdBreak : public Engine::Component {
 public:
  static constexpr float BREAK_SECONDS = 1.5f;

  // The countdown drawn on the overlay (optional).
  Engine::Ref<RadialFillImage> countdownRing;
  Engine::Ref<Engine::UI::Text> countdownText;

  void Show(std::function<void()> onClose, std::string_view placement);
  // Seconds of the break still to wait before the interstitial is asked for; 0 once it has been.
  float Remaining() const;

  // The game's overlay under `parent`, inactive: the dimmed screen, the "Ad break" badge and the countdown.
  static AdBreak* Create(Engine::Node& parent);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ShowCountdown();

  Corvane::Runtime::Utils::CancellationHandle _pending;
  float _elapsed = 0;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::AdBreak, "", "AdBreak");
