// The remote floor table: its parser (rows, identifier rows, letter case, bad cells, line ends, empty
// text), the per-type lists in descending order, the floors, the nearest waterfall type and the report.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Quarn/ArgumentException.h"
#include "Quarn/Advertisement/AdsTest.h"
#include "Quarn/Advertisement/Mediation/WaterfallManager.h"

namespace {

using namespace Quarn::Advertisement::Mediation;
using Quarn::EAdFormat;
using W = EWaterfallType;

// Turns the remote floor text into a table of units, ranks the units under each waterfall type and
// picks a type for a given revenue. Most scenarios hand their text straight to Parse, which
// replaces the earlier table, and then query the static results. InitFloor is the path that reads
// the text from the registered remote configuration, and it does so once per run. The identifier
// rows supply the floors that a revenue is compared with, while they are also listed as ordinary
// units.
class WaterfallManagerTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Quarn::IRemoteConfig::Register(&remote);
  }
  // The unit's floors as (type, floor) pairs in column order.
  static std::vector<std::pair<W, float>> Floors(const std::string& id) {
    // The table is optional and is dereferenced unchecked, so a Parse must come first. An unknown
    // id and a row without floors both give an empty list; a test that must tell them apart has to
    // call Find itself.
    const auto* floors = WaterfallManager::AdUnitFloorTable()->Find(id);
    return floors ? floors->Entries() : std::vector<std::pair<W, float>>{};
  }
  // Keeps the order of the list, so comparing the result checks the ranking as well as the
  // membership.
  static std::vector<std::string> Ids(const WaterfallManager::UnitFloors& units) {
    std::vector<std::string> ids;
    for (const auto& [id, floor] : units) ids.push_back(id);
    return ids;
  }

  AdsTests::FakeRemoteConfig remote;
};

// Four of the rows are kept: i-ref, i-1, r-ref and r-1. The heading and the banner row fail the
// name prefix, INTER_2 has no floor cell, INTER_3 has an empty id, and the row before i-4 has a
// blank name. The prefix needs no underscore after it, so rewardX counts as a rewarded unit.
TEST_F(WaterfallManagerTest, RowsAreReadByTheirNamesPrefixAndIdentifierSuffixInAnyLetterCase) {
  WaterfallManager::Parse(
      "Name,AdUnitId,Default,Default1,Wf1,Wf2,Wf3,Wf4,Wf5,Wf6\n"
      "inter_m,i-ref,0.5,1.5,3,6,9\n"
      "INTERSTITIAL_1, i-1 ,2,4,8,16,32,64,128,256,999\n"
      "Reward_M,r-ref,1,2\n"
      "rewardX,r-1,x,2\n"
      "BANNER_1,b-1,1,2\n"
      "\n"
      "INTER_2,i-2\n"
      "INTER_3,,1,2\n"
      " ,i-4,1,2\n");
  const auto& table = *WaterfallManager::AdUnitFloorTable();
  ASSERT_EQ(table.Size(), 4u);
  EXPECT_EQ(table.Entries()[1].first, "i-1");  // ids are trimmed; table order is row order
  EXPECT_EQ(*WaterfallManager::AdUnitFormat().Find("i-ref"), EAdFormat::Interstitial);
  EXPECT_EQ(*WaterfallManager::AdUnitFormat().Find("r-1"), EAdFormat::RewardedVideo);
  // The suffix _m marks an identifier row in either letter case.
  EXPECT_EQ(WaterfallManager::InterIdentifierId(), "i-ref");
  EXPECT_EQ(WaterfallManager::RewardIdentifierId(), "r-ref");
  EXPECT_EQ(WaterfallManager::InterIdentifierFloors().Entries(),
            (std::vector<std::pair<W, float>>{{W::Default, 0.5f}, {W::Default1, 1.5f}, {W::Wf1, 3}, {W::Wf2, 6}, {W::Wf3, 9}}));
  // All eight columns; an eleventh cell is ignored.
  EXPECT_EQ(Floors("i-1"), (std::vector<std::pair<W, float>>{{W::Default, 2}, {W::Default1, 4}, {W::Wf1, 8}, {W::Wf2, 16},
                                                              {W::Wf3, 32}, {W::Wf4, 64}, {W::Wf5, 128}, {W::Wf6, 256}}));
  // A third cell that is no number gives no Default floor; None reads that column, so 0.
  EXPECT_EQ(Floors("r-1"), (std::vector<std::pair<W, float>>{{W::Default1, 2}}));
  EXPECT_EQ(WaterfallManager::GetFloor("r-1", W::Default1), 2.0);
  EXPECT_EQ(WaterfallManager::GetFloor("r-1", W::None), 0.0);
  EXPECT_EQ(WaterfallManager::GetFloor("i-1", W::None), 2.0);
  EXPECT_EQ(WaterfallManager::GetFloor("i-1", W::Default), 2.0);
  // The row of i-ref ends at Wf3, and a column it lacks costs 0, just like the units that never
  // entered the table.
  EXPECT_EQ(WaterfallManager::GetFloor("i-ref", W::Wf6), 0.0);
  EXPECT_EQ(WaterfallManager::GetFloor("b-1", W::Default), 0.0);
  EXPECT_EQ(WaterfallManager::GetFloor("nobody", W::Default), 0.0);
}

