// The draw list: image quads (simple, nine-slice, filled), text runs, tints, alpha and clips.
#include <gtest/gtest.h>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectClip.h"
#include "Engine/UI/SpriteTable.h"
#include "UiTest.h"

namespace {

using Engine::UI::DrawCommand;
using Engine::UI::DrawList;
using Engine::UI::DrawQuad;
using Engine::UI::FillMethod;
using Engine::UI::FillOrigin;
using Engine::UI::Image;
using Engine::UI::ImageType;
using Engine::UI::Text;
using Engine::TextAnchor;
using UiTesting::UiTest;

// Compares each component with a tolerance of a thousandth; the text in what names the vector when
// a check fails.
void ExpectVec(glm::vec2 actual, glm::vec2 expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// The window-pixel bounds of a quad.
Engine::Rect Bounds(const DrawQuad& quad) {
  // Starting from inverted extremes lets the first point replace both, and the result does not
  // depend on the order of the corners.
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (auto point : quad.points) {
    lo = glm::min(lo, point);
    hi = glm::max(hi, point);
  }
  return Engine::UI::RectFromMinMax(lo, hi);
}

// Gives every test a known sprite named "frame", whose uneven border shows whether top and bottom
// get mixed up.
class UiDrawListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A 100 x 50 sprite with a 10-pixel border (20 on top).
    sprites.Set("frame", {{100, 50}, {10, 10, 10, 20}});
  }
  // Builds the list anew from the current state, so a changed graphic needs another call before
  // its quads are checked.
  const DrawList& Draw() { return ui().BuildDrawList(); }
};

TEST_F(UiDrawListTest, SimpleImageIsOneQuadInWindowPixels) {
  // The centre is 40 left of and 100 above the middle of a 1080 x 1920 window: x is 540 - 40 =
  // 500, and y, counted down, is 960 - 100 = 860. Half of 200 x 100 on each side gives 400..600
  // and 810..910.
  Image* image = Panel("panel", {-40, 100}, {200, 100}, {1, 0, 0, 1});
  image->SetSprite("frame");
  const auto& list = Draw();
  ASSERT_EQ(list.Commands().size(), 1u);
  ASSERT_EQ(list.Quads().size(), 1u);
  const DrawQuad& quad = list.Quads()[0];
  // Lower-left, upper-left, upper-right, lower-right on screen; y runs down in the window.
  ExpectVec(quad.points[0], {400, 910});
  ExpectVec(quad.points[1], {400, 810});
  ExpectVec(quad.points[2], {600, 810});
  ExpectVec(quad.points[3], {600, 910});
  // Texture v runs down like the window's y, so the lower-left corner samples v = 1.
  ExpectVec(quad.uvs[0], {0, 1});
  ExpectVec(quad.uvs[2], {1, 0});
  EXPECT_EQ(quad.sprite, "frame");
  EXPECT_EQ(quad.color, glm::vec4(1, 0, 0, 1));
  // A clip of -1 means the quad is not clipped; other values are indices into Clips().
  EXPECT_EQ(quad.clip, -1);
}

TEST_F(UiDrawListTest, FlatImageHasNoSprite) {
  Panel("panel", {0, 0}, {10, 10}, {0, 1, 0, 1});
  EXPECT_TRUE(Draw().Quads()[0].sprite.empty());
}

