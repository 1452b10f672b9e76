// Typed preferences: stored JSON text, the cache, the default, listeners, and values JSON has no number for.
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Storage/MemoryPrefsStore.h"
#include "Platform/Storage/Prefs.h"
#include "Quarn/QuarnPrefs.h"
#include "QuarnTest.h"

namespace {

using Platform::LogKind;
using Quarn::QuarnPrefs;

// lowest() is the most negative finite double. min() would be the smallest positive normal one.
constexpr double LOWEST = std::numeric_limits<double>::lowest();

class QuarnPrefsTest : public QuarnTests::QuarnTest {
 protected:
  void SetUp() override {
    QuarnTest::SetUp();
    auto owned = std::make_unique<Platform::MemoryPrefsStore>();
    // Ownership moves to Prefs two lines down, so the raw pointer is taken first. It is valid as
    // long as Prefs keeps this store. A new store for each test keeps reused keys such as "flag"
    // and "value" apart.
    store = owned.get();
    Platform::Prefs::SetStore(std::move(owned));
  }
  Platform::MemoryPrefsStore* store = nullptr;
};

TEST_F(QuarnPrefsTest, AFreshKeyAnswersTheDefaultUntilWritten) {
  QuarnPrefs<bool> sandbox("quarn_attribution_force_sandbox_mode", false);
  EXPECT_FALSE(sandbox.HasKey());
  EXPECT_FALSE(sandbox.Value());
  // Asked twice because the first read may leave something in the cache; both must give the
  // default.
  EXPECT_FALSE(sandbox.Value());
  sandbox.SetValue(true);
  EXPECT_TRUE(sandbox.Value());
  // The stored form is JSON text, so a bool becomes the word true.
  EXPECT_EQ(store->GetString("quarn_attribution_force_sandbox_mode"), "true");
  EXPECT_EQ(store->SaveCount(), 0);  // a write does not ask the store to save
}

TEST_F(QuarnPrefsTest, DeleteShowsTheDefaultWhileTheCacheKeepsTheOldValue) {
  QuarnPrefs<double> revenue("last_interstitial_revenue_loaded", LOWEST);
  revenue.SetValue(0.25);
  EXPECT_EQ(revenue.Value(), 0.25);
  revenue.Delete();
  EXPECT_FALSE(revenue.HasKey());
  // The value 0.25 was read a moment ago, but with the key gone the default must win over anything
  // cached. The next write brings the key back.
  EXPECT_EQ(revenue.Value(), LOWEST);
  revenue.SetValue(0.5);
  EXPECT_EQ(revenue.Value(), 0.5);
}

TEST_F(QuarnPrefsTest, ASecondObjectOnTheKeyKeepsItsOwnCache) {
  QuarnPrefs<double> first("last_rewarded_revenue_loaded", LOWEST);
  QuarnPrefs<double> second("last_rewarded_revenue_loaded", LOWEST);
  first.SetValue(1.5);
  EXPECT_EQ(second.Value(), 1.5);  // fills its cache from the store
  first.SetValue(2.5);
  // second has already cached 1.5 and does not notice the 2.5 written through first. Code that
  // must see another's writes has to share one object for the key.
  EXPECT_EQ(second.Value(), 1.5);
  EXPECT_EQ(first.Value(), 2.5);
}

TEST_F(QuarnPrefsTest, UnreadableStoredTextGivesTheDefaultWithOneLine) {
  // Put into the store directly, because SetValue would write valid JSON.
  store->SetString("last_interstitial_revenue_loaded", "abc");
  QuarnPrefs<double> revenue("last_interstitial_revenue_loaded", LOWEST);
  EXPECT_EQ(revenue.Value(), LOWEST);
  // The second read gives the default again without a second log line, so the failure is
  // remembered and the text is not reported on each read.
  EXPECT_EQ(revenue.Value(), LOWEST);
  const auto lines = log.Messages(LogKind::Info);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Failed to deserialize preference 'last_interstitial_revenue_loaded' as type 'double'. Using default value.");
  EXPECT_EQ(store->GetString("last_interstitial_revenue_loaded"), "abc");  // left until the next write
}

TEST_F(QuarnPrefsTest, WrongTypedStoredTextIsUnreadableToo) {
  // Valid JSON, but a string and not a bool. The default is true, so a result of false would show
  // that the text had been converted or zeroed.
  store->SetString("flag", "\"yes\"");
  QuarnPrefs<bool> flag("flag", true);
  EXPECT_TRUE(flag.Value());
  EXPECT_TRUE(log.Has(LogKind::Info, "'flag' as type 'bool'"));
}

TEST_F(QuarnPrefsTest, DoublesReadBackExactlyAndNonFiniteValuesAreKeptAsText) {
  struct Case {
    double value;
    const char* stored;  // null: any JSON number
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The finite rows test exact round trips at awkward values: the lowest double, a fraction
  // without an exact binary form, a tiny exponent and negative zero.
  for (const Case& c : {Case{LOWEST, nullptr}, Case{0.1, nullptr}, Case{1e-300, nullptr}, Case{-0.0, nullptr},
                        Case{nan, "\"NaN\""}, Case{inf, "\"Infinity\""}, Case{-inf, "\"-Infinity\""}}) {
    SCOPED_TRACE(c.value);
    QuarnPrefs<double> writer("value", 0);
    writer.SetValue(c.value);
    if (c.stored) {
      EXPECT_EQ(store->GetString("value"), c.stored);
    }
    // A new object has an empty cache and must parse the stored text; the writer could answer from
    // its own cache and prove nothing.
    QuarnPrefs<double> reader("value", 0);
    const double read = reader.Value();
    // NaN is unequal to itself, so it needs its own check. -0.0 == 0.0 is true, so the sign is
    // compared separately below.
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(read));
    } else {
      EXPECT_EQ(read, c.value);
      EXPECT_EQ(std::signbit(read), std::signbit(c.value));
    }
  }
  // The quoted texts for non-finite values count as readable and do not log the failure line.
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(QuarnPrefsTest, ANonFiniteDefaultSurvivesItsOwnText) {
  // The key is never written, so infinity has to come back as the default even though JSON has no
  // number for it.
  QuarnPrefs<double> value("value", std::numeric_limits<double>::infinity());
  EXPECT_EQ(value.Value(), std::numeric_limits<double>::infinity());
}

TEST_F(QuarnPrefsTest, ListenersRunInOrderAtEveryWrite) {
  QuarnPrefs<bool> flag("flag", false);
  std::vector<std::string> calls;
  Quarn::Action<bool> first([&](bool v) { calls.push_back(std::string("first ") + (v ? "true" : "false")); });
  Quarn::Action<bool> second([&](bool) { calls.push_back("second"); });
  flag.RegisterOnValueChange(first);
  flag.RegisterOnValueChange(second);
  // The list is now first, second, first. Two writes make 2 x 3 = 6 calls although the second one
  // does not change the value. Removing first once takes the last entry, leaving first, second.
  flag.RegisterOnValueChange(first);
  flag.SetValue(true);
  flag.SetValue(true);
  EXPECT_EQ(calls.size(), 6u);
  calls.clear();

  flag.UnregisterOnValueChange(first);                                // the most recent registration
  flag.UnregisterOnValueChange(Quarn::Action<bool>([](bool) {}));     // never registered: nothing
  flag.SetValue(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"first false", "second"}));
}

TEST_F(QuarnPrefsTest, AFailingListenerPassesOnAfterTheValueIsStored) {
  QuarnPrefs<bool> flag("flag", false);
  int later = 0;
  flag.RegisterOnValueChange(Quarn::Action<bool>([](bool) { throw std::runtime_error("listener failed"); }));
  flag.RegisterOnValueChange(Quarn::Action<bool>([&](bool) { ++later; }));
  // The value is stored before the listeners run, so the exception reaches the caller with the
  // write already done. Listeners after the failing one are not called for this write.
  EXPECT_THROW(flag.SetValue(true), std::runtime_error);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(store->GetString("flag"), "true");
  EXPECT_TRUE(flag.Value());
}

}  // namespace