// A bad cell leaves a gap and does not shift the cells after it. In row a the first four cells are
// rejected, so -2 still lands on Wf3, and signs, exponents and surrounding blanks are accepted
// from there on. In row b the fourth floor cell belongs to Wf2 although the two before it give
// nothing.
TEST_F(WaterfallManagerTest, BadCellsGiveNoFloorAndTheRestOfTheRowStillCounts) {
  WaterfallManager::Parse(
      "INTER_1,a,NaN,Infinity,1e39,0x10,-2,+3,2.5e1, 7 \n"
      "INTER_2,b, 1 ,abc,,2\r\n"
      "INTER_3,c,1,2\r\n"
      "INTER_4,d,\r\n");
  EXPECT_EQ(Floors("a"), (std::vector<std::pair<W, float>>{{W::Wf3, -2}, {W::Wf4, 3}, {W::Wf5, 25}, {W::Wf6, 7}}));
  EXPECT_EQ(Floors("b"), (std::vector<std::pair<W, float>>{{W::Default, 1}, {W::Wf2, 2}}));
  EXPECT_EQ(Floors("c"), (std::vector<std::pair<W, float>>{{W::Default, 1}, {W::Default1, 2}}));  // a CR-LF end still reads
  // A row without any floor is kept in the table but lists under no type.
  EXPECT_TRUE(Floors("d").empty());
  // Row d has a third cell, though an empty one, and that is enough to keep it. A row that stops
  // after its id is dropped instead.
  EXPECT_NE(WaterfallManager::AdUnitFloorTable()->Find("d"), nullptr);
  for (const auto& [type, units] : WaterfallManager::WfInterDict()) EXPECT_EQ(units.Find("d"), nullptr);
}

// Replacing x keeps its second place but swaps its floors and its format, so it leaves the
// interstitial lists and appears only among the rewarded ones. Both identifier rows stay in the
// table as units, while the reference floors come from ref-2 alone.
TEST_F(WaterfallManagerTest, ARepeatedIdReplacesItsRowInPlaceAndTheLaterIdentifierRowCounts) {
  WaterfallManager::Parse(
      "INTER_M,ref-1,1,2,3\n"
      "INTER_1,x,5\n"
      "INTER_2,y,6\n"
      "INTER_M,ref-2,4,5,6\n"
      "REWARD_1,x,7\n");
  const auto& table = *WaterfallManager::AdUnitFloorTable();
  ASSERT_EQ(table.Size(), 4u);
  EXPECT_EQ(table.Entries()[1].first, "x");
  EXPECT_EQ(Floors("x"), (std::vector<std::pair<W, float>>{{W::Default, 7}}));
  EXPECT_EQ(*WaterfallManager::AdUnitFormat().Find("x"), EAdFormat::RewardedVideo);
  EXPECT_EQ(WaterfallManager::InterIdentifierId(), "ref-2");
  EXPECT_EQ(*WaterfallManager::InterIdentifierFloors().Find(W::Wf1), 6.0f);
  EXPECT_EQ(Ids(*WaterfallManager::WfRewardDict().Find(W::Default)), (std::vector<std::string>{"x"}));
  // The Default floors are 6 for y, 4 for ref-2 and 1 for ref-1. The old interstitial floor 5 of x
  // has gone.
  EXPECT_EQ(Ids(*WaterfallManager::WfInterDict().Find(W::Default)), (std::vector<std::string>{"y", "ref-2", "ref-1"}));
}

