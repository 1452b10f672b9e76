// In-memory preference store.
#include "Platform/Storage/MemoryPrefsStore.h"

namespace Platform {

bool MemoryPrefsStore::HasKey(std::string_view key) { return _values.find(key) != _values.end(); }

int MemoryPrefsStore::GetInt(std::string_view key, int defaultValue) {
  const auto found = _values.find(key);
  if (found == _values.end()) return defaultValue;
  // get_if gives null when the key holds a string, so a value of the other type reads as the
  // default, without conversion.
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

void MemoryPrefsStore::SetInt(std::string_view key, int value) {
  // Replaces the whole variant, so a key that held a string becomes an int.
  _values.insert_or_assign(std::string(key), value);
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
  const auto found = _values.find(key);
  if (found == _values.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : std::string(defaultValue);
}

void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
  _values.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
  const auto found = _values.find(key);
  // Deleting an absent key does nothing.
  if (found != _values.end()) _values.erase(found);
}

// Drops the values but leaves _saveCount as it is.
void MemoryPrefsStore::DeleteAll() { _values.clear(); }

// There is no file to fold writes into, so a save changes no value and only counts the call.
void MemoryPrefsStore::Save() { ++_saveCount; }

}  // namespace Platform
