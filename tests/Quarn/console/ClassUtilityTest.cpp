// The console's object dump: its exact text for simple values, records, sequences, dictionaries, cycles,
// deep chains, unreadable fields and secrets; and the rule for secrets on its own.
#include "Quarn/console/ClassUtility.h"

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConsoleSamples.h"
#include "Quarn/console/SecretRedaction.h"

namespace DumpSamples {

// Compares whole dump strings, so a changed tab, quote or line break fails a test. The sample
// records get their field names and order from the Schema specialisations below, which the dump
// walks to print them. Tests then shape the data to reach one rule at a time: pointers that loop,
// a long chain, a field whose reader throws. The last test skips the dump and asks SecretRedaction
// directly which names count as secret and how much of a value stays visible.
struct Link {
  std::string name;
  // A plain pointer that owns nothing, so tests can build loops and chains from local objects,
  // which must outlive the dump.
  Link* next = nullptr;
};

struct Bag {
  std::vector<int> counts{3, 5};
  std::vector<Link> links;
};

// Its first field lives at its own address.
struct Holder {
  // Must stay the first member: with count ahead of it the two addresses would differ and the
  // ASSERT on them would stop the test.
  Link first{"inner"};
  int count = 2;
};

struct Credentials {
  std::string userId = "user-42";
  std::string accessToken = "eyWuuKaoJkTMEjF1JxO8";
  // std::map sorts its keys, so Accept is dumped before Authorization although it is written
  // second.
  std::map<std::string, std::string> headers{{"Authorization", "Bearer abcdefghij"}, {"Accept", "json"}};
  std::string adUnitId = "ad-unit-1";
};

}  // namespace DumpSamples

// A specialisation has to be declared before the first use that would instantiate the general
// template, so these stand ahead of the tests.
template <>
struct Platform::Json::Schema<DumpSamples::Link> {
  static constexpr auto members =
      std::make_tuple(Field("name", &DumpSamples::Link::name), Field("next", &DumpSamples::Link::next));
};
template <>
struct Platform::Json::Schema<DumpSamples::Bag> {
  static constexpr auto members =
      std::make_tuple(Field("counts", &DumpSamples::Bag::counts), Field("links", &DumpSamples::Bag::links));
};
template <>
struct Platform::Json::Schema<DumpSamples::Holder> {
  static constexpr auto members =
      std::make_tuple(Field("first", &DumpSamples::Holder::first), Field("count", &DumpSamples::Holder::count));
};
template <>
struct Platform::Json::Schema<DumpSamples::Credentials> {
  using T = DumpSamples::Credentials;
  static constexpr auto members = std::make_tuple(Field("userId", &T::userId), Field("accessToken", &T::accessToken),
                                                  Field("headers", &T::headers), Field("adUnitId", &T::adUnitId));
};

namespace {

using DumpSamples::Link;
using Quarn::ClassUtility;
using Quarn::SecretRedaction;

TEST(ClassUtilityTest, SimpleValuesAndNoObject) {
  EXPECT_EQ(ClassUtility::GetStringDebugData(42), "Int32: 42");  // no line break at the end
  EXPECT_EQ(ClassUtility::GetStringDebugData(std::string("hi")), "String: \"hi\"");
  EXPECT_EQ(ClassUtility::GetStringDebugData(nullptr), "null");
  // An empty smart pointer gives the same bare null as nullptr, with no type name.
  EXPECT_EQ(ClassUtility::GetStringDebugData(std::shared_ptr<Link>()), "null");
}

TEST(ClassUtilityTest, AFieldThatRefersBackToItsObjectIsMarkedOneTabDeeper) {
  Link loop{"a"};
  loop.next = &loop;
  // The marker sits at the first level only if the dump works on loop itself. A copy would have
  // another address, so its next would be printed once as a new record before the loop was
  // noticed.
  EXPECT_EQ(ClassUtility::GetStringDebugData(loop), "name: \"a\"\nnext: Link\n\tLink: <circular-reference>");
  Link tail{"c"};
  Link head{"b", &tail};
  EXPECT_EQ(ClassUtility::GetStringDebugData(head), "name: \"b\"\nnext: Link\n\tname: \"c\"\n\tnext: null");
}

TEST(ClassUtilityTest, AFirstFieldAtItsRecordsAddressIsDumpedNotTakenForTheRecord) {
  DumpSamples::Holder holder;
  ASSERT_EQ(static_cast<const void*>(&holder), static_cast<const void*>(&holder.first));
  EXPECT_EQ(ClassUtility::GetStringDebugData(holder), "first: Link\n\tname: \"inner\"\n\tnext: null\ncount: 2");
  holder.first.next = &holder.first;  // the same object again is still a circular reference
  // One tab for the fields of first, two for the object its next refers to.
  EXPECT_EQ(ClassUtility::GetStringDebugData(holder),
            "first: Link\n\tname: \"inner\"\n\tnext: Link\n\t\tLink: <circular-reference>\ncount: 2");
}

TEST(ClassUtilityTest, SequencesAreNumberedBlocksAndObjectsInThemAreDumpedTwoTabsDeeper) {
  DumpSamples::Bag bag;
  bag.links = {Link{"x"}};
  // Numbers follow their index on the same line. A record starts on the line after it, which
  // leaves a space behind "[0]:".
  EXPECT_EQ(ClassUtility::GetStringDebugData(bag),
            "counts: [\n\t[0]: 3\n\t[1]: 5\n]\n"
            "links: [\n\t[0]: \n\t\tname: \"x\"\n\t\tnext: null\n]");
}

TEST(ClassUtilityTest, ASegmentCollectionIsADictionaryOfKeysAndValues) {
  EXPECT_EQ(ClassUtility::GetStringDebugData(ConsoleSamples::SegmentCollection()),
            "segments: {\n\tkey: 8302\n\tvalue: 0\n\tkey: 8601\n\tvalue: 1\n}");
}

TEST(ClassUtilityTest, AVeryDeepChainStopsAtTheDepthCap) {
  std::vector<Link> chain(200);
  // The last link keeps a null next. The vector isn't resized afterwards, so the stored addresses
  // stay valid.
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) chain[i].next = &chain[i + 1];
  const std::string dump = ClassUtility::GetStringDebugData(chain[0]);
  const std::string marker = std::string(ClassUtility::MAX_DEPTH + 1, '\t') + "Link: <depth-limit>";
  ASSERT_NE(dump.find(marker), std::string::npos);
  // Nothing may follow the marker: next is the last field of a Link, so no outer record has more
  // to print.
  EXPECT_EQ(dump.substr(dump.size() - marker.size()), marker);
  // Records at depths 0 to MAX_DEPTH each add two line breaks, one after name and one after "next:
  // Link". With a cap of 1 that would be four.
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 2 * (ClassUtility::MAX_DEPTH + 1));
}

