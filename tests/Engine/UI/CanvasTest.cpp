// Canvas: scale to fit, anchoring at different window sizes, draw order, the overlay canvas.
#include <gtest/gtest.h>

#include "Engine/Core/Scene.h"
#include "Engine/UI/DrawList.h"
#include "UiTest.h"

namespace {

using Engine::UI::Canvas;
using Engine::UI::ScreenMatchMode;
using UiTesting::UiTest;

class UiCanvasTest : public UiTest {};

// One input to ComputeScaleFactor and the factor expected from it; match matters just for
// MatchWidthOrHeight.
struct ScaleCase {
  glm::vec2 screen;
  ScreenMatchMode mode;
  float match;
  float factor;
};

TEST_F(UiCanvasTest, ScaleFactorFitsTheReferenceResolution) {
  // The factor comes from two ratios, screen over reference, for width and height. Expand takes
  // the smaller: 1080 x 1080 gives min(1, 0.5625). Shrink takes the larger, here 1.
  // MatchWidthOrHeight goes from the width ratio at 0 to the height ratio at 1, blending on a
  // logarithmic scale, so 0.5 and 2 meet at 1 where a plain average would give 1.25. An empty
  // screen yields 1, not 0.
  const ScaleCase cases[] = {
      {{1080, 1920}, ScreenMatchMode::Expand, 0, 1.0f},
      {{720, 1280}, ScreenMatchMode::Expand, 0, 2.0f / 3.0f},
      {{1080, 1080}, ScreenMatchMode::Expand, 0, 0.5625f},  // height limits
      {{2160, 1920}, ScreenMatchMode::Expand, 0, 1.0f},     // height limits
      {{1080, 1080}, ScreenMatchMode::Shrink, 0, 1.0f},
      {{540, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f},
      {{540, 1920}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.0f},
      {{540, 3840}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.0f},  // x0.5 and x2 blend to x1
      {{0, 0}, ScreenMatchMode::Expand, 0, 1.0f},                     // no screen yet
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Canvas::ComputeScaleFactor(c.screen, Canvas::REFERENCE_RESOLUTION, c.mode, c.match), c.factor, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " mode " << static_cast<int>(c.mode);
  }
}

TEST_F(UiCanvasTest, AnchoredElementsFollowTheScreenAtTwoWindowSizes) {
  // A 200 x 100 badge 20 units in from the top-right corner, and a bar along the bottom edge.
  auto* badge = Element("badge", {0, 0}, {200, 100});
  // With both anchors and the pivot at the top-right, the anchored position is the offset between
  // the canvas corner and the badge's own corner.
  badge->SetAnchors({1, 1}, {1, 1});
  badge->SetPivot({1, 1});
  badge->SetAnchoredPosition({-20, -20});
  auto* bar = Element("bar", {0, 0}, {0, 150});
  // The anchors span the full width, so the size of 0 in x means exactly as wide as the canvas.
  bar->SetAnchors({0, 0}, {1, 0});
  bar->SetPivot({0.5f, 0});
  bar->SetAnchoredPosition({0, 0});

  struct Expect {
    glm::vec2 screen;
    float scale;
    glm::vec2 canvasSize;
    Engine::Rect badgeOnScreen;  // UI space
    Engine::Rect barOnScreen;
  };
  // Offsets and sizes shrink together. At two thirds the badge's left edge is (20 + 200) * 2/3 =
  // 440/3 from the right side, and its bottom edge (20 + 100) * 2/3 = 80 from the top. At 0.5625
  // the same distances are 123.75 and 67.5, and the bar is 150 * 0.5625 = 84.375 high.
  const Expect sizes[] = {
      // The phone-shaped default window: everything at two thirds.
      {{720, 1280}, 2.0f / 3.0f, {1080, 1920}, {720 - 440.0f / 3, 1280 - 80, 400.0f / 3, 200.0f / 3}, {0, 0, 720, 100}},
      // A square window: the height limits the scale, the canvas grows wider.
      {{1080, 1080}, 0.5625f, {1920, 1920}, {1080 - 123.75f, 1080 - 67.5f, 112.5f, 56.25f}, {0, 0, 1080, 84.375f}},
  };
  for (const auto& expect : sizes) {
    SCOPED_TRACE(expect.screen.x);
    SetScreen(expect.screen);
    EXPECT_NEAR(canvas->ScaleFactor(), expect.scale, 1e-5f);
    EXPECT_NEAR(canvas->Rect().Size().x, expect.canvasSize.x, 1e-2f);
    EXPECT_NEAR(canvas->Rect().Size().y, expect.canvasSize.y, 1e-2f);
    for (auto [rect, wanted] : {std::pair{badge, expect.badgeOnScreen}, std::pair{bar, expect.barOnScreen}}) {
      const auto bounds = rect->WorldBounds();
      EXPECT_NEAR(bounds.x, wanted.x, 1e-2f) << rect->Name();
      EXPECT_NEAR(bounds.y, wanted.y, 1e-2f) << rect->Name();
      EXPECT_NEAR(bounds.width, wanted.width, 1e-2f) << rect->Name();
      EXPECT_NEAR(bounds.height, wanted.height, 1e-2f) << rect->Name();
    }
    // Anchored positions stay in canvas units; a new window size changes the scale, not the stored
    // value.
    EXPECT_FLOAT_EQ(badge->AnchoredPosition().x, -20);
  }
  // The draw list is in window pixels, y down: the badge sits at the top-right.
  badge->GetNode()->AddComponent<Engine::UI::Image>();
  // The window is still 1080 x 1080 from the last round of the loop. The bar has no graphic, so
  // the badge's quad is the sole one.
  const auto& list = ui().BuildDrawList();
  ASSERT_EQ(list.Quads().size(), 1u);
  EXPECT_NEAR(list.Quads()[0].points[1].x, 1080 - 123.75f, 1e-2f);  // upper-left corner
  // 20 canvas units down from the top, at a scale of 0.5625.
  EXPECT_NEAR(list.Quads()[0].points[1].y, 11.25f, 1e-2f);
}

TEST_F(UiCanvasTest, ABottomInsetFitsCanvasesAboveItUnlessTheyIgnoreIt) {
  auto* bar = Element("bar", {0, 0}, {0, 150});
  bar->SetAnchors({0, 0}, {1, 0});
  bar->SetPivot({0.5f, 0});
  bar->SetAnchoredPosition({0, 0});
  Canvas* whole = Canvas::Create("Whole", 5);
  whole->SetIgnoresScreenInsets(true);

  // The inset leaves 1080 x 1728, so the height ratio 1728 / 1920 = 0.9 becomes the factor. In
  // canvas units the area is then 1080 / 0.9 = 1200 wide and 1728 / 0.9 = 1920 high.
  ui().SetBottomInset(192);  // a tenth of the screen
  EXPECT_NEAR(canvas->ScaleFactor(), 0.9f, 1e-5f);
  EXPECT_NEAR(canvas->Rect().Size().x, 1200, 1e-3f);  // wider: the reference area keeps its aspect
  EXPECT_NEAR(canvas->Rect().Size().y, 1920, 1e-3f);
  const Engine::Rect onScreen = bar->WorldBounds();
  EXPECT_NEAR(onScreen.y, 192, 1e-3f);  // the bottom bar sits on the inset, not under it
  EXPECT_NEAR(onScreen.width, 1080, 1e-3f);
  EXPECT_NEAR(whole->ScaleFactor(), 1.0f, 1e-5f);
  EXPECT_NEAR(whole->Rect().Size().y, 1920, 1e-3f);

  // Taking the inset away must restore the scale and the bar's place, with nothing left over from
  // before.
  ui().SetBottomInset(0);
  EXPECT_NEAR(canvas->ScaleFactor(), 1.0f, 1e-5f);
  EXPECT_NEAR(bar->WorldBounds().y, 0, 1e-3f);
}

TEST_F(UiCanvasTest, HigherSortOrdersDrawLaterAndEqualOnesInCreationOrder) {
  // Created from the highest order to the lowest, so creation order alone would fail the check.
  // Middle shares order 0 with the fixture's canvas, which covers the tie.
  Canvas* top = Canvas::Create("top", 5);
  Canvas* middle = Canvas::Create("middle", 0);
  Canvas* bottom = Canvas::Create("bottom", -1);
  for (Canvas* each : {top, middle, bottom}) {
    Panel(each->Name(), {0, 0}, {10, 10}, glm::vec4(1), each->GetNode())->SetName(each->Name());
  }
  Panel("first", {0, 0}, {10, 10});  // on the fixture's canvas, sort order 0, made before `middle`
  std::vector<std::string> order;
  // The walk lists graphics in the order they are drawn, so the names can be compared as a plain
  // sequence.
  Engine::UI::GraphicWalk walk;
  ui().WalkGraphics(walk);
  for (const auto& entry : walk.entries) order.push_back(entry.graphic->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"bottom", "first", "middle", "top"}));
}

