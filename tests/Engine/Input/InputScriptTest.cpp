// Input scripts: parsing (with the line of the first fault) and playing them frame by frame.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputInjector.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Input/InputScriptPlayer.h"

namespace {

using Engine::InputScript;
using Engine::ScriptAction;

// Writes what it is given as one line per call: "down 10,20", "touch-move 1 5,6", "key-up Space".
class Recorder : public Engine::IInputInjector {
 public:
  // The calls of the current frame; Play clears it before each Advance and reads it afterwards.
  std::vector<std::string> frame;
  // Button 0 is written without a number, so a plain "down" is the primary button and "down 1"
  // another one.
  void PointerDown(const glm::vec2& p, int button) override { Add(button ? "down " + std::to_string(button) : "down", p); }
  void PointerMove(const glm::vec2& p) override { Add("move", p); }
  void PointerUp(const glm::vec2& p, int button) override { Add(button ? "up " + std::to_string(button) : "up", p); }
  void TouchDown(int id, const glm::vec2& p) override { Add("touch-down " + std::to_string(id), p); }
  void TouchMove(int id, const glm::vec2& p) override { Add("touch-move " + std::to_string(id), p); }
  void TouchUp(int id, const glm::vec2& p) override { Add("touch-up " + std::to_string(id), p); }
  void KeyDown(Engine::KeyCode key) override { frame.push_back("key-down " + std::string(Engine::KeyName(key))); }
  void KeyUp(Engine::KeyCode key) override { frame.push_back("key-up " + std::string(Engine::KeyName(key))); }
  void Text(const std::string& utf8) override { frame.push_back("text " + utf8); }
  void Wheel(float steps) override {
    std::ostringstream out;
    // A stream writes a whole float as "2", where std::to_string would give "2.000000"; the
    // positions in Add are written the same way for the same reason.
    out << "wheel " << steps;
    frame.push_back(out.str());
  }

