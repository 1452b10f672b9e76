// The mediation SDK's debugger window.
#include "Engine/DevOverlay/MediationDebuggerPanel.h"

#include <string>

#include "Engine/DevOverlay/DevPanels.h"
#include "Engine/DevOverlay/DevWidgets.h"
#include "Platform/Format.h"
#include "Platform/Reflection/EnumNames.h"
#include "Platform/Sdk/Mediation/MediationSdk.h"

namespace Engine {
namespace {

namespace Sdk = Platform::Sdk::Mediation;

// Shows the state of the mediation SDK's shared instance as a developer panel. Register adds the
// panel hidden and gives the SDK a presenter that makes it visible; Draw then fills the window on
// each frame it is shown. Draw keeps nothing between frames: it reads the SDK afresh through a
// const reference, and a section's data only while its header is open.
std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const auto& item : items) text += (text.empty() ? "" : ", ") + item;
  return text.empty() ? "none" : text;
}

}  // namespace

DevPanelHandle MediationDebuggerPanel::Register() {
  // The presenter finds the panel by name and holds no pointer to it, so a call after the handle
  // has gone changes nothing.
  Sdk::MediationSdk::Default().SetDebuggerPresenter([] { DevPanels::Show(PANEL_NAME); });
  // At the overlay's reference size of 720 by 1280 the window spans 20 to 700 across and 60 to 960
  // down.
  return DevPanels::Add(PANEL_NAME, [] { Draw(); }, DevPanelOptions{false, glm::vec2{20, 60}, glm::vec2{680, 900}});
}

void MediationDebuggerPanel::Draw() {
  DevWidgets::OpaqueBackground();  // it opens over the SDK console
  const Sdk::MediationSdk& sdk = Sdk::MediationSdk::Default();
  if (DevWidgets::Header("SDK")) {
    DevWidgets::NameValue("Initialised", sdk.IsInitialized() ? "yes" : "no");
    DevWidgets::NameValue("Clock", Platform::Format("{0:F1} s", sdk.Now()));
    DevWidgets::NameValue("User consent", sdk.HasUserConsent() ? "yes" : "no");
    DevWidgets::NameValue("Do not sell", sdk.DoNotSell() ? "yes" : "no");
    DevWidgets::NameValue("Test devices", Joined(sdk.TestDeviceAdvertisingIds()));
    DevWidgets::NameValue("Show outcome", Platform::Reflection::EnumText(sdk.Simulation().showOutcome));
    for (const auto& [key, value] : sdk.ExtraParameters()) DevWidgets::NameValue("Extra " + key, value);
    for (const auto& segment : sdk.Segments().Segments()) {
      std::vector<std::string> values;
      for (int value : segment.values) values.push_back(std::to_string(value));
      DevWidgets::NameValue(Platform::Format("Segment {0}", segment.key), Joined(values));
    }
  }
  if (DevWidgets::Header("Ad units")) {
    for (const auto& unit : sdk.Units()) {
      DevWidgets::Text(Platform::Format("{0}  ({1})", unit.adUnitId, Platform::Reflection::EnumText(unit.format)));
      // Loading is tested first, so a unit that holds an ad while it loads reads "loading". The
      // ad's fields are read only once it is known to be there.
      const std::string state = unit.loading ? "loading" : unit.ready ? Platform::Format("ready, {0} {1}", unit.ready->networkName, unit.ready->revenue) : "empty";
      DevWidgets::NameValue("  state", state);
      DevWidgets::NameValue("  requests / fills / failures / shows",
                            Platform::Format("{0} / {1} / {2} / {3}", unit.requests, unit.fills, unit.failures, unit.shows));
      // Both branches must have one type, hence the explicit std::string.
      DevWidgets::NameValue("  price floor", unit.priceFloor ? Platform::Format("eCPM ${0}", *unit.priceFloor) : std::string("none"));
      for (const auto& [key, value] : unit.extraParameters) DevWidgets::NameValue("  extra " + key, value);
    }
  }
  if (DevWidgets::Header("On screen")) {
    if (const auto ad = sdk.FullscreenAd()) {
      DevWidgets::NameValue(Platform::Reflection::EnumText(ad->format), ad->info->adUnitIdentifier);
      DevWidgets::NameValue("  shown for", Platform::Format("{0:F1} s", ad->secondsShown));
    } else {
      DevWidgets::Text("No full-screen ad");
    }
    for (const auto& banner : sdk.Banners()) {
      // A hidden banner reads "hidden" whether or not it has a creative; only a visible one tells
      // the two cases apart.
      DevWidgets::NameValue("Banner " + banner.adUnitId, banner.visible ? (banner.creative ? "shown" : "shown, loading") : "hidden");
    }
  }
  if (DevWidgets::Header("Latest callbacks", false)) {
    // Walks from the back, so the last entry stands on top. RecentCallbacks is called anew for
    // each comparison and must refer to the same container every time.
    for (auto it = sdk.RecentCallbacks().rbegin(); it != sdk.RecentCallbacks().rend(); ++it) DevWidgets::Text(*it);
  }
}

}  // namespace Engine
