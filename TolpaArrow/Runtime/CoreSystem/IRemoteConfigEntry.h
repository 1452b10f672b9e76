// One remotely tunable value as the collection's resolving pass sees it.
#pragma once

namespace TolpaArrow {

class IRemoteConfigEntry {
 public:
  virtual ~IRemoteConfigEntry() = default;
  // Resolves the current value: remote, else cached, else default; then caches it.
  virtual void Fetch() = 0;
  // False pins the value to its default.
  virtual bool FetchEnabled() const = 0;
};

}  // namespace TolpaArrow
