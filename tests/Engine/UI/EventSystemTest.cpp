// Pointer events: hits in reverse draw order, clicks, presses kept from the board, hover, drags, triggers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/RectClip.h"
#include "UiTest.h"

namespace {

using Engine::UI::EventSystem;
using Engine::UI::EventTrigger;
using Engine::UI::EventTriggerType;
using Engine::UI::PointerButton;
using Engine::UI::PointerEventData;
using UiTesting::UiTest;

// Stands in for the board's tap input: it reads the same pointers and skips presses the UI took.
class BoardInput : public Engine::Component {
 public:
  // The feed is kept by reference, so it has to outlive this component; the tests pass the
  // fixture's own feed.
  explicit BoardInput(const Engine::UI::PointerFeed& feed) : _feed(feed) {}
  int taps = 0;

 protected:
  void Update() override {
    for (const auto& sample : _feed.LastRead()) {
      // The press frame alone counts, so a held pointer adds one tap at most. The UI must have
      // handled the same samples before this runs, or a press on a button would still look free
      // and be counted.
      if (sample.pressedThisFrame && !EventSystem::PointerConsumed(sample.pointerId)) ++taps;
    }
  }

 private:
  const Engine::UI::PointerFeed& _feed;
};

// Adds a recorder to the shared UI fixture, so a test can compare the whole order of events on a
// node with one list of strings.
class UiEventSystemTest : public UiTest {
 protected:
  // Records the events of a trigger as "type@x,y".
  EventTrigger* Record(Engine::Node* node, std::vector<std::string>& log) {
    // The listeners keep a reference to the caller's log, which must stay alive for as long as the
    // trigger can fire.
    auto* trigger = node->AddComponent<EventTrigger>();
    const std::pair<EventTriggerType, const char*> types[] = {
        {EventTriggerType::PointerEnter, "enter"}, {EventTriggerType::PointerExit, "exit"},
        {EventTriggerType::PointerDown, "down"},   {EventTriggerType::PointerUp, "up"},
        {EventTriggerType::PointerClick, "click"}, {EventTriggerType::BeginDrag, "begin"},
        {EventTriggerType::Drag, "drag"},          {EventTriggerType::EndDrag, "end"}};
    for (auto [type, name] : types) {
      // Each listener captures its own copy of the name by value, so it does not depend on the
      // loop variable.
      std::string tag = name;
      trigger->AddListener(type, [&log, tag](PointerEventData& data) {
        // The casts drop the fraction, so positions compare as whole numbers: 540.0 is logged as
        // "540".
        log.push_back(tag + "@" + std::to_string(static_cast<int>(data.position.x)) + "," +
                      std::to_string(static_cast<int>(data.position.y)));
      });
    }
    return trigger;
  }
};

TEST_F(UiEventSystemTest, ClickOnOverlappingButtonsReachesOnlyTheTopOne) {
  int under = 0, over = 0;
  MakeButton("under", {0, 0}, {300, 300}, under);
  MakeButton("over", {50, 0}, {100, 100}, over);
  // At counts from the canvas centre. The lower button covers x -150 to 150 and the upper one 0 to
  // 100, so x 50 lies on both and x -100 on the lower one alone.
  Tap(At({50, 0}));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  Tap(At({-100, 0}));  // only the lower one is there
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 1);
}

TEST_F(UiEventSystemTest, GraphicsThatAreNotRaycastTargetsLetPointersThrough) {
  int under = 0, over = 0;
  MakeButton("under", {0, 0}, {300, 300}, under);
  Engine::UI::Button* top = MakeButton("over", {0, 0}, {100, 100}, over);
  // The upper button is still drawn and interactable; losing the raycast flag on its graphic is
  // enough for the hit to go to the button below.
  top->TargetGraphic()->SetRaycastTarget(false);
  Tap(At({0, 0}));
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 0);
}

TEST_F(UiEventSystemTest, CanvasGroupsThatDoNotBlockRaycastsLetPointersThrough) {
  int under = 0, over = 0;
  MakeButton("under", {0, 0}, {300, 300}, under);
  Engine::UI::Button* top = MakeButton("over", {0, 0}, {100, 100}, over);
  // The group sits on the button's own node, so it applies to that node as well as to what is
  // under it.
  top->GetNode()->AddComponent<Engine::UI::CanvasGroup>()->SetBlocksRaycasts(false);
  Tap(At({0, 0}));
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 0);
}

TEST_F(UiEventSystemTest, HigherCanvasIsHitFirst) {
  int low = 0, high = 0;
  MakeButton("low", {0, 0}, {100, 100}, low);
  // Both buttons fill the same rect, so the canvas order of 10 has to decide, even though the
  // overlay is moved to the front of the sibling list below.
  auto* overlay = Engine::UI::Canvas::Create("overlay", 10);
  MakeButton("high", {0, 0}, {100, 100}, high, overlay->GetNode());
  // Drawn first but on the higher canvas.
  overlay->GetNode()->SetAsFirstSibling();
  Tap(At({0, 0}));
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
}

