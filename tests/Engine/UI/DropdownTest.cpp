// Dropdown: options and value, the list that opens over the canvas, choosing and dismissing.
#include <gtest/gtest.h>

#include "Engine/UI/Dropdown.h"
#include "UiTest.h"

namespace {

using Engine::UI::Dropdown;
using UiTesting::UiTest;

// Sets up a control with three options and records every value that onValueChanged reports, so
// tests can check both the values and how often the signal fired.
class UiDropdownTest : public UiTest {
 protected:
  // A 400 x 80 control at the canvas centre with a caption.
  void SetUp() override {
    UiTest::SetUp();
    Engine::UI::Image* body = Panel("dropdown", {0, 0}, {400, 80});
    dropdown = body->GetNode()->AddComponent<Dropdown>();
    auto* caption = Element("caption", {0, 0}, {400, 80}, body->GetNode())->GetNode()->AddComponent<Engine::UI::Text>();
    // The caption covers the whole control; this keeps it out of hit testing, so taps land on the
    // body.
    caption->SetRaycastTarget(false);
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions(std::vector<std::string>{"None", "Warning", "Error"});
    // Connected after the options are added, so the recorded changes begin with what the test
    // itself does.
    dropdown->onValueChanged.Connect([this](int value) { changes.push_back(value); });
  }
  std::string Caption() const { return dropdown->CaptionText()->GetText(); }
  // Window pixels of the centre of list item i (90 high, from just below the control).
  static glm::vec2 Item(int i) { return At({0, -40 - 45 - 90.0f * static_cast<float>(i)}); }

  Dropdown* dropdown = nullptr;
  std::vector<int> changes;
};

TEST_F(UiDropdownTest, ValueIsClampedAndShownInTheCaption) {
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(Caption(), "None");
  dropdown->SetValue(2);
  EXPECT_EQ(Caption(), "Error");
  // 9 is clamped to 2, which is already the value, so no change is reported. The later -3 becomes
  // 0 and is. Together with the silent call, that leaves just 2 and 0 in the record.
  dropdown->SetValue(9);
  EXPECT_EQ(dropdown->Value(), 2);
  dropdown->SetValue(-3);
  EXPECT_EQ(dropdown->Value(), 0);
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(Caption(), "Warning");
  EXPECT_EQ(changes, (std::vector<int>{2, 0}));
  // Without options the value falls back to 0 and the caption is blank.
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(Caption(), "");
}

TEST_F(UiDropdownTest, ClickOpensTheListAndAnItemChoosesIt) {
  Tap(At({0, 0}));
  ASSERT_TRUE(dropdown->IsExpanded());
  auto* list = dropdown->List();
  ASSERT_NE(list, nullptr);
  const auto bounds = list->WorldBounds();
  EXPECT_FLOAT_EQ(bounds.YMax(), 960 - 40);  // right below the control
  // Three items of 90; the list takes its width from the control.
  EXPECT_FLOAT_EQ(bounds.height, 270);
  EXPECT_FLOAT_EQ(bounds.width, 400);

  Tap(Item(2));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(Caption(), "Error");
  EXPECT_EQ(changes, (std::vector<int>{2}));
  // Choosing closes the list at once, but its node lives on until the frame ends, so looking it up
  // needs a step first.
  Step();
  EXPECT_EQ(canvas->GetNode()->Find("Dropdown List"), nullptr);  // destroyed at the end of the frame
}

TEST_F(UiDropdownTest, ChoosingTheSameValueRaisesNothing) {
  Tap(At({0, 0}));
  // Item 0 is already chosen, so picking it must not raise the signal.
  Tap(Item(0));
  EXPECT_TRUE(changes.empty());
}

TEST_F(UiDropdownTest, PressOutsideTheListClosesItWithoutChangeAndReachesNothingBelow) {
  int behind = 0;
  MakeButton("behind", {0, 600}, {200, 100}, behind);
  Tap(At({0, 0}));
  // The tap falls on the button, well away from the list. While the list is open such a press is
  // used up by closing it, so the button gets no click.
  Tap(At({0, 600}));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(behind, 0);
  EXPECT_TRUE(changes.empty());
}

TEST_F(UiDropdownTest, OpensAboveWhenThereIsNoRoomBelow) {
  // The control's centre is now 960 - 900 = 60 above the bottom of the window and its lower edge
  // at 20, far too little for a list of 270. The list's bottom then rests on the control's upper
  // edge, at 60 + 40 = 100.
  dropdown->GetNode()->GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({0, -900});
  dropdown->Show();
  ASSERT_TRUE(dropdown->IsExpanded());
  EXPECT_FLOAT_EQ(dropdown->List()->WorldBounds().y, 960 - 900 + 40);
}

TEST_F(UiDropdownTest, LongListsScrollToTheChosenOption) {
  std::vector<std::string> many;
  for (int i = 0; i < 20; ++i) many.push_back("option " + std::to_string(i));
  dropdown->ClearOptions();
  dropdown->AddOptions(many);
  dropdown->SetValue(15);
  dropdown->Show();
  // Six shown: options 10 to 15, the chosen one at the bottom.
  EXPECT_FLOAT_EQ(dropdown->List()->WorldBounds().height, 540);
  // The sixth visible row is option 15, already chosen. Opening again scrolls to the same place,
  // so the first row is option 10.
  Tap(Item(5));
  EXPECT_EQ(dropdown->Value(), 15);
  dropdown->Show();
  Tap(Item(0));
  EXPECT_EQ(dropdown->Value(), 10);
}

TEST_F(UiDropdownTest, NotInteractableOrHiddenClosesAndStaysClosed) {
  dropdown->SetInteractable(false);
  dropdown->Show();
  EXPECT_FALSE(dropdown->IsExpanded());
  dropdown->SetInteractable(true);
  dropdown->Show();
  // Hiding the control while its list is open must close the list as well.
  dropdown->GetNode()->SetActive(false);
  EXPECT_FALSE(dropdown->IsExpanded());
  Step();
  dropdown->GetNode()->SetActive(true);
  dropdown->Show();
  // This time the control is destroyed with its list open. Neither the list nor the blocker may
  // remain on the canvas after that.
  Engine::DestroyImmediate(dropdown->GetNode());
  Step();
  EXPECT_EQ(canvas->GetNode()->Find("Dropdown List"), nullptr);
  EXPECT_EQ(canvas->GetNode()->Find("Dropdown Blocker"), nullptr);
}

}  // namespace
