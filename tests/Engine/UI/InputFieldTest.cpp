// The one-line text field: a click gives it the keyboard with its text selected, typing goes in at the
// caret, Backspace held repeats, the arrows and Home/End move and select, Return submits, Escape or a
// press elsewhere lets go, and the game reads no keys meanwhile.
#include <gtest/gtest.h>

#include "Engine/Input/Input.h"
#include "Engine/UI/InputField.h"
#include "UiTest.h"

namespace {

using Engine::Input;
using Engine::KeyCode;
using UiTesting::UiTest;

class InputFieldTest : public UiTest {
 protected:
  // Builds the field by hand: a face that takes the pointer, with a text and a caret as its
  // children. The base SetUp comes first because the panels and the event system used here depend
  // on it.
  void SetUp() override {
    UiTest::SetUp();
    ui().Events().SetPointerSource(nullptr);  // the engine's input, as in the game
    Engine::UI::Image* face = Panel("field", {0, 0}, {400, 100});
    face->SetRaycastTarget(true);
    field = face->GetNode()->AddComponent<Engine::UI::InputField>();
    auto* text = Element("text", {0, 0}, {380, 100}, face->GetNode())->GetNode()->AddComponent<Engine::UI::Text>();
    field->textComponent = text;
    field->caret = Panel("caret", {0, 0}, {0, 0}, glm::vec4(0, 0, 0, 1), face->GetNode());
    // Submitted texts are collected in order, so a test can check both what was sent and how
    // often.
    field->onSubmit.Connect([this](const std::string& text) { submitted.push_back(text); });
    field->SetText("37");
  }
  // Down and up get a frame each, so focus is checked after a complete click.
  void Click(glm::vec2 fromCenter) {
    Input::InjectPointerDown(At(fromCenter));
    Step();
    Input::InjectPointerUp(At(fromCenter));
    Step();
  }
  // The key goes down and up before the first Step, so the field must notice a press shorter than
  // a frame. A key injected as held beforehand, such as Shift, stays held throughout.
  void Press(KeyCode key) {
    Input::InjectKeyDown(key);
    Input::InjectKeyUp(key);
    StepFrames(2);
  }
  void Type(const std::string& text) {
    Input::InjectText(text);
    Step();
  }

  Engine::UI::InputField* field = nullptr;
  std::vector<std::string> submitted;
};

TEST_F(InputFieldTest, AClickTakesTheKeyboardAndTypingReplacesTheSelectedText) {
  EXPECT_FALSE(field->IsFocused());
  Click({0, 0});
  ASSERT_TRUE(field->IsFocused());
  EXPECT_TRUE(Input::KeyboardTaken());
  // The start text "37" is selected from 0 to 2, which is why typing gives "12" and not "3712".
  EXPECT_EQ(field->SelectionStart(), 0u);
  EXPECT_EQ(field->SelectionEnd(), 2u);
  Type("12");
  EXPECT_EQ(field->GetText(), "12");
  Press(KeyCode::Return);
  EXPECT_EQ(submitted, std::vector<std::string>{"12"});
  EXPECT_TRUE(field->IsFocused()) << "submitting keeps the field";

  // The field reaches 50 above the centre, so 400 is well outside it.
  Click({0, 400});  // elsewhere
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(Input::KeyboardTaken());
}

TEST_F(InputFieldTest, TheCaretMovesSelectsAndEditsWhereItIs) {
  field->SetText("abcdef");
  field->ActivateInputField();
  // Home puts the caret at 0 and the arrow at 1, so X lands after the "a" and the caret at 2.
  // Delete then removes the "b" behind the caret.
  Press(KeyCode::Home);
  Press(KeyCode::RightArrow);
  Type("X");
  EXPECT_EQ(field->GetText(), "aXbcdef");
  Press(KeyCode::Delete);
  EXPECT_EQ(field->GetText(), "aXcdef");
  // Shift is held around End, so the caret's old place at 2 stays as one end of the selection and
  // 6, the text's length, becomes the other.
  Input::InjectKeyDown(KeyCode::LeftShift);
  Press(KeyCode::End);
  Input::InjectKeyUp(KeyCode::LeftShift);
  Step();
  EXPECT_EQ(field->SelectionStart(), 2u);
  EXPECT_EQ(field->SelectionEnd(), 6u);
  Press(KeyCode::Backspace);
  EXPECT_EQ(field->GetText(), "aX");
  Type("\t9\n");  // control characters never go in
  EXPECT_EQ(field->GetText(), "aX9");
  Press(KeyCode::Escape);
  EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldTest, BackspaceHeldDownRepeatsAndQuickPressesAreAllHeard) {
  field->SetText(std::string(40, 'x'));
  field->ActivateInputField();
  Press(KeyCode::End);
  // Three full presses are queued before any frame runs; each must erase one character, 40 - 3 =
  // 37, instead of merging into one.
  for (int i = 0; i < 3; ++i) {
    Input::InjectKeyDown(KeyCode::Backspace);
    Input::InjectKeyUp(KeyCode::Backspace);
  }
  StepFrames(8);
  EXPECT_EQ(field->GetText().size(), 37u);
  // Held 1 s: one at the press, then every 0.05 s from 0.4 s on.
  Input::InjectKeyDown(KeyCode::Backspace);
  StepSeconds(1.0);
  Input::InjectKeyUp(KeyCode::Backspace);
  StepFrames(2);
  const auto erased = 37 - static_cast<int>(field->GetText().size());
  // One erase at the press and twelve or thirteen repeats between 0.4 s and 1.0 s make 13 or 14;
  // the lower bound leaves room for frame timing.
  EXPECT_GE(erased, 12);
  EXPECT_LE(erased, 14);
}

TEST_F(InputFieldTest, TheCharacterLimitHoldsAndAFieldThatGoesLetsGoOfTheKeyboard) {
  field->characterLimit = 4;
  field->ActivateInputField();
  // The "37" from SetUp is gone from the result, so activating selects the text just as a click
  // does, and the limit of 4 then cuts what was typed.
  Type("123456");
  EXPECT_EQ(field->GetText(), "1234");
  // The keyboard is checked without a Step, so switching the node off must release it at once.
  field->GetNode()->SetActive(false);
  EXPECT_FALSE(Input::KeyboardTaken());
  field->GetNode()->SetActive(true);
  // Focus is taken again so that destruction is tested on a field that holds the keyboard; Focused
  // must not be left pointing at it.
  field->ActivateInputField();
  Engine::DestroyImmediate(field->GetNode());
  EXPECT_FALSE(Input::KeyboardTaken());
  EXPECT_EQ(Engine::UI::InputField::Focused(), nullptr);
}

}  // namespace