TEST_F(UiEventSystemTest, PressOnAButtonDoesNotReachTheBoard) {
  int clicks = 0;
  MakeButton("button", {0, 0}, {200, 100}, clicks);
  auto* board = Engine::Node::Create("board")->AddComponent<BoardInput>(feed);

  // Press, move and release each get their own Step, so the state can be checked while the pointer
  // is still held.
  feed.Press(0, At({0, 0}));
  Step();
  EXPECT_TRUE(EventSystem::PointerConsumed(0));
  EXPECT_TRUE(EventSystem::IsPointerOverUi(0));
  // Dragged off the button, the press still belongs to the UI until it ends.
  feed.MoveTo(0, At({0, 400}));
  // The button reaches 50 above the centre and the pointer is now at 400. Being over the UI
  // follows the pointer, while being consumed follows where the press began.
  Step();
  EXPECT_TRUE(EventSystem::PointerConsumed(0));
  EXPECT_FALSE(EventSystem::IsPointerOverUi(0));
  feed.Release(0);
  Step();
  EXPECT_EQ(board->taps, 0);
  EXPECT_EQ(clicks, 0);  // released elsewhere: no click

  Tap(At({0, 400}));  // an empty spot reaches the board
  EXPECT_EQ(board->taps, 1);
  EXPECT_FALSE(EventSystem::PointerConsumed(0));
}

TEST_F(UiEventSystemTest, DisabledButtonStillTakesThePressButDoesNotClick) {
  int clicks = 0;
  Engine::UI::Button* button = MakeButton("button", {0, 0}, {200, 100}, clicks);
  auto* board = Engine::Node::Create("board")->AddComponent<BoardInput>(feed);
  // The button keeps its raycast target, so it is still hit and uses up the press; otherwise a tap
  // on a greyed button would land on the board behind it.
  button->SetInteractable(false);
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(board->taps, 0);

  button->SetInteractable(true);
  // The button's own flag is on again here, so the missing click is due to the group alone.
  button->GetNode()->AddComponent<Engine::UI::CanvasGroup>()->SetInteractable(false);
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventSystemTest, TapWithinOneFrameClicksAndRightButtonDoesNot) {
  int clicks = 0;
  MakeButton("button", {0, 0}, {200, 100}, clicks);
  feed.Press(0, At({0, 0}));
  // No Step lies between press and release, so one update sees both and must still produce the
  // down, the up and the click.
  feed.Release(0);
  Step();
  EXPECT_EQ(clicks, 1);
  // The right press starts and ends on the button, so the count staying at 1 comes from the choice
  // of button and not from the position.
  feed.Press(0, At({0, 0}), PointerButton::Right);
  Step();
  feed.Release(0);
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, ButtonTintFollowsThePointer) {
  int clicks = 0;
  Engine::UI::Button* button = MakeButton("button", {0, 0}, {200, 100}, clicks);
  auto* graphic = button->TargetGraphic();
  feed.Hover(At({0, 0}));
  Step();
  EXPECT_EQ(button->State(), Engine::UI::SelectionState::Highlighted);
  EXPECT_EQ(graphic->StateTint(), button->Colors().highlighted);
  feed.Press(0, At({0, 0}));
  Step();
  EXPECT_EQ(graphic->StateTint(), button->Colors().pressed);
  feed.Release(0);
  // Release and move away fall in the same frame, so the tint goes from pressed to normal without
  // a check of the highlighted state between.
  feed.Hover(At({0, 400}));
  Step();
  EXPECT_EQ(graphic->StateTint(), button->Colors().normal);
  // No Step follows: the tint changes inside the setter.
  button->SetInteractable(false);
  EXPECT_EQ(graphic->StateTint(), button->Colors().disabled);
}

TEST_F(UiEventSystemTest, TriggerGetsEventsWithPositionsAndButton) {
  std::vector<std::string> log;
  auto* node = Panel("pad", {0, 0}, {400, 400})->GetNode();
  Record(node, log);
  PointerButton button = PointerButton::Left;
  // A second listener for a type that Record already uses; both run, since the log still holds its
  // "down" entry.
  node->GetComponent<EventTrigger>()->AddListener(EventTriggerType::PointerDown,
                                                  [&](PointerEventData& data) { button = data.button; });

  // The pad covers -200 to 200, so this first hover is outside it and leaves nothing in the log.
  feed.Hover(At({-300, 0}));
  Step();
  feed.Hover(At({0, 0}));
  Step();
  feed.Press(0, At({0, 0}), PointerButton::Middle);
  Step();
  // Five units do not start a drag, so the log has no entry at 545. The move to 30 then gives
  // begin and drag in the same frame, both at 570.
  feed.MoveTo(0, At({5, 0}));  // under the drag threshold
  Step();
  feed.MoveTo(0, At({30, 0}));
  Step();
  feed.MoveTo(0, At({60, 20}));
  Step();
  feed.Release(0);
  Step();
  // The release leaves this hovering pointer over the pad, so the exit waits for the move away and
  // carries the new position, 540 - 300 = 240. The click came despite the drag, because the pad
  // took both the press and the drag.
  feed.Hover(At({-300, 0}));
  Step();

  EXPECT_EQ(button, PointerButton::Middle);
  // UI space: x from the left, y up from the bottom (the centre is 540, 960).
  EXPECT_EQ(log, (std::vector<std::string>{"enter@540,960", "down@540,960", "begin@570,960", "drag@570,960",
                                           "drag@600,980", "up@600,980", "click@600,980", "end@600,980",
                                           "exit@240,960"}));
}

