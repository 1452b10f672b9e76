// Layout groups: rows, columns, flow rows that wrap, size fitters, immediate and deferred rebuilds.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/FlowLayoutGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "UiTest.h"

namespace {

using Engine::UI::ContentSizeFitter;
using Engine::UI::FitMode;
using Engine::UI::FlowLayoutGroup;
using Engine::UI::HorizontalLayoutGroup;
using Engine::UI::LayoutElement;
using Engine::UI::LayoutRebuilder;
using Engine::UI::Padding;
using Engine::UI::RectTransform;
using Engine::TextAnchor;
using Engine::UI::VerticalLayoutGroup;
using UiTesting::UiTest;

class UiLayoutTest : public UiTest {
 protected:
  // A 500 x 300 container whose upper-left corner is at container-local (-250, 150).
  RectTransform* container = nullptr;
  void SetUp() override {
    UiTest::SetUp();
    container = Element("container", {0, 0}, {500, 300});
  }
  // Items are all created at the same spot, so any difference between their places is the group's
  // work.
  RectTransform* Item(glm::vec2 size) { return Element("item", {0, 0}, size, container->GetNode()); }
  // A child's upper-left corner relative to the container's upper-left corner, x right and y down.
  static glm::vec2 Placed(const RectTransform* child) {
    // Corner 1 is the upper-left one. World y points up, so y is subtracted the other way round to
    // count downwards.
    const auto corners = child->GetWorldCorners();
    const auto parent = child->ParentRect()->GetWorldCorners();
    return {corners[1].x - parent[1].x, parent[1].y - corners[1].y};
  }
  // Lays out at once, so tests that use it need no Step.
  void Rebuild() { LayoutRebuilder::ForceRebuildLayoutImmediate(*container); }
};

TEST_F(UiLayoutTest, HorizontalGroupPlacesChildrenInARow) {
  auto* group = container->GetNode()->AddComponent<HorizontalLayoutGroup>();
  // The order is left, right, top, bottom, as the expected numbers show: the first child starts at
  // (10, 30), and 20 and 40 are added at the far ends.
  group->SetPadding({10, 20, 30, 40});
  group->SetSpacing(5);
  auto* a = Item({100, 50});
  auto* b = Item({60, 80});
  Rebuild();
  EXPECT_EQ(Placed(a), glm::vec2(10, 30));
  // 10 of padding + 100 for the first child + 5 of spacing = 115.
  EXPECT_EQ(Placed(b), glm::vec2(115, 30));
  EXPECT_EQ(b->Size(), glm::vec2(60, 80));
  // Axis 0 is the width and 1 the height. Along the row the children add up; across it the tallest
  // one counts.
  EXPECT_FLOAT_EQ(group->PreferredSize(0), 10 + 100 + 5 + 60 + 20);
  EXPECT_FLOAT_EQ(group->PreferredSize(1), 30 + 80 + 40);

  struct Case {
    TextAnchor alignment;
    glm::vec2 a, b;
  };
  // Centred: the padded width is 470, so (470 - 165) / 2 + 10 = 162.5, and for the first child's y
  // (230 - 50) / 2 + 30 = 120. Lower right: the row ends at 480, so it starts at 480 - 165 = 315,
  // and the children stand on 260, giving 210 and 180.
  const Case cases[] = {
      // The row of 165 centred within the padding; each child centred in the padded height.
      {TextAnchor::MiddleCenter, {162.5f, 120}, {267.5f, 105}},
      {TextAnchor::LowerRight, {315, 210}, {420, 180}},
  };
  for (const auto& c : cases) {
    group->SetChildAlignment(c.alignment);
    Rebuild();
    EXPECT_EQ(Placed(a), c.a) << static_cast<int>(c.alignment);
    EXPECT_EQ(Placed(b), c.b) << static_cast<int>(c.alignment);
  }
}

TEST_F(UiLayoutTest, VerticalGroupWithChildControlSharesSpareRoomByFlexibleSize) {
  auto* group = container->GetNode()->AddComponent<VerticalLayoutGroup>();
  group->SetChildControlSize(true, true);
  group->SetSpacing(10);
  auto* fixed = Item({10, 10});
  // The -1 leaves the width without a preference; only the height of 60 is given.
  fixed->GetNode()->AddComponent<LayoutElement>()->SetPreferredSize({-1, 60});
  auto* stretchy = Item({10, 10});
  auto* element = stretchy->GetNode()->AddComponent<LayoutElement>();
  element->SetPreferredSize({-1, 40});
  // The heights and spacing take 60 + 40 + 10 = 110 of 300. The 190 left over all goes to the one
  // flexible child, 40 + 190 = 230.
  element->SetFlexibleSize({1, 1});
  auto* ignored = Item({30, 30});
  // An odd position that the group would not produce, so a child that was laid out by mistake
  // would show. Its height and spacing must not cost the others room either.
  ignored->SetAnchoredPosition({111, 0});
  ignored->GetNode()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  Rebuild();
  EXPECT_EQ(fixed->Size(), glm::vec2(0, 60));  // no preferred width: no width under child control
  EXPECT_EQ(Placed(stretchy), glm::vec2(0, 70));
  EXPECT_EQ(stretchy->Size(), glm::vec2(500, 230));  // 300 - 60 - 10 of spare room
  EXPECT_FLOAT_EQ(ignored->AnchoredPosition().x, 111);
}

TEST_F(UiLayoutTest, ForceExpandAndReverseArrangement) {
  auto* group = container->GetNode()->AddComponent<HorizontalLayoutGroup>();
  group->SetChildControlSize(true, false);
  // Neither child has a flexible size, yet forced expansion splits the 500 into 250 each. Heights
  // are not controlled and stay 10.
  group->SetChildForceExpand(true, false);
  // Reversed, the last child comes first, so b is at 0 and a at 250.
  group->SetReverseArrangement(true);
  auto* a = Item({10, 10});
  auto* b = Item({10, 10});
  Rebuild();
  EXPECT_EQ(a->Size(), glm::vec2(250, 10));
  EXPECT_EQ(Placed(b), glm::vec2(0, 0));
  EXPECT_EQ(Placed(a), glm::vec2(250, 0));
}

TEST_F(UiLayoutTest, FlowLayoutWrapsRows) {
  auto* flow = container->GetNode()->AddComponent<FlowLayoutGroup>();
  flow->SetPadding({10, 10, 5, 5});
  // The first number is the gap within a row, the second the gap between rows.
  flow->SetSpacing({10, 20});
  // Inner width 480: 150 + 10 + 150 + 10 + 150 fits (470), the fourth wraps; a wide one gets its own row.
  std::vector<RectTransform*> items;
  for (glm::vec2 size : {glm::vec2(150, 40), glm::vec2(150, 60), glm::vec2(150, 40), glm::vec2(150, 40),
                         glm::vec2(600, 30), glm::vec2(100, 30)}) {
    items.push_back(Item(size));
  }
  Rebuild();
  // Each row is as high as its tallest item: 5 + 60 + 20 = 85, then 85 + 40 + 20 = 145, then 145 +
  // 30 + 20 = 195.
  const std::vector<glm::vec2> expected = {{10, 5}, {170, 5}, {330, 5}, {10, 85}, {10, 145}, {10, 195}};
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(Placed(items[i]), expected[i]) << i;
  EXPECT_FLOAT_EQ(flow->PreferredSize(1), 5 + 60 + 20 + 40 + 20 + 30 + 20 + 30 + 5);
  // The widest single item sets the minimum width, since wrapping cannot split it.
  EXPECT_FLOAT_EQ(flow->MinSize(0), 600 + 20);

  // Narrower, so only two fit per row; centred rows.
  container->SetSizeDelta({340, 300});
  // The inner width is 320 and two items need 310, so a centred row starts at 10 + 5 = 15. The
  // last item, 100 wide and alone, starts at 10 + 110 = 120.
  flow->SetChildAlignment(TextAnchor::UpperCenter);
  Rebuild();
  EXPECT_EQ(Placed(items[0]), glm::vec2(15, 5));
  EXPECT_EQ(Placed(items[2]), glm::vec2(15, 85));
  EXPECT_EQ(Placed(items[5]), glm::vec2(120, 195));
}

// Needs no canvas or nodes: the row breaking works on plain sizes. With a spacing of 10, 45 + 10 +
// 45 = 100 still fits a width of 100, and an empty list gives no rows.
TEST(UiFlowRowsTest, BreakIntoRows) {
  struct Case {
    std::vector<glm::vec2> sizes;
    float width;
    std::vector<std::size_t> counts;
  };
  const Case cases[] = {
      {{}, 100, {}},
      {{{50, 1}, {50, 1}}, 100, {1, 1}},   // 50 + 10 + 50 is over 100
      {{{45, 1}, {45, 1}}, 100, {2}},
      {{{200, 1}, {10, 1}}, 100, {1, 1}},  // too wide: alone on its row
      {{{10, 1}, {200, 1}, {10, 1}}, 100, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    std::vector<std::size_t> counts;
    for (const auto& row : FlowLayoutGroup::BreakIntoRows(c.sizes, c.width, 10)) counts.push_back(row.count);
    EXPECT_EQ(counts, c.counts);
  }
}

TEST_F(UiLayoutTest, ContentSizeFitterGrowsWithAColumnOfText) {
  // With the pivot on the top edge, a change of height moves the bottom edge and leaves the top in
  // place.
  container->SetPivot({0.5f, 1});
  auto* group = container->GetNode()->AddComponent<VerticalLayoutGroup>();
  group->SetChildControlSize(false, true);
  group->SetPadding({0, 0, 10, 10});
  // The fit is vertical only, so the width stays 500 and the text wraps against a fixed width.
  container->GetNode()->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
  for (const char* words : {"short", "a line long enough to wrap twice over in the column"}) {
    auto* label = Item({500, 10})->GetNode()->AddComponent<Engine::UI::Text>();
    label->SetFontSize(20);  // lines 24 high, 10 per character: 50 per row of 500
    label->SetText(words);
  }
  Rebuild();
  // The second text has 51 characters, one more than a row holds, so it takes two lines, 48,
  // against 24 for the first.
  EXPECT_FLOAT_EQ(container->Size().y, 10 + 24 + 48 + 10);
  EXPECT_FLOAT_EQ(container->Size().x, 500);
}

TEST_F(UiLayoutTest, DeferredRebuildRunsAtTheLayoutStep) {
  auto* group = container->GetNode()->AddComponent<HorizontalLayoutGroup>();
  // Uses up the rebuild that the new group asks for, so the next one can only come from adding
  // children.
  Step();
  auto* a = Item({100, 50});
  auto* b = Item({100, 50});
  EXPECT_EQ(Placed(b), Placed(a));  // nothing placed yet
  Step();
  EXPECT_EQ(Placed(b), glm::vec2(100, 0));

  // A child whose size changes, a child switched off, a child moved under the group.
  b->SetSizeDelta({40, 50});
  // With a switched off, b moves to the start, and its new width of 40 is where the next child
  // begins.
  a->GetNode()->SetActive(false);
  auto* c = Element("outside", {0, 0}, {30, 30});
  Step();
  EXPECT_EQ(Placed(b), glm::vec2(0, 0));
  // The false argument is passed for the world position; the group then places the child after b,
  // at 40.
  c->GetNode()->SetParent(container->GetNode(), false);
  Step();
  EXPECT_EQ(Placed(c), glm::vec2(40, 0));

  // Changes to the settings mark the group too.
  group->SetSpacing(7);
  Step();
  EXPECT_EQ(Placed(c), glm::vec2(47, 0));
}

TEST_F(UiLayoutTest, RebuildStartsAtTheOutermostGroupAbove) {
  auto* outer = container->GetNode()->AddComponent<VerticalLayoutGroup>();
  outer->SetChildControlSize(false, true);
  auto* row = Item({500, 0});
  row->GetNode()->AddComponent<HorizontalLayoutGroup>();
  auto* below = Item({500, 50});
  // Settles the layout while the row is still empty and 0 high, so what follows is caused by the
  // new cell.
  Step();
  auto* cell = Element("cell", {0, 0}, {10, 10}, row->GetNode());
  auto* label = cell->GetNode()->AddComponent<Engine::UI::Text>();
  label->SetFontSize(50);
  label->SetText("grows");  // the row's height comes from the text
  Step();
  // The row goes from 0 to the cell's 10 and the panel below moves down by the same 10, so a
  // change two levels down reached the outer group in one Step.
  EXPECT_FLOAT_EQ(row->Size().y, 10);
  EXPECT_EQ(Placed(below), glm::vec2(0, 10));
}

TEST_F(UiLayoutTest, InactiveGroupIsRebuiltWhenItComesBack) {
  container->GetNode()->AddComponent<HorizontalLayoutGroup>();
  container->GetNode()->SetActive(false);
  // The children arrive while the group is off, and a Step passes without laying them out. Coming
  // back must therefore ask for a rebuild by itself.
  auto* a = Item({100, 50});
  auto* b = Item({100, 50});
  Step();
  container->GetNode()->SetActive(true);
  Step();
  EXPECT_EQ(Placed(a), glm::vec2(0, 0));
  EXPECT_EQ(Placed(b), glm::vec2(100, 0));
}

}  // namespace
