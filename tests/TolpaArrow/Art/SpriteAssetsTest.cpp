// The shipped art: every sprite is a self-contained SVG that librsvg draws to a visible image under a
// valid resource name; sliced sprites stretch without seams; tinted parts are greyscale; every name
// the theme gives loads as a sprite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SvgDocument.h"
#include "Platform/Storage/Resources.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

namespace fs = std::filesystem;
namespace Sprites = Theme::Sprites;

// Checks the shipped sprite files directly from the source tree. AllSprites lists them for the
// tests that hold for the whole folder, while the other tests take their names from the theme, so
// a file and a name are checked from both sides. The pixel tests draw through RasterizeNatural and
// read alpha or colour from the image; the last test goes through Engine::Sprite::Load, which
// needs the resource root that the fixture sets. A sprite that cannot be drawn ends its test at
// once, since there are no pixels to go on with.
const fs::path ASSETS = fs::path(TOLPA_SOURCE_DIR) / "assets";
const fs::path SPRITES = ASSETS / "sprites";

struct SpriteFile {
  fs::path path;
  std::string name;  // "folder/name", as Sprite::Load takes it
};

// Files of any extension are listed, so that the folder test can report a stray one. A file
// "a/b.svg" under the sprite folder gets the name "a/b", with forward slashes on every platform.
// Directory order is unspecified; sorting by name keeps the order of failures the same from run to
// run.
std::vector<SpriteFile> AllSprites() {
  std::vector<SpriteFile> files;
  for (const auto& entry : fs::recursive_directory_iterator(SPRITES)) {
    if (!entry.is_regular_file()) continue;
    fs::path relative = fs::relative(entry.path(), SPRITES);
    relative.replace_extension();
    files.push_back({entry.path(), relative.generic_string()});
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return files;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An empty part fails, so a name with a doubled slash is refused. Digits and underscores may stand
// anywhere, also first.
bool IsLowerSnake(std::string_view part) {
  return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// The sprite at its natural size, which must be whole pixels.
std::optional<Engine::Image> RasterizeNatural(const fs::path& path, std::string& error) {
  auto svg = Engine::SvgDocument::Load(path, error);
  if (!svg) return std::nullopt;
  const glm::vec2 size = svg->Size();
  // The casts below cut off fractions: a 64.5 wide sprite would be drawn 64 wide and its edges
  // would be judged at the wrong scale.
  if (size.x != std::floor(size.x) || size.y != std::floor(size.y)) {
    error = "natural size is not whole pixels";
    return std::nullopt;
  }
  return svg->Rasterize(static_cast<int>(size.x), static_cast<int>(size.y));
}

// The largest gap in any channel, from 0 to 1, with colours weighted by their alpha. Clear red
// against clear blue gives 0. Opaque black against a clear pixel has no colour gap, since both
// weigh in as 0, and it is the alpha gap of 1 that tells them apart.
float Difference(const Engine::Color& a, const Engine::Color& b) {
  // Colour counts only where a pixel shows; clear pixels of any colour are alike.
  const float colour = std::max({std::abs(a.r * a.a - b.r * b.a), std::abs(a.g * a.a - b.g * b.a),
                                 std::abs(a.b * a.a - b.b * b.a)});
  return std::max(colour, std::abs(a.a - b.a));
}

class SpriteAssetsTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Platform::Resources::SetRoot(ASSETS);
  }
  // The root is cleared after each test, so a later test does not find the shipped art by
  // accident.
  void TearDown() override {
    Platform::Resources::SetRoot({});
    EngineTest::TearDown();
  }
};

TEST_F(SpriteAssetsTest, TheFolderHoldsOnlySvgFilesUnderLowerSnakeCaseNames) {
  const auto files = AllSprites();
  // The other loops over AllSprites pass without checking anything when the list is empty; this
  // lower bound is what notices it.
  ASSERT_GE(files.size(), 60u) << "the sprite folder looks empty";
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    EXPECT_EQ(file.path.extension(), ".svg");
    std::string_view rest = file.name;
    // Takes one part per round: "a/b" gives "a", then "b". On the last part slash is npos, and
    // substr then returns all that is left, so the check runs before the break.
    for (;;) {
      const auto slash = rest.find('/');
      const std::string_view part = rest.substr(0, slash);
      EXPECT_TRUE(IsLowerSnake(part)) << "'" << part << "' is not lower_snake_case";
      EXPECT_TRUE(Platform::Resources::IsValidName(part));
      if (slash == std::string_view::npos) break;
      rest.remove_prefix(slash + 1);
    }
  }
}

