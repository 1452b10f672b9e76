// The remote floor table: every ad unit's floor price for each waterfall type, the per-type lists of
// each full-screen format in descending order of floor, and one identifier row per format whose floors
// are the reference prices of the types. Read once per run; static state, reset with the static state.
//
// The table text (remote "ad_unit_floor_table"): lines split at line feeds, cells at commas (no quoting);
// cell 1 the row name, cell 2 the ad unit id, cells 3 to 10 the floors of Default, Default1, Wf1 ... Wf6.
// A name beginning with INTER or REWARD (in any letter case) makes an interstitial or a rewarded row, and
// one ending in _M that format's identifier row. Other rows, rows of fewer than three cells and rows
// without a name or id are skipped; a cell that is not a strict number (AdText::ParseFloat) gives no floor.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Quarn/AdTypes.h"
#include "Quarn/Advertisement/Mediation/EWaterfallType.h"
#include "Quarn/Advertisement/Mediation/OrderedMap.h"

namespace Quarn::Advertisement::Mediation {

class WaterfallManager {
 public:
  using FloorMap = OrderedMap<EWaterfallType, float>;
  using UnitFloors = OrderedMap<std::string, float>;
  using TypeLists = OrderedMap<EWaterfallType, UnitFloors>;

  // Reads and parses the remote table unless it was read already; an empty text leaves the table absent,
  // so a later call reads again.
  static void InitFloor();
  // Rebuilds every table from the text (an empty text gives an empty table).
  static void Parse(std::string_view csvData);
  // The type whose identifier floor is nearest to the eCPM `rev`; Default without an identifier row.
  // A format other than interstitial or rewarded is a misuse (ArgumentException naming "format").
  static EWaterfallType GetWaterFall(EAdFormat format, float rev);
  // Among the floors without Default and Default1 (all of them when that leaves none), the one nearest
  // to `rev`; equal distances pick the later column. Default for no floors.
  static EWaterfallType GetNearestWf(const FloorMap& floors, float rev);
  // The unit's floor for the type (None reads the Default column); 0 when the table, the unit or the
  // floor is missing.
  static double GetFloor(std::string_view adUnitId, EWaterfallType waterfallType);
  // Rebuilds the per-type lists when the table has entries.
  static void ForceRefreshSorting();
  // Whether every per-type list is in descending order of floor.
  static bool IsSortingWorking();
  // The console's floor report.
  static std::string GetDebugInfo();

  // Absent until a non-empty table text has been read.
  static const std::optional<OrderedMap<std::string, FloorMap>>& AdUnitFloorTable() { return Data().adUnitFloorTable; }
  static const TypeLists& WfInterDict() { return Data().wfInterDict; }
  static const TypeLists& WfRewardDict() { return Data().wfRewardDict; }
  static const OrderedMap<std::string, EAdFormat>& AdUnitFormat() { return Data().adUnitFormat; }
  static const FloorMap& InterIdentifierFloors() { return Data().interIdentifierFloors; }
  static const FloorMap& RewardIdentifierFloors() { return Data().rewardIdentifierFloors; }
  static const std::string& InterIdentifierId() { return Data().interIdentifierId; }
  static const std::string& RewardIdentifierId() { return Data().rewardIdentifierId; }

 private:
  struct State {
    std::optional<OrderedMap<std::string, FloorMap>> adUnitFloorTable;
    TypeLists wfInterDict;
    TypeLists wfRewardDict;
    OrderedMap<std::string, EAdFormat> adUnitFormat;
    FloorMap interIdentifierFloors;
    FloorMap rewardIdentifierFloors;
    std::string interIdentifierId;
    std::string rewardIdentifierId;
  };
  static State& Data();
  static void BuildWfDictFromTable();
  static void SortWaterfallDictionaries();
};

}  // namespace Quarn::Advertisement::Mediation
