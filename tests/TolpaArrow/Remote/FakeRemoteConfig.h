// A game remote-configuration service for tests: fetched or not, a table of texts, and keys whose look-up fails.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "TolpaArrow/Runtime/CoreSystem/ITolpaArrowRemoteConfig.h"

namespace RemoteTests {

class FakeRemoteConfig : public TolpaArrow::ITolpaArrowRemoteConfig {
 public:
  bool IsDataFetched() const override { return fetched; }
  std::optional<std::string> GetRemoteText(std::string_view key) override {
    if (failing.count(std::string(key))) throw std::runtime_error("look-up failed for " + std::string(key));
    if (!fetched) return std::nullopt;
    auto found = values.find(std::string(key));
    if (found == values.end() || found->second.empty()) return std::nullopt;
    return found->second;
  }

  bool fetched = true;
  std::map<std::string, std::string> values;
  std::set<std::string> failing;
};

}  // namespace RemoteTests
