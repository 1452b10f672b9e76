// The theme: its colour parsing and fallbacks, and its colours and icon names agreeing with the
// level database's tables.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "EngineTest.h"
#include "Platform/Storage/Resources.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

// Keeps two sources of the same facts in step: the theme's constants in code and the tables of the
// shipped level database. The fixture sets the resource root to the real assets before
// Database::Instance is used, because the database is read from there. The plain ThemeTest cases
// need no assets and test parsing and lookups alone.
class ThemeDatabaseTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Platform::Resources::SetRoot(std::filesystem::path(TOLPA_SOURCE_DIR) / "assets");
  }
  void TearDown() override {
    Platform::Resources::SetRoot({});
    EngineTest::TearDown();
  }
};

TEST_F(ThemeDatabaseTest, ThemeColoursAndIconsAgreeWithTheLevelDatabase) {
  const Database* database = &Database::Instance();
  // Must stop the test on a mismatch, as the loop indexes the database's list by the theme's size.
  ASSERT_EQ(database->colorMaterials.size(), Theme::PIECE_COLORS.size());
  for (std::size_t i = 0; i < Theme::PIECE_COLORS.size(); ++i) {
    // A malformed colour text parses to nullopt, which equals no colour, so it fails here as well.
    EXPECT_EQ(Theme::ParseHex(database->colorMaterials[i]), Theme::PIECE_COLORS[i]) << "piece colour " << i;
  }
  ASSERT_TRUE(database->difficultyConfig);
  for (int d = 0; d < LEVEL_DIFFICULTY_COUNT; ++d) {
    SCOPED_TRACE(d);
    const auto* item = database->difficultyConfig->GetConfigItem(static_cast<LevelDifficulty>(d));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Theme::ParseHex(item->color), Theme::DifficultyColor(d));
    EXPECT_EQ(item->icon, Theme::Sprites::DifficultyIcon(d));
    EXPECT_EQ(item->homeIcon, Theme::Sprites::HomeNode(d));
  }
}

TEST(ThemeTest, ParsesTheSettingsColourFormAndRefusesTheRest) {
  struct Case {
    std::string_view text;
    std::optional<Theme::Rgba> expected;
  };
  const Case cases[] = {
      {"#7BC86C", Theme::Rgba::Hex(0x7BC86C)},
      {"#7bc86c", Theme::Rgba::Hex(0x7BC86C)},
      {"#FFFFFF80", Theme::Rgba::Hex(0xFFFFFF, 0x80)},
      {"", std::nullopt},
      {"7BC86C", std::nullopt},
      {"#7BC86", std::nullopt},
      {"#7BC86C8", std::nullopt},
      {"#7BC86G", std::nullopt},
      {"#7BC86C 0", std::nullopt},
  };
  // "#7BC86C 0" is as long as the form with alpha, nine characters, so only the check of each
  // digit can refuse it.
  for (const auto& c : cases) EXPECT_EQ(Theme::ParseHex(c.text), c.expected) << c.text;
  // Evaluated by the compiler, so ParseHex has to stay constexpr.
  static_assert(Theme::ParseHex("#2D3561") == Theme::INK);
}

TEST(ThemeTest, DifficultyLookupsFallBackToNormalOutsideTheFour) {
  // Valid difficulties are 0 to 3: -1 and 4 are the nearest values outside on either side.
  for (int outside : {-1, 4, 99}) {
    EXPECT_EQ(Theme::DifficultyColor(outside), Theme::DIFFICULTY_COLORS[0]);
    EXPECT_EQ(Theme::DifficultyRim(outside), Theme::DIFFICULTY_RIMS[0]);
    EXPECT_EQ(Theme::Sprites::DifficultyIcon(outside), "difficulty_normal");
    EXPECT_EQ(Theme::Sprites::HomeNode(outside), "home_normal");
  }
  // The last valid index must still give its own colour, not the fallback.
  EXPECT_EQ(Theme::DifficultyColor(3), Theme::Rgba::Hex(0x8E44AD));
  EXPECT_EQ(Theme::FindSlice(Theme::Sprites::PANEL), Theme::PANEL_SLICE);
  EXPECT_FALSE(Theme::FindSlice(Theme::Sprites::HEART_FULL));
  const glm::vec4 ink = Theme::INK.ToVec4();
  // 0x2D is 45, so red is 45 / 255, about 0.176; a colour given without alpha is opaque.
  EXPECT_FLOAT_EQ(ink.r, 0x2D / 255.0f);
  EXPECT_FLOAT_EQ(ink.a, 1.0f);
}

}  // namespace
}  // namespace TolpaArrow
