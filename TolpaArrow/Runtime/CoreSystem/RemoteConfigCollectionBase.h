// Base of the settings asset that collects the game's tunable values and resolves them in one pass.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Corvane/Runtime/Data/ScriptableSetting.h"
#include "Platform/Json/Json.h"
#include "Platform/Log.h"
#include "Platform/Storage/Prefs.h"
#include "Quarn/ArgumentException.h"
#include "TolpaArrow/Runtime/CoreSystem/IRemoteConfigEntry.h"

namespace TolpaArrow {

// T is the collection itself, with a Json::Schema: its entries are the schema's fields whose type is a
// tunable entry, in declaration order.
template <typename T>
class RemoteConfigCollectionBase : public Corvane::Runtime::Data::ScriptableSetting<T> {
 public:
  // Resolves every entry, marks the collection fetched, runs the waiting callbacks once and flushes the
  // store. One entry that fails is logged and the pass goes on; a missing remote-configuration service
  // (the locator's ArgumentException) ends the pass before anything is marked fetched.
  void Init() {
    for (auto& [name, entry] : Entries()) {
      try {
        entry->Fetch();
      } catch (const Quarn::ArgumentException&) {
        throw;
      } catch (const std::exception& e) {
        Platform::Log::Exception("Tunable value " + std::string(name) + " could not be resolved: " + e.what());
      }
    }
    _fetched = true;
    auto callbacks = std::move(_onFetchCompleteCallbacks);
    _onFetchCompleteCallbacks.clear();
    for (auto& callback : callbacks) {
      try {
        callback();
      } catch (const std::exception& e) {
        Platform::Log::Exception(std::string("A callback of the tunable values failed: ") + e.what());
      }
    }
    Platform::Prefs::Store().Save();
  }

  bool Fetched() const { return _fetched; }

  // Every entry with its field name, in declaration order.
  std::vector<std::pair<std::string_view, IRemoteConfigEntry*>> Entries() {
    std::vector<std::pair<std::string_view, IRemoteConfigEntry*>> entries;
    std::apply([&](const auto&... member) { (AddEntry(entries, member), ...); }, Platform::Json::Schema<T>::members);
    return entries;
  }

  // Authoring checks on the entries whose fetch switch is off.
  bool HasNonFetchingFields() {
    for (const auto& [name, entry] : Entries()) {
      if (!entry->FetchEnabled()) return true;
    }
    return false;
  }
  // "Fields not set to fetch: " and their names joined by ", ".
  std::string GetNonFetchingFieldsMessage() {
    std::string names;
    for (const auto& [name, entry] : Entries()) {
      if (entry->FetchEnabled()) continue;
      if (!names.empty()) names += ", ";
      names += name;
    }
    return "Fields not set to fetch: " + names;
  }

  // Runs at the end of the pass; a callback registered after the pass never runs.
  void RegisterOnFetchComplete(std::function<void()> callback) {
    if (callback && !_fetched) _onFetchCompleteCallbacks.push_back(std::move(callback));
  }

 protected:
  RemoteConfigCollectionBase() = default;

 private:
  template <typename C, typename M>
  void AddEntry(std::vector<std::pair<std::string_view, IRemoteConfigEntry*>>& entries,
                const Platform::Json::FieldMember<C, M>& field) {
    if constexpr (std::is_base_of_v<IRemoteConfigEntry, M>) {
      entries.emplace_back(field.name, &(static_cast<T&>(*this).*(field.member)));
    }
  }
  template <typename C, typename R>
  void AddEntry(std::vector<std::pair<std::string_view, IRemoteConfigEntry*>>&, const Platform::Json::PropertyMember<C, R>&) {}

  bool _fetched = false;
  std::vector<std::function<void()>> _onFetchCompleteCallbacks;
};

}  // namespace TolpaArrow
