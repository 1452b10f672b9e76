// The static slot of the process's preference store; the static-state reset puts a fresh in-memory store back.
#include "Platform/Storage/Prefs.h"

#include <stdexcept>

#include "Platform/StaticState.h"
#include "Platform/Storage/MemoryPrefsStore.h"

namespace Platform {
namespace {

std::unique_ptr<IPrefsStore>& Slot() {
  static std::unique_ptr<IPrefsStore> slot = std::make_unique<MemoryPrefsStore>();
  static StaticStateRegistration registration("Platform.Prefs", [] { Slot() = std::make_unique<MemoryPrefsStore>(); });
  return slot;
}

}  // namespace

IPrefsStore& Prefs::Store() { return *Slot(); }

void Prefs::SetStore(std::unique_ptr<IPrefsStore> store) {
  if (!store) throw std::invalid_argument("Prefs::SetStore needs a store");
  Slot() = std::move(store);
}

}  // namespace Platform
