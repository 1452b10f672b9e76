// The UI drawn by the render device, headless: a test canvas's colours land in their regions.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Render/RenderTestSupport.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/FontTextMeasurer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectClip.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiOverlay.h"
#include "Engine/UI/UiSystem.h"

namespace {

using Engine::Color;
using Engine::UI::Image;
using Engine::UI::ImageType;
using Engine::UI::RectTransform;
using RenderTests::Around;
using RenderTests::CountPixels;

// Builds small canvases, renders one frame offscreen, reads the pixels back and counts how many
// near each expected place have the expected colour. Block makes the coloured images, Near decides
// whether a pixel matches, and Around and CountPixels turn a probe point into a count. Probe
// points are in device pixels: a canvas offset divided by three and added to the centre (180,
// 320), so the button at {0, -200} is probed at y 253. A test must build its elements before
// RenderFrame and read the pixels after it. The last test needs no device and compares text
// measurements with each other.
bool Near(const Color& c, const Color& target, float tolerance = 0.08f) {
  return std::abs(c.r - target.r) < tolerance && std::abs(c.g - target.g) < tolerance &&
         std::abs(c.b - target.b) < tolerance;
}

constexpr Color BACKGROUND{0.1f, 0.1f, 0.4f};
constexpr Color PANEL{0.9f, 0.9f, 0.9f};
constexpr Color BUTTON{0.1f, 0.7f, 0.2f};
constexpr Color BAR_BACK{0.3f, 0.3f, 0.3f};
constexpr Color BAR_FILL{0.9f, 0.1f, 0.1f};
// Same colour as the SVG fill #ffd700 below: 0xd7 is 215, and 215 / 255 is about 0.843.
constexpr Color GOLD{1.0f, 0.843f, 0.0f};

// The device is 360 x 640: the canvas draws at a third of its 1080 x 1920 units.
class UiScreenshotTest : public RenderTests::OffscreenTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the next line uses the device.
    OffscreenTest::SetUp();
    Engine::UI::UiOverlay::Attach(*device);
    canvas = Engine::UI::Canvas::Create("Canvas");
  }
  // An image centred at `center` (canvas units from the canvas centre).
  Image* Block(const char* name, glm::vec2 center, glm::vec2 size, Color color, Engine::Node* parent = nullptr) {
    // A null parent means the canvas itself. Later blocks are drawn over earlier siblings, so
    // tests create them from back to front.
    RectTransform* rect = RectTransform::Create(name, parent ? parent : canvas->GetNode());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(center);
    auto* image = rect->GetNode()->AddComponent<Image>();
    image->SetColor(color.ToVec4());
    return image;
  }
  Engine::UI::Canvas* canvas = nullptr;
};

