// Toasts on the stepped clock: hidden 2 s after the latest message, replaced by a newer one, kept up when
// re-shown during their hide; and the game's toast as drawn by the offscreen device.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Corvane/Runtime/UI/UIEffect.h"
#include "Corvane/Runtime/UI/UIZoom.h"
#include "EngineTest.h"
#include "Engine/Render/RenderTestSupport.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiOverlay.h"
#include "Platform/Storage/Resources.h"
#include "TolpaArrow/Runtime/CoreSystem/ToastManager.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

using Corvane::Runtime::UI::UIEffect;
using Engine::Node;

// Drives the toast manager on the stepped clock and reads the node it shows: active or not, hiding
// or not, its text and its opacity. A message goes up at once, waits 2 seconds of game time and
// then plays a hide effect before the node is switched off; a later Show starts the wait again.
// Deadlines are checked from both sides, a margin before and a margin after. A second fixture adds
// an offscreen device and examines the drawn pixels.
class ToastManagerTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);
  }

  static ToastManager& Toasts() { return *ToastManager::Instance(); }
  static Node& Toast() { return *Toasts().toast; }
  // Looks at the reference first, as the manager may have no toast yet. The other helpers follow
  // it unchecked, so they need a toast that was shown or set before.
  static bool Visible() { return Toasts().toast && Toast().ActiveInHierarchy(); }
  static bool Hiding() { return Toast().GetComponent<UIEffect>()->IsHiding(); }
  static std::string Message() { return Toast().GetComponentInChildren<Engine::UI::Text>(true)->GetText(); }
  static float Alpha() { return Toast().GetComponent<Engine::UI::CanvasGroup>()->Alpha(); }

  static constexpr double HIDE = 0.4;  // the game toast's fade
  // Two frames of slack, since the state changes only on whole frames.
  static constexpr double MARGIN = 2 * FRAME;
};

TEST_F(ToastManagerTest, AToastShowsItsMessageAndHidesTwoSecondsLater) {
  ToastManager::Show("Ad not ready!");
  ASSERT_TRUE(Visible());
  EXPECT_EQ(Message(), "Ad not ready!");
  EXPECT_TRUE(Toasts().IsHidePending());
  EXPECT_EQ(Toast().Parent(), Engine::UI::Canvas::Overlay().GetNode()) << "shown over every screen";
  StepSeconds(HIDE + MARGIN);
  EXPECT_FLOAT_EQ(Alpha(), 1);

  // Brings the total to 2 s less the margin, just before the hide is due. The next step reaches 2
  // s plus the margin, and the last one passes the end of the 0.4 s hide.
  StepSeconds(2 - HIDE - 2 * MARGIN);
  EXPECT_TRUE(Visible());
  EXPECT_FALSE(Hiding());
  StepSeconds(2 * MARGIN);
  EXPECT_TRUE(Hiding()) << "the hide effect plays before the toast goes";
  EXPECT_FALSE(Toasts().IsHidePending());
  StepSeconds(HIDE);
  EXPECT_FALSE(Visible());
}

TEST_F(ToastManagerTest, EachNewToastReplacesTheLastAndRestartsThePeriod) {
  for (const char* message : {"one", "two", "three"}) {
    ToastManager::Show(message);
    StepSeconds(1);
    EXPECT_TRUE(Visible());
  }
  EXPECT_EQ(Message(), "three");
  // The messages came at 0, 1 and 2 s, and it is now 3 s. This stops just short of 4 s, past the
  // moments at which the first two would have hidden the toast.
  StepSeconds(1 - MARGIN);
  EXPECT_TRUE(Visible());
  EXPECT_FALSE(Hiding());
  StepSeconds(HIDE + 2 * MARGIN);
  EXPECT_FALSE(Visible());
}

TEST_F(ToastManagerTest, AToastReShownDuringItsHideStaysVisible) {
  ToastManager::Show("Ad not ready!");
  // At 2.2 s the 0.4 s hide is half done, so the opacity has already dropped.
  StepSeconds(2 + HIDE / 2);
  ASSERT_TRUE(Hiding());
  ASSERT_LT(Alpha(), 1);

  ToastManager::Show("Coming Soon!");
  StepSeconds(2 - MARGIN);  // well past the end of the hide that was running
  EXPECT_TRUE(Visible());
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_EQ(Message(), "Coming Soon!");
  StepSeconds(HIDE + 2 * MARGIN);
  EXPECT_FALSE(Visible()) << "then hidden 2 s after the new message";
}

TEST_F(ToastManagerTest, TheHideWaitsInGameTime) {
  ToastManager::Show("paused");
  // With game time stopped the wait cannot advance, so all 2 seconds still lie ahead when the
  // scale returns to 1.
  Engine::Time::SetTimeScale(0);
  StepSeconds(5);
  EXPECT_TRUE(Visible());
  EXPECT_FLOAT_EQ(Alpha(), 1) << "the toast itself fades in on real time";
  Engine::Time::SetTimeScale(1);
  StepSeconds(2 + HIDE + MARGIN);
  EXPECT_FALSE(Visible());
}