TEST_F(SpriteAssetsTest, EverySpriteIsSelfContainedAndQuickToDraw) {
  // Raster images, fonts, scripts and outside references would break offline drawing or the
  // "art is paths" rule; filters are slow in librsvg.
  const char* forbidden[] = {"<image", "<text", "<filter", "<script", "<style", "<foreignObject", "font-family",
                             "@import", "http:", "https:", "file:", "data:"};
  for (const auto& file : AllSprites()) {
    SCOPED_TRACE(file.name);
    std::string text = ReadText(file.path);
    EXPECT_NE(text.find("viewBox=\""), std::string::npos) << "needs a view box";
    // The SVG namespace is a name, not a reference.
    const std::string ns = "xmlns=\"http://www.w3.org/2000/svg\"";
    // The declaration contains "http:", which is on the forbidden list, so it is taken out first.
    // Only this exact text, and only once, is excused; a file that declares another namespace by
    // web address still fails.
    if (const auto at = text.find(ns); at != std::string::npos) text.erase(at, ns.size());
    for (const char* word : forbidden) EXPECT_EQ(text.find(word), std::string::npos) << "contains " << word;
    // Also catches "xlink:href", which ends in the same text. The offset 6 is the length of the
    // searched text, so the character tested is the first of the value; "#" means an element of
    // the same file, such as a gradient.
    for (std::size_t at = text.find("href=\""); at != std::string::npos; at = text.find("href=\"", at + 1)) {
      EXPECT_EQ(text[at + 6], '#') << "references outside the file";
    }
    // Works like the loop above with an offset of 4. The "#" must follow the bracket directly, so
    // a quoted reference fails even if it is local.
    for (std::size_t at = text.find("url("); at != std::string::npos; at = text.find("url(", at + 1)) {
      EXPECT_EQ(text[at + 4], '#') << "references outside the file";
    }
  }
}

TEST_F(SpriteAssetsTest, EverySpriteParsesAndRendersToAVisibleImage) {
  for (const auto& file : AllSprites()) {
    SCOPED_TRACE(file.name);
    std::string error;
    const auto image = RasterizeNatural(file.path, error);
    ASSERT_TRUE(image) << error;
    // The shorter side must be at least 16 pixels and the longer at most 1024.
    EXPECT_GE(std::min(image->Width(), image->Height()), 16);
    EXPECT_LE(std::max(image->Width(), image->Height()), 1024);
    // A pixel counts as shown above an alpha of 0.02, about 5 steps of 255, so the faintest traces
    // of smoothing do not count.
    std::size_t shown = 0;
    for (int y = 0; y < image->Height(); ++y) {
      for (int x = 0; x < image->Width(); ++x) shown += image->At(x, y).a > 0.02f ? 1 : 0;
    }
    // More than one percent must be shown: a 100 by 100 sprite has an area of 10,000 and needs at
    // least 101 shown pixels.
    const std::size_t area = static_cast<std::size_t>(image->Width()) * static_cast<std::size_t>(image->Height());
    // Faint pattern tiles and thin glow rings still cover a few percent of their box.
    EXPECT_GT(shown * 100, area) << "draws (almost) nothing";
  }
  // A sprite may draw and still have logged an error on the way; that fails here too.
  EXPECT_EQ(log.Count(Platform::LogKind::Error, ""), 0);
}

