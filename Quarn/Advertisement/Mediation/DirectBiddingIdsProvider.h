// The remotely configured direct-bidding ad unit ids ("id_Direct_Bidding", '|'-separated), read afresh at
// every question.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/Advertisement/IDirectBiddingIdsProvider.h"

namespace Quarn::Advertisement::Mediation {

class DirectBiddingIdsProvider : public IDirectBiddingIdsProvider {
 public:
  static constexpr std::string_view KEY_DIRECT_BIDDING_IDS = "id_Direct_Bidding";

  std::vector<std::string> Ids() override;
  // Ignoring letter case; false when the list is empty or absent.
  bool ContainsId(std::string_view id) override;
  // Without a remote-configuration service the list keeps its value.
  void CheckDirectBiddingIds();

 private:
  std::optional<std::vector<std::string>> _directBiddingIds;
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::DirectBiddingIdsProvider, "Quarn.Advertisement.Mediation",
                "DirectBiddingIdsProvider");
