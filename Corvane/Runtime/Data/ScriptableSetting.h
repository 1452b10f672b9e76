// The framework's settings-asset base: one lazily loaded, shared instance per settings class; a missing
// asset is a packaging fault and fails hard.
#pragma once

#include <stdexcept>
#include <string>

#include "Platform/Format.h"
#include "Platform/Reflection/TypeName.h"
#include "Platform/Storage/SettingAsset.h"

namespace Corvane::Runtime::Data {

// T is the settings class itself (class Database : public ScriptableSetting<Database>); it needs a
// reflected name and a Json::Schema. The asset is the packaged resource named after T's bare class name.
template <typename T>
class ScriptableSetting {
 public:
  // The shared asset. Missing: std::runtime_error("Scriptable setting for <full name> must be create
  // before use!"), and nothing is cached, so a later call can still succeed.
  static T& Instance() {
    auto& slot = Platform::SettingAssetSlot<T>();
    if (!slot) slot = Platform::LoadSettingAsset<T>(Platform::Reflection::BareNameOf<T>());
    if (!slot) {
      throw std::runtime_error(
          Platform::Format("Scriptable setting for {0} must be create before use!", Platform::Reflection::FullNameOf<T>()));
    }
    return *slot;
  }

  // Loads the asset anew at every call without filling the slot.
  static bool IsExist() { return Platform::LoadSettingAsset<T>(Platform::Reflection::BareNameOf<T>()) != nullptr; }

 protected:
  ScriptableSetting() = default;
};

}  // namespace Corvane::Runtime::Data