TEST_F(UiDrawListTest, SlicedImageKeepsItsBorderAtAnySize) {
  Image* image = Panel("panel", {0, 0}, {300, 200});
  image->SetSprite("frame");
  // The border keeps its sprite size while the middle takes the rest: 300 - 10 - 10 = 280 wide and
  // 200 - 10 - 20 = 170 high.
  image->SetType(ImageType::Sliced);
  const auto& quads = Draw().Quads();
  ASSERT_EQ(quads.size(), 9u);
  // Row by row from the bottom, left to right.
  const auto lowerLeft = Bounds(quads[0]);
  EXPECT_FLOAT_EQ(lowerLeft.width, 10);
  EXPECT_FLOAT_EQ(lowerLeft.height, 10);
  const auto centre = Bounds(quads[4]);
  EXPECT_FLOAT_EQ(centre.width, 280);
  EXPECT_FLOAT_EQ(centre.height, 170);
  // Index 7 is the middle cell of the top row, where the border is 20 and not 10.
  const auto top = Bounds(quads[7]);
  EXPECT_FLOAT_EQ(top.height, 20);
  // The centre cell samples the sprite inside its border.
  ExpectVec(quads[4].uvs[0], {0.1f, 1 - 0.2f}, "centre lower-left uv");
  // The border as fractions of the sprite: 10 / 100 at the left and right, 10 / 50 = 0.2 at the
  // bottom and 20 / 50 = 0.4 at the top.
  ExpectVec(quads[4].uvs[2], {0.9f, 0.4f}, "centre upper-right uv");

  // Drops just the centre cell, leaving the eight around it.
  image->SetFillCenter(false);
  EXPECT_EQ(Draw().Quads().size(), 8u);
  // Border that would not fit shrinks to meet in the middle.
  image->SetFillCenter(true);
  // Opposite borders shrink by a common factor per axis. In width 10 + 10 must fit into 10, so
  // each becomes 5; in height 10 + 20 must fit into 15, so the bottom becomes 5 and the top 10.
  image->GetRectTransform()->SetSizeDelta({10, 15});
  const auto& small = Draw().Quads();
  ASSERT_EQ(small.size(), 4u);  // no middle row or column left
  EXPECT_FLOAT_EQ(Bounds(small[0]).width, 5);
  EXPECT_FLOAT_EQ(Bounds(small[0]).height, 5);
  EXPECT_FLOAT_EQ(Bounds(small[2]).height, 10);
}

TEST_F(UiDrawListTest, SlicedImageWithoutBorderDrawsSimple) {
  Image* image = Panel("panel", {0, 0}, {300, 200});
  // No border is known under this name, so there is nothing to slice and the image falls back to a
  // single quad.
  image->SetSprite("unknown");
  image->SetType(ImageType::Sliced);
  EXPECT_EQ(Draw().Quads().size(), 1u);
}

// Filling crops the quad and its uvs together, so the sprite is cut off and not squeezed. A
// quarter of 200 is 50 pixels: from the start that is 480..530 with u ending at 0.25, from the end
// 630..680 with u ending at 1. Vertical filling starts at the bottom, so half of it covers the
// lower 50 pixels.
TEST_F(UiDrawListTest, FilledImageShowsTheFillAmount) {
  struct Case {
    FillMethod method;
    FillOrigin origin;
    float amount;
    Engine::Rect bounds;  // window pixels; the image covers x 480..680, y 920..1020
    glm::vec2 uvUpperRight;
  };
  const Case cases[] = {
      {FillMethod::Horizontal, FillOrigin::Start, 0.25f, {480, 920, 50, 100}, {0.25f, 0}},
      {FillMethod::Horizontal, FillOrigin::End, 0.25f, {630, 920, 50, 100}, {1, 0}},
      {FillMethod::Vertical, FillOrigin::Start, 0.5f, {480, 970, 200, 50}, {1, 0.5f}},
      {FillMethod::Horizontal, FillOrigin::Start, 1.5f, {480, 920, 200, 100}, {1, 0}},  // clamped
  };
  Image* image = Panel("bar", {40, -10}, {200, 100});
  image->SetType(ImageType::Filled);
  // One image serves all cases; each sets method, origin and amount, so no case depends on the one
  // before.
  for (const auto& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    const auto& quads = Draw().Quads();
    ASSERT_EQ(quads.size(), 1u);
    const auto bounds = Bounds(quads[0]);
    EXPECT_EQ(bounds, c.bounds) << c.amount;
    ExpectVec(quads[0].uvs[2], c.uvUpperRight);
  }
  // An empty fill yields no quad at all, not one of zero width.
  image->SetFillAmount(0);
  EXPECT_TRUE(Draw().Quads().empty());
}

