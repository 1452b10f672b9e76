// The attribution console category: title, button, rows, the event list text and the JSON printer.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AttributionTest.h"
#include "Platform/Storage/Prefs.h"
#include "Quarn/Attribution/AttributionDebugger.h"
#include "Quarn/Attribution/JsonTextUtility.h"

namespace {

using Platform::Json::Value;
using Quarn::Attribution::AttributionDebugger;
using Quarn::Attribution::EventWithStatus;
using Quarn::Attribution::IAttributionEventCallbackListProvider;
using Quarn::Attribution::JsonTextUtility;

// Checks the texts that the debug category builds: its title and button, its rows, the event list
// and the JSON shown inside each event. Tests of the rows start a client on the simulated SDK,
// while the event list tests need only a registered provider. The list passes each event's
// response through the JSON printer, which the last tests then call directly with values of their
// own.
class AttributionDebuggerTest : public AttributionTests::AttributionTest {};

// A provider holding a fixed list.
class FixedEvents : public IAttributionEventCallbackListProvider {
 public:
  const std::vector<EventWithStatus>& CallbackEventList() const override { return events; }
  std::vector<EventWithStatus> events;
};

TEST_F(AttributionDebuggerTest, TitleIsTheClassNameInWordsWithOneSandboxButton) {
  AttributionDebugger debugger;
  EXPECT_EQ(debugger.Name(), "Attribution Debugger");
  EXPECT_TRUE(debugger.ObjectFields().empty());
  const auto buttons = debugger.Buttons();
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].Name, "Switch Sandbox Mode");
  // No client exists here, so the action must work on the stored preference and the running world
  // alone.
  buttons[0].Action();
  EXPECT_EQ(Platform::Prefs::Store().GetString(QuarnAttribution::FORCE_SANDBOX_MODE_KEY), "true");
  EXPECT_TRUE(World().IsQuitting());
}

TEST_F(AttributionDebuggerTest, FieldsShowTheClientsValuesInOrder) {
  Script script = Instant();
  script.campaign = "tapjoy_offer";
  // The script goes in before Started(), whose frames already deliver the campaign. The name feeds
  // two rows: "tapjoy_offer" is shown as it is and also classified as Tapjoy.
  Sdk::Default().SetSimulation(script);
  QuarnAttribution* client = Started();
  std::vector<std::pair<std::string, std::string>> rows;
  // Value is optional; the fallback text keeps a row without a value apart from a row with an
  // empty one.
  for (const auto& field : AttributionDebugger().Fields()) rows.emplace_back(field.Name, field.Value.value_or("<none>"));
  EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{
                      {"AppToken:", "androidtoken"},
                      {"Environment", "Production"},
                      {"Attribution Id", *client->GetAdid()},
                      {"Campaign Name", "tapjoy_offer"},
                      {"Campaign Type", "Tapjoy"},
                      {"Cheat Sandbox Mode", "False"},
                      {"Event List (Success & Failure)", "No events found"},
                  }));
}

// The failure shows twice: an error line in the log and an exception to the caller.
TEST_F(AttributionDebuggerTest, WithoutAClientTheFieldsFail) {
  EXPECT_THROW(AttributionDebugger().Fields(), std::runtime_error);
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "QuarnAttribution is null!"));
}

TEST_F(AttributionDebuggerTest, TheEventListIsNullWithoutAProviderAndSaysWhenEmpty) {
  EXPECT_EQ(AttributionDebugger::EventListText(), "NULL");
  FixedEvents provider;
  // The provider is registered by address, so it has to outlive the read that follows.
  IAttributionEventCallbackListProvider::Register(&provider);
  EXPECT_EQ(AttributionDebugger::EventListText(), "No events found");
}

