// One typed value under one key of the preference store, held there as the JSON text of the value.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "Platform/Storage/Prefs.h"
#include "Quarn/Action.h"

namespace Quarn {

namespace detail {
// The name of T in the line about an unreadable stored value.
template <typename T>
constexpr std::string_view PrefsTypeName() {
  if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, int>) return "int";
  else if constexpr (std::is_same_v<T, long long>) return "long";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else if constexpr (std::is_same_v<T, double>) return "double";
  else if constexpr (std::is_same_v<T, std::string>) return "string";
  else return Platform::Reflection::FullNameOf<T>();
}
}  // namespace detail

// Written with the general JSON flavour; NaN and infinities of floating-point values are kept as the
// strings "NaN", "Infinity" and "-Infinity". The value is cached after the first read that finds the key,
// and refreshed only by writes through this object. Frame thread only.
template <typename T>
class QuarnPrefs {
 public:
  QuarnPrefs(std::string key, T defaultValue)
      : _key(std::move(key)), _defaultValue(Serialize(defaultValue)), _cacheValue(defaultValue), _fallback(defaultValue) {}

  // The default (made anew from its JSON text) while the store lacks the key; otherwise the cached value,
  // filled from the store at the first such read.
  T Value() {
    auto& store = Platform::Prefs::Store();
    if (!store.HasKey(_key)) return ParseDefault();
    if (_initCache) return _cacheValue;
    _initCache = true;
    _cacheValue = Deserialize(store.GetString(_key));
    return _cacheValue;
  }

  // Stores the value's text (without asking the store to save), caches it and tells every listener, in
  // order, also when the value did not change. A failing listener passes on and stops the later ones.
  void SetValue(const T& value) {
    Platform::Prefs::Store().SetString(_key, Serialize(value));
    _cacheValue = value;
    const auto listeners = _onValueChange;
    for (const auto& listener : listeners) listener(value);
  }

  bool HasKey() const { return Platform::Prefs::Store().HasKey(_key); }
  // Removes the key; the cache is left as it is.
  void Delete() { Platform::Prefs::Store().DeleteKey(_key); }

  void RegisterOnValueChange(Action<T> action) {
    if (action) _onValueChange.push_back(std::move(action));
  }
  // Removes the most recently added registration of `action`; nothing when it is not registered.
  void UnregisterOnValueChange(const Action<T>& action) {
    for (auto it = _onValueChange.rbegin(); it != _onValueChange.rend(); ++it) {
      if (*it == action) {
        _onValueChange.erase(std::next(it).base());
        return;
      }
    }
  }

  const std::string& Key() const { return _key; }

 private:
  static std::string Serialize(const T& value) {
    return Platform::Json::Dump(Platform::Json::Encode(value, Platform::Json::Flavour::General));
  }

  static bool TryParse(std::string_view text, T& out) {
    T value = out;
    if (!Platform::Json::FromJson(text, value, Platform::Json::Flavour::General)) return false;
    out = std::move(value);
    return true;
  }

  T ParseDefault() const {
    T value = _fallback;
    TryParse(_defaultValue, value);
    return value;
  }

  T Deserialize(std::string_view text) const {
    T value = _fallback;
    if (TryParse(text, value)) return value;
    Engine::Debug::Log("Failed to deserialize preference '" + _key + "' as type '" +
                       std::string(detail::PrefsTypeName<T>()) + "'. Using default value.");
    return ParseDefault();
  }

  std::string _key;
  std::string _defaultValue;  // JSON text of the default, made once
  bool _initCache = false;
  T _cacheValue;
  std::vector<Action<T>> _onValueChange;
  T _fallback;  // the default as given, should its own text ever fail to read back
};

}  // namespace Quarn
