// The floor table's parser, the per-type lists and the nearest waterfall type.
#include "Quarn/Advertisement/Mediation/WaterfallManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/StaticState.h"
#include "Quarn/ArgumentException.h"
#include "Quarn/Advertisement/Mediation/AdText.h"
#include "Quarn/Advertisement/Mediation/RemoteConfigHelper.h"
#include "Quarn/Tracking/RemoteConfigUtility.h"

namespace Quarn::Advertisement::Mediation {
namespace {

// Turns the remote floor table, a CSV text, into floors per ad unit, unit lists per waterfall type
// sorted by falling floor, and one set of identifier floors per format. InitFloor fetches the
// text, Parse fills the shared State, and BuildWfDictFromTable derives the sorted lists from it.
// GetWaterFall and GetFloor read that state and answer Default or 0 when it holds nothing that
// fits. A row is a name, an ad unit id, then floors in the order of WATERFALL_COLUMNS.
constexpr std::size_t FIRST_FLOOR_CELL = 2;
// Name, id and at least one floor cell, though that cell need not hold a number.
constexpr std::size_t MIN_CELLS = 3;

// Empty parts are kept, so cells hold their positions: "a,,b" gives "a", "" and "b". The parts are
// views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string TypeName(EWaterfallType type) { return Platform::Reflection::EnumText(type); }

// The lines of one format in the report.
void AppendFormat(std::vector<std::string>& lines, const std::string& identifierId, const WaterfallManager::TypeLists& lists,
                  const WaterfallManager::FloorMap& identifierFloors) {
  lines.push_back("<color=#FFD700>Identifier:</color> " +
                  (identifierId.empty() ? std::string("<color=#FF6B6B>(none)</color>") : identifierId));
  // BuildWfDictFromTable enters each type even without units, so "(empty)" appears only before a
  // table has been parsed. After that, types without units are skipped one by one.
  if (!lists.Empty()) {
    lines.push_back("<b><color=#87CEEB>WaterfallType        Floor (by AdUnitId)</color></b>");
    for (const EWaterfallType type : WATERFALL_COLUMNS) {
      const auto* units = lists.Find(type);
      if (!units || units->Empty()) continue;
      lines.push_back("<color=#FFA500>- " + TypeName(type) + "</color>");
      for (const auto& [id, floor] : *units) {
        lines.push_back("  <color=#E6E6FA>" + AdText::PadRight(id, 28) + "</color> <color=#98FB98>" + AdText::Decimals(floor, 3) +
                        "</color>");
      }
    }
  } else {
    lines.push_back("<color=#FF6B6B><i>(empty)</i></color>");
  }
  lines.push_back("");
  lines.push_back("<b><color=#DDA0DD>Identifier Floors:</color></b>");
  if (!identifierFloors.Empty()) {
    lines.push_back("<b><color=#87CEEB>WaterfallType        Floor</color></b>");
    lines.push_back("<color=#808080>-------------------- -----</color>");
    for (const EWaterfallType type : WATERFALL_COLUMNS) {
      const float* floor = identifierFloors.Find(type);
      if (!floor) continue;
      lines.push_back("<color=#E6E6FA>" + AdText::PadRight(TypeName(type), 20) + "</color> <color=#98FB98>" +
                      AdText::Decimals(*floor, 3) + "</color>");
    }
  } else {
    lines.push_back("<color=#FF6B6B><i>(none)</i></color>");
  }
}

// Equal neighbours count as sorted: 5, 5, 3 passes, while 3, 5 fails.
bool Descending(const WaterfallManager::TypeLists& lists) {
  for (const auto& [type, units] : lists) {
    const auto& entries = units.Entries();
    for (std::size_t i = 1; i < entries.size(); ++i) {
      if (entries[i - 1].second < entries[i].second) return false;
    }
  }
  return true;
}

}  // namespace

WaterfallManager::State& WaterfallManager::Data() {
  static State state;
  // The reset assigns a new State to the same object, so a reference from Data() stays valid, but
  // pointers into its maps do not.
  static Platform::StaticStateRegistration reset("Quarn.Advertisement.Mediation.WaterfallManager", [] { Data() = State{}; });
  return state;
}

void WaterfallManager::InitFloor() {
  State& state = Data();
  // A loaded table is not fetched again in the same state. An empty remote value leaves it unset,
  // so a later call tries once more.
  if (state.adUnitFloorTable) return;
  const std::string text = RemoteConfigUtility::GetRemoteConfigData(RemoteConfigHelper::AD_UNIT_FLOOR_TABLE_KEY, "");
  if (text.empty()) return;
  state.adUnitFloorTable.emplace();
  Parse(text);
}

void WaterfallManager::Parse(std::string_view csvData) {
  State& state = Data();
  if (!state.adUnitFloorTable) state.adUnitFloorTable.emplace();
  auto& table = *state.adUnitFloorTable;
  // Everything derived from an earlier text goes too; otherwise old identifier floors would
  // survive a new table that has no identifier row.
  table.Clear();
  state.wfInterDict.Clear();
  state.wfRewardDict.Clear();
  state.adUnitFormat.Clear();
  state.interIdentifierFloors.Clear();
  state.rewardIdentifierFloors.Clear();
  state.interIdentifierId.clear();
  state.rewardIdentifierId.clear();

  for (const std::string_view line : Split(csvData, '\n')) {
    if (line.empty()) continue;
    const auto cells = Split(line, ',');  // a carriage return stays in the last cell, which a number may end with
    if (cells.size() < MIN_CELLS) continue;
    const std::string_view name = AdText::Trim(cells[0]);
    const std::string id(AdText::Trim(cells[1]));
    if (name.empty() || id.empty()) continue;
    EAdFormat format;
    // The name serves only to find the format, by its prefix, and to mark the identifier row, by
    // its suffix; the unit is stored under its id.
    if (AdText::StartsWithIgnoreCase(name, "INTER")) {
      format = EAdFormat::Interstitial;
    } else if (AdText::StartsWithIgnoreCase(name, "REWARD")) {
      format = EAdFormat::RewardedVideo;
    } else {
      continue;  // a header line, for instance
    }
    FloorMap floors;
    for (std::size_t column = 0; column < WATERFALL_COLUMNS.size(); ++column) {
      // For "INTER_M,abc,5,3", cell 2 gives the first column's type 5 and cell 3 gives the
      // second's 3. Types past the end of a short row get no floor.
      const std::size_t cell = FIRST_FLOOR_CELL + column;
      if (cell >= cells.size()) break;
      // A cell that is no number leaves its type out instead of storing 0, so the unit does not
      // appear in that type's list.
      if (const auto floor = AdText::ParseFloat(cells[cell])) floors.Set(WATERFALL_COLUMNS[column], *floor);
    }
    table.Set(id, floors);
    state.adUnitFormat.Set(id, format);
    // This row's floors are what GetWaterFall measures a revenue against. With several such rows
    // of one format, the last one wins.
    if (AdText::EndsWithIgnoreCase(name, "_M")) {
      const bool interstitial = format == EAdFormat::Interstitial;
      (interstitial ? state.interIdentifierFloors : state.rewardIdentifierFloors) = floors;
      (interstitial ? state.interIdentifierId : state.rewardIdentifierId) = id;
    }
  }
  BuildWfDictFromTable();
}

void WaterfallManager::BuildWfDictFromTable() {
  State& state = Data();
  state.wfInterDict.Clear();
  state.wfRewardDict.Clear();
  for (const EWaterfallType type : WATERFALL_COLUMNS) {
    // Each type gets an empty list first, which also enters the types in column order, whatever
    // order the rows would bring them in.
    state.wfInterDict.Set(type, {});
    state.wfRewardDict.Set(type, {});
  }
  if (!state.adUnitFloorTable || state.adUnitFloorTable->Empty()) return;
  // Turns the table round, from floors per unit to units per type. If unit a has 5 and unit b has
  // 8 for one type, that type's list gets a 5 and b 8, and the sort below puts b first.
  for (const auto& [id, floors] : *state.adUnitFloorTable) {
    const EAdFormat* format = state.adUnitFormat.Find(id);
    if (floors.Empty() || !format) continue;
    TypeLists& lists = *format == EAdFormat::Interstitial ? state.wfInterDict : state.wfRewardDict;
    for (const auto& [type, floor] : floors) lists[type].Set(id, floor);
  }
  SortWaterfallDictionaries();
}

void WaterfallManager::SortWaterfallDictionaries() {
  State& state = Data();
  for (TypeLists* lists : {&state.wfInterDict, &state.wfRewardDict}) {
    for (auto& [type, units] : *lists) {
      // Stable, so units with equal floors keep the order they had before the sort.
      std::stable_sort(units.Entries().begin(), units.Entries().end(),
                       [](const auto& a, const auto& b) { return a.second > b.second; });
    }
  }
}

bool WaterfallManager::IsSortingWorking() {
  const State& state = Data();
  return Descending(state.wfInterDict) && Descending(state.wfRewardDict);
}

// Works from the table already parsed and fetches nothing; without a table, or with an empty one,
// the lists stay as they are.
void WaterfallManager::ForceRefreshSorting() {
  const State& state = Data();
  if (state.adUnitFloorTable && !state.adUnitFloorTable->Empty()) BuildWfDictFromTable();
}

EWaterfallType WaterfallManager::GetWaterFall(EAdFormat format, float rev) {
  // Identifier floors exist only for these two formats, so another one is refused instead of being
  // answered with Default.
  if (format != EAdFormat::Interstitial && format != EAdFormat::RewardedVideo) {
    throw ArgumentException("Specified argument was out of the range of valid values.", "format");
  }
  const State& state = Data();
  const FloorMap& floors = format == EAdFormat::Interstitial ? state.interIdentifierFloors : state.rewardIdentifierFloors;
  if (floors.Empty()) return EWaterfallType::Default;
  return GetNearestWf(floors, rev);
}

EWaterfallType WaterfallManager::GetNearestWf(const FloorMap& floors, float rev) {
  if (floors.Empty()) return EWaterfallType::Default;
  std::vector<FloorMap::Entry> candidates;
  for (const auto& entry : floors) {
    // Default and Default1 compete only when the row has a floor for no other type; the fallback
    // below then takes all entries.
    if (entry.first != EWaterfallType::Default && entry.first != EWaterfallType::Default1) candidates.push_back(entry);
  }
  if (candidates.empty()) candidates = floors.Entries();
  auto best = candidates.front();
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    const float bestDistance = std::fabs(best.second - rev);
    const float distance = std::fabs(candidates[i].second - rev);
    // With floors 10 then 20, a revenue of 12 is 2 and 8 away and keeps 10, while 15 is 5 away
    // from both and moves on to 20. A NaN revenue makes the comparison false each time, so the
    // last candidate wins.
    if (!(bestDistance < distance)) best = candidates[i];  // equal distances take the later column
  }
  return best.first;
}

