// The run's toast output.
#include "TolpaArrow/Runtime/CoreSystem/ToastPresenter.h"

#include <string>

#include "Engine/Core/Debug.h"
#include "Platform/StaticState.h"

namespace TolpaArrow {
namespace {

// Passes each toast to the presenter held in one static slot, which Set replaces and Show fills
// with this log writer when it is empty.
class LogToastPresenter : public IToastPresenter {
 public:
  void ShowToast(std::string_view message) override { Engine::Debug::Log("Toast: " + std::string(message)); }
};

std::unique_ptr<IToastPresenter>& Slot() {
  static std::unique_ptr<IToastPresenter> slot;
  // Registered once, on the first use of the slot; the callback empties it.
  static Platform::StaticStateRegistration reset("TolpaArrow.ToastPresenter", [] { Slot().reset(); });
  return slot;
}

}  // namespace

void ToastPresenter::Set(std::unique_ptr<IToastPresenter> presenter) { Slot() = std::move(presenter); }

void ToastPresenter::Show(std::string_view message) {
  // Filled on demand, so Set(nullptr) and the reset only need to empty the slot.
  if (!Slot()) Slot() = std::make_unique<LogToastPresenter>();
  Slot()->ShowToast(message);
}

}  // namespace TolpaArrow
