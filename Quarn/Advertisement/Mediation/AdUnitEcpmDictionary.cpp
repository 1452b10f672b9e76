// The remote eCPM map.
#include "Quarn/Advertisement/Mediation/AdUnitEcpmDictionary.h"

#include <vector>

#include "Quarn/Advertisement/Mediation/AdConst.h"
#include "Quarn/Advertisement/Mediation/AdText.h"
#include "Quarn/Tracking/RemoteConfigUtility.h"

namespace Quarn::Advertisement::Mediation {

// Turns the configured text into an ordered map of numbers by ad unit id, which GetEcpm searches.
// Both constructors fill it through Parse, and nothing changes it afterwards.
AdUnitEcpmDictionary::AdUnitEcpmDictionary() {
  if (RemoteConfigUtility::Exist()) Parse(RemoteConfigUtility::GetRemoteConfigData(AdConst::AD_UNIT_BIDFLOOR_DICTIONARY_KEY, ""));
}

AdUnitEcpmDictionary::AdUnitEcpmDictionary(std::string_view text) { Parse(text); }

void AdUnitEcpmDictionary::Parse(std::string_view text) {
  std::size_t start = 0;
  // After the last line start is one past the size, which ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = AdText::Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    const std::size_t comma = line.find(',');
    // A thousands separator counts as a further cell, so "id,1,250" is skipped, not read as 1250.
    if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos) continue;  // exactly two cells
    const std::string id(AdText::Trim(line.substr(0, comma)));
    const auto ecpm = AdText::ParseAnyStyleDouble(line.substr(comma + 1));
    if (id.empty() || !ecpm) continue;
    _adUnitFloorDictionary.Set(id, *ecpm);
  }
}

double AdUnitEcpmDictionary::GetEcpm(std::string_view adUnitId) const {
  const double* ecpm = _adUnitFloorDictionary.Find(adUnitId);
  // An unknown id gives 0, just like an entry whose number is 0.
  return ecpm ? *ecpm : 0.0;
}

}  // namespace Quarn::Advertisement::Mediation