double WaterfallManager::GetFloor(std::string_view adUnitId, EWaterfallType waterfallType) {
  const State& state = Data();
  // 0 also stands for no table, an unknown unit and a type without a floor, so a caller cannot
  // tell these from a real floor of 0.
  if (!state.adUnitFloorTable) return 0;
  const FloorMap* floors = state.adUnitFloorTable->Find(adUnitId);
  if (!floors) return 0;
  // None is no column of its own here and reads the Default floor.
  if (waterfallType == EWaterfallType::None) waterfallType = EWaterfallType::Default;
  const float* floor = floors->Find(waterfallType);
  return floor ? static_cast<double>(*floor) : 0.0;
}

std::string WaterfallManager::GetDebugInfo() {
  const State& state = Data();
  // The empty first entry makes the report begin with a line break; only blanks at its end are cut
  // below.
  std::vector<std::string> lines{"", "<size=30><b><color=#32CD32>[Interstitial]</color></b></size>"};
  AppendFormat(lines, state.interIdentifierId, state.wfInterDict, state.interIdentifierFloors);
  lines.push_back("");
  lines.push_back("<size=30><b><color=#FF69B4>[Rewarded]</color></b></size>");
  AppendFormat(lines, state.rewardIdentifierId, state.wfRewardDict, state.rewardIdentifierFloors);
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  while (!text.empty() && AdText::IsBlank(text.back())) text.pop_back();
  return text;
}

}  // namespace Quarn::Advertisement::Mediation
