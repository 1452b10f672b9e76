// The SDK's settings-asset base: one lazily loaded, shared instance per settings class, retried while missing.
#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/Debug.h"
#include "Platform/Reflection/TypeName.h"
#include "Platform/Storage/SettingAsset.h"

namespace Quarn {

// T is the settings class itself (class QuarnSetting : public ScriptableSetting<QuarnSetting>); it needs a
// reflected name and a Json::Schema. The asset is the packaged resource named after T's bare class name.
template <typename T>
class ScriptableSetting {
 public:
  // Where authoring tools create a missing asset; nothing reads it at run time.
  static constexpr std::string_view CREATE_PATH = "_Quarn/Resources/";

  // The shared asset; null (with an informational line) while it is missing, and tried again next time.
  static T* Instance() {
    auto& slot = Platform::SettingAssetSlot<T>();
    if (!slot) slot = Platform::LoadSettingAsset<T>(Platform::Reflection::BareNameOf<T>());
    if (!slot) Engine::Debug::Log("Failed to get instance of " + std::string(Platform::Reflection::BareNameOf<T>()));
    return slot.get();
  }

  // Loads the asset anew at every call without filling the slot.
  static bool IsExist() { return Platform::LoadSettingAsset<T>(Platform::Reflection::BareNameOf<T>()) != nullptr; }

  // Authoring-time only: does nothing at run time.
  static void EnsureDirectoryExists(std::string_view /*directory*/) {}

 protected:
  ScriptableSetting() = default;
};

}  // namespace Quarn
