// The settings card on the stepped clock: the switches written to the player record and applied to the
// sound service, their indicators, and the links to the studio (checked settings only).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Corvane/Runtime/UI/ToggleButton.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Platform/Storage/SettingAsset.h"
#include "SettingsTest.h"
#include "TolpaArrow/Runtime/UISystem/Settings/RateUsPanel.h"
#include "TolpaArrow/Runtime/UISystem/Settings/SettingsPanel.h"
#include "TolpaArrow/Runtime/UISystem/Settings/SupportLinks.h"
#include "TolpaArrow/Runtime/UISystem/Settings/SupportSettings.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

using Platform::LogKind;

// Checks that using the settings card has its effects in the player record, the audio service, the
// link recorder and the rate-us card. A test presses the real buttons or calls the panel's
// methods, then reads record fields, sprites, audio sources, opened links or the last toast. The
// record is the shared state: the switches write it, and once Init has run the audio service
// follows it. Effects and link watches advance only when a test steps the clock.
class SettingsPanelTest : public SettingsTests::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    rateUs = RateUsPanel::Create(*canvas->GetNode());
    panel = SettingsPanel::Create(*canvas->GetNode(), rateUs);
  }
  // Opens the card and lets its show run.
  void Show() {
    panel->GetNode()->SetActive(true);
    StepSeconds(0.5);
  }
  // Clicks the control at the path under the panel.
  void Click(const std::string& path) {
    Engine::Node* node = panel->GetNode()->Find(path);
    // A wrong path ends only this helper, since a fatal assertion returns from the function it
    // stands in; the calling test goes on with the failure recorded.
    ASSERT_NE(node, nullptr) << path;
    node->GetComponent<Engine::UI::Button>()->Press();
  }
  // Puts settings straight into the slot for SupportSettings in place of what it held, so a test
  // can try values that the packaged asset does not have. Call it before the link method that is
  // to read them.
  static void UseSupportSettings(std::string address, std::string host) {
    auto settings = std::make_unique<SupportSettings>();
    settings->supportAddress = std::move(address);
    settings->privacyPolicyHost = std::move(host);
    Platform::SettingAssetSlot<SupportSettings>() = std::move(settings);
  }
  static Engine::AudioSource& Music() { return *Audio().bgMusicAudioSource; }

  RateUsPanel* rateUs = nullptr;
  SettingsPanel* panel = nullptr;
};

