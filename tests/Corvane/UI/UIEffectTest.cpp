// UI show and hide effects on the stepped clock: each kind's show on activation and Close() deactivating
// after its hide, the close variants, nesting, time modes, and a show during a running hide keeping the
// element shown.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Corvane/Runtime/UI/UIAppearFromSide.h"
#include "Corvane/Runtime/UI/UIDropDown.h"
#include "Corvane/Runtime/UI/UIEffect.h"
#include "Corvane/Runtime/UI/UIFadeUp.h"
#include "Corvane/Runtime/UI/UIHidableToEdge.h"
#include "Corvane/Runtime/UI/UIPanelEffect.h"
#include "Corvane/Runtime/UI/UIZoom.h"
#include "EngineTest.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/RectTransform.h"

namespace {

using namespace Corvane::Runtime::UI;
using Engine::Node;
using Engine::UI::CanvasGroup;
using Engine::UI::RectTransform;

// Runs the UI effects through show and hide on a clock the tests step by hand, and reads the
// outcome from position, alpha, scale and active state. A table describes each kind of effect by
// its start state, shown state and durations, and the general tests loop over it; the later tests
// build single effects for delays, children, time scale and layout. Elements start inactive, get
// their effect and its settings, and are then activated, which starts the show. HOME is off the
// origin on both axes, so a position reset to zero would not pass for the resting place.
constexpr glm::vec2 HOME{100, 200};

// An element without a CanvasGroup counts as fully opaque, so effects that don't fade can be read
// the same way.
float Alpha(const Node& node) {
  auto* group = node.GetComponent<CanvasGroup>();
  return group ? group->Alpha() : 1.0f;
}
// The tolerance absorbs the rounding left by animated values; the vector form applies it to each
// axis separately.
bool Near(float a, float b) { return std::abs(a - b) < 1e-3f; }
bool Near(glm::vec2 a, glm::vec2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }
glm::vec2 Position(const Node& node) { return RectTransform::Of(node)->AnchoredPosition(); }
float ScaleX(const Node& node) { return node.LocalScale().x; }

// One kind of effect: how to add it, the state its show starts from, the state it shows, and how long
// its show and hide take (a hide of 0 ends at once).
struct Kind {
  std::string name;
  std::function<UIEffect*(Node&)> add;
  // Evaluated straight after activation, before any step, so the effect must put its start state
  // in place during activation itself.
  std::function<bool(const Node&)> started;
  std::function<bool(const Node&)> shown;
  double showSeconds;
  // Zero also selects a different check: Close() must deactivate at once, and the test of a show
  // during a hide skips the kind, having no running hide to interrupt.
  double hideSeconds;
};

// The durations must agree with what each add function sets up: UIHidableToEdge gets 0.6 and is
// listed with 0.6 for both directions, while UIZoom gets a close of 0.3 beside a show of 0.5.
// Changing one side alone makes the timed checks look too early or too late.
std::vector<Kind> Kinds() {
  return {
      {"UIEffect", [](Node& n) { return n.AddComponent<UIEffect>(); }, [](const Node&) { return true; },
       [](const Node& n) { return Near(Position(n), HOME); }, 0, 0},
      {"UIAppearFromSide",
       [](Node& n) {
         auto* e = n.AddComponent<UIAppearFromSide>();
         // The show starts this far to the right: from x = 100 + 300 = 400 back to 100, with alpha
         // going from 0 to 1.
         e->deltaX = 300;
         return e;
       },
       [](const Node& n) { return Near(Position(n), HOME + glm::vec2(300, 0)) && Near(Alpha(n), 0); },
       [](const Node& n) { return Near(Position(n), HOME) && Near(Alpha(n), 1); }, 0.5, 0.5},
      {"UIDropDown", [](Node& n) { return n.AddComponent<UIDropDown>(); },
       [](const Node& n) { return Near(Position(n), HOME + glm::vec2(0, 150)); },
       [](const Node& n) { return Near(Position(n), HOME); }, 0.4, 0},
      {"UIFadeUp",
       [](Node& n) {
         auto* e = n.AddComponent<UIFadeUp>();
         // With interaction blocked during the fade, Interactable() tells the two states apart as
         // well as alpha does.
         e->canInteractWhileFading = false;
         return e;
       },
       [](const Node& n) { return Near(Alpha(n), 0) && !n.GetComponent<CanvasGroup>()->Interactable(); },
       [](const Node& n) { return Near(Alpha(n), 1) && n.GetComponent<CanvasGroup>()->Interactable(); }, 0.4, 0.4},
      {"UIHidableToEdge",
       [](Node& n) {
         auto* e = n.AddComponent<UIHidableToEdge>();
         // Hidden is (100, -400) and shown is (100, 200), both absolute positions, unlike the
         // relative deltaX of UIAppearFromSide.
         e->hiddenPosition = HOME + glm::vec2(0, -600);
         e->shownPosition = HOME;
         e->duration = 0.6f;
         e->useFade = true;
         return e;
       },
       [](const Node& n) { return Near(Position(n), HOME + glm::vec2(0, -600)) && Near(Alpha(n), 0); },
       [](const Node& n) { return Near(Position(n), HOME) && Near(Alpha(n), 1); }, 0.6, 0.6},
      {"UIPanelEffect",
       [](Node& n) {
         auto* e = n.AddComponent<UIPanelEffect>();
         // The fade acts on the element and the scaling from 0.8 to 1 on this child. The checks
         // look it up by the name "card", so the name must stay the same in all three places.
         e->panel = RectTransform::Create("card", &n);
         e->canInteractWhileFading = false;
         return e;
       },
       [](const Node& n) {
         return Near(Alpha(n), 0) && Near(ScaleX(*n.Find("card")), 0.8f) &&
                !n.GetComponent<CanvasGroup>()->Interactable();
       },
       [](const Node& n) {
         return Near(Alpha(n), 1) && Near(ScaleX(*n.Find("card")), 1) && n.GetComponent<CanvasGroup>()->Interactable();
       },
       0.4, 0.4},
      {"UIZoom",
       [](Node& n) {
         auto* e = n.AddComponent<UIZoom>();
         e->useFade = true;
         // Differs from the show's 0.5, so a hide that used the show's duration would still be
         // running when the test expects it to be over.
         e->closeDuration = 0.3f;
         return e;
       },
       [](const Node& n) { return Near(ScaleX(n), 0) && Near(Alpha(n), 0); },
       [](const Node& n) { return Near(ScaleX(n), 1) && Near(Alpha(n), 1); }, 0.5, 0.3},
  };
}

class UIEffectTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = Engine::UI::Canvas::Create("Canvas");
  }

  // An inactive element at HOME: effects are added before the first activation.
  Node* Element(const std::string& name) {
    RectTransform* rect = RectTransform::Create(name, canvas->GetNode());
    rect->SetAnchoredPosition(HOME);
    rect->GetNode()->SetActive(false);
    return rect->GetNode();
  }
  // Returns an effect whose show is already over: one second outlasts the shows of 0.4 and 0.5
  // seconds used here. It relies on game time running, so call it before setting the time scale to
  // 0.
  template <typename T>
  T* Shown(const std::string& name, const std::function<void(T&)>& configure = {}) {
    Node* node = Element(name);
    T* effect = node->AddComponent<T>();
    // Runs while the element is still inactive, so the first show already sees the configured
    // fields.
    if (configure) configure(*effect);
    node->SetActive(true);
    StepSeconds(1);
    return effect;
  }

  // An element of the kind activated, checked in its start state and then in its shown state.
  Node* ShowKind(const Kind& kind) {
    // Each call makes a new element, so the loops over the kinds never reuse one that an earlier
    // round has hidden.
    Node* node = Element(kind.name);
    kind.add(*node);
    node->SetActive(true);
    EXPECT_TRUE(kind.started(*node));
    StepSeconds(kind.showSeconds + MARGIN);
    EXPECT_TRUE(kind.shown(*node));
    return node;
  }

  // Slack around a nominal end, since a step is a whole frame and an animation may end a frame or
  // so off. Checks are made this long before or after the expected moment, not on it.
  static constexpr double MARGIN = 2 * FRAME;
  Engine::UI::Canvas* canvas = nullptr;
};

