// The console's object dump of the live player record, as a category's object field shows it.
#include <string>

#include <gtest/gtest.h>

#include "Quarn/console/ClassUtility.h"
#include "Quarn/console/DebuggerObjectField.h"
#include "TolpaArrow/ScreenTest.h"

namespace {

// Fills a few fields of the live player record and compares its complete text dump, so a field
// added, renamed or moved in the record has to be matched in the expected string.
class PlayerRecordDumpTest : public TolpaArrowTests::ScreenTest {};

TEST_F(PlayerRecordDumpTest, ThePlayerRecordIsDumpedFieldByFieldWithItsNestedRecords) {
  TolpaArrow::PlayerData& player = Player();
  player.currentLevel = 7;
  player.skipAllAd = true;
  player.boosterOwned[1] = 2;
  player.coinInfo.transactionHistory.push_back({25, true, "level_win"});
  // Takes the record's address, not a list of values; the field names and nesting come from the
  // dump itself.
  const Quarn::DebuggerObjectField field("Player", &player);
  // Each nesting level adds one tab, booleans print as True or False, strings are quoted, an event
  // shows only its type, and no newline follows the last field.
  EXPECT_EQ(Quarn::ClassUtility::GetStringDebugData(field.View()),
            "currentLevel: 7\n"
            "lifeInfo: LifeInfo\n\tlife: 5\n\tinfiniteLifeTime: 0\n\tregenLifeTimer: 0\n"
            "coinInfo: CoinInfo\n\tearnedCoin: 0\n\tpurchasedCoin: 0\n\tspentCoin: 0\n"
            "\ttransactionHistory: [\n\t\t[0]: \n\t\t\tvalue: 25\n\t\t\tisEarned: True\n\t\t\tdescription: \"level_win\"\n\t]\n"
            "userAttributionIndex: 0\nplayCount: 0\ninterLevelCooldown: 0\n"
            "dayAndSession: DayAndSession\n\tdayCount: 0\n\tsessionCount: 0\n\tOnDayAndSessionChanged: Event<>\n"
            "boosterUnlocked: [\n\t[0]: False\n\t[1]: False\n\t[2]: False\n]\n"
            "boosterOwned: [\n\t[0]: 0\n\t[1]: 2\n\t[2]: 0\n]\n"
            "rewardedAdWatchedToday: 0\nskipAllAd: True\nrated: False\nsfxOn: True\nmusicOn: True\nhapticOn: True");
}

}  // namespace