// Under Default, b and d tie at 8 and keep their row order, followed by c at 4 and a at 2. Under
// Default1 only a and b have a cell, and their order turns round.
TEST_F(WaterfallManagerTest, EachTypesListIsInDescendingOrderOfFloorWithTiesInTableOrder) {
  WaterfallManager::Parse(
      "INTER_1,a,2,8\n"
      "INTER_2,b,8,2\n"
      "INTER_3,c,4\n"
      "INTER_4,d,8\n"
      "REWARD_1,r,1,1\n");
  EXPECT_EQ(Ids(*WaterfallManager::WfInterDict().Find(W::Default)), (std::vector<std::string>{"b", "d", "c", "a"}));
  EXPECT_EQ(Ids(*WaterfallManager::WfInterDict().Find(W::Default1)), (std::vector<std::string>{"a", "b"}));
  // A parsed table has an entry for each of the eight types, even those without units, so this
  // Find gives an empty list and not null.
  EXPECT_TRUE(WaterfallManager::WfInterDict().Find(W::Wf6)->Empty());
  EXPECT_EQ(WaterfallManager::WfInterDict().Size(), 8u);
  EXPECT_EQ(WaterfallManager::WfRewardDict().Size(), 8u);
  EXPECT_TRUE(WaterfallManager::IsSortingWorking());
  WaterfallManager::ForceRefreshSorting();
  // Sorting again must not swap the tied units b and d.
  EXPECT_EQ(Ids(*WaterfallManager::WfInterDict().Find(W::Default)), (std::vector<std::string>{"b", "d", "c", "a"}));
}

TEST_F(WaterfallManagerTest, AnEmptyTableLeavesEveryFloorAtZeroAndEveryChoiceAtDefault) {
  // No remote text: the table stays absent, and a later call reads again.
  WaterfallManager::InitFloor();
  EXPECT_FALSE(WaterfallManager::AdUnitFloorTable().has_value());
  // Queries made before any table exists answer 0 or Default instead of failing, so callers need
  // not wait for the remote text.
  EXPECT_EQ(WaterfallManager::GetFloor("a", W::Default), 0.0);
  EXPECT_EQ(WaterfallManager::GetWaterFall(EAdFormat::Interstitial, 5), W::Default);
  WaterfallManager::ForceRefreshSorting();  // nothing to sort
  // Before a parse there are no type entries at all, unlike the eight entries that follow one.
  EXPECT_TRUE(WaterfallManager::WfInterDict().Empty());
  EXPECT_TRUE(WaterfallManager::IsSortingWorking());

  remote.values["ad_unit_floor_table"] = "Name,Id,Default\nBANNER_1,b,1\nSomething,else,2";
  WaterfallManager::InitFloor();
  // A text without usable rows still counts as read, and that is what makes the next InitFloor
  // ignore the new row for a.
  ASSERT_TRUE(WaterfallManager::AdUnitFloorTable().has_value());  // read now: nothing in it begins INTER or REWARD
  EXPECT_TRUE(WaterfallManager::AdUnitFloorTable()->Empty());
  EXPECT_EQ(WaterfallManager::GetWaterFall(EAdFormat::RewardedVideo, 5), W::Default);

  // Read once per run.
  remote.values["ad_unit_floor_table"] = "INTER_1,a,3";
  WaterfallManager::InitFloor();
  EXPECT_EQ(WaterfallManager::GetFloor("a", W::Default), 0.0);
  // Parse is not bound by the once-per-run rule. Empty text given to it leaves a table that is
  // present and empty, not an absent one.
  WaterfallManager::Parse("");
  EXPECT_TRUE(WaterfallManager::AdUnitFloorTable()->Empty());
}

