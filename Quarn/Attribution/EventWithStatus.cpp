// The console texts of one event callback.
#include "Quarn/Attribution/EventWithStatus.h"

namespace Quarn::Attribution {

// Wraps an event's fields in the console's colour tags, green or red for the outcome and white for
// the texts. The texts go in as they are, so an empty field leaves only its label.
std::string EventWithStatus::Status() const {
  return IsSuccess ? "<color=#00FF00><b>✓ SUCCESS</b></color>" : "<color=#FF0000><b>✗ FAILURE</b></color>";
}

std::string EventWithStatus::TokenFormatted() const { return "<color=#FFFFFF>Token: " + EventToken + "</color>"; }

std::string EventWithStatus::TimeFormatted() const { return "<color=#FFFFFF>Time: " + Timestamp + "</color>"; }

std::string EventWithStatus::MessageFormatted() const { return "<color=#FFFFFF>Message: " + Message + "</color>"; }

}  // namespace Quarn::Attribution