// The provider holds its events oldest first and the text reverses them, so [1] is tok3, the last
// one added. The three responses are an empty object, a filled one and a null; the empty one and
// the null both print as "{}".
TEST_F(AttributionDebuggerTest, ThreeEventsAreListedNewestFirstWithTwoSeparators) {
  FixedEvents provider;
  Value answer = Value::object();
  answer["status"] = "OK";
  provider.events = {
      {"tok1", "t1", true, "first", Value::object()},
      {"tok2", "t2", false, "second", answer},
      {"tok3", "t3", true, "third", Value()},
  };
  IAttributionEventCallbackListProvider::Register(&provider);
  const std::string rule = "<color=#666666>" + std::string(40, '-') + "</color>\n";
  // Builds the expected text of one event. It ends in a line break, so a rule or the next block
  // can follow directly. The JSON goes in with its own line breaks and is not indented under its
  // bullet.
  auto block = [](int n, const std::string& status, const std::string& token, const std::string& time,
                  const std::string& message, const std::string& json) {
    return "<color=#FFFF00><b>[" + std::to_string(n) + "]</b></color> " + status + "\n" +
           "  • <color=#FFFFFF>Token: " + token + "</color>\n" + "  • <color=#FFFFFF>Time: " + time + "</color>\n" +
           "  • <color=#FFFFFF>Message: " + message + "</color>\n" + "  • <color=#FFFFFF>Json: " + json + "</color>\n";
  };
  const std::string success = "<color=#00FF00><b>✓ SUCCESS</b></color>";
  const std::string failure = "<color=#FF0000><b>✗ FAILURE</b></color>";
  EXPECT_EQ(AttributionDebugger::EventListText(),
            "<size=14><b>Event Summary</b></size>\n"
            "<color=#FFFFFF>Total Events: <b>3</b></color>\n"
            "<color=#CCCCCC>" + std::string(60, '=') + "</color>\n" +
                block(1, success, "tok3", "t3", "third", "{}") + rule +
                block(2, failure, "tok2", "t2", "second", "{\n  \"status\": \"OK\"\n}") + rule +
                block(3, success, "tok1", "t1", "first", "{}"));
}

TEST_F(AttributionDebuggerTest, ThePrinterIndentsEachLevelTwoBlanksAndPrintsNestedEmptiesOnTwoLines) {
  const auto answer = Platform::Json::Parse(R"({"list": [1, {}, []], "inner": {}, "deep": {"ok": true, "none": null}})");
  ASSERT_TRUE(answer);
  EXPECT_EQ(JsonTextUtility::PrettyFormatJson(*answer),
            "{\n"
            "  \"list\": [\n"
            "    1,\n"
            "    {\n"
            "    },\n"
            "    [\n"
            "    ]\n"
            "  ],\n"
            "  \"inner\": {\n"
            "  },\n"
            "  \"deep\": {\n"
            "    \"ok\": true,\n"
            "    \"none\": null\n"
            "  }\n"
            "}");
  // At the top level an empty object stays on one line, unlike the nested ones above, and a null
  // value prints the same way.
  EXPECT_EQ(JsonTextUtility::PrettyFormatJson(Value::object()), "{}");
  EXPECT_EQ(JsonTextUtility::PrettyFormatJson(Value()), "{}");
}

TEST_F(AttributionDebuggerTest, ThePrinterEscapesTextsAndWritesNumbersPlainly) {
  Value answer = Value::object();
  // The text holds a backslash, a line feed, a carriage return and a tab, each printed as a
  // two-character escape. The key's quotes are escaped too.
  answer["say \"hi\""] = "a\\b\nc\rd\te";
  answer["count"] = 3;
  answer["rate"] = 0.25;
  answer["whole"] = 2.0;
  // Members keep the order in which they were added, and 2.0 loses its fraction and prints as 2.
  EXPECT_EQ(JsonTextUtility::PrettyFormatJson(answer),
            "{\n"
            "  \"say \\\"hi\\\"\": \"a\\\\b\\nc\\rd\\te\",\n"
            "  \"count\": 3,\n"
            "  \"rate\": 0.25,\n"
            "  \"whole\": 2\n"
            "}");
}

TEST_F(AttributionDebuggerTest, ThePrinterCapsItsDepth) {
  Value deep = Value::object();
  Value* at = &deep;
  // Each turn adds one empty object and moves into it, giving 201 nested objects with the root. No
  // member is added beside an existing one, so the pointer stays valid.
  for (int i = 0; i < 200; ++i) at = &((*at)["n"] = Value::object());
  (*at)["n"] = 1;
  // Each level printed adds one line break after its opening brace and one before its closing
  // brace. With a limit of 2 the text would be "{", "n": {, "n": {...}, "}", "}" on five lines,
  // which is four breaks, or 2 * 2.
  const std::string text = JsonTextUtility::PrettyFormatJson(deep);
  EXPECT_NE(text.find("\"n\": {...}"), std::string::npos);
  // Levels 1 to MAX_DEPTH open a brace each; the rest is cut.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 * JsonTextUtility::MAX_DEPTH);
}

}  // namespace
