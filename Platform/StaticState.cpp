// Static-state reset hub.
#include "Platform/StaticState.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {
namespace {

struct Entry {
  std::string key;
  std::function<void()> reset;
  int phase;
};

struct Hub {
  std::recursive_mutex mutex;
  std::vector<Entry> entries;
};

// The hub is built on first use, so a registration made during another file's static
// initialisation still finds it ready.
Hub& TheHub() {
  static Hub hub;
  return hub;
}

}  // namespace

void StaticState::Register(std::string_view key, std::function<void()> reset, int phase) {
  auto& hub = TheHub();
  std::lock_guard lock(hub.mutex);
  for (const auto& entry : hub.entries) {
    if (entry.key == key) return;
  }
  hub.entries.push_back({std::string(key), std::move(reset), phase});
}

void StaticState::ResetAll() {
  auto& hub = TheHub();
  // Resets run on a copy, outside the lock, so one may call Register without disturbing the loop;
  // an entry added then waits for the next ResetAll.
  std::vector<Entry> entries;
  {
    std::lock_guard lock(hub.mutex);
    entries = hub.entries;
  }
  // Stable, so entries of equal phase reset in registration order.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.phase < b.phase; });
  for (auto& entry : entries) entry.reset();
}

}  // namespace Platform