TEST_F(SpriteAssetsTest, LetteringKeepsClearOfTheEdgesOfItsCanvas) {
  // Lettering whose strokes, outlines or shadows reach its canvas's edge is cut off there: a clipped
  // descender ("p", "g") or a flat side.
  std::vector<std::string_view> lettering{Sprites::WORDMARK};
  lettering.insert(lettering.end(), Sprites::SUCCESS_HEADLINES.begin(), Sprites::SUCCESS_HEADLINES.end());
  for (const auto name : lettering) {
    SCOPED_TRACE(std::string(name));
    std::string error;
    const auto image = RasterizeNatural(SPRITES / (std::string(name) + ".svg"), error);
    ASSERT_TRUE(image) << error;
    const int w = image->Width();
    const int h = image->Height();
    int touching = 0;
    // Walks the top and bottom rows, then the left and right columns. Corners are counted twice,
    // which does not matter because the sum must be 0.
    for (int x = 0; x < w; ++x) touching += (image->At(x, 0).a > 0.02f) + (image->At(x, h - 1).a > 0.02f);
    for (int y = 0; y < h; ++y) touching += (image->At(0, y).a > 0.02f) + (image->At(w - 1, y).a > 0.02f);
    EXPECT_EQ(touching, 0) << "edge pixels drawn: the lettering is cut at its canvas's edge";
  }
}

TEST_F(SpriteAssetsTest, SlicedSpritesStretchWithoutSeams) {
  // The rows between the left and right borders must not change across, and the columns between
  // the top and bottom borders must not change down, or stretching would smear a shape.
  constexpr float TOLERANCE = 3.0f / 255.0f;
  for (const auto& sliced : Theme::SLICED_SPRITES) {
    SCOPED_TRACE(std::string(sliced.name));
    std::string error;
    const auto image = RasterizeNatural(SPRITES / (std::string(sliced.name) + ".svg"), error);
    ASSERT_TRUE(image) << error;
    const auto& b = sliced.borders;
    const int w = image->Width();
    const int h = image->Height();
    // At least one column must lie between the borders: column b.left is the reference below and
    // has to belong to the middle. The height may be used up here, and is checked strictly only
    // for sprites that also stretch down.
    ASSERT_LT(b.left + b.right, w);
    ASSERT_LE(b.top + b.bottom, h);
    float worstAcross = 0;
    // Each middle pixel is compared with the first middle pixel of its row. At width 100 with
    // borders of 30, columns 30 to 69 are held against column 30. The rows of the top and bottom
    // borders are included, as they stretch across as well.
    for (int y = 0; y < h; ++y) {
      for (int x = b.left; x < w - b.right; ++x) {
        worstAcross = std::max(worstAcross, Difference(image->At(x, y), image->At(b.left, y)));
      }
    }
    EXPECT_LE(worstAcross, TOLERANCE) << "the middle column is not uniform across";
    // Zero top and bottom borders mark a sprite that keeps its height, so its rows may differ, as
    // in a vertical gradient.
    if (b.top + b.bottom == 0) continue;  // stretched across only
    ASSERT_LT(b.top + b.bottom, h);
    float worstDown = 0;
    // The same check turned round: every column, with row b.top as the reference, including the
    // columns of the side borders.
    for (int x = 0; x < w; ++x) {
      for (int y = b.top; y < h - b.bottom; ++y) {
        worstDown = std::max(worstDown, Difference(image->At(x, y), image->At(x, b.top)));
      }
    }
    EXPECT_LE(worstDown, TOLERANCE) << "the middle row is not uniform down";
  }
}