TEST_F(UIEffectTest, ActivationPlaysTheShow) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    ShowKind(kind);
  }
}

TEST_F(UIEffectTest, CloseDeactivatesOnceTheHideHasFinishedAndTheNextActivationShowsAgain) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    Node* node = ShowKind(kind);
    node->GetComponent<UIEffect>()->Close();
    if (kind.hideSeconds == 0) {
      EXPECT_FALSE(node->ActiveSelf()) << "no hide animation: deactivated at once";
    } else {
      // The two steps bracket the end of the hide. With 0.4 seconds the first check comes at 0.4 -
      // MARGIN, still hiding, and the second at 0.4 + MARGIN, deactivated.
      StepSeconds(kind.hideSeconds - MARGIN);
      EXPECT_TRUE(node->ActiveSelf());
      EXPECT_TRUE(node->GetComponent<UIEffect>()->IsHiding());
      StepSeconds(2 * MARGIN);
      EXPECT_FALSE(node->ActiveSelf());
      EXPECT_FALSE(node->GetComponent<UIEffect>()->IsHiding());
    }

    node->SetActive(true);
    EXPECT_TRUE(kind.started(*node));
    StepSeconds(kind.showSeconds + MARGIN);
    EXPECT_TRUE(kind.shown(*node));
  }
}

