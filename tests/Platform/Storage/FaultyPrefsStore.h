// A preference store that fails on purpose: it refuses the writes of the keys `refuses` picks (as a full
// disk does: nothing is kept and the key reads as before), and with `inMemoryOnly` it still keeps every
// write for this run but says it is not persistent (a store that fell back to memory).
#pragma once

#include <functional>
#include <string_view>

#include "Platform/Storage/MemoryPrefsStore.h"

namespace StorageTests {

class FaultyPrefsStore : public Platform::MemoryPrefsStore {
 public:
  std::function<bool(std::string_view key)> refuses;
  bool inMemoryOnly = false;
  int refusedWrites = 0;

  void SetInt(std::string_view key, int value) override {
    if (Refused(key)) return;
    MemoryPrefsStore::SetInt(key, value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    if (Refused(key)) return;
    MemoryPrefsStore::SetString(key, value);
  }
  bool IsPersistent() const override { return !inMemoryOnly; }

 private:
  bool Refused(std::string_view key) {
    if (!refuses || !refuses(key)) return false;
    ++refusedWrites;
    return true;
  }
};

}  // namespace StorageTests