TEST_F(SpriteAssetsTest, TintedSpritesAreGreyscaleAndFacesLookForward) {
  // These take a colour by multiplication (the piece colour, a difficulty colour, a particle colour),
  // so any hue of their own would shift it.
  const std::string_view tinted[] = {Sprites::HEAD,        Sprites::HEAD_PLAIN, Sprites::HEAD_HIT,
                                     Sprites::TAIL,        Sprites::LEG_FRONT,  Sprites::LEG_BACK,
                                     Sprites::CELL_DOT,    Sprites::INDICATOR_LINE, Sprites::RIBBON,
                                     Sprites::DIFFICULTY_BANNER, Sprites::SUNBURST, Sprites::FIREWORK_BURST,
                                     Sprites::FIREWORK_SPARK, Sprites::SPARKLE, Sprites::PUFF,
                                     Sprites::CONFETTI[0], Sprites::CONFETTI[1], Sprites::CONFETTI[2],
                                     Sprites::CONFETTI[3], Sprites::CONFETTI[4], Sprites::ICON_GEAR,
                                     Sprites::ICON_PLAY, Sprites::ICON_HOME, Sprites::ICON_VIDEO};
  // The list is kept by hand: a sprite that the game starts to tint is checked only once its name
  // is added above.
  for (const auto name : tinted) {
    SCOPED_TRACE(std::string(name));
    std::string error;
    const auto image = RasterizeNatural(SPRITES / (std::string(name) + ".svg"), error);
    ASSERT_TRUE(image) << error;
    float worst = 0;
    for (int y = 0; y < image->Height(); ++y) {
      for (int x = 0; x < image->Width(); ++x) {
        const auto c = image->At(x, y);
        // Nearly clear pixels are left out, as a hue there would hardly show.
        if (c.a < 0.05f) continue;
        // The widest gap between two channels. Pure grey gives 0; a pixel of 0.50, 0.50, 0.52
        // gives 0.02, which is over the limit of about 0.008.
        worst = std::max({worst, std::abs(c.r - c.g), std::abs(c.g - c.b), std::abs(c.r - c.b)});
      }
    }
    EXPECT_LE(worst, 2.0f / 255.0f) << "has a hue of its own";
  }

  // Forward is the sprite's +Y, the top of the picture: the pupils sit in the upper half.
  for (const auto name : {Sprites::EYES_OPEN, Sprites::HEAD}) {
    SCOPED_TRACE(std::string(name));
    std::string error;
    const auto image = RasterizeNatural(SPRITES / (std::string(name) + ".svg"), error);
    ASSERT_TRUE(image) << error;
    double sumY = 0;
    double count = 0;
    for (int y = 0; y < image->Height(); ++y) {
      for (int x = 0; x < image->Width(); ++x) {
        const auto c = image->At(x, y);
        // A pupil pixel is nearly opaque and its three channels add up to less than 0.6, an
        // average below 0.2. Other dark, solid pixels of the picture count as well.
        if (c.a > 0.9f && c.r + c.g + c.b < 0.6f) {
          sumY += y;
          count += 1;
        }
      }
    }
    // Also guards the division below.
    ASSERT_GT(count, 0) << "no dark pupils";
    // Rows count from the top, so a small average means high up. In a 128 pixel high picture the
    // average row must be below 57.6, a little above the middle.
    EXPECT_LT(sumY / count, image->Height() * 0.45);
  }
}