TEST_F(SettingsPanelTest, EachSwitchFlipsItsRecordFieldAndItsIndicatorAndRaisesTheChange) {
  using Toggle = Engine::Ref<Corvane::Runtime::UI::ToggleButton>;
  // Pointers to members let one loop body serve all three switches: the control to click, the
  // record field it flips, the node that marks it as off and the toggle that draws it.
  struct Case {
    const char* row;
    bool PlayerData::*field;
    Engine::Ref<Engine::Node> SettingsPanel::*indicator;
    Toggle SettingsPanel::*toggle;
  };
  const Case cases[] = {
      {"Card/Sound Row", &PlayerData::sfxOn, &SettingsPanel::soundOffIndicator, &SettingsPanel::soundToggle},
      {"Card/Music Row", &PlayerData::musicOn, &SettingsPanel::musicOffIndicator, &SettingsPanel::musicToggle},
      {"Card/Vibration Row", &PlayerData::hapticOn, &SettingsPanel::vibrationOffIndicator, &SettingsPanel::vibrationToggle}};
  Show();
  int changes = 0;
  Engine::ScopedConnection counting = Player().OnSettingsChanged.Connect([&changes] { ++changes; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Engine::Node& indicator = *(panel->*c.indicator);
    Corvane::Runtime::UI::ToggleButton& toggle = *(panel->*c.toggle);
    const auto drawn = [&] { return toggle.icon->Sprite(); };
    ASSERT_TRUE(Player().*c.field);
    EXPECT_FALSE(indicator.ActiveSelf());
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(drawn(), Theme::Sprites::TOGGLE_ON);
    Click(c.row);
    EXPECT_FALSE(Player().*c.field);
    EXPECT_TRUE(indicator.ActiveSelf());
    EXPECT_EQ(drawn(), Theme::Sprites::TOGGLE_OFF);
    Click(c.row);
    EXPECT_TRUE(Player().*c.field);
    EXPECT_FALSE(indicator.ActiveSelf());
    EXPECT_EQ(drawn(), Theme::Sprites::TOGGLE_ON);
  }
  // Three switches clicked twice each; a click that raised the change twice, or not at all, would
  // miss 6.
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(log.Count(LogKind::Error) + log.Count(LogKind::Exception), 0);
}

// The record is written directly and no change is raised, so the indicators can be right only if
// opening the card reads the record again. The second opening shows that this is not done just
// once.
TEST_F(SettingsPanelTest, TheIndicatorsShowTheRecordWheneverTheCardOpens) {
  Player().musicOn = false;
  Player().hapticOn = false;
  Show();
  EXPECT_FALSE(panel->soundOffIndicator->ActiveSelf());
  EXPECT_TRUE(panel->musicOffIndicator->ActiveSelf());
  EXPECT_TRUE(panel->soundToggle->IsOn());
  EXPECT_FALSE(panel->musicToggle->IsOn());
  EXPECT_TRUE(panel->vibrationOffIndicator->ActiveSelf());
  panel->GetNode()->SetActive(false);
  Player().musicOn = true;
  Show();
  EXPECT_FALSE(panel->musicOffIndicator->ActiveSelf());
}

// The music already plays when Init runs. The first toggle has to pause that source with no step
// in between, and the second has to set it going again without another PlayBackgroundMusic call.
TEST_F(SettingsPanelTest, MusicOffPausesAtOnceAndOnResumesAfterInit) {
  Audio().PlayBackgroundMusic(BackgroundMusicType::GamePlay);
  ASSERT_TRUE(Music().IsPlaying());
  panel->Init();
  Show();
  panel->ToggleMusic();
  EXPECT_FALSE(Audio().MusicOn());
  EXPECT_TRUE(Music().IsPaused());
  StepSeconds(0.5);
  panel->ToggleMusic();
  EXPECT_TRUE(Audio().MusicOn());
  EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(SettingsPanelTest, SoundOffSilencesNewSoundsButNotOnesAlreadyPlaying) {
  panel->Init();
  AudioManager::PlaySound("win");
  auto playing = Engine::FindObjectsOfType<Engine::AudioSource>();
  ASSERT_EQ(playing.size(), 2u) << "the music source and the sound";
  panel->ToggleSound();
  EXPECT_FALSE(Audio().SfxOn());
  for (Engine::AudioSource* source : playing) {
    if (source->GetNode()->Name() == "Audio win") {
      EXPECT_TRUE(source->IsPlaying());
    }
  }
  // No time has been stepped, so the first sound has not run out; one more source would make the
  // count 3.
  AudioManager::PlaySound("win");
  EXPECT_EQ(Engine::FindObjectsOfType<Engine::AudioSource>().size(), 2u);
}

TEST_F(SettingsPanelTest, InitFollowsTheRecordOnceHoweverOftenItRuns) {
  Player().musicOn = false;
  panel->Init();
  EXPECT_FALSE(Audio().MusicOn()) << "the switches apply at once";
  // Taken after the first Init, so it already includes the panel's own connection; another one
  // would apply each change twice.
  const std::size_t before = Player().OnSettingsChanged.Count();
  panel->Init();
  EXPECT_EQ(Player().OnSettingsChanged.Count(), before);

  // Two panels (the level's and the menu's) both apply each change, to the same result.
  SettingsPanel* second = SettingsPanel::Create(*canvas->GetNode(), rateUs);
  second->Init();
  Player().musicOn = true;
  Player().InvokeSettingsChanged();
  EXPECT_TRUE(Audio().MusicOn());
  // Destroyed at once because the change is raised on the next line, with no frame between in
  // which a deferred removal could happen.
  Engine::DestroyImmediate(second->GetNode());
  Player().InvokeSettingsChanged();  // the destroyed panel no longer listens
  EXPECT_EQ(log.Count(LogKind::Exception), 0);
}

TEST_F(SettingsPanelTest, SupportOpensTheMailAndPrivacyTheSecurePageOfTheConfiguredHost) {
  Show();
  Click("Card/Support");
  Click("Card/Privacy Policy");
  ASSERT_EQ(links->opened.size(), 2u);
  EXPECT_EQ(links->opened[0], *SupportLinks::MailLink("support@tolpa.example", SupportLinks::MAIL_SUBJECT,
                                                       SupportLinks::MAIL_BODY));
  // A backward search from position 0 can match only at the very start, so this is a prefix test.
  // It pins the literal text, where the check above would follow any change made in MailLink.
  EXPECT_EQ(links->opened[0].rfind("mailto:support@tolpa.example?subject=I%20need%20support%20with%20Tolpa%21&body=", 0),
            0u);
  EXPECT_EQ(links->opened[1], "https://tolpa.example/privacy-policy.html");
}

TEST_F(SettingsPanelTest, ABadSettingOpensNothingAndLogsAnError) {
  struct Case {
    const char* address;
    const char* host;
    bool mail;  // else the privacy page
  };
  // Each row spoils one setting, keeps the other valid and asks for the link that needs the
  // spoiled one. An empty value is refused just like one that carries a query or a path.
  const Case cases[] = {{"support@tolpa.example?bcc=x@evil.example", "tolpa.example", true},
                        {"", "tolpa.example", true},
                        {"support@tolpa.example", "evil.example/steal?", false},
                        {"support@tolpa.example", "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address + std::string(" ") + c.host);
    UseSupportSettings(c.address, c.host);
    // Makes the count of 1 below belong to this row alone. The link recorder is not cleared, so
    // its list has to stay empty over all the rows.
    log.Clear();
    if (c.mail) {
      panel->Support();
    } else {
      panel->PrivacyPolicy();
    }
    EXPECT_TRUE(links->opened.empty());
    EXPECT_EQ(log.Count(LogKind::Error), 1);
    EXPECT_EQ(LastToast(), SettingsPanel::LINK_FAILED_TOAST) << "the player is told too";
  }
}

TEST_F(SettingsPanelTest, AMissingSettingsAssetOpensNothingAndTellsThePlayer) {
  Platform::Resources::SetRoot(std::filesystem::temp_directory_path() / "tolpa-no-assets-here");
  panel->Support();
  EXPECT_EQ(LastToast(), SettingsPanel::LINK_FAILED_TOAST);
  // Wipes the first message, so that the check after PrivacyPolicy cannot pass on the toast left
  // by Support.
  ToastManager::Show("");
  panel->PrivacyPolicy();
  EXPECT_EQ(LastToast(), SettingsPanel::LINK_FAILED_TOAST);
  EXPECT_TRUE(links->opened.empty());
  EXPECT_EQ(log.Count(LogKind::Exception, "SupportSettings"), 2);
}

TEST_F(SettingsPanelTest, ALinkNothingOnTheDeviceCanOpenIsToldToThePlayer) {
  Show();
  links->handlerPresent = false;  // no mail app, no browser
  for (const char* control : {"Card/Support", "Card/Privacy Policy"}) {
    SCOPED_TRACE(control);
    ToastManager::Show("");
    Click(control);
    EXPECT_EQ(LastToast(), SettingsPanel::LINK_FAILED_TOAST);
  }
  EXPECT_EQ(links->opened.size(), 2u) << "both were tried";

  // The desktop's handler starts, then finds nothing to open the link with (or opens it, or stays busy).
  links->handlerPresent = true;
  // Only Failed may bring up the failure toast. An empty string means that the blank toast set
  // before the click is still the last one.
  struct Case {
    Platform::LinkState outcome;
    const char* toast;
  };
  const Case cases[] = {{Platform::LinkState::Failed, SettingsPanel::LINK_FAILED_TOAST},
                        {Platform::LinkState::Opened, ""},
                        {Platform::LinkState::Opening, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    links->outcome = Platform::LinkState::Opening;
    ToastManager::Show("");
    Click("Card/Privacy Policy");
    StepSeconds(1);
    EXPECT_EQ(LastToast(), "") << "the handler is still at work";
    // The state changes a second after the click, so the panel has to keep looking at it and not
    // settle on the first answer.
    links->outcome = c.outcome;
    // Added to the second already stepped, this passes the end of the watch. In the last row the
    // handler is still Opening by then, and running out of time must not count as a failure.
    StepSeconds(SettingsPanel::LINK_WATCH_SECONDS);
    EXPECT_EQ(LastToast(), c.toast);
  }
}

TEST_F(SettingsPanelTest, CommunityIsComingSoonAndRateUsOpensTheRatingUntilRated) {
  Show();
  Click("Card/Community");
  EXPECT_EQ(LastToast(), "Coming Soon!");
  Click("Card/Rate Us");
  EXPECT_TRUE(rateUs->GetNode()->ActiveSelf());
  rateUs->SubmitRating();
  EXPECT_FALSE(rateUs->GetNode()->ActiveSelf());
  Click("Card/Rate Us");
  EXPECT_FALSE(rateUs->GetNode()->ActiveSelf()) << "never again once rated";
}

TEST_F(SettingsPanelTest, TheRateUsCardTakesTheSettingsCardsPlaceUntilItCloses) {
  Engine::Node* card = panel->GetNode()->Find("Card");
  ASSERT_NE(card, nullptr);
  const auto rateUsClose = [this] { rateUs->GetNode()->Find("Card/Close")->GetComponent<Engine::UI::Button>()->Press(); };
  struct Case {
    const char* how;
    std::function<void()> close;
  };
  // The order matters: the loop has to end with the rated row, because the checks after it need
  // both the thanks toast and a record marked as rated.
  const Case cases[] = {{"closed", rateUsClose}, {"rated three stars", [this] {
                          rateUs->SetStarRating(3);
                          rateUs->SubmitRating();
                        }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // Lets each round open the rate-us card, which a rated record would keep shut.
    Player().rated = false;
    Show();
    Click("Card/Rate Us");
    Step();
    ASSERT_TRUE(rateUs->GetNode()->ActiveSelf());
    EXPECT_FALSE(card->ActiveSelf()) << "one card, one ribbon and one close button on screen";
    EXPECT_TRUE(panel->GetNode()->ActiveSelf()) << "the settings stay open behind";
    c.close();
    StepSeconds(0.5);
    EXPECT_FALSE(rateUs->GetNode()->ActiveSelf());
    EXPECT_TRUE(card->ActiveSelf()) << "the settings card is back";
  }
  EXPECT_EQ(LastToast(), RateUsPanel::THANKS_TOAST) << "shown over the settings card";

  // Once rated the rate-us card stays shut, and the settings card stays where it is.
  Click("Card/Rate Us");
  Step();
  EXPECT_TRUE(card->ActiveSelf());
}

}  // namespace
}  // namespace TolpaArrow
