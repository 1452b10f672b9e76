// The attribution console category's rows and event list.
#include "Quarn/Attribution/AttributionDebugger.h"

#include <stdexcept>

#include "Platform/Format.h"
#include "Quarn/Attribution/IAttributionEventCallbackListProvider.h"
#include "Quarn/Attribution/JsonTextUtility.h"
#include "Quarn/Attribution/QuarnAttribution.h"

namespace Quarn::Attribution {

// Supplies what the console shows of the attribution client: a button that switches the sandbox
// mode, and rows of label and text. Fields looks up the registered client on each call, so the
// rows follow its current state, and fills the last row from EventListText. That text comes from a
// separately looked-up provider, so it has its own answer for a missing one.
std::vector<DebuggerButton> AttributionDebugger::Buttons() const {
  return {DebuggerButton("Switch Sandbox Mode", [] { QuarnAttribution::SwitchSandboxMode(); })};
}

std::vector<DebuggerField> AttributionDebugger::Fields() const {
  const QuarnAttribution* client = IGlobalService<QuarnAttribution>::Global();
  if (!client) throw std::runtime_error("no attribution client is registered");
  // Stays empty when the client reports no environment, and the row then carries the empty
  // optional instead of a made-up name.
  std::optional<std::string> environment;
  if (client->Environment()) environment = Platform::Reflection::EnumText(*client->Environment());
  return {
      {"AppToken:", client->AppToken()},
      {"Environment", environment},
      {"Attribution Id", client->AttributionId()},
      {"Campaign Name", client->CampaignName()},
      {"Campaign Type", Platform::Reflection::EnumText(client->GetCampaignType())},
      {"Cheat Sandbox Mode", QuarnAttribution::IsForceSandboxMode() ? "True" : "False"},
      {"Event List (Success & Failure)", EventListText()},
  };
}

std::string AttributionDebugger::EventListText() {
  const IAttributionEventCallbackListProvider* provider = IAttributionEventCallbackListProvider::Global();
  if (!provider) return "NULL";
  const auto& events = provider->CallbackEventList();
  if (events.empty()) return "No events found";
  std::string text = "<size=14><b>Event Summary</b></size>\n";
  text += Platform::Format("<color=#FFFFFF>Total Events: <b>{0}</b></color>\n", events.size());
  text += "<color=#CCCCCC>" + std::string(60, '=') + "</color>\n";
  for (std::size_t i = 0; i < events.size(); ++i) {
    // The provider's list is oldest first, so the index counts back from the end: with 3 events, i
    // = 0 reads events[2] and is headed [1], and i = 2 reads events[0] and is headed [3]. As i is
    // below the size, the unsigned subtraction cannot wrap.
    const EventWithStatus& event = events[events.size() - 1 - i];
    text += Platform::Format("<color=#FFFF00><b>[{0}]</b></color> {1}\n", i + 1, event.Status());
    text += "  • " + event.TokenFormatted() + "\n";
    text += "  • " + event.TimeFormatted() + "\n";
    text += "  • " + event.MessageFormatted() + "\n";
    text += "  • <color=#FFFFFF>Json: " + JsonTextUtility::PrettyFormatJson(event.JsonResponse) + "</color>\n";
    // The rule is drawn only between events, so 3 events get 2 rules and a single event gets none.
    if (i + 1 < events.size()) text += "<color=#666666>" + std::string(40, '-') + "</color>\n";
  }
  return text;
}

}  // namespace Quarn::Attribution