TEST_F(ToastManagerTest, AToastElementFromTheSceneIsUsedWithItsOwnEffect) {
  Engine::UI::Canvas* canvas = Engine::UI::Canvas::Create("Scene canvas");
  Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Create("SceneToast", canvas->GetNode());
  rect->GetNode()->SetActive(false);
  // Differs from the game toast's 0.4 s, so the last check can tell that this element's own effect
  // ran.
  rect->GetNode()->AddComponent<Corvane::Runtime::UI::UIZoom>()->closeDuration = 0.2f;
  Engine::UI::RectTransform::Create("Label", rect->GetNode())->GetNode()->AddComponent<Engine::UI::Text>();
  // Set before the first Show, so that the manager uses this node; the message goes into the Text
  // beneath it.
  Toasts().toast = rect->GetNode();

  ToastManager::Show("hello");
  EXPECT_TRUE(rect->GetNode()->ActiveSelf());
  EXPECT_EQ(Message(), "hello");
  StepSeconds(2 + MARGIN);
  EXPECT_TRUE(rect->GetNode()->ActiveSelf()) << "its zoom is closing";
  StepSeconds(0.2 + MARGIN);
  EXPECT_FALSE(rect->GetNode()->ActiveSelf());
}

// The game's toast drawn by the offscreen device at the desktop window's size.
class ToastLookTest : public ToastManagerTest {
 protected:
  static constexpr int WIDTH = 720;
  static constexpr int HEIGHT = 1280;

  void SetUp() override {
    ToastManagerTest::SetUp();
    std::string error;
    device = Engine::RenderDevice::Offscreen(WIDTH, HEIGHT, error);
    ASSERT_TRUE(device) << error;
    Engine::UI::UiOverlay::Attach(*device);
  }
  void TearDown() override {
    // The overlay was attached to the device, so the device is released only after the base
    // tear-down.
    ToastManagerTest::TearDown();
    device.reset();
  }

  std::unique_ptr<Engine::RenderDevice> device;
};

// Compares the three colour channels and ignores alpha; 0.04 is about 10 steps of 255.
bool Near(const Engine::Color& c, glm::vec4 target, float tolerance = 0.04f) {
  return std::abs(c.r - target.r) < tolerance && std::abs(c.g - target.g) < tolerance &&
         std::abs(c.b - target.b) < tolerance;
}

TEST_F(ToastLookTest, APillOfWhiteTextOverTheScreen) {
  Engine::UI::Canvas* screen = Engine::UI::Canvas::Create("Screen");
  auto* backdrop = Engine::UI::RectTransform::Create("Background", screen->GetNode());
  backdrop->FillParent();
  backdrop->GetNode()->AddComponent<Engine::UI::Image>()->SetColor(Theme::BACKGROUND.ToVec4());

  ToastManager::Show("Ad not ready!");
  // Waits out the fade-in, so that the pill's colours are not blended with the backdrop.
  StepSeconds(HIDE + MARGIN);
  device->RenderFrame();
  const Engine::Image shot = device->ReadPixels();
  const char* keep = std::getenv("TOLPA_TEST_KEEP");
  if (keep) {
    ASSERT_TRUE(device->Screenshot(std::string(keep) + "/toast.png"));
  }

  // The pill: the theme's dark opaque pill, centred across the screen, 648 reference units (432 window
  // pixels) below its centre, and no taller than the band it sits in.
  const Engine::Rect bounds = Engine::UI::RectTransform::Of(Toast())->WorldBounds();
  // 1280 / 2 = 640, less 648 x 720 / 1080 = 432, gives 208 pixels above the bottom edge.
  const float centreY = HEIGHT / 2.0f - 648 * WIDTH / 1080.0f;
  EXPECT_NEAR(bounds.x + bounds.width / 2, WIDTH / 2.0f, 1);
  EXPECT_NEAR(bounds.y + bounds.height / 2, centreY, 1);
  EXPECT_GT(bounds.width, 200);
  EXPECT_LT(bounds.width, WIDTH * 0.8f);
  EXPECT_LT(bounds.height, 100 * WIDTH / 1080.0f);
  const glm::vec4 pillOverBackground = Theme::Rgba::Hex(0x141B33).ToVec4();
  const auto near = [](glm::vec4 colour) { return [colour](const Engine::Color& c) { return Near(c, colour); }; };
  const glm::vec2 insidePadding{bounds.x + 24, bounds.y + bounds.height / 2};
  const auto padding = RenderTests::Around(shot, insidePadding, 4);
  // A reach of 4 pixels either way gives 9 x 9 = 81, so every pixel has to match.
  EXPECT_EQ(RenderTests::CountPixels(shot, padding, near(pillOverBackground)), 81);
  // No seams between the slices: a row under the text is the pill's colour from end to end.
  const int underText = HEIGHT - static_cast<int>(bounds.y + 8);
  // One pixel high and 8 above the pill's lower edge; image rows count from the top, hence the
  // subtraction from HEIGHT. Leaving off 30 pixels at each side keeps clear of the round ends.
  const RenderTests::Region row{static_cast<int>(bounds.x + 30), underText, static_cast<int>(bounds.XMax() - 30),
                                underText + 1};
  EXPECT_EQ(RenderTests::CountPixels(shot, row, near(pillOverBackground)), row.x1 - row.x0);
  // Round ends: the corner of the pill's box is background.
  const auto corner = RenderTests::Around(shot, {bounds.x + 2, bounds.YMax() - 2}, 1);
  EXPECT_EQ(RenderTests::CountPixels(shot, corner, near(Theme::BACKGROUND.ToVec4())), 9);
  // White glyphs across the middle, none above the pill.
  const auto white = [](const Engine::Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
  EXPECT_GT(RenderTests::CountPixels(shot, RenderTests::Around(shot, {WIDTH / 2.0f, centreY}, 60), white), 300);
  // This square spans 80 to 160 pixels above the centre line, while the pill, under 67 pixels
  // high, ends within 34 of it.
  EXPECT_EQ(RenderTests::CountPixels(shot, RenderTests::Around(shot, {WIDTH / 2.0f, centreY + 120}, 40), white), 0);
}

}  // namespace
}  // namespace TolpaArrow