TEST_F(SpriteAssetsTest, EveryThemeNameLoadsAsASprite) {
  // Single names are written out, so a new one in the theme must be added here to be covered; the
  // theme's arrays are appended whole and grow by themselves. A name that is in both the list and
  // the sliced table is just loaded again.
  std::vector<std::string_view> names = {
      Sprites::HEAD, Sprites::HEAD_PLAIN, Sprites::HEAD_HIT, Sprites::EYES_OPEN, Sprites::EYES_CLOSED,
      Sprites::EYES_HIT, Sprites::EYES_LOVE, Sprites::TAIL, Sprites::LEG_FRONT, Sprites::LEG_BACK,
      Sprites::INDICATOR_LINE, Sprites::CELL_DOT, Sprites::HEART_FULL, Sprites::HEART_EMPTY,
      Sprites::DIFFICULTY_BANNER, Sprites::HINT_BULB, Sprites::AD_BADGE, Sprites::BOOSTER_GRID,
      Sprites::INDICATOR_LINES, Sprites::RECENTER, Sprites::HEART_BROKEN, Sprites::MASCOT_LOVE,
      Sprites::AD_BREAK_BADGE, Sprites::COUNTDOWN_TRACK, Sprites::COUNTDOWN_FILL, Sprites::SUNBURST,
      Sprites::FIREWORK_BURST, Sprites::FIREWORK_SPARK, Sprites::SPARKLE, Sprites::STUN_STAR, Sprites::PUFF,
      Sprites::WORDMARK, Sprites::MASCOT, Sprites::PROGRESS_FRAME, Sprites::PROGRESS_FILL,
      Sprites::NODE_LOCKED, Sprites::NODE_COMPLETED, Sprites::NODE_CURRENT, Sprites::CURRENT_MARKER,
      Sprites::PATH_DOT, Sprites::PLAY_BUTTON, Sprites::PATTERN_TILE, Sprites::PANEL, Sprites::PANEL_DARK,
      Sprites::PANEL_INSET, Sprites::PILL, Sprites::PLATE, Sprites::RIBBON, Sprites::BUTTON_PRIMARY,
      Sprites::BUTTON_SECONDARY, Sprites::BUTTON_ACCENT, Sprites::BUTTON_DANGER, Sprites::BUTTON_LIGHT,
      Sprites::BUTTON_DISABLED, Sprites::BUTTON_ROUND, Sprites::BUTTON_ROUND_PRIMARY,
      Sprites::BUTTON_ROUND_SECONDARY, Sprites::BUTTON_ROUND_ACCENT, Sprites::BUTTON_SQUARE,
      Sprites::CLOSE_BUTTON, Sprites::CHECK_MARK, Sprites::CHECK_BADGE, Sprites::OFF_SLASH, Sprites::TOGGLE_ON,
      Sprites::TOGGLE_OFF, Sprites::STAR_FULL, Sprites::STAR_EMPTY, Sprites::ICON_PLAY, Sprites::ICON_HOME,
      Sprites::ICON_RESTART, Sprites::ICON_CLOSE, Sprites::ICON_CHECK, Sprites::ICON_GEAR, Sprites::ICON_SOUND,
      Sprites::ICON_MUSIC, Sprites::ICON_HAPTICS, Sprites::ICON_SUPPORT, Sprites::ICON_PRIVACY,
      Sprites::ICON_COMMUNITY, Sprites::ICON_LOCK, Sprites::ICON_LINES, Sprites::ICON_RECENTER,
      Sprites::ICON_GRID, Sprites::ICON_BULB, Sprites::ICON_VIDEO, Sprites::ICON_STAR, Sprites::ICON_HEART,
      Sprites::ICON_PLUS};
  names.insert(names.end(), Sprites::SUCCESS_HEADLINES.begin(), Sprites::SUCCESS_HEADLINES.end());
  names.insert(names.end(), Sprites::CONFETTI.begin(), Sprites::CONFETTI.end());
  names.insert(names.end(), Sprites::DIFFICULTY_ICONS.begin(), Sprites::DIFFICULTY_ICONS.end());
  names.insert(names.end(), Sprites::HOME_NODES.begin(), Sprites::HOME_NODES.end());
  for (const auto& sliced : Theme::SLICED_SPRITES) names.push_back(sliced.name);
  for (const auto name : names) {
    const auto sprite = Engine::Sprite::Load(name);
    ASSERT_TRUE(sprite) << name;
    EXPECT_GT(sprite->PixelSize().x, 0) << name;
  }
  // Looks for the sprite loader's own messages only, unlike the render test above, which accepts
  // no error of any kind.
  EXPECT_EQ(log.Count(Platform::LogKind::Error, "Sprite '"), 0);
}

}  // namespace
}  // namespace TolpaArrow