TEST(ClassUtilityTest, AFieldThatCannotBeReadShowsUnreadable) {
  using Platform::Reflection::FieldView;
  using Platform::Reflection::ObjectView;
  ObjectView object;
  object.kind = ObjectView::Kind::Object;
  object.typeName = "Odd";
  // The view is built by hand so that one reader can throw while the list of fields itself is
  // still returned.
  object.fields = [] {
    return std::vector<FieldView>{{"broken", []() -> ObjectView { throw std::runtime_error("gone"); }},
                                  {"fine", [] { return ObjectView::Simple("Int32", "1"); }}};
  };
  // The failure costs only its own field: the marker takes the value's place and the next field is
  // still read.
  EXPECT_EQ(ClassUtility::GetStringDebugData(object), "broken: \"<unreadable>\"\nfine: 1");
}

TEST(ClassUtilityTest, SecretsAreRedactedButIdsAreShownAsTheyAre) {
  // In a dictionary the key decides whether its value is cut, and the key itself stays readable.
  // The bytes E2 80 A6 are the UTF-8 ellipsis.
  EXPECT_EQ(ClassUtility::GetStringDebugData(DumpSamples::Credentials()),
            "userId: \"user-42\"\n"
            "accessToken: \"eyJh\xE2\x80\xA6\"\n"
            "headers: {\n\tkey: \"Accept\"\n\tvalue: \"json\"\n\tkey: \"Authorization\"\n\tvalue: \"Bear\xE2\x80\xA6\"\n}\n"
            "adUnitId: \"ad-unit-1\"");
}

TEST(SecretRedactionTest, NamesThatSaySecretAndHowTheirValuesShow) {
  // Letter case, hyphens, underscores, a prefix or a closing colon must not keep a name from being
  // recognised.
  for (const char* name : {"AccessToken", "X-Refresh-Token", "Authorization", "password", "hmac_key", "AppToken:",
                           "Quarn_GameServer_RefreshToken", "salt"}) {
    EXPECT_TRUE(SecretRedaction::IsSecretName(name)) << name;
  }
  for (const char* name : {"userId", "adUnitId", "Server User ID", "Campaign Name", "Alias", "Installation Id"}) {
    EXPECT_FALSE(SecretRedaction::IsSecretName(name)) << name;
  }
  struct Case {
    const char* value;
    const char* shown;
  };
  // Eight characters show nothing but the ellipsis, nine show the first four, and an empty value
  // stays empty. The accented case counts characters, not bytes: four bytes would end after "n",
  // while four characters reach "d". Its literals are split because "a" is a hex digit and would
  // be read as part of the escape before it.
  for (const Case& c : std::vector<Case>{{"", ""},
                                         {"abc", "\xE2\x80\xA6"},
                                         {"12345678", "\xE2\x80\xA6"},
                                         {"123456789", "1234\xE2\x80\xA6"},
                                         {"\xC3\xB1" "and\xC3\xBA\xC3\xB1" "and\xC3\xBA", "\xC3\xB1" "and\xE2\x80\xA6"}}) {
    EXPECT_EQ(SecretRedaction::Redact(c.value), c.shown) << c.value;
  }
}

}  // namespace
