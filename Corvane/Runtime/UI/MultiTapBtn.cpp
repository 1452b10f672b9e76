// MultiTapBtn: the count and its pending reset.
#include "Corvane/Runtime/UI/MultiTapBtn.h"

#include "Corvane/Runtime/Utils/Scheduler.h"
#include "Engine/UI/Button.h"

namespace Corvane::Runtime::UI {

// Counts button clicks towards tapCount. Each click replaces the pending timeout that would zero
// the count, so the allowed pause is measured from the latest click and not from the first.
void MultiTapBtn::Awake() {
  if (!button) button = GetComponent<Engine::UI::Button>();
  if (Engine::UI::Button* own = button.Get()) {
    _clicks = own->onClick.Connect([self = Engine::Ref<MultiTapBtn>(this)] {
      if (MultiTapBtn* taps = self.Get()) taps->Click();
    });
  }
}

void MultiTapBtn::Click() {
  ++currentTapCount;
  _reset.Cancel();
  _reset = Utils::Scheduler::SetTimeout(
      [self = Engine::Ref<MultiTapBtn>(this)] {
        if (MultiTapBtn* taps = self.Get()) taps->currentTapCount = 0;
      },
      RESET_SECONDS);
  if (currentTapCount >= tapCount) {
    // Cleared before the event, so a listener that calls Click starts a new series at 1.
    currentTapCount = 0;
    _reset.Cancel();
    OnMultiTap();
  }
}

void MultiTapBtn::OnMultiTap() { onMultiTap.InvokeSafe(); }

}  // namespace Corvane::Runtime::UI
