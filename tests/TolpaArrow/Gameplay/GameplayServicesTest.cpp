// The default forward services, the trimmed creature sprites and the palette's materials.
#include <gtest/gtest.h>

#include "GameplayTest.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Sprite.h"
#include "TolpaArrow/Runtime/3DArts/TolpaBodyShader.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/CoreSystem/ToastManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/TrimmedSprite.h"

namespace GameplayTests {
namespace {

using TolpaArrow::GameplayServices;

// Unlike GameplayTest, this fixture installs no Recorder, so these tests reach the services that
// GameplayServices hands out by default.
class DefaultServicesTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);
    Engine::AudioDevice::Open({.headless = true});
  }
  void TearDown() override {
    // The reverse of SetUp: the base fixture is torn down while the audio device is still open,
    // and the device closes last.
    EngineTest::TearDown();
    Engine::AudioDevice::Close();
  }
  // Keeps the order in which the engine lists the sources; the sound test indexes the result and
  // so relies on first asked, first listed.
  std::vector<Engine::AudioSource*> Playing() {
    std::vector<Engine::AudioSource*> playing;
    for (auto* source : Engine::FindObjectsOfType<Engine::AudioSource>()) {
      if (source->IsPlaying()) playing.push_back(source);
    }
    return playing;
  }
};

TEST_F(DefaultServicesTest, SoundsGoToTheSoundService) {
  GameplayServices::Sound().PlayClipAtPoint("arrow_tap", {0, 0, 0});
  GameplayServices::Sound().PlayClipAtPoint("arrow_stun", {0, 0, 0});
  const auto playing = Playing();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_EQ(playing[0]->GetNode()->Name(), "Audio arrow_tap");
  // rfind with position 0 is a starts-with test. The id "arrow_tap" resolves to a clip with a
  // suffixed name, while the node is named after the id itself.
  EXPECT_EQ(playing[0]->Clip()->Name().rfind("arrow_tap_", 0), 0u) << playing[0]->Clip()->Name();
  EXPECT_EQ(playing[1]->Clip()->Name(), "arrow_stun");
  EXPECT_FLOAT_EQ(playing[1]->SpatialBlend(), 0);
}

TEST_F(DefaultServicesTest, ToastsGoToTheToastService) {
  GameplayServices::Toast().ShowToast("AutoTestLevel: Board cleared.");
  // Nothing here creates the manager beforehand, so it must exist once ShowToast returns; the
  // assertion also guards the dereference below.
  ASSERT_TRUE(TolpaArrow::ToastManager::Instance());
  EXPECT_EQ(TolpaArrow::ToastManager::Instance()->LastMessage(), "AutoTestLevel: Board cleared.");
}

TEST_F(DefaultServicesTest, TheMirrorSwitchIsTheGlobalsOne) {
  EXPECT_FALSE(GameplayServices::Switches().LoadLevelInFlipHorizontal()) << "no globals: no mirroring";
  auto* global = Engine::Node::Create("Global")->AddComponent<TolpaArrow::Global>();
  // A fresh Global has the flag on. The switch reads the live component on each call, so the
  // change below shows at once.
  EXPECT_TRUE(GameplayServices::Switches().LoadLevelInFlipHorizontal());
  global->loadLevelInFlipHorizontal = false;
  EXPECT_FALSE(GameplayServices::Switches().LoadLevelInFlipHorizontal());
}

TEST_F(DefaultServicesTest, DeveloperModeAndTheTrackerHaveTheirDefaults) {
  EXPECT_FALSE(GameplayServices::DeveloperMode());
  GameplayServices::Tracker().TrackLevelStart(3);  // no analytics controller: nothing to send
}

TEST(TrimmedSpriteTest, ThePaintedBoxIsTheTightBoxOfVisiblePixels) {
  std::vector<unsigned char> rgba(6 * 4 * 4, 0);
  // Writes only the alpha byte of a row-major RGBA pixel: (1, 2) lands at (2 x 6 + 1) x 4 + 3 =
  // 55.
  const auto paint = [&](int x, int y, unsigned char alpha) { rgba[(static_cast<std::size_t>(y) * 6 + x) * 4 + 3] = alpha; };
  // A picture with no visible pixel gives the all-zero box rather than an inverted one.
  EXPECT_EQ(TolpaArrow::TrimmedSprite::PaintedBox(rgba.data(), 6, 4, 2), glm::ivec4(0));
  paint(1, 2, 255);
  paint(4, 1, 120);
  paint(5, 3, 1);  // below the threshold
  // The box is (min x, min y, max x, max y) with the maxima exclusive: visible pixels span x 1 to
  // 4 and y 1 to 2, giving 1, 1, 5, 3.
  EXPECT_EQ(TolpaArrow::TrimmedSprite::PaintedBox(rgba.data(), 6, 4, 2), glm::ivec4(1, 1, 5, 3));
}