TEST_F(UIEffectTest, AShowDuringARunningHideKeepsTheElementShown) {
  for (const Kind& kind : Kinds()) {
    if (kind.hideSeconds == 0) continue;
    // Both ways back are tried: switching the element off and on, which passes through
    // deactivation, and calling ShowEffect() on an element that stayed active.
    for (const bool reactivate : {true, false}) {
      SCOPED_TRACE(kind.name + (reactivate ? " re-activated" : " ShowEffect()"));
      Node* node = ShowKind(kind);
      auto* effect = node->GetComponent<UIEffect>();
      effect->Close();
      // Halfway through, the deactivation that ends the hide is still pending and has to be
      // dropped by the new show.
      StepSeconds(kind.hideSeconds / 2);
      if (reactivate) {
        node->SetActive(false);
        node->SetActive(true);
      } else {
        effect->ShowEffect();
      }
      EXPECT_FALSE(effect->IsHiding());
      // Waits for the full hide as well as the show. A leftover deactivation from the interrupted
      // hide would fall inside this time and fail the next check.
      StepSeconds(kind.hideSeconds + kind.showSeconds + MARGIN);
      EXPECT_TRUE(node->ActiveSelf());
      EXPECT_TRUE(kind.shown(*node));
    }
  }
}

TEST_F(UIEffectTest, CloseVariants) {
  // Close(false, 0): the hide plays, the element stays active.
  auto* kept = Shown<UIFadeUp>("kept");
  // The first argument turns the final deactivation off. After 0.5 seconds the 0.4 second fade is
  // over, so alpha 0 on an active element is the lasting result.
  kept->Close(false, 0);
  StepSeconds(0.5);
  EXPECT_TRUE(kept->GetNode()->ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(*kept->GetNode()), 0);

  // Close(endCallback): the callback runs after the hide, while the element is still active.
  auto* closed = Shown<UIFadeUp>("closed");
  std::vector<bool> activeAtCallback;
  // The vector records the state at each call, so comparing it with a single true checks both that
  // the callback ran once and that deactivation came after it.
  closed->Close([&] { activeAtCallback.push_back(closed->GetNode()->ActiveSelf()); });
  StepSeconds(0.4 - MARGIN);
  EXPECT_TRUE(activeAtCallback.empty());
  StepSeconds(2 * MARGIN);
  EXPECT_EQ(activeAtCallback, std::vector<bool>{true});
  EXPECT_FALSE(closed->GetNode()->ActiveSelf());

  // Close(pDelay) holds the hide back.
  auto* delayed = Shown<UIFadeUp>("delayed");
  delayed->Close(1);
  // At the end of the delay the element is still opaque; the 0.4 second fade is counted from here,
  // not from the call to Close().
  StepSeconds(1);
  EXPECT_FLOAT_EQ(Alpha(*delayed->GetNode()), 1);
  StepSeconds(0.4 + MARGIN);
  EXPECT_FALSE(delayed->GetNode()->ActiveSelf());
}

