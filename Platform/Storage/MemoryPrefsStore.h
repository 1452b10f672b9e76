// A preference store that lives in memory only: the default store and the one tests use.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "Platform/Storage/IPrefsStore.h"

namespace Platform {

class MemoryPrefsStore : public IPrefsStore {
 public:
  bool HasKey(std::string_view key) override;
  int GetInt(std::string_view key, int defaultValue = 0) override;
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override;

  int SaveCount() const { return _saveCount; }

 private:
  std::map<std::string, std::variant<int, std::string>, std::less<>> _values;
  int _saveCount = 0;
};

}  // namespace Platform
