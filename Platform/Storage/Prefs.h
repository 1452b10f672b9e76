// The process's one preference store, reached from anywhere; an in-memory store until one is set.
#pragma once

#include <memory>

#include "Platform/Storage/IPrefsStore.h"

namespace Platform {

class Prefs {
 public:
  static IPrefsStore& Store();
  // Takes ownership; the previous store is closed. Null is a misuse (std::invalid_argument).
  static void SetStore(std::unique_ptr<IPrefsStore> store);
};

}  // namespace Platform
