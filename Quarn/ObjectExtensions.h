// Engine objects read as none once they are destroyed.
#pragma once

#include "Engine/Core/Ref.h"

namespace Quarn {

struct ObjectExtensions {
  // The object while it lives; null when missing or destroyed. It answers through the handle, never by
  // asking the object itself, which may already be gone.
  template <typename T>
  static T* OrNull(const Engine::Ref<T>& object) {
    return object.Get();
  }
};

}  // namespace Quarn
