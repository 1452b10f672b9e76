// An ad service for tests: scripted readiness and acceptance, every call recorded, rewards granted on demand.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Quarn/Advertisement/IAdService.h"

namespace RemoteTests {

// Answers readiness from public fields and writes each command into calls as text, such as
// "ShowInterstitial FA_REPLAY", so a test can compare the exact sequence; the readiness queries
// leave no entry. A rewarded request parks its callback until GrantReward runs it.
class FakeAdService : public Quarn::IAdService {
 public:
  void Init() override { calls.push_back("Init"); }
  bool IsInterstitialReady() const override { return interstitialReady; }
  bool ShowInterstitial(std::string_view placement, std::function<void()> onClose) override {
    calls.push_back("ShowInterstitial " + std::string(placement));
    // A refused request is closed inside the call, before false is returned. An accepted one drops
    // onClose without running it.
    if (!interstitialReady && onClose) onClose();
    return interstitialReady;
  }
  bool IsRewardedVideoReady() const override { return rewardedReady; }
  void ShowRewardedVideo(std::string_view placement, std::function<void()> onReceive) override {
    calls.push_back("ShowRewardedVideo " + std::string(placement));
    pendingReward = std::move(onReceive);
  }
  bool IsBannerShowing() const override { return bannerShowing; }
  void ShowBanner() override {
    calls.push_back("ShowBanner");
    bannerShowing = true;
  }
  void HideBanner() override {
    calls.push_back("HideBanner");
    bannerShowing = false;
  }
  void DestroyBanner() override { calls.push_back("DestroyBanner"); }

  // The shown rewarded ad reports its reward.
  void GrantReward() {
    // Taken out and cleared before it runs, so a reward that requests another ad keeps its new
    // callback, and a second grant pays nothing.
    auto reward = std::move(pendingReward);
    pendingReward = nullptr;
    if (reward) reward();
  }

  bool interstitialReady = true;
  bool rewardedReady = true;
  bool bannerShowing = false;
  std::function<void()> pendingReward;
  std::vector<std::string> calls;
};

}  // namespace RemoteTests