TEST_F(UiDrawListTest, PreserveAspectAndNativeSizeFollowTheSprite) {
  Image* image = Panel("icon", {0, 0}, {200, 200});
  image->SetSprite("frame");
  // The 100 x 50 sprite doubles to 200 x 100 before its width fills the square. It stays centred,
  // leaving 50 free above and below, hence y = 960 - 50 = 910.
  image->SetPreserveAspect(true);
  EXPECT_EQ(Bounds(Draw().Quads()[0]), (Engine::Rect{440, 910, 200, 100}));
  // Writes the sprite's own size into the rect, in contrast to preserving the aspect, which leaves
  // the rect alone and changes the drawn quad.
  image->SetNativeSize();
  EXPECT_EQ(image->GetRectTransform()->Size(), glm::vec2(100, 50));
  EXPECT_FLOAT_EQ(image->PreferredSize(0), 100);
}

TEST_F(UiDrawListTest, StateTintAndGroupAlphaMultiplyTheColour) {
  Image* image = Panel("panel", {0, 0}, {10, 10}, {1, 0.5f, 1, 0.8f});
  // Own colour, state tint and group alpha are multiplied per channel: red 1 * 0.5, green 0.5 * 1,
  // alpha 0.8 * 1 * 0.5 = 0.4.
  image->SetStateTint({0.5f, 1, 1, 1});
  image->GetNode()->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.5f);
  EXPECT_EQ(Draw().Quads()[0].color, glm::vec4(0.5f, 0.5f, 1, 0.4f));
  // The image's own alpha of 0 is enough to drop the quad, whatever the group says.
  image->SetAlpha(0);
  EXPECT_TRUE(Draw().Quads().empty());
}

TEST_F(UiDrawListTest, DisabledOrInactiveGraphicsAreNotDrawn) {
  Image* image = Panel("panel", {0, 0}, {10, 10});
  image->SetEnabled(false);
  EXPECT_TRUE(Draw().Quads().empty());
  // Enabled again first, so that the next check rests on the inactive node alone.
  image->SetEnabled(true);
  image->GetNode()->SetActive(false);
  EXPECT_TRUE(Draw().Quads().empty());
}

TEST_F(UiDrawListTest, ChildrenDrawOverTheirParentsInSiblingOrder) {
  Image* back = Panel("back", {0, 0}, {100, 100});
  Panel("child", {0, 0}, {10, 10}, {1, 0, 0, 1}, back->GetNode());
  Image* front = Panel("front", {0, 0}, {50, 50}, {0, 0, 1, 1});
  // The walk goes depth first: back, its child, then front. A child therefore covers its parent
  // but lies under the parent's later siblings.
  const auto& quads = Draw().Quads();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[1].color, glm::vec4(1, 0, 0, 1));
  // Moved ahead of back, the blue panel is now drawn first and so lies below the others.
  front->GetNode()->SetAsFirstSibling();
  EXPECT_EQ(Draw().Quads()[0].color, glm::vec4(0, 0, 1, 1));
}

TEST_F(UiDrawListTest, RectClipClipsAndCullsWhatIsBelowIt) {
  auto* view = Element("view", {0, 0}, {200, 100});
  // The clip covers 100 units to each side of the centre and 50 up and down. The panel at y = 300
  // lies wholly beyond it and is culled, while the one named free, at the same place but not under
  // the view, is still drawn.
  view->GetNode()->AddComponent<Engine::UI::RectClip>();
  Panel("inside", {0, 0}, {50, 50}, glm::vec4(1), view->GetNode());
  Panel("outside", {0, 300}, {50, 50}, glm::vec4(1), view->GetNode());
  Panel("free", {0, 300}, {50, 50});
  const auto& list = Draw();
  ASSERT_EQ(list.Quads().size(), 2u);
  ASSERT_EQ(list.Clips().size(), 1u);
  EXPECT_EQ(list.Clips()[0], (Engine::Rect{440, 910, 200, 100}));
  // The index of the view's rectangle in Clips().
  EXPECT_EQ(list.Quads()[0].clip, 0);
  EXPECT_EQ(list.Quads()[1].clip, -1);
}

