// One tunable value: remote, then cached, then default; what is cached; the fetch switch; unusable texts.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "FakeRemoteConfig.h"
#include "Platform/Storage/Prefs.h"
#include "Quarn/ArgumentException.h"
#include "Support/EngineTest.h"
#include "TolpaArrow/Runtime/CoreSystem/InterAdsConfig.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigEntry.h"

namespace {

using Platform::LogKind;
using RemoteTests::FakeRemoteConfig;
using TolpaArrow::InterAdsConfig;
using TolpaArrow::RemoteConfigEntry;

// Checks how one tunable settles its value when Fetch is called: a usable remote text wins, then
// the cached preference, then the default, and the winner is written back under the same key. The
// tests prepare the fake service and the preference store, build an entry, fetch it, and compare
// its value with the text left in the cache. Both of these are shared by the entries of a test, so
// a second entry with the same key can play the next run of the game.
class RemoteConfigEntryTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TolpaArrow::ITolpaArrowRemoteConfig::Register(&remote);
  }

  // The stored argument is what the entry holds before Fetch. Tests give it a value found in no
  // source, such as 99 or 42, to prove that Fetch replaces it.
  template <typename T>
  static RemoteConfigEntry<T> Entry(std::string key, T defaultValue, T stored = T{}) {
    RemoteConfigEntry<T> entry;
    entry.key = std::move(key);
    entry.defaultValue = std::move(defaultValue);
    entry.value = std::move(stored);
    return entry;
  }
  static Platform::IPrefsStore& Store() { return Platform::Prefs::Store(); }
  // The optional keeps a key that was never written apart from one that holds an empty text.
  static std::optional<std::string> Cached(const std::string& key) {
    if (!Store().HasKey(key)) return std::nullopt;
    return Store().GetString(key);
  }

  FakeRemoteConfig remote;
};