 private:
  void Add(const std::string& what, const glm::vec2& p) {
    std::ostringstream out;
    out << what << " " << p.x << "," << p.y;
    frame.push_back(out.str());
  }
};

// What each frame of a 10 fps run injects, frames joined by " | ".
std::string Play(std::string_view script, int frames) {
  auto parsed = InputScript::Parse(script);
  EXPECT_TRUE(parsed.Ok()) << parsed.error;
  Recorder recorder;
  // 1000 is the window height used to turn the script's y round: a y of 100 comes out as 900.
  Engine::InputScriptPlayer player(parsed.events, 1000, recorder);
  std::string out;
  for (int f = 1; f <= frames; ++f) {
    recorder.frame.clear();
    // Times are absolute and start at 0.1, not 0. Multiplying by the frame number keeps rounding
    // errors from adding up as a running sum would.
    player.Advance(f * 0.1);
    std::string joined;
    for (const auto& e : recorder.frame) joined += (joined.empty() ? "" : "; ") + e;
    // An idle frame adds nothing between its bars, so an expected text starting with " | " says
    // that the first frame was empty.
    out += (f > 1 ? " | " : "") + joined;
  }
  // The caller must ask for enough frames to play the script out, releases included, or this
  // fails.
  EXPECT_TRUE(player.Finished());
  return out;
}

class InputScriptTest : public TestSupport::EngineTest {};

TEST_F(InputScriptTest, ParsesEveryKindOfLine) {
  // The nine lines are deliberately out of time order and include a blank line, a comment, a CRLF
  // ending and a member the parser doesn't use.
  const auto parsed = InputScript::Parse(
      "{\"t\": 2.5, \"type\": \"tap\", \"x\": 360, \"y\": 900}\n"
      "\n"
      "# a comment\n"
      "{\"t\": 3, \"type\": \"press\", \"x\": 100, \"y\": 200}\r\n"
      "{\"t\": 3.2, \"type\": \"release\", \"x\": 100, \"y\": 200}\n"
      "{\"t\": 4, \"type\": \"drag\", \"x\": 300, \"y\": 700, \"x2\": 420, \"y2\": 650, \"duration\": 0.3}\n"
      "{\"t\": 5, \"type\": \"key\", \"key\": \"Space\"}\n"
      "{\"t\": 6, \"type\": \"pinch\", \"x\": 360, \"y\": 640, \"scale\": 1.5, \"duration\": 0.4}\n"
      "{\"t\": 1, \"type\": \"wheel\", \"x\": 1, \"y\": 2, \"delta\": -2, \"note\": \"ignored\"}");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  // The blank line and the comment make no events, which leaves seven of nine.
  ASSERT_EQ(parsed.events.size(), 7u);
  const auto& e = parsed.events;
  EXPECT_EQ(e[0].action, ScriptAction::Wheel);  // sorted by time
  // Blank and comment lines count too, so a reported number matches what an editor shows.
  EXPECT_EQ(e[0].line, 9);
  EXPECT_EQ(e[0].delta, -2);
  EXPECT_EQ(e[1].action, ScriptAction::Tap);
  EXPECT_EQ(e[1].position, glm::vec2(360, 900));
  // Sorted by time the drag is fifth: wheel 1, tap 2.5, press 3, release 3.2, drag 4.
  EXPECT_EQ(e[4].end, glm::vec2(420, 650));
  EXPECT_DOUBLE_EQ(e[4].duration, 0.3);
  EXPECT_EQ(e[5].key, Engine::KeyCode::Space);
  EXPECT_EQ(e[6].scale, 1.5f);
}

TEST_F(InputScriptTest, ReportsTheFirstMalformedLineWithItsNumber) {
  struct Case {
    const char* script;
    // The beginning of the message; the parser may add details after it.
    const char* error;
  } cases[] = {
      {"{\"t\": 1, \"type\": \"tap\", \"x\": 1, \"y\": 2}\n{\"t\": 2, \"type\": \"tap\", \"x\": 1}", "line 2: missing number \"y\""},
      {"{\"t\": 1, \"type\": \"tap\", \"x\": 1, \"y\": 2", "line 1: not JSON"},
      {"[1, 2]", "line 1: expected one JSON object"},
      {"\n\n{\"type\": \"tap\", \"x\": 1, \"y\": 2}", "line 3: missing number \"t\""},
      {"{\"t\": -1, \"type\": \"tap\", \"x\": 1, \"y\": 2}", "line 1: \"t\" must not be negative"},
      {"{\"t\": \"soon\", \"type\": \"tap\", \"x\": 1, \"y\": 2}", "line 1: \"t\" must be a number"},
      {"{\"t\": 1, \"type\": \"swipe\", \"x\": 1, \"y\": 2}", "line 1: unknown type \"swipe\""},
      {"{\"t\": 1, \"x\": 1, \"y\": 2}", "line 1: missing text \"type\""},
      {"{\"t\": 1, \"type\": \"key\", \"key\": \"Hyper\"}", "line 1: unknown key \"Hyper\""},
      {"{\"t\": 1, \"type\": \"key\"}", "line 1: missing text \"key\""},
      {"{\"t\": 1, \"type\": \"drag\", \"x\": 1, \"y\": 2, \"x2\": 3}", "line 1: missing number \"y2\""},
      {"{\"t\": 1, \"type\": \"pinch\", \"x\": 1, \"y\": 2, \"scale\": 0}", "line 1: \"scale\" must be within"},
      {"{\"t\": 1, \"type\": \"drag\", \"x\": 1, \"y\": 2, \"x2\": 3, \"y2\": 4, \"duration\": 1e9}",
       "line 1: \"duration\" must be within"},
      {"{\"t\": 1, \"type\": \"tap\", \"x\": 1, \"y\": 2, \"button\": \"fourth\"}", "line 1: unknown button \"fourth\""},
      {"{\"t\": 1, \"type\": \"text\"}", "line 1: missing text \"text\""},
  };
  for (const auto& c : cases) {
    const auto parsed = InputScript::Parse(c.script);
    EXPECT_FALSE(parsed.Ok()) << c.script;
    EXPECT_TRUE(parsed.events.empty());
    // Searching backwards from position 0 can match at the start alone, which makes this a "starts
    // with" test.
    EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << "got: " << parsed.error;
  }
  EXPECT_FALSE(InputScript::Parse(std::string(InputScript::MAX_BYTES + 1, ' ')).Ok());
  EXPECT_FALSE(InputScript::Load("/no/such/script.jsonl").Ok());
}

// The caller names the file once; a line that is not JSON is quoted escaped and cut short, whatever bytes
// it holds, so the message is plain ASCII.
TEST_F(InputScriptTest, ErrorsNameTheFileOnceAndQuoteABadLineEscaped) {
  EXPECT_EQ(InputScript::Load("/no/such/script.jsonl").error, "cannot be read");
  // Mixes bytes that are not valid UTF-8, an escape character, a quote and a backslash, then adds
  // 200 letters so that the quoted line must be cut.
  const std::string line = "{\"t\": 1, \"type\": \"tap\" \xff\xfe\x1b[2J \"x\\\"" + std::string(200, 'z');
  const auto parsed = InputScript::Parse("\n" + line);
  // What the message should hold: quotes and backslashes get a backslash before them, and other
  // unprintable bytes become \x with two capital hex digits.
  const std::string quoted = "line 2: not JSON: \"{\\\"t\\\": 1, \\\"type\\\": \\\"tap\\\" \\xFF\\xFE\\x1B[2J \\\"x\\\\\\\"";
  EXPECT_EQ(parsed.error.rfind(quoted, 0), 0u) << parsed.error;
  // The closing quote comes before the dots, so the dots can't be taken for part of the line.
  EXPECT_EQ(parsed.error.substr(parsed.error.size() - 4), "\"...");
  // The line alone is longer than 200 bytes, so a message this short proves the cut.
  EXPECT_LT(parsed.error.size(), 140u);
  // Going through unsigned char prints a high byte as 128 to 255 on failure; where char is signed
  // it would show up negative.
  for (char c : parsed.error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(static_cast<unsigned char>(c));
  // Inside a raw string the JSON escape reaches the parser as written. It is decoded to the
  // control character first and then escaped again for the message.
  EXPECT_EQ(InputScript::Parse(R"({"t": 1, "type": "sw\u001bipe", "x": 1, "y": 2})").error, R"(line 1: unknown type "sw\x1Bipe")");
}

// Frames fall at 0.1, 0.2 and so on. The tap and the key start in the second frame and are let go
// in the third. The press at 0.35 has to wait for the frame at 0.4, where the release is due as
// well, so both appear there in order.
TEST_F(InputScriptTest, PlaysTapsKeysAndPressesAtTheirTimesInScreenPoints) {
  // The script's y runs down from the top of a 1000-pixel window; screen points run up.
  EXPECT_EQ(Play("{\"t\": 0.2, \"type\": \"tap\", \"x\": 10, \"y\": 100}\n"
                 "{\"t\": 0.2, \"type\": \"key\", \"key\": \"G\"}\n"
                 "{\"t\": 0.35, \"type\": \"press\", \"x\": 1, \"y\": 0}\n"
                 "{\"t\": 0.4, \"type\": \"release\", \"x\": 1, \"y\": 0}",
                 5),
            " | down 10,900; key-down G | up 10,900; key-up G | down 1,1000; up 1,1000 | ");
}

// With y turned round, the drag runs from (0, 0) to (40, 40). Its 0.4 seconds span four frames
// after the press, 10 points each. The release follows in a frame of its own after the last move,
// not together with it.
TEST_F(InputScriptTest, PlaysADragAsAMoveEveryFrameAndAReleaseAtTheEnd) {
  EXPECT_EQ(Play("{\"t\": 0.1, \"type\": \"drag\", \"x\": 0, \"y\": 1000, \"x2\": 40, \"y2\": 960, \"duration\": 0.4}", 7),
            "down 0,0 | move 10,10 | move 20,20 | move 30,30 | move 40,40 | up 40,40 | ");
}

// The right button appears as number 1, and moves carry no button. The tap pressed at 0.5 is
// released at 0.6, the frame in which the text falls due; the release goes first.
TEST_F(InputScriptTest, PlaysEitherButtonAndTypedText) {
  EXPECT_EQ(Play("{\"t\": 0.1, \"type\": \"drag\", \"x\": 0, \"y\": 1000, \"x2\": 20, \"y2\": 980, \"duration\": 0.2, "
                 "\"button\": \"right\"}\n"
                 "{\"t\": 0.5, \"type\": \"tap\", \"x\": 5, \"y\": 995, \"button\": \"left\"}\n"
                 "{\"t\": 0.6, \"type\": \"text\", \"text\": \"lvl 37\"}",
                 7),
            "down 1 0,0 | move 10,10 | move 20,20 | up 1 20,20 | down 5,5 | up 5,5; text lvl 37 | ");
}

// The fingers start 50 either side of the centre and end at 50 * 4 = 200. Halfway through they
// stand at 100, not 125: the spread grows by equal factors, 50 * sqrt(4), so the scaling speed
// looks even.
TEST_F(InputScriptTest, PlaysAPinchAsTwoFingersSpreadingAboutTheCentre) {
  const std::string played =
      Play("{\"t\": 0.1, \"type\": \"pinch\", \"x\": 500, \"y\": 500, \"scale\": 4, \"duration\": 0.2}", 4);
  EXPECT_EQ(played,
            "touch-down 1 450,500; touch-down 2 550,500 | touch-move 1 400,500; touch-move 2 600,500 | "
            "touch-move 1 300,500; touch-move 2 700,500 | touch-up 1 300,500; touch-up 2 700,500");
}

TEST_F(InputScriptTest, AScriptDrivesInputThroughTheFrameLoop) {
  const auto parsed = InputScript::Parse("{\"t\": 0, \"type\": \"tap\", \"x\": 360, \"y\": 1000}");
  Engine::InputInjector injector;
  Engine::InputScriptPlayer player(parsed.events, 1280, injector);
  // Advance must come before Step: it injects the events that the coming frame then reads.
  player.Advance(0);
  Step();
  EXPECT_TRUE(Engine::Input::GetMouseButtonDown(0));
  // A script y of 1000 in a window 1280 high is 280 from the bottom. The tap uses the pointer,
  // which also appears as a touch.
  EXPECT_EQ(Engine::Input::GetTouch(0).position, glm::vec2(360, 280));
  // A tap due at 0 is released by the next Advance, so the press and the release are seen in
  // separate frames.
  player.Advance(FRAME);
  Step();
  EXPECT_TRUE(Engine::Input::GetMouseButtonUp(0));
  EXPECT_EQ(Engine::Input::GetTouch(0).phase, Engine::TouchPhase::Ended);
}

}  // namespace