TEST_F(UiCanvasTest, InactiveCanvasesDrawNothing) {
  Panel("panel", {0, 0}, {10, 10});
  // An inactive node and a disabled Canvas component are separate switches. The node is switched
  // back on first, so that the second check depends on the component alone.
  canvas->GetNode()->SetActive(false);
  EXPECT_TRUE(ui().BuildDrawList().Commands().empty());
  canvas->GetNode()->SetActive(true);
  canvas->SetEnabled(false);
  EXPECT_TRUE(ui().BuildDrawList().Commands().empty());
}

TEST_F(UiCanvasTest, NestedCanvasIsLaidOutAsAPlainElement) {
  // A Canvas below another one does not become a root: it is missing from Canvases(), keeps its
  // parent's layout (centre x 540 + 100 = 640), and its content is drawn once, not once per
  // canvas.
  auto* inner = Element("inner", {100, 0}, {300, 300});
  inner->GetNode()->AddComponent<Canvas>();
  Panel("content", {0, 0}, {10, 10}, glm::vec4(1), inner->GetNode());
  EXPECT_EQ(ui().Canvases().size(), 1u);
  EXPECT_NEAR(inner->WorldBounds().Center().x, 640, 1e-3f);
  EXPECT_EQ(ui().BuildDrawList().Quads().size(), 1u);
}