TEST_F(UIEffectTest, ChildEffectsHideWithTheirParentWithoutBeingDeactivated) {
  auto* grandchild = Shown<UIFadeUp>("grandchild");
  // The chain has three levels: the parent lists only the child and the child lists the
  // grandchild, so the hide must be passed on from level to level.
  auto* child = Shown<UIFadeUp>("child", [&](UIFadeUp& e) { e.childEffects = {grandchild}; });
  auto* parent = Shown<UIEffect>("parent", [&](UIEffect& e) { e.childEffects = {child}; });

  // The parent goes inactive immediately while its children still have 0.5 seconds to wait, so
  // their delayed hide must not depend on the parent staying active.
  parent->Close(0.5f);
  EXPECT_FALSE(parent->GetNode()->ActiveSelf()) << "the base effect has no animation of its own";
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Alpha(*child->GetNode()), 1) << "the children wait for the delay";
  EXPECT_FLOAT_EQ(Alpha(*grandchild->GetNode()), 1);
  StepSeconds(0.4 + MARGIN);
  // The children end transparent but active: deactivation belongs to the effect that was closed,
  // not to those it takes along.
  for (UIEffect* hidden : std::vector<UIEffect*>{child, grandchild}) {
    EXPECT_FLOAT_EQ(Alpha(*hidden->GetNode()), 0);
    EXPECT_TRUE(hidden->GetNode()->ActiveSelf());
  }
}

TEST_F(UIEffectTest, AShowDuringTheHideAlsoBringsBackTheChildrenItHid) {
  auto* child = Shown<UIFadeUp>("child");
  auto* parent = Shown<UIFadeUp>("parent", [&](UIFadeUp& e) { e.childEffects = {child}; });
  parent->Close();
  // Half of the 0.4 second fade, so parent and child are both partly transparent when the show
  // arrives.
  StepSeconds(0.2);
  EXPECT_LT(Alpha(*child->GetNode()), 1);
  // Only the parent is switched off and on. The child's own activation never changes, so its
  // return to alpha 1 must come from the parent's show.
  parent->GetNode()->SetActive(false);
  parent->GetNode()->SetActive(true);
  StepSeconds(1);
  EXPECT_TRUE(parent->GetNode()->ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(*parent->GetNode()), 1);
  EXPECT_FLOAT_EQ(Alpha(*child->GetNode()), 1);
}

TEST_F(UIEffectTest, RealTimeEffectsRunWhileGameTimeStandsStillButTheDropDownWaits) {
  Node* realTime = Element("real time");
  realTime->AddComponent<UIFadeUp>()->deltaTimeIndependent = true;
  Node* gameTime = Element("game time");
  gameTime->AddComponent<UIFadeUp>();
  Node* drop = Element("drop");
  // The flag is set here too, yet the drop-down is expected to hold its start position while game
  // time stands still.
  drop->AddComponent<UIDropDown>()->deltaTimeIndependent = true;

  // Set before the activations, so the shows begin with game time already stopped.
  Engine::Time::SetTimeScale(0);
  for (Node* node : {realTime, gameTime, drop}) node->SetActive(true);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(Alpha(*realTime), 1);
  EXPECT_FLOAT_EQ(Alpha(*gameTime), 0);
  EXPECT_TRUE(Near(Position(*drop), HOME + glm::vec2(0, 150)));

  realTime->GetComponent<UIEffect>()->Close();
  StepSeconds(0.5);
  EXPECT_FALSE(realTime->ActiveSelf());
  // The two waiting shows go on from their start states once time runs again, and 0.5 seconds
  // covers both of their 0.4 second durations.
  Engine::Time::SetTimeScale(1);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Alpha(*gameTime), 1);
  EXPECT_TRUE(Near(Position(*drop), HOME));
}

TEST_F(UIEffectTest, ZoomClosesAtOnceWhileItsChildrenWaitForTheDelay) {
  auto* child = Shown<UIFadeUp>("child");
  auto* zoom = Shown<UIZoom>("zoom", [&](UIZoom& e) { e.childEffects = {child}; });
  // The delay of 2 applies to the child only: the zoom has shrunk to 0 and is inactive shortly
  // after 0.5 seconds.
  zoom->Close(2);
  StepSeconds(0.5 + MARGIN);
  EXPECT_FALSE(zoom->GetNode()->ActiveSelf());
  EXPECT_FLOAT_EQ(ScaleX(*zoom->GetNode()), 0);
  // The time since Close() is now 2 - MARGIN, just before the child's fade may begin. The next
  // step brings it to 2.4 + MARGIN, just after the fade must be over.
  StepSeconds(1.5 - 2 * MARGIN);
  EXPECT_FLOAT_EQ(Alpha(*child->GetNode()), 1);
  StepSeconds(0.4 + 2 * MARGIN);
  EXPECT_FLOAT_EQ(Alpha(*child->GetNode()), 0);
}

