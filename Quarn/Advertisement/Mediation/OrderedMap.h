// A small map that enumerates its entries in insertion order; replacing a value keeps the entry's place
// and removing an entry leaves the order of the others unchanged. Lookups are linear: the ad module's
// tables hold tens of entries.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Quarn::Advertisement::Mediation {

template <typename K, typename V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  template <typename Key>
  V* Find(const Key& key) {
    auto found = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) { return entry.first == key; });
    return found == _entries.end() ? nullptr : &found->second;
  }
  template <typename Key>
  const V* Find(const Key& key) const {
    return const_cast<OrderedMap*>(this)->Find(key);
  }
  // Replaces the value in its place, or appends a new entry.
  V& Set(const K& key, V value) {
    if (V* existing = Find(key)) return *existing = std::move(value);
    _entries.emplace_back(key, std::move(value));
    return _entries.back().second;
  }
  // The entry's value, appended with a default value when missing.
  V& operator[](const K& key) {
    if (V* existing = Find(key)) return *existing;
    _entries.emplace_back(key, V{});
    return _entries.back().second;
  }
  bool Erase(const K& key) {
    auto found = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) { return entry.first == key; });
    if (found == _entries.end()) return false;
    _entries.erase(found);
    return true;
  }
  void Clear() { _entries.clear(); }

  std::size_t Size() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }
  auto begin() { return _entries.begin(); }
  auto end() { return _entries.end(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }
  const std::vector<Entry>& Entries() const { return _entries; }
  std::vector<Entry>& Entries() { return _entries; }

  bool operator==(const OrderedMap&) const = default;

 private:
  std::vector<Entry> _entries;
};

}  // namespace Quarn::Advertisement::Mediation