TEST_F(RemoteConfigEntryTest, AnIntegerResolvesRemoteThenCacheThenDefaultAndIsCachedAgain) {
  struct Case {
    const char* name;
    std::optional<std::string> remote;
    std::optional<std::string> cache;
    int value;
    bool errorLogged;
  };
  // A bad text is passed over for the next source, not taken as zero: "2.5" is no integer, so the
  // cached 3 is used and an error logged. The row with remote 7 and cache "{oops" logs an error
  // too, which shows that the cache is read even when the remote value wins.
  const Case cases[] = {
      {"remote wins over the cache", "5", "3", 5, false},
      {"no remote: the cache", std::nullopt, "3", 3, false},
      {"empty remote counts as none", "", "3", 3, false},
      {"neither: the default", std::nullopt, std::nullopt, 1, false},
      {"unusable remote: the cache", "2.5", "3", 3, true},
      {"unusable remote, no cache: the default", "five", std::nullopt, 1, true},
      {"corrupt cache, no remote: the default", std::nullopt, "\x01garbage", 1, true},
      {"corrupt cache, remote: the remote", "7", "{oops", 7, true},
      {"both unusable: the default", "x", "y", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a store without the cache of the row before. The fake is a member that SetUp
    // does not rebuild, which is why its values are cleared by hand at the end of the loop.
    SetUp();
    log.Clear();
    if (c.remote) remote.values["interstitial_level"] = *c.remote;
    if (c.cache) Store().SetString("interstitial_level", *c.cache);
    auto entry = Entry<int>("interstitial_level", 1, 99);
    entry.Fetch();
    EXPECT_EQ(entry.value, c.value);
    // Whatever wins is cached again, so a corrupt text does not survive: with remote "x" and cache
    // "y" the key ends up holding "1".
    EXPECT_EQ(Cached("interstitial_level"), std::to_string(c.value));
    // Only the presence of an error is compared, since a row with two bad texts may log more than
    // one.
    EXPECT_EQ(log.Count(LogKind::Error, "Tunable value 'interstitial_level'") > 0, c.errorLogged);
    EXPECT_EQ(log.Count(LogKind::Exception), 0);
    remote.values.clear();
  }
}

// 1e39 for a float is refused like any text that does not convert, so no infinity is cached that the next
// run could not read back.
TEST_F(RemoteConfigEntryTest, AFloatOutOfRangeIsRefusedAndTheCacheStaysReadable) {
  remote.values["ad_scale"] = "1e39";
  Store().SetString("ad_scale", "1.5");
  auto entry = Entry<float>("ad_scale", 1.0f);
  entry.Fetch();
  EXPECT_EQ(entry.value, 1.5f);
  EXPECT_EQ(Cached("ad_scale"), "1.5");
  EXPECT_TRUE(log.Has(LogKind::Error, "out of the range of a float"));
  log.Clear();
  remote.values.clear();
  // With the remote value gone and the log cleared, a result of 1.5 without an error can only come
  // from a readable cache.
  auto nextRun = Entry<float>("ad_scale", 1.0f);
  nextRun.Fetch();
  EXPECT_EQ(nextRun.value, 1.5f);
  EXPECT_EQ(log.Count(LogKind::Error), 0);
}

TEST_F(RemoteConfigEntryTest, BeforeTheServiceHasDataTheCacheAnswers) {
  // The fake holds 8 but reports no data yet, so the remote value must not be used; the cached 4
  // still goes before the default 1.
  remote.fetched = false;
  remote.values["k"] = "8";
  Store().SetString("k", "4");
  auto entry = Entry<int>("k", 1);
  entry.Fetch();
  EXPECT_EQ(entry.value, 4);
}

TEST_F(RemoteConfigEntryTest, ALaterDefaultDoesNotReachAPlayerWhoHasTheCache) {
  auto first = Entry<int>("k", 1);
  // The first Fetch finds neither source and caches the default 1 like any other result. From then
  // on the cache answers before the new default 6, so reaching this player takes a remote value or
  // a cleared cache.
  first.Fetch();
  auto changed = Entry<int>("k", 6);
  changed.Fetch();
  EXPECT_EQ(changed.value, 1);
}

TEST_F(RemoteConfigEntryTest, WithFetchOffTheDefaultStandsAndTheCacheIsLeftAlone) {
  remote.values["k"] = "5";
  Store().SetString("k", "3");
  auto entry = Entry<int>("k", 1, 42);
  // With the switch off, both the remote 5 and the cached 3 are ignored and the stored 42 gives
  // way to the default. Nothing is written either, so the 3 is still there if fetching is switched
  // on again.
  entry.fetch = false;
  entry.Fetch();
  EXPECT_EQ(entry.value, 1);
  EXPECT_EQ(Cached("k"), "3");
}

TEST_F(RemoteConfigEntryTest, BooleansAreCachedAsTrueOrFalseAndReadBackInAnyCase) {
  struct Case {
    std::optional<std::string> remote;
    std::optional<std::string> cache;
    bool value;
    const char* cached;
  };
  // The cache is rewritten in one spelling whatever the source used, so a cached "true" becomes
  // "True". In the row with remote "1" the text is refused, and the cached false wins over the
  // default true.
  const Case cases[] = {{"true", std::nullopt, true, "True"},
                        {"FALSE", "True", false, "False"},
                        {std::nullopt, "False", false, "False"},
                        {std::nullopt, "true", true, "True"},
                        {"1", "False", false, "False"},
                        {std::nullopt, std::nullopt, true, "True"}};
  for (const auto& c : cases) {
    SetUp();
    if (c.remote) remote.values["banner"] = *c.remote;
    if (c.cache) Store().SetString("banner", *c.cache);
    auto entry = Entry<bool>("banner", true);
    entry.Fetch();
    EXPECT_EQ(entry.value, c.value) << c.remote.value_or("-") << " / " << c.cache.value_or("-");
    EXPECT_EQ(Cached("banner"), c.cached);
    remote.values.clear();
  }
}

TEST_F(RemoteConfigEntryTest, ARecordIsCachedAsCompactJsonThatTheNextRunReadsBack) {
  remote.values["ads"] = R"({ "minWinLevel": 2, "minLoseLevel": 4, "minReplayLevel": 6 })";
  auto entry = Entry<InterAdsConfig>("ads", InterAdsConfig{});
  entry.Fetch();
  // The cached text is printed from the record that was read, not copied from the remote text, so
  // the blanks are gone.
  EXPECT_EQ(Cached("ads"), R"({"minWinLevel":2,"minLoseLevel":4,"minReplayLevel":6})");
  EXPECT_EQ(entry.ToString(), *Cached("ads"));

  remote.values.clear();
  auto nextRun = Entry<InterAdsConfig>("ads", InterAdsConfig{});
  nextRun.Fetch();
  // The default here is a blank record, so equal values prove that the cache was read.
  EXPECT_EQ(nextRun.value, entry.value);
}

TEST_F(RemoteConfigEntryTest, ARecordNeverHoldsAnUnreadValue) {
  InterAdsConfig fallback;
  // A non-zero field tells the default apart from a blank record that a failed read might leave
  // behind.
  fallback.minWinLevel = 3;
  remote.values["ads"] = "not json";
  // Valid JSON, but an array and not an object, so the cache fails in another way than the remote
  // text does.
  Store().SetString("ads", "[]");
  auto entry = Entry<InterAdsConfig>("ads", fallback);
  entry.Fetch();
  EXPECT_EQ(entry.value, fallback);
  EXPECT_EQ(Cached("ads"), fallback.ToString());  // the corrupt cache is mended
}

TEST_F(RemoteConfigEntryTest, TextsAreCachedUnchanged) {
  remote.values["table"] = R"({"boosters": []})";
  auto entry = Entry<std::string>("table", std::string("{}"));
  entry.Fetch();
  // A string entry is not parsed even when it holds JSON, so the blank after the colon stays,
  // unlike in a record.
  EXPECT_EQ(Cached("table"), R"({"boosters": []})");
}

TEST_F(RemoteConfigEntryTest, ClearingTheCacheRemovesOnlyItsKey) {
  Store().SetString("k", "3");
  Store().SetString("other", "x");
  auto entry = Entry<int>("k", 1);
  entry.ClearCache();
  // The second call finds the key already gone and must do no harm.
  entry.ClearCache();
  EXPECT_FALSE(Store().HasKey("k"));
  EXPECT_TRUE(Store().HasKey("other"));
}

TEST_F(RemoteConfigEntryTest, WithoutTheServiceFetchingFailsWithTheLocatorsError) {
  Platform::StaticState::ResetAll();
  auto entry = Entry<int>("k", 1);
  // A missing service is an error in the set-up, not a missing value, so Fetch throws and does not
  // fall back to the default. With the switch off, as below, the service is not needed and nothing
  // is thrown.
  EXPECT_THROW(entry.Fetch(), Quarn::ArgumentException);
  auto pinned = Entry<int>("k", 1);
  pinned.fetch = false;
  EXPECT_NO_THROW(pinned.Fetch());
}

}  // namespace
