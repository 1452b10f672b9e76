// The support links: the escaping of query values, the checks of the two settings, and the exact links.
#include <string>

#include <gtest/gtest.h>

#include "TolpaArrow/Runtime/UISystem/Settings/SupportLinks.h"

namespace TolpaArrow {
namespace {

// Pins the text rules behind the support links: the escaping of query values, the checks of host
// names and mail addresses, and the links built from them. Tables pair an input with its expected
// result. MailLink and PrivacyPolicyUrl must then give no link for a bad setting and put the
// reason in the error string, when the caller passes one.
TEST(SupportLinksTest, QueryValuesKeepOnlyUnreservedCharactersLiteral) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  // A byte outside letters, digits and - . _ ~ becomes a percent sign and two upper-case hex
  // digits: a newline is byte 0A, so %0A. The percent sign itself must become %25, or the text
  // would not decode back to what was put in.
  const Case cases[] = {
      {"abcXYZ019-._~", "abcXYZ019-._~"},
      {"I need help", "I%20need%20help"},
      {"line\nbreak\r\ttab", "line%0Abreak%0D%09tab"},
      {"a&body=b#c?d", "a%26body%3Db%23c%3Fd"},
      {"100% sure+!", "100%25%20sure%2B%21"},
      {"[x]/y:z,'\"", "%5Bx%5D%2Fy%3Az%2C%27%22"},
      {"caf\xC3\xA9 \xF0\x9F\x90\x8D", "caf%C3%A9%20%F0%9F%90%8D"},  // UTF-8 bytes, each escaped
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SupportLinks::EscapeQueryComponent(c.text), c.escaped) << c.text;
}

TEST(SupportLinksTest, TheSupportMailCarriesTheFixedSubjectAndBody) {
  const auto link =
      SupportLinks::MailLink("help@studio.example", SupportLinks::MAIL_SUBJECT, SupportLinks::MAIL_BODY);
  ASSERT_TRUE(link);
  EXPECT_EQ(*link,
            "mailto:help@studio.example?subject=I%20need%20support%20with%20Tolpa%21"
            "&body=Hello%2C%0A%0AI%20wanted%20to%20get%20some%20support%20regarding%20Tolpa.%20Here%20are%20the%20"
            "details%3A%0A%0A%5BPlease%20describe%20your%20issue%20here%5D%0A%0AThank%20you%21");
}

TEST(SupportLinksTest, HostNamesAreCheckedLabelByLabel) {
  struct Case {
    const char* host;
    bool valid;
  };
  // The literal with the non-ASCII letter is split in two because a hex escape takes in every hex
  // digit that follows, and the d of "dio" is one.
  const Case cases[] = {
      {"tolpa.example", true},
      {"www.studio-games.co.uk", true},
      {"a1.b2", true},
      {"localhost", false},                 // one label
      {"", false},
      {"studio..example", false},           // empty label
      {".studio.example", false},
      {"studio.example.", false},
      {"-studio.example", false},
      {"studio-.example", false},
      {"studio.example/evil", false},        // a path
      {"studio.example:8080", false},        // a port
      {"user@studio.example", false},        // credentials
      {"studio.example?x=1", false},
      {"studio example", false},
      {"studio.example\n", false},
      {"10.0.0.1", false},                   // numeric top label
      {"st\xC3\xBC" "dio.example", false},   // only ASCII
  };
  for (const auto& c : cases) EXPECT_EQ(SupportLinks::IsValidHostName(c.host), c.valid) << c.host;
  EXPECT_TRUE(SupportLinks::IsValidHostName(std::string(63, 'a') + ".example"));
  EXPECT_FALSE(SupportLinks::IsValidHostName(std::string(64, 'a') + ".example"));
  // Three labels of 63 with their dots make 3 x 64 = 192 characters, so a last label of 61 gives
  // 253 and one of 62 gives 254. Both are within the 63 allowed for a label, so only the total
  // length can decide.
  const std::string three = std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') + ".";
  EXPECT_TRUE(SupportLinks::IsValidHostName(three + std::string(61, 'd'))) << "253 characters";
  EXPECT_FALSE(SupportLinks::IsValidHostName(three + std::string(62, 'd'))) << "254 characters";
}

TEST(SupportLinksTest, MailAddressesNeedOneAtAPlainLocalPartAndAHost) {
  struct Case {
    const char* address;
    bool valid;
  };
  // The address stands unescaped in the mailto link, so characters that would start a query, an
  // escape or a new line are refused. Dots may not begin or end the local part, nor follow one
  // another.
  const Case cases[] = {
      {"support@tolpa.example", true},
      {"first.last+tolpa_help-1@mail.studio.example", true},
      {"support@localhost", false},
      {"support", false},
      {"@tolpa.example", false},
      {"support@", false},
      {"a@b@tolpa.example", false},
      {".support@tolpa.example", false},
      {"support.@tolpa.example", false},
      {"sup..port@tolpa.example", false},
      {"support@tolpa.example?cc=all@evil.example", false},  // a query smuggled in
      {"support@tolpa.example&body=x", false},
      {"sup port@tolpa.example", false},
      {"support%40evil@tolpa.example", false},
      {"support@tolpa.example\r\nBcc:x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SupportLinks::IsValidMailAddress(c.address), c.valid) << c.address;
  EXPECT_FALSE(SupportLinks::IsValidMailAddress(std::string(65, 'a') + "@tolpa.example"));
}

TEST(SupportLinksTest, ABadSettingGivesNoLinkAndSaysWhy) {
  std::string error;
  EXPECT_FALSE(SupportLinks::MailLink("not an address", "s", "b", &error));
  EXPECT_NE(error.find("support address"), std::string::npos) << error;
  // Emptied before the next call, so that a reason found below was written by that call.
  error.clear();
  EXPECT_FALSE(SupportLinks::PrivacyPolicyUrl("evil.example/x?", &error));
  EXPECT_NE(error.find("privacy policy host"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  error.clear();
  EXPECT_FALSE(SupportLinks::PrivacyPolicyUrl("a\nb", &error));
  EXPECT_EQ(error.find('\n'), std::string::npos) << "the setting is shown without its control characters";
}

TEST(SupportLinksTest, ThePrivacyPageIsASecureAddressOnTheHost) {
  EXPECT_EQ(SupportLinks::PrivacyPolicyUrl("tolpa.example"), "https://tolpa.example/privacy-policy.html");
}

}  // namespace
}  // namespace TolpaArrow
