// The one banner a provider owns: created on the SDK by the first Show, at the bottom centre with the
// adaptive size; every banner load applies the visibility last asked for again.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Quarn/Advertisement/Mediation/AdCallback.h"

namespace Quarn::Advertisement::Mediation {

class BannerMediation {
 public:
  // Stores the id and listens, directly on the SDK, to the banner's loads and paid impressions.
  void Init(std::string_view bannerId);
  void Show();
  void Hide();
  // False until the first paid impression; then whether the last request was to show it.
  bool IsBannerShowing() const { return _isBannerShowing.value_or(false); }
  // The next Show creates it again; the visibility asked for is kept.
  void DestroyBanner();

  const std::string& BannerId() const { return _bannerId; }

 private:
  void CheckBannerByFlag();
  void RealShowBanner();
  void RealHideBanner();
  void CreateBanner();
  void CreateBannerNormal();
  void OnBannerDisplayed(const std::string& id, const AdInfoPtr& info);
  void OnBannerLoaded(const std::string& id, const AdInfoPtr& info);

  std::string _bannerId;
  std::optional<bool> _isBannerShowing;
  std::optional<bool> _flagBannerShow;
  bool _initialized = false;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Quarn::Advertisement::Mediation
