// The shared panels: the manager prepares both settings cards when it is created, so the saved switches
// reach the sound service before anyone opens a card, and both cards share one rate-us card.
#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "MenuTest.h"
#include "TolpaArrow/Runtime/AudioSystem/AudioManager.h"
#include "TolpaArrow/Runtime/UISystem/Settings/RateUsPanel.h"
#include "TolpaArrow/Runtime/UISystem/Settings/SettingsPanel.h"
#include "TolpaArrow/Runtime/UISystem/UIManager.h"

namespace TolpaArrow {
namespace {

// Creates the shared panels on the test canvas and follows a change of the settings record through
// its signal to the sound service. Each of the two cards adds one listener when the manager is
// created, and destroying the canvas node removes both. Listener counts are compared with one
// taken beforehand, so listeners from elsewhere don't disturb them.
class UIManagerTest : public MenuTests::MenuTest {
 protected:
  static AudioManager& Audio() { return *AudioManager::Instance(); }
};

TEST_F(UIManagerTest, BothSettingsCardsArePreparedWhenTheManagerIsCreated) {
  // Set before Create, because the cards apply the saved values while they are being prepared.
  Player().musicOn = false;
  Player().sfxOn = false;
  const std::size_t before = Player().OnSettingsChanged.Count();
  UIManager* manager = UIManager::Create(*canvas->GetNode());
  ASSERT_TRUE(manager->settingsPanel);
  ASSERT_TRUE(manager->settingsPanelMenu);
  EXPECT_NE(manager->settingsPanel.Get(), manager->settingsPanelMenu.Get());
  EXPECT_EQ(Player().OnSettingsChanged.Count(), before + 2) << "each card listens to the record";
  EXPECT_FALSE(Audio().MusicOn()) << "the saved switches applied at once";
  EXPECT_FALSE(Audio().SfxOn());
  EXPECT_FALSE(manager->settingsPanel->GetNode()->ActiveSelf()) << "closed until opened";
  EXPECT_FALSE(manager->settingsPanelMenu->GetNode()->ActiveSelf());

  Player().musicOn = true;
  // Writing the field tells nobody; the sound follows when the signal is invoked.
  Player().OnSettingsChanged.Invoke();
  EXPECT_TRUE(Audio().MusicOn());
  EXPECT_EQ(manager->settingsPanel->rateUsPanel.Get(), manager->rateUsPanel.Get());
  EXPECT_EQ(manager->settingsPanelMenu->rateUsPanel.Get(), manager->rateUsPanel.Get());
}

TEST_F(UIManagerTest, TheCardsStopListeningWithTheScene) {
  const std::size_t before = Player().OnSettingsChanged.Count();
  UIManager::Create(*canvas->GetNode());
  // Destroys within the call, so the count can be compared without stepping a frame.
  Engine::DestroyImmediate(canvas->GetNode());
  EXPECT_EQ(Player().OnSettingsChanged.Count(), before);
  Player().OnSettingsChanged.Invoke();
  EXPECT_EQ(log.Count(Platform::LogKind::Exception), 0);
}

}  // namespace
}  // namespace TolpaArrow
