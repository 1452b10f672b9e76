// The installed file dialog.
#include "Platform/FilePicker/FilePicker.h"

#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace Platform {
namespace {

class UnavailableFilePicker final : public IFilePicker {
 public:
  void Show(FilePickerRequest request, Callback callback) override {
    Log::Warning("No file dialog in this run (developer mode only): '" + request.title + "' is cancelled");
    if (callback) callback(std::nullopt);
  }
  bool IsOpen() const override { return false; }
  void Cancel() override {}
};

std::unique_ptr<IFilePicker>& Slot() {
  static std::unique_ptr<IFilePicker> picker;
  static StaticStateRegistration registration("Platform.FilePicker", [] { Slot().reset(); });
  return picker;
}

}  // namespace

// The reference lasts until the slot is replaced or reset, so ask again rather than keep it.
IFilePicker& FilePicker::Current() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<UnavailableFilePicker>();
  return *slot;
}

void FilePicker::Set(std::unique_ptr<IFilePicker> picker) { Slot() = std::move(picker); }

FakeFilePicker& FilePicker::UseFake() {
  auto fake = std::make_unique<FakeFilePicker>();
  // Taken before the move, which leaves the local pointer null.
  auto& ref = *fake;
  Slot() = std::move(fake);
  return ref;
}

}  // namespace Platform