TEST_F(UiDrawListTest, TextRunsAreLinesPlacedByAlignment) {
  auto* rect = Element("label", {0, 0}, {200, 100});
  Text* text = rect->GetNode()->AddComponent<Text>();
  text->SetFontSize(20);  // 10 wide per character, lines 24 apart
  text->SetText("one two three");
  text->SetColor({0, 0, 0, 1});
  text->SetBold(true);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetOutline({true, {1, 1, 1, 1}, 3});
  const auto& list = Draw();
  ASSERT_EQ(list.Texts().size(), 1u);
  const auto& run = list.Texts()[0];
  EXPECT_EQ(run.text, "one two three");
  // Horizontal alignment as a fraction: 0.5 is the centre.
  EXPECT_FLOAT_EQ(run.align, 0.5f);
  EXPECT_FLOAT_EQ(run.fontSize, 20);
  EXPECT_TRUE(run.bold);
  EXPECT_FLOAT_EQ(run.outlineWidth, 3);
  // Bold characters are 11 wide: 143 wide, centred; one line 24 high, centred.
  EXPECT_NEAR(run.box.x, 540 - 71.5f, 1e-3f);
  EXPECT_NEAR(run.box.width, 143, 1e-3f);
  EXPECT_NEAR(run.box.y, 960 - 12, 1e-3f);
  EXPECT_NEAR(run.box.height, 24, 1e-3f);

  text->SetBold(false);
  text->SetText("one two three four five");  // 230 wide: wraps after 200
  text->SetAlignment(TextAnchor::UpperRight);
  const auto& wrapped = Draw().Texts();
  ASSERT_EQ(wrapped.size(), 2u);
  // These 18 characters take 180 of the 200 units; adding " five" would make 230, so it moves to
  // the next line, 24 further down. Both lines start from the top, and the right edge lies at 540
  // + 100 = 640.
  EXPECT_EQ(wrapped[0].text, "one two three four");
  EXPECT_EQ(wrapped[1].text, "five");
  EXPECT_NEAR(wrapped[0].box.y, 910, 1e-3f);
  EXPECT_NEAR(wrapped[1].box.y, 934, 1e-3f);
  EXPECT_NEAR(wrapped[1].box.XMax(), 640, 1e-3f);
}

TEST_F(UiDrawListTest, TextScalesWithTheCanvasAndCanTruncate) {
  auto* rect = Element("label", {0, 0}, {100, 30});
  Text* text = rect->GetNode()->AddComponent<Text>();
  text->SetFontSize(20);
  text->SetText("aaaa bbbb cccc");  // two lines of 24 in a rect 30 high
  // "aaaa bbbb" is 90 wide and fits into 100, while all three words need 140. By default both
  // lines are drawn, although 48 is more than the rect's height of 30; truncating keeps the one
  // that fits.
  EXPECT_EQ(Draw().Texts().size(), 2u);
  text->SetVerticalOverflow(Engine::UI::VerticalOverflow::Truncate);
  EXPECT_EQ(Draw().Texts().size(), 1u);
  // Without wrapping the text is one line of 140, wider than its rect. The half-size window then
  // halves both the font size and that width, to 10 and 70.
  text->SetHorizontalOverflow(Engine::UI::HorizontalOverflow::Overflow);
  SetScreen({540, 960});
  const auto& runs = Draw().Texts();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FLOAT_EQ(runs[0].fontSize, 10);
  EXPECT_NEAR(runs[0].box.width, 70, 1e-3f);
}

TEST_F(UiDrawListTest, TextPreferredSizeIsUnwrappedWidthAndWrappedHeight) {
  auto* rect = Element("label", {0, 0}, {100, 30});
  Text* text = rect->GetNode()->AddComponent<Text>();
  text->SetFontSize(20);
  text->SetText("aaaa bbbb cccc");
  // Axis 0 ignores the rect's width and measures the text as one line: 14 characters of 10.
  EXPECT_FLOAT_EQ(text->PreferredSize(0), 140);
  // Axis 1 depends on the current width: at 100 the text wraps into two lines of 24.
  EXPECT_FLOAT_EQ(text->PreferredSize(1), 48);
}

}  // namespace
