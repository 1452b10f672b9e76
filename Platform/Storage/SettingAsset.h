// Settings assets: packaged JSON files (assets/settings/<ClassName>.json) read into fresh objects with the
// field-based JSON flavour.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Platform/Format.h"
#include "Platform/Json/Json.h"
#include "Platform/Log.h"
#include "Platform/Reflection/TypeName.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Resources.h"

namespace Platform {

// A fresh T (default-constructed, then read from the asset; keys T does not declare are ignored).
// Null, quietly, when there is no such asset; null with an error line naming the asset when its text is
// not a readable T.
template <typename T>
std::unique_ptr<T> LoadSettingAsset(std::string_view className) {
  const auto text = Resources::LoadSettingText(className);
  if (!text) return nullptr;
  std::string error;
  if (const auto json = Json::Parse(*text, &error)) {
    auto object = std::make_unique<T>();
    Json::ReadReport report;
    if (Json::Codec<T>::Decode(*json, *object, Json::Flavour::FieldBased, report)) return object;
    error = report.problems.empty() ? "unreadable" : report.problems.front();
  }
  Log::Error(Format("Settings asset {0} is unreadable: {1}", className, error));
  return nullptr;
}

// The run's one cached asset of the settings class T (which needs a reflected name); the static-state
// reset empties it.
template <typename T>
std::unique_ptr<T>& SettingAssetSlot() {
  static std::unique_ptr<T> slot;
  static StaticStateRegistration reset("Platform.SettingAsset." + std::string(Reflection::FullNameOf<T>()),
                                       [] { SettingAssetSlot<T>().reset(); });
  return slot;
}

}  // namespace Platform