TEST_F(UiCanvasTest, OverlayCanvasSurvivesSceneLoads) {
  Engine::SceneManager::RegisterScene(1, {"next", {}, [] {}});
  Canvas& overlay = Canvas::Overlay();
  EXPECT_EQ(overlay.SortOrder(), Canvas::OVERLAY_SORT_ORDER);
  EXPECT_EQ(&Canvas::Overlay(), &overlay);
  // These handles turn false when their object is destroyed, so the test can ask about both
  // canvases after the load. The raw canvas pointer must not be used past that point.
  Engine::Ref<Canvas> sceneCanvas(canvas);
  Engine::Ref<Canvas> kept(&overlay);

  Engine::SceneManager::LoadScene(1);
  Step();

  EXPECT_FALSE(sceneCanvas);
  ASSERT_TRUE(kept);
  EXPECT_EQ(&Canvas::Overlay(), kept.Get());
  // The fixture's canvas must also leave the list of roots, so that no later walk visits a
  // destroyed object.
  EXPECT_EQ(ui().Canvases(), (std::vector<Canvas*>{kept.Get()}));
}

TEST_F(UiCanvasTest, DestroyedOverlayIsMadeAgain) {
  Engine::Ref<Canvas> first(&Canvas::Overlay());
  // Overlay() hands out the same canvas while it lives, as the test above shows. Once that one is
  // destroyed, the next call has to build another and not return the old pointer.
  Engine::DestroyImmediate(first->GetNode());
  EXPECT_FALSE(first);
  EXPECT_TRUE(Canvas::Overlay().IsAlive());
}

}  // namespace