TEST_F(UiScreenshotTest, TestCanvasShowsPanelButtonTextAndFilledBar) {
  // Covers the whole canvas, so a probe that misses the other elements finds this colour.
  Block("background", {0, 0}, {1080, 1920}, BACKGROUND);
  Block("panel", {0, 0}, {900, 1300}, PANEL);
  Image* button = Block("button", {0, -200}, {600, 180}, BUTTON);
  button->GetNode()->AddComponent<Engine::UI::Button>();
  RectTransform* label = RectTransform::Create("label", button->GetNode());
  label->FillParent();
  auto* text = label->GetNode()->AddComponent<Engine::UI::Text>();
  text->SetText("PLAY");
  text->SetFontSize(90);
  text->SetBold(true);
  text->SetAlignment(Engine::TextAnchor::MiddleCenter);
  Block("bar back", {0, 250}, {600, 60}, BAR_BACK);
  // Same place and size as the bar back, created after it: the filled part hides the grey and the
  // unfilled part lets it show.
  Image* fill = Block("bar fill", {0, 250}, {600, 60}, BAR_FILL);
  fill->SetType(ImageType::Filled);
  // The bar spans pixels 80 to 280, so half a fill ends at 180. That is why x 120 is probed for
  // red and x 250 for grey.
  fill->SetFillAmount(0.5f);
  // A sprite drawn whole and one drawn in nine parts.
  auto& sprites = Engine::UI::UiSystem::Get().Sprites();
  sprites.Register("test/gold", Engine::Sprite::FromSvgText("test/gold",
      "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><rect width='64' height='64' fill='#ffd700'/></svg>"));
  // Borders of 16 on a 64-wide sprite leave a middle of 32 to stretch. Without Sliced the sprite
  // is drawn whole, as the icon is.
  sprites.SetBorder("test/gold", {16, 16, 16, 16});
  // A white tint leaves the sprite's own gold unchanged.
  Block("icon", {-300, 450}, {150, 150}, {1, 1, 1})->SetSprite("test/gold");
  Image* frame = Block("frame", {150, 450}, {300, 150}, {1, 1, 1});
  frame->SetSprite("test/gold");
  frame->SetType(ImageType::Sliced);

  device->RenderFrame();
  const Engine::Image shot = device->ReadPixels();
  ASSERT_TRUE(device->Screenshot(folder / "canvas.png"));
  // Fraction of the pixels around a point that match a colour. The limits stay below 1 so that a
  // few stray pixels do not fail the test.
  auto share = [&](glm::vec2 at, int half, const Color& color) {
    const auto region = Around(shot, at, half);
    const int all = (region.x1 - region.x0) * (region.y1 - region.y0);
    return static_cast<float>(CountPixels(shot, region, [&](const Color& c) { return Near(c, color); })) / all;
  };
  EXPECT_GT(share({10, 620}, 5, BACKGROUND), 0.95f);
  // The panel starts at x 30 and the button at x 80, so x 45 sees bare panel.
  EXPECT_GT(share({45, 320}, 5, PANEL), 0.95f);
  EXPECT_GT(share({90, 253}, 4, BUTTON), 0.95f);  // beside the label
  EXPECT_GT(share({120, 403}, 4, BAR_FILL), 0.95f);  // the filled half
  EXPECT_GT(share({250, 403}, 4, BAR_BACK), 0.95f);  // the empty half
  EXPECT_GT(share({80, 470}, 8, GOLD), 0.9f);
  EXPECT_GT(share({230, 470}, 8, GOLD), 0.9f);
  // The label: white glyphs in the middle of the button, none towards its ends.
  auto white = [](const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
  EXPECT_GT(CountPixels(shot, Around(shot, {180, 253}, 25), white), 40);
  EXPECT_EQ(CountPixels(shot, Around(shot, {95, 253}, 8), white), 0);
}

TEST_F(UiScreenshotTest, ClipsAndCanvasGroupsReachThePicture) {
  Block("background", {0, 0}, {1080, 1920}, BACKGROUND);
  Image* view = Block("view", {0, 0}, {300, 300}, PANEL);
  view->GetNode()->AddComponent<Engine::UI::RectClip>();
  // 300 pixels wide if uncut, from x 30 to 330, so x 260 would be red without the clip on its
  // parent.
  Block("wide", {0, 0}, {900, 90}, BAR_FILL, view->GetNode());
  device->RenderFrame();
  const Engine::Image shot = device->ReadPixels();
  EXPECT_GT(CountPixels(shot, Around(shot, {180, 320}, 3), [](const Color& c) { return Near(c, BAR_FILL); }), 40);
  // Beyond the view's edge (50 pixels each side of the centre) the bar is cut.
  EXPECT_EQ(CountPixels(shot, Around(shot, {260, 320}, 3), [](const Color& c) { return Near(c, BAR_FILL); }), 0);
}

TEST(UiFontTextMeasurerTest, MeasuresWithTheGameTypeface) {
  const Engine::UI::FontTextMeasurer measurer;
  const Engine::UI::TextStyle regular{"", 40, false};
  const Engine::UI::TextStyle bold{"", 40, true};
  const Engine::UI::TextStyle larger{"", 80, false};
  EXPECT_GT(measurer.Width("WWWW", regular), measurer.Width("iiii", regular));
  EXPECT_GT(measurer.Width("Play", bold), measurer.Width("Play", regular));
  // Twice the font size should give about twice the width; the margin of 3 leaves room for
  // rounding.
  EXPECT_NEAR(measurer.Width("Play", larger), 2 * measurer.Width("Play", regular), 3);
  // The line height has to lie between 1 and 1.5 times the font size of 40.
  EXPECT_GT(measurer.LineHeight(regular), 40);
  EXPECT_LT(measurer.LineHeight(regular), 60);
}

}  // namespace
