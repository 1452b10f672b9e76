// The direct-bidding id list.
#include "Quarn/Advertisement/Mediation/DirectBiddingIdsProvider.h"

#include <algorithm>

#include "Quarn/Tracking/IRemoteConfig.h"

namespace Quarn::Advertisement::Mediation {
namespace {

// Splits a '|'-separated remote value into ids and answers queries on them. Both queries run
// CheckDirectBiddingIds first, so a changed remote value counts from the next call. The comparison
// folds only A to Z, whatever the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

void DirectBiddingIdsProvider::CheckDirectBiddingIds() {
  IRemoteConfig* remote = IRemoteConfig::Global();
  if (!remote) return;
  std::string raw = remote->GetRemoteConfigData(KEY_DIRECT_BIDDING_IDS, "");
  // Spaces go everywhere, even inside an id: "a b| c" gives "ab" and "c".
  std::erase(raw, ' ');
  if (raw.empty()) {
    _directBiddingIds.reset();
    return;
  }
  std::vector<std::string> ids;
  // For "a||b", [0,1) gives "a", the empty piece at 2 is skipped, and at 3 the failed find is
  // capped to size 4, giving "b"; start 5 ends the loop.
  for (std::size_t start = 0; start <= raw.size();) {
    const std::size_t end = std::min(raw.find('|', start), raw.size());
    if (end > start) ids.push_back(raw.substr(start, end - start));
    start = end + 1;
  }
  _directBiddingIds = std::move(ids);
}

std::vector<std::string> DirectBiddingIdsProvider::Ids() {
  CheckDirectBiddingIds();
  return _directBiddingIds.value_or(std::vector<std::string>{});
}

bool DirectBiddingIdsProvider::ContainsId(std::string_view id) {
  CheckDirectBiddingIds();
  if (!_directBiddingIds) return false;
  return std::any_of(_directBiddingIds->begin(), _directBiddingIds->end(), [&](const std::string& each) { return EqualsIgnoreCase(each, id); });
}

}  // namespace Quarn::Advertisement::Mediation