TEST_F(UIEffectTest, HidableToEdgeFadesOverTheSecondHalfOfItsMove) {
  auto* edge = Shown<UIHidableToEdge>("edge", [](UIHidableToEdge& e) {
    e.shownPosition = {0, 0};
    e.hiddenPosition = {0, -1000};
    e.duration = 1;
    e.useFade = true;
    e.useCustomEase = true;
    // A linear ease makes the position proportional to time, so a quarter of the one second move
    // is about -250 of -1000.
    e.ease = Engine::Ease::Linear;
  });
  Node& node = *edge->GetNode();
  edge->Close();
  StepSeconds(0.25);
  EXPECT_NEAR(Position(node).y, -250, 20);
  EXPECT_FLOAT_EQ(Alpha(node), 1);
  // The extra frame puts the check just past the midpoint, where the fade has barely begun: alpha
  // must still be above 0.9.
  StepSeconds(0.25 + FRAME);
  EXPECT_NEAR(Position(node).y, -500, 20);
  EXPECT_GT(Alpha(node), 0.9f);
  // About three quarters of the way, the fade is in its middle, so alpha only has to be clearly
  // away from both ends.
  StepSeconds(0.25);
  EXPECT_GT(Alpha(node), 0.05f);
  EXPECT_LT(Alpha(node), 0.95f);
  EXPECT_TRUE(node.ActiveSelf());
  StepSeconds(0.25 + MARGIN);
  EXPECT_FALSE(node.ActiveSelf());
  EXPECT_TRUE(Near(Position(node), {0, -1000}));
}

TEST_F(UIEffectTest, AppearFromSideShownTwiceSlidesAgainFromWhereItIs) {
  auto* side = Shown<UIAppearFromSide>("side", [](UIAppearFromSide& e) { e.deltaX = 400; });
  Node& node = *side->GetNode();
  // Showing an element already at rest starts the slide from 100 + 400 = 500.
  side->ShowEffect();
  EXPECT_TRUE(Near(Position(node), HOME + glm::vec2(400, 0)));
  StepSeconds(0.25);
  const float midway = Position(node).x;
  ASSERT_GT(midway, HOME.x);
  side->ShowEffect();
  // The offset is added to the current position, not to home. The end point isn't taken from
  // there, or the element would settle at the midway position instead of HOME.
  EXPECT_FLOAT_EQ(Position(node).x, midway + 400);
  StepSeconds(0.5 + MARGIN);
  EXPECT_TRUE(Near(Position(node), HOME)) << "the position recorded at the first show";

  // The hide slides out the other way and puts the element back home once deactivated.
  side->Close();
  StepSeconds(0.25);
  // The show came in from the right, so the hide must be on the left of home by its middle.
  EXPECT_LT(Position(node).x, HOME.x);
  StepSeconds(0.25 + MARGIN);
  EXPECT_FALSE(node.ActiveSelf());
  EXPECT_TRUE(Near(Position(node), HOME));
}

TEST_F(UIEffectTest, ForcedLayoutRebuildPlacesTheChildrenWhenTheShowStarts) {
  for (const bool force : {false, true}) {
    SCOPED_TRACE(force ? "forced" : "not forced");
    Node* row = Element("row");
    row->SetActive(true);
    row->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    RectTransform::Create("a", row);
    RectTransform* b = RectTransform::Create("b", row);
    auto* effect = row->AddComponent<UIFadeUp>();
    effect->forceRebuildLayout = force;
    // No step runs between this reading and the next, so a change can only come from the show
    // rebuilding the layout itself. Without the flag b must still be where it was created.
    const glm::vec2 before = b->AnchoredPosition();
    effect->ShowEffect();
    EXPECT_EQ(b->AnchoredPosition() != before, force);
    Step();
  }
}

}  // namespace
