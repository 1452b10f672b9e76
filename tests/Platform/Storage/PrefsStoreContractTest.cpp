// The behaviour every preference store shares, run against each implementation.
#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "Platform/Storage/MemoryPrefsStore.h"
#include "Platform/Storage/SqlitePrefsStore.h"
#include "TempFolder.h"

namespace {

using Platform::IPrefsStore;
using Platform::LogKind;

// Runs one set of tests against each preference store, so that callers can swap one for another. A
// list of named factories feeds the parameterized fixture, which opens a new store in its own
// temporary folder before each test and closes it afterwards. The tests speak to the store only
// through the shared interface. Each one also fails if an error was logged by the time its body
// ended.
struct StoreKind {
  std::string name;
  std::function<std::unique_ptr<IPrefsStore>(const std::filesystem::path& folder)> make;

  friend void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }
};

// A new implementation joins the contract by adding an entry here. The memory factory ignores the
// folder, while the SQLite one puts its file inside it.
std::vector<StoreKind> StoreKinds() {
  return {
      {"Memory", [](const std::filesystem::path&) { return std::make_unique<Platform::MemoryPrefsStore>(); }},
      {"Sqlite", [](const std::filesystem::path& folder) { return Platform::SqlitePrefsStore::Open(folder / "prefs.sqlite"); }},
  };
}

class StoragePrefsStoreContract : public TestSupport::EngineTest, public ::testing::WithParamInterface<StoreKind> {
 protected:
  void SetUp() override {
    // The base fixture is set up before the store is made, and TearDown releases the store before
    // the base is torn down.
    EngineTest::SetUp();
    store = GetParam().make(folder.Path());
  }
  void TearDown() override {
    EXPECT_EQ(log.Count(LogKind::Error), 0);
    store.reset();
    EngineTest::TearDown();
  }

  // What ReadString hands over.
  std::string ReadInPlace(std::string_view key) {
    // The marker tells a callback that never ran from one that was given empty text. A missing key
    // must still produce a call, with "".
    std::string read = "(not called)";
    store->ReadString(key, [&](std::string_view text) { read.assign(text); });
    return read;
  }

  // Declared before the store because members are destroyed in reverse order: the folder must
  // outlive a store that may have a file open in it.
  StorageTests::TempFolder folder;
  std::unique_ptr<IPrefsStore> store;
};

struct ValueCase {
  std::string key;
  std::variant<int, std::string> value;
};

// The list is built once, on the first call, and handed out by reference, so the writing and the
// reading pass see the same cases.
const std::vector<ValueCase>& ValueCases() {
  static const std::vector<ValueCase> cases = {
      {"zero", 0},
      {"negative", -1},
      {"max", INT_MAX},
      {"min", INT_MIN},
      {"empty", std::string()},
      {"word", std::string("hello")},
      {"unicode", std::string("\xd0\xa2\xd0\xb5\xd1\x81\xd1\x82 \xe2\x9c\x93")},
      {"embedded nul", std::string("a\0b", 3)},
      {"json", std::string(R"({"saveTimeStamp":1,"serializableObjectDatas":["{\"a\":1}"]})")},
      {"long", std::string(100000, 'x')},
      {"", 7},                                       // the empty key is a key like any other
      {"it's \"quoted\"; DROP TABLE prefs;--", 42},  // keys never become SQL
      {"\xe2\x9c\x93 key", std::string("v")},
  };
  return cases;
}

TEST_P(StoragePrefsStoreContract, MissingKeyAnswersTheDefaults) {
  EXPECT_FALSE(store->HasKey("absent"));
  EXPECT_EQ(store->GetInt("absent"), 0);
  EXPECT_EQ(store->GetInt("absent", -5), -5);
  EXPECT_EQ(store->GetString("absent"), "");
  EXPECT_EQ(store->GetString("absent", "fallback"), "fallback");
  EXPECT_EQ(ReadInPlace("absent"), "");
}

TEST_P(StoragePrefsStoreContract, TypedValuesReadBackAsWrittenAndAsTheOtherTypeAnswerTheDefault) {
  for (const auto& [key, value] : ValueCases()) {
    if (const int* number = std::get_if<int>(&value)) {
      store->SetInt(key, *number);
    } else {
      store->SetString(key, std::get<std::string>(value));
    }
  }
  // Reading starts only after every case was written. A key mangled into another, such as one cut
  // short or the empty key, would then show up as a wrong or missing value.
  for (const auto& [key, value] : ValueCases()) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store->HasKey(key));
    if (const int* number = std::get_if<int>(&value)) {
      // The fallback 99 is not among the stored numbers, so getting it back can only mean that the
      // default was used.
      EXPECT_EQ(store->GetInt(key, 99), *number);
      EXPECT_EQ(store->GetString(key, "default"), "default");
      // Reading in place takes no default, so a number read this way gives empty text.
      EXPECT_EQ(ReadInPlace(key), "");
    } else {
      EXPECT_EQ(store->GetString(key, "default"), std::get<std::string>(value));
      EXPECT_EQ(store->GetInt(key, 99), 99);
      EXPECT_EQ(ReadInPlace(key), std::get<std::string>(value));
    }
  }
}

// A key holds one value of one type. Setting text over the number 6 makes GetInt answer its
// default, and setting a number again hides the text in the same way.
TEST_P(StoragePrefsStoreContract, SettingReplacesTheValueAndItsType) {
  store->SetInt("k", 5);
  store->SetInt("k", 6);
  EXPECT_EQ(store->GetInt("k"), 6);

  store->SetString("k", "text");
  EXPECT_EQ(store->GetString("k"), "text");
  EXPECT_EQ(store->GetInt("k", -1), -1);

  store->SetInt("k", 8);
  EXPECT_EQ(store->GetInt("k"), 8);
  EXPECT_EQ(store->GetString("k", "none"), "none");
}

TEST_P(StoragePrefsStoreContract, DeleteKeyRemovesOnlyThatKey) {
  store->SetInt("a", 1);
  store->SetString("b", "two");
  store->DeleteKey("a");
  // Deleting a key that was never set must do nothing, without an error in the log.
  store->DeleteKey("never set");

  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("a", -1), -1);
  EXPECT_EQ(store->GetString("b"), "two");
}

TEST_P(StoragePrefsStoreContract, DeleteAllEmptiesTheStoreWhichStaysUsable) {
  store->SetInt("a", 1);
  store->SetString("b", "two");
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("b"));

  store->SetInt("a", 3);
  // Save must be callable on every store, including the one that has no file.
  store->Save();
  EXPECT_EQ(store->GetInt("a"), 3);
}

// The generator makes the store's name the end of each test name, such as "/Sqlite". GoogleTest
// needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, StoragePrefsStoreContract, ::testing::ValuesIn(StoreKinds()),
                         [](const ::testing::TestParamInfo<StoreKind>& info) { return info.param.name; });

}  // namespace
