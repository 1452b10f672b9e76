// MultiTapBtn: fires onMultiTap after `tapCount` clicks of the element's button, each less than a second of
// game time after the one before.
#pragma once

#include "Corvane/Runtime/Utils/CancellationHandle.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine::UI {
class Button;
}

namespace Corvane::Runtime::UI {

class MultiTapBtn : public Engine::Component {
 public:
  static constexpr float RESET_SECONDS = 1;  // a pause this long starts the count again

  int tapCount = 10;
  Engine::Event<> onMultiTap;
  int currentTapCount = 0;
  Engine::Ref<Engine::UI::Button> button;  // the element's own when unset

  // One click of the series.
  void Click();

 protected:
  void Awake() override;
  virtual void OnMultiTap();

 private:
  Utils::CancellationHandle _reset;
  Engine::ScopedConnection _clicks;
};

}  // namespace Corvane::Runtime::UI

TOLPA_TYPE_NAME(Corvane::Runtime::UI::MultiTapBtn, "Corvane.Runtime.UI", "MultiTapBtn");