TEST_F(UiEventSystemTest, DragTakenByAParentEndsTheChildsPressWithoutClick) {
  std::vector<std::string> log;
  auto* list = Panel("list", {0, 0}, {600, 600})->GetNode();
  Record(list, log);
  int clicks = 0;
  // The item is a child of the list, so the list gets enter and exit for a pointer over the item,
  // but no down, which the button handles.
  MakeButton("item", {0, 0}, {200, 100}, clicks, list);

  feed.Press(0, At({0, 0}));
  Step();
  // Forty up is still inside the button, which reaches 50, so the click is lost because the parent
  // took the drag and not because the pointer left.
  feed.MoveTo(0, At({0, 40}));
  Step();
  feed.Release(0);
  Step();
  EXPECT_EQ(clicks, 0);
  // The button got the press; the trigger above it takes the drag.
  EXPECT_EQ(log, (std::vector<std::string>{"enter@540,960", "begin@540,1000", "drag@540,1000", "end@540,1000",
                                           "exit@540,1000"}));
}

TEST_F(UiEventSystemTest, TouchesEndTheirHoverWithTheRelease) {
  std::vector<std::string> log;
  Record(Panel("pad", {0, 0}, {400, 400})->GetNode(), log);
  // This pointer never hovers before it presses, so enter arrives with the down, and exit follows
  // the click in the release frame.
  feed.Press(3, At({0, 0}));
  Step();
  feed.Release(3);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"enter@540,960", "down@540,960", "up@540,960", "click@540,960",
                                           "exit@540,960"}));
}

TEST_F(UiEventSystemTest, PointerThatGoesAwayEndsItsPressWithoutClick) {
  std::vector<std::string> log;
  Record(Panel("pad", {0, 0}, {400, 400})->GetNode(), log);
  Engine::UI::PointerFeed other;
  feed.Press(0, At({0, 0}));
  Step();
  // The new source has no pointers, so pointer 0 vanishes while held. The press is closed with up
  // and exit at its last position, and a click is left out because nobody released it.
  ui().Events().SetPointerSource(&other);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"enter@540,960", "down@540,960", "up@540,960", "exit@540,960"}));
  EXPECT_FALSE(EventSystem::PointerConsumed(0));
}

TEST_F(UiEventSystemTest, ThrowingHandlerIsLoggedAndTheOthersRun) {
  int clicks = 0;
  Engine::UI::Button* button = MakeButton("button", {0, 0}, {200, 100}, clicks);
  button->onClick.Connect([] { throw std::runtime_error("handler failed"); });
  int later = 0;
  // Connected after the throwing handler, so it counts 1 only if the exception is caught around
  // that one call and the rest go on.
  button->onClick.Connect([&later] { ++later; });
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(later, 1);
  // This is the fixture's captured log, not a list of events like the local variable of the same
  // name in other tests.
  EXPECT_TRUE(log.Has(Platform::LogKind::Exception, "handler failed"));
}

TEST_F(UiEventSystemTest, HandlerMayDestroyWhatItWasCalledOn) {
  int clicks = 0;
  Engine::UI::Button* button = MakeButton("button", {0, 0}, {200, 100}, clicks);
  Engine::Node* node = button->GetNode();
  // The node goes away in the middle of its own click, so the dispatch must not touch it after the
  // handler returns. The button pointer is dead from then on.
  button->onClick.Connect([node] { Engine::DestroyImmediate(node); });
  Tap(At({0, 0}));
  // Nothing is left to hit at this spot, so the count stays at 1.
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, RaycastFollowsClipsAndRotation) {
  auto* view = Element("view", {0, 0}, {200, 200});
  view->GetNode()->AddComponent<Engine::UI::RectClip>();
  Engine::UI::Image* clipped = Panel("wide", {0, 0}, {800, 50}, glm::vec4(1), view->GetNode());
  // Raycast takes UI space positions. The clip covers x 440 to 640 and the panel 140 to 940: 630
  // is in both, while 840 is on the panel but clipped away.
  EXPECT_EQ(ui().Events().Raycast({540 + 90, 960}), clipped);
  EXPECT_EQ(ui().Events().Raycast({540 + 300, 960}), nullptr);
  Engine::UI::Image* bar = Panel("bar", {0, 500}, {400, 40});
  // Turned a quarter about its centre (540, 1460), the 400 x 40 bar covers x 520 to 560 and y 1260
  // to 1660. So 150 above the centre hits, and 150 to the side, which would hit it unturned,
  // misses.
  bar->GetNode()->SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(ui().Events().Raycast({540, 960 + 500 + 150}), bar);
  EXPECT_EQ(ui().Events().Raycast({540 + 150, 960 + 500}), nullptr);
}

}  // namespace