// When the identifier row has Wf floors, only those compete: 0.4 lies closest to the Default floor
// 0.5 but still picks Wf1. 4.5 is 1.5 away from both 3 and 6, and 7.5 from both 6 and 9; each tie
// goes to the later column. Values outside the range take the nearest end.
TEST_F(WaterfallManagerTest, TheNearestIdentifierFloorPicksTheWaterfallType) {
  WaterfallManager::Parse("INTER_M,i,0.5,1.5,3,6,9\nREWARD_M,r,0.5,1.5\n");
  const std::pair<float, W> interstitial[] = {
      {4, W::Wf1}, {4.5f, W::Wf2}, {100, W::Wf3}, {0.4f, W::Wf1}, {6, W::Wf2}, {-50, W::Wf1}, {7.5f, W::Wf3},
  };
  for (const auto& [rev, want] : interstitial) EXPECT_EQ(WaterfallManager::GetWaterFall(EAdFormat::Interstitial, rev), want) << rev;
  // Only Default and Default1: one of them; an equal distance takes the later column.
  const std::pair<float, W> rewarded[] = {{0, W::Default}, {1, W::Default1}, {2, W::Default1}, {0.75f, W::Default}};
  for (const auto& [rev, want] : rewarded) EXPECT_EQ(WaterfallManager::GetWaterFall(EAdFormat::RewardedVideo, rev), want) << rev;
  WaterfallManager::Parse("INTER_1,i,1,2,3\n");  // no identifier row
  // The earlier identifier row does not survive the new parse. Unit i has a Wf1 floor of exactly
  // 3, but an ordinary row is never used as the reference.
  EXPECT_EQ(WaterfallManager::GetWaterFall(EAdFormat::Interstitial, 3), W::Default);
  EXPECT_EQ(WaterfallManager::GetNearestWf({}, 3), W::Default);
  EXPECT_THROW(WaterfallManager::GetWaterFall(EAdFormat::Banner, 3), Quarn::ArgumentException);
}

// The exact markup is compared, so changes to padding, colours or line breaks show up here. Types
// without units are left out, units are listed from the highest floor down, and floors are rounded
// to three decimals without trailing zeros: 1.23456 prints as 1.235 and 2 as 2. Once a table is
// parsed, the rewarded section shows its column heading without rows instead of (empty).
TEST_F(WaterfallManagerTest, TheReportListsBothFormats) {
  const std::string none =
      "\n<size=30><b><color=#32CD32>[Interstitial]</color></b></size>\n"
      "<color=#FFD700>Identifier:</color> <color=#FF6B6B>(none)</color>\n"
      "<color=#FF6B6B><i>(empty)</i></color>\n\n"
      "<b><color=#DDA0DD>Identifier Floors:</color></b>\n"
      "<color=#FF6B6B><i>(none)</i></color>\n\n"
      "<size=30><b><color=#FF69B4>[Rewarded]</color></b></size>\n"
      "<color=#FFD700>Identifier:</color> <color=#FF6B6B>(none)</color>\n"
      "<color=#FF6B6B><i>(empty)</i></color>\n\n"
      "<b><color=#DDA0DD>Identifier Floors:</color></b>\n"
      "<color=#FF6B6B><i>(none)</i></color>";
  EXPECT_EQ(WaterfallManager::GetDebugInfo(), none);

  WaterfallManager::Parse("INTER_M,inter-ref,0.5,1.23456\nINTER_1,inter-1,2\n");
  const std::string parsed =
      "\n<size=30><b><color=#32CD32>[Interstitial]</color></b></size>\n"
      "<color=#FFD700>Identifier:</color> inter-ref\n"
      "<b><color=#87CEEB>WaterfallType        Floor (by AdUnitId)</color></b>\n"
      "<color=#FFA500>- Default</color>\n"
      "  <color=#E6E6FA>inter-1                     </color> <color=#98FB98>2</color>\n"
      "  <color=#E6E6FA>inter-ref                   </color> <color=#98FB98>0.5</color>\n"
      "<color=#FFA500>- Default1</color>\n"
      "  <color=#E6E6FA>inter-ref                   </color> <color=#98FB98>1.235</color>\n\n"
      "<b><color=#DDA0DD>Identifier Floors:</color></b>\n"
      "<b><color=#87CEEB>WaterfallType        Floor</color></b>\n"
      "<color=#808080>-------------------- -----</color>\n"
      "<color=#E6E6FA>Default             </color> <color=#98FB98>0.5</color>\n"
      "<color=#E6E6FA>Default1            </color> <color=#98FB98>1.235</color>\n\n"
      "<size=30><b><color=#FF69B4>[Rewarded]</color></b></size>\n"
      "<color=#FFD700>Identifier:</color> <color=#FF6B6B>(none)</color>\n"
      "<b><color=#87CEEB>WaterfallType        Floor (by AdUnitId)</color></b>\n\n"
      "<b><color=#DDA0DD>Identifier Floors:</color></b>\n"
      "<color=#FF6B6B><i>(none)</i></color>";
  EXPECT_EQ(WaterfallManager::GetDebugInfo(), parsed);
}

}  // namespace
