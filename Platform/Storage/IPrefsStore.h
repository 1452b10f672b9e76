// The key-value preference store: one typed value (int or string) per key, saved across runs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

// A key holds one value of one type. Reading a key as the other type answers the default;
// setting a key replaces both its value and its type.
class IPrefsStore {
 public:
  virtual ~IPrefsStore() = default;

  virtual bool HasKey(std::string_view key) = 0;
  virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // Hands the key's string (or the empty default) to `read`, without a copy where the store can; `read` must
  // not use the store.
  virtual void ReadString(std::string_view key, const std::function<void(std::string_view)>& read) { read(GetString(key)); }
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Writes are kept as soon as they return; Save folds them into the main file.
  virtual void Save() = 0;
  // False when the store could not use its medium and keeps its values in memory for this run only (a
  // store meant to live in memory answers true).
  virtual bool IsPersistent() const { return true; }
};

}  // namespace Platform