TEST_F(DefaultServicesTest, ACreatureSpriteIsCutToItsPaintedBoxAroundItsOwnCentre) {
  const auto& legs = TolpaArrow::TrimmedSprite::Load("creature/leg_front");
  ASSERT_TRUE(legs.sprite);
  EXPECT_LT(legs.size.y, 0.7f);  // the feet fill a band of the picture
  EXPECT_GT(legs.size.x, 0.9f);
  // Sizes are in units of 128 pixels, so the height limit of 0.7 above means fewer than 90 pixel
  // rows are kept.
  EXPECT_EQ(legs.sprite->PixelSize(), legs.size * 128.0f);
  // The whole picture's centre stays on the pivot.
  const glm::vec2 centreFromLowerLeft = legs.sprite->pivot * legs.sprite->PixelSize();
  EXPECT_GT(centreFromLowerLeft.y, 0);
  // Equal addresses show that a second load returns the cached entry, so references to it can be
  // kept and compared.
  EXPECT_EQ(&TolpaArrow::TrimmedSprite::Load("creature/leg_front"), &legs);
}

TEST_F(DefaultServicesTest, ThePaletteBecomesBodyMaterials) {
  auto& database = TolpaArrow::Database::Instance();
  const auto red = database.ColorMaterial(0);
  ASSERT_TRUE(red);
  EXPECT_EQ(red->GetShader().Name(), "TolpaBody");
  EXPECT_EQ(red->GetColor(), Engine::Color::FromBytes(0xE8, 0x50, 0x5B));
  EXPECT_EQ(database.ColorMaterial(0), red) << "made once and shared";
  // Indices outside the palette, past the end or negative, give null instead of a fallback
  // material.
  EXPECT_EQ(database.ColorMaterial(8), nullptr);
  EXPECT_EQ(database.ColorMaterial(-1), nullptr);
  // Index 0 already has a material by now, yet the new text must win: a cached material may not
  // outlive a change of its palette entry. Text that can't be parsed falls back to white and logs
  // its index.
  database.colorMaterials = {"#00FF00", "green"};
  EXPECT_EQ(database.ColorMaterial(0)->GetColor(), Engine::Color(0, 1, 0, 1));
  EXPECT_EQ(database.ColorMaterial(1)->GetColor(), Engine::Color::White());
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "colorMaterials[1] \"green\" is not a #RRGGBB colour"));
}

TEST(TolpaBodyShaderTest, TheHighlightPulsesByItsAlphaAndSpeed) {
  using TolpaArrow::TolpaBodyShader;
  const Engine::Color lit{0.2f, 0.4f, 0.6f, 1};
  EXPECT_EQ(TolpaBodyShader::ApplyHighlight(lit, Engine::Color::Clear(), 5, 1), lit);  // no highlight
  const Engine::Color red{1, 0, 0, 0.7f};
  const float peak = 3.14159265f / 2 / 5;  // sin(time x speed) = 1
  EXPECT_NEAR(TolpaBodyShader::HighlightStrength(red, 5, peak), 0.7f, 1e-5f);
  // At the trough of the sine the strength is zero, not negative, so the highlight never pushes
  // the colour away from its target.
  EXPECT_NEAR(TolpaBodyShader::HighlightStrength(red, 5, -peak), 0, 1e-5f);
  // A blend by strength 0.7: red goes 0.2 to 0.76 and blue 0.6 to 0.18. Alpha stays at the lit
  // colour's 1; the highlight's 0.7 only sets the strength.
  const Engine::Color mixed = TolpaBodyShader::ApplyHighlight(lit, red, 5, peak);
  EXPECT_NEAR(mixed.r, 0.2f + 0.8f * 0.7f, 1e-5f);
  EXPECT_NEAR(mixed.b, 0.6f * 0.3f, 1e-5f);
  EXPECT_FLOAT_EQ(mixed.a, 1);
}

}  // namespace
}  // namespace GameplayTests
