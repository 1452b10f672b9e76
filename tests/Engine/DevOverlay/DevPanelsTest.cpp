// The registry of developer panels: names, visibility, handles and snapshots.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Engine/DevOverlay/DevPanels.h"

namespace {

using Engine::DevPanelHandle;
using Engine::DevPanels;

// Exercises the static registry of developer panels through the handles that Add returns. A panel
// is listed while its handle holds it, so the tests keep handles in locals even where they don't
// read them; a dropped result would take its panel out again. Refusals show up both as an empty
// handle and as an error in the fixture's log. Resetting the static state empties the registry in
// mid-test, which is how a stale handle is made.
class DevPanelsTest : public TestSupport::EngineTest {
 protected:
  static Engine::DevPanelOptions Visible() {
    Engine::DevPanelOptions options;
    options.visible = true;
    return options;
  }
};

TEST_F(DevPanelsTest, PanelsAreListedInOrderAndHiddenUnlessAsked) {
  auto first = DevPanels::Add("Debug Options", [] {});
  auto second = DevPanels::Add("Console", [] {}, Visible());
  EXPECT_TRUE(first.Valid());
  EXPECT_EQ(DevPanels::Names(), (std::vector<std::string>{"Debug Options", "Console"}));
  EXPECT_FALSE(DevPanels::IsVisible("Debug Options"));
  EXPECT_TRUE(DevPanels::IsVisible("Console"));

  EXPECT_TRUE(DevPanels::Show("Debug Options"));
  EXPECT_TRUE(DevPanels::IsVisible("Debug Options"));
  // The result tells whether the panel was found, not its new state: this call returns true and
  // leaves the panel hidden.
  EXPECT_TRUE(DevPanels::Toggle("Debug Options"));
  EXPECT_FALSE(DevPanels::IsVisible("Debug Options"));
  EXPECT_TRUE(DevPanels::Hide("Console"));
  EXPECT_FALSE(DevPanels::IsVisible("Console"));
  EXPECT_FALSE(DevPanels::Show("Nobody"));
  EXPECT_FALSE(DevPanels::Toggle("Nobody"));
  EXPECT_FALSE(DevPanels::IsVisible("Nobody"));
}

TEST_F(DevPanelsTest, RefusesTakenNamesAndIncompletePanels) {
  // Held to the end of the test so that the name is still taken when the first case asks for it.
  auto kept = DevPanels::Add("Console", [] {});
  struct Case {
    std::string name;
    DevPanels::DrawFn draw;
    const char* error;
  };
  const Case cases[] = {
      {"Console", [] {}, "exists already"},
      {"", [] {}, "needs a name"},
      {"No drawing", nullptr, "needs a name and a draw function"},
  };
  for (const auto& c : cases) {
    auto refused = DevPanels::Add(c.name, c.draw);
    EXPECT_FALSE(refused.Valid()) << c.name;
    EXPECT_TRUE(log.Has(Platform::LogKind::Error, c.error)) << c.name;
  }
  EXPECT_EQ(DevPanels::Names(), (std::vector<std::string>{"Console"}));
}

TEST_F(DevPanelsTest, AHandleRemovesItsPanelOnce) {
  {
    auto handle = DevPanels::Add("Scoped", [] {});
    DevPanelHandle moved = std::move(handle);
    EXPECT_FALSE(handle.Valid());  // NOLINT(bugprone-use-after-move): moved-from handles are empty
    EXPECT_TRUE(DevPanels::Exists("Scoped"));
    handle.Remove();  // empty: removes nothing
    EXPECT_TRUE(DevPanels::Exists("Scoped"));
  }
  EXPECT_FALSE(DevPanels::Exists("Scoped"));

  // A handle from before a reset never removes a panel added after it.
  auto stale = DevPanels::Add("Console", [] {});
  Platform::StaticState::ResetAll();
  auto fresh = DevPanels::Add("Console", [] {});
  stale.Remove();
  EXPECT_TRUE(DevPanels::Exists("Console"));
  // The right side runs first, so for a moment both panels are listed; then the assignment removes
  // "Console".
  fresh = DevPanels::Add("Other", [] {});  // assigning releases the panel held before
  EXPECT_EQ(DevPanels::Names(), (std::vector<std::string>{"Other"}));
}

TEST_F(DevPanelsTest, APanelRemovedDuringASnapshotIsMarkedNotFreed) {
  int drawn = 0;
  // Declared ahead of the first panel so that its draw function can capture it by reference; it is
  // filled before the loop draws anything.
  DevPanelHandle second;
  auto first = DevPanels::Add("First", [&] {
    ++drawn;
    second.Remove();
  });
  second = DevPanels::Add("Second", [&] { ++drawn; });
  // The first draw raises the count to 1 and removes the second panel. Its snapshot entry can
  // still be read, now with removed set, so the loop skips it.
  for (const auto& panel : DevPanels::Snapshot()) {
    if (!panel->removed) panel->draw();
  }
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(DevPanels::Names(), (std::vector<std::string>{"First"}));
}

}  // namespace
