// The game server's records on the wire: exact texts written, defaults kept on reading, identities read.
#include <gtest/gtest.h>

#include "Platform/Json/Json.h"
#include "Quarn/ArgumentException.h"
#include "Quarn/GameServer/CardCollectionRecords.h"
#include "Quarn/GameServer/LeaderboardRecords.h"
#include "Quarn/GameServer/SharedRequestData.h"
#include "Quarn/GameServer/SocialRecords.h"
#include "Quarn/GameServer/UserDataBase.h"
#include "Quarn/GameServer/UserIdentityData.h"
#include "Quarn/GameServer/WinLevelRecords.h"

namespace {

using namespace Quarn::GameServer;
using Platform::Json::Flavour;

// Both helpers pass the General flavour, so the texts compared below are written and read under
// the same settings.
template <typename T>
std::string Write(const T& record) {
  return Platform::Json::ToJson(record, Flavour::General);
}

// Answers false for text that does not fit the record, as the bad inputs further down rely on. The
// record is filled in place, so a member the text leaves out keeps what the caller's object held
// before.
template <typename T>
bool Read(std::string_view text, T& record) {
  return Platform::Json::FromJson(text, record, Flavour::General);
}

// The text of a default PlayerInfo, shared by the tests whose records embed one. Comparisons are
// on whole strings, so member order and the absence of spaces count. SocialData and SocialEvents
// start as null, the text members as "" and the numbers as 0.
constexpr const char* FRESH_CARD =
    R"({"Name":"","Country":"","Avatar":0,"Frame":0,"Badge":0,"SocialData":null,"FacebookName":"","FacebookEmail":"",)"
    R"("FacebookAvatarUrl":"","FacebookId":"","SocialEvents":null})";

TEST(WireRecordsTest, AFreshProfileIsWrittenInTheServersOrder) {
  SimpleUserData profile;
  EXPECT_EQ(Write(PlayerInfo{}), FRESH_CARD);
  // The std::string wrapper is needed because a literal and a const char* cannot be joined with +.
  EXPECT_EQ(Write(profile), std::string(R"({"DeviceId":"","AttributionId":"","Level":1,"PlayerInfo":)") + FRESH_CARD +
                                R"(,"AdditionalData":{},"GameDatas":{}})");
  // An absent PlayerInfo is still written, as null; the member does not vanish from the text.
  profile.PlayerInfo.reset();
  profile.GameDatas["gamedata"] = Platform::Json::Value{{"currentLevel", 4}};
  profile.AddCustomData("k", "v");
  EXPECT_EQ(Write(profile),
            R"({"DeviceId":"","AttributionId":"","Level":1,"PlayerInfo":null,"AdditionalData":{"k":"v"},)"
            R"("GameDatas":{"gamedata":{"currentLevel":4}}})");
}

TEST(WireRecordsTest, AServerProfileReadsAsAProfileAndAsAnIdentity) {
  // One answer is read into two record types. Each takes the members it knows and passes over the
  // rest, so "Alias" does not disturb the profile, and "Level" and "Unknown" do not disturb the
  // identity.
  const char* answer = R"({"_id":{"$oid":"65a1b2c3d4e5f60718293a4b"},"Alias":"K7Q2","FbId":null,"AppleId":"apple-1",)"
                       R"("deviceid":"device-1","Level":7,"PlayerInfo":{"Name":"Ann","SocialData":{"x":1}},)"
                       R"("GameDatas":{"gamedata":{"currentLevel":6}},"Unknown":[1,2]})";
  SimpleUserData profile;
  ASSERT_TRUE(Read(answer, profile));
  EXPECT_EQ(profile.DeviceId, "device-1") << "names match without regard to case";
  EXPECT_EQ(profile.Level, 7);
  ASSERT_TRUE(profile.PlayerInfo.has_value());
  EXPECT_EQ(profile.PlayerInfo->Name, "Ann");
  // SocialData holds free-form JSON, so it is compared by its dumped text.
  EXPECT_EQ(Platform::Json::Dump(profile.PlayerInfo->SocialData), R"({"x":1})");
  EXPECT_EQ(Platform::Json::Dump(profile.GameDatas.at("gamedata")), R"({"currentLevel":6})");

  UserIdentityData identity;
  ASSERT_TRUE(Read(answer, identity));
  ASSERT_TRUE(identity.Id.has_value());
  EXPECT_EQ(identity.Id->Oid, "65a1b2c3d4e5f60718293a4b");
  EXPECT_EQ(identity.Alias, "K7Q2");
  EXPECT_FALSE(identity.FbId.has_value()) << "null is absent, which differs from the empty text";
  EXPECT_EQ(identity.AppleId, "apple-1");
}

TEST(WireRecordsTest, MissingMembersKeepTheDefaultsAndWrongTypesFail) {
  SimpleUserData profile;
  // The text names one member, so Level stays 1 and PlayerInfo stays present with its fresh
  // contents.
  ASSERT_TRUE(Read(R"({"DeviceId":"d"})", profile));
  EXPECT_EQ(profile.Level, 1);
  ASSERT_TRUE(profile.PlayerInfo.has_value());
  EXPECT_EQ(Write(*profile.PlayerInfo), FRESH_CARD);
  EXPECT_TRUE(Read("null", profile)) << "a JSON null reads as nothing";
  // null is accepted for the whole record but not for the number Level. The text "7" is not
  // converted to a number, and AdditionalData takes text values, so the number 1 fails there. Each
  // case gets a new record, so one failed read cannot influence the next.
  for (const char* bad : {R"({"Level":null})", R"({"Level":"7"})", "not json", R"({"AdditionalData":{"k":1}})"}) {
    SimpleUserData untouched;
    EXPECT_FALSE(Read(bad, untouched)) << bad;
  }
  UserIdentityData identity;
  ASSERT_TRUE(Read(R"({"Alias":"A"})", identity));
  // FbId therefore has three states: missing from the JSON gives "", null gives no value, and text
  // gives that text.
  EXPECT_EQ(identity.FbId, "") << "a missing member keeps the empty text";
}

TEST(WireRecordsTest, CustomDataOperations) {
  SimpleUserData profile;
  // A try block instead of EXPECT_THROW, because both the message and the parameter name are
  // checked. FAIL catches the case where nothing is thrown.
  try {
    profile.AddCustomData("", "v");
    FAIL() << "an empty key is a misuse";
  } catch (const Quarn::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Custom data key cannot be null or empty");
    EXPECT_EQ(e.ParamName(), "key");
  }
  // Written straight into the map, since AddCustomData refuses this key. The entry really exists,
  // yet Get, Has and Remove must still treat the empty key as absent.
  profile.AdditionalData[""] = "under the empty key";
  profile.AddCustomData("a", "1");
  // Adding under an existing key replaces the value and does not throw.
  profile.AddCustomData("a", "2");
  EXPECT_EQ(profile.GetCustomData("a", "none"), "2");
  EXPECT_EQ(profile.GetCustomData("", "none"), "none");
  EXPECT_EQ(profile.GetCustomData("b", "none"), "none");
  EXPECT_TRUE(profile.HasCustomData("a"));
  EXPECT_FALSE(profile.HasCustomData(""));
  EXPECT_FALSE(profile.RemoveCustomData(""));
  EXPECT_TRUE(profile.RemoveCustomData("a"));
  EXPECT_FALSE(profile.RemoveCustomData("a"));
  // With "a" removed just the empty key is left, which also shows that RemoveCustomData("") did
  // not erase it.
  EXPECT_EQ(profile.GetCustomDataKeys(), std::vector<std::string>{""});
  profile.ClearCustomData();
  EXPECT_TRUE(profile.GetAdditionalData().empty());
  // The value lands inside PlayerInfo. Reading it back through -> needs PlayerInfo to be present,
  // as it is in a fresh profile.
  profile.SeSocialData(Platform::Json::Value{{"s", true}});
  EXPECT_EQ(Platform::Json::Dump(profile.PlayerInfo->SocialData), R"({"s":true})");
}

TEST(WireRecordsTest, RequestAndAnswerRecordsUseTheirJsonNames) {
  // {3, 2} fills id first and setId second. The date has no time of day, so it is written as
  // midnight.
  SendCardCollectionRequest send{"from", "to", {3, 2}, DateTime::FromCivil(2026, 3, 1)};
  EXPECT_EQ(Write(send), R"({"fromUserId":"from","toUserId":"to","cardData":{"id":3,"setId":2},"expiryDate":"2026-03-01T00:00:00"})");
  EXPECT_EQ(Write(SendCardCollectionRequest{}), R"({"fromUserId":"","toUserId":"","cardData":{"id":0,"setId":0},"expiryDate":null})");
  EXPECT_EQ(Write(ClaimCardCollectionRequest{"t", "u"}), R"({"transactionId":"t","userId":"u"})");
  // The score is left out of the initialiser and defaults to 1, whereas a fresh WinLevelData below
  // starts its Score at 0.
  EXPECT_EQ(Write(WinLevelRequest{"u"}), R"({"userId":"u","score":1})");
  EXPECT_EQ(Write(WinLevelData{}), std::string(R"({"DeviceId":null,"UserId":null,"PlayerInfo":)") + FRESH_CARD + R"(,"Score":0})");
  EXPECT_EQ(Write(FriendRequest{}), R"({"requestId":"","fromUserId":"","toUserId":"","sentAt":"","status":0})");
  // The nested identity has its _id present with an empty $oid, not null, and the renamed members
  // use lower-case initials.
  EXPECT_EQ(Write(SocialUserRequestData{}),
            std::string(R"({"UserIdentity":{"_id":{"$oid":""},"Alias":"","FbId":"","AppleId":""},"Level":1,"PlayerInfo":)") +
                FRESH_CARD + R"(,"type":0,"requestId":"","requestStatus":0,"requestDate":""})");
  EXPECT_EQ(Write(SharedLinkAppleData{"u", "a"}), R"({"UserId":"u","AppleId":"a"})");
  // EventTime starts at 1970, unlike SentAt of ReceivedCollectionData, which starts at year 1. The
  // two defaults are not interchangeable.
  EXPECT_EQ(Write(EventSocalData{}),
            R"({"EventID":-1,"IntValues":null,"FloatValues":null,"StringValues":null,"EventTime":"1970-01-01T00:00:00"})");

  ReceivedCollectionsResponse received;
  ASSERT_TRUE(Read(R"({"success":true,"collections":[{"transactionId":"t1","cardData":{"id":5,"setId":1},)"
                   R"("sentAt":"2026-02-03T04:05:06.25Z","claimedAt":null,"expiryDate":"2026-03-01T00:00:00+01:00"}],"totalCount":1})",
                   received));
  ASSERT_EQ(received.Collections.size(), 1u);
  const ReceivedCollectionData& card = received.Collections[0];
  EXPECT_EQ(card.CardData.Id, 5);
  // The Z is not written back, and the fraction keeps its two digits without padding.
  EXPECT_EQ(card.SentAt.ToIso(), "2026-02-03T04:05:06.25");
  EXPECT_FALSE(card.ClaimedAt.has_value());
  // Midnight at +01:00 is 23:00 the day before in UTC, and 2026 is no leap year, so 1 March
  // becomes 28 February.
  EXPECT_EQ(card.ExpiryDate->ToIso(), "2026-02-28T23:00:00") << "a zone is applied, then dropped";
  EXPECT_EQ(ReceivedCollectionData{}.SentAt.ToIso(), "0001-01-01T00:00:00");

  LeaderboardResponse board;
  ASSERT_TRUE(Read(R"({"globalLeaderboard":[{"userId":"u","rank":1,"playerInfo":{"Name":"Bo"}}],"globalCount":1})", board));
  EXPECT_EQ(board.globalLeaderboard.at(0).playerInfo.Name, "Bo");
  // The entry names no level, so the default of 1 holds for records inside a list too.
  EXPECT_EQ(board.globalLeaderboard.at(0).level, 1);
  SendCardCollectionRequest badDate;
  // One date that cannot be parsed fails the read of the whole record.
  EXPECT_FALSE(Read(R"({"expiryDate":"soon"})", badDate));
}

}  // namespace
