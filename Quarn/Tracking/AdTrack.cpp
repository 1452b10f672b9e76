// The opportunity bookkeeping and its records.
#include "Quarn/Tracking/AdTrack.h"

#include <atomic>

#include "Platform/Crypto/Uuid.h"
#include "Platform/Format.h"
#include "Platform/StaticState.h"
#include "Quarn/Tracking/TrackingScript_AdTrack.h"

namespace Quarn {
namespace {

using Action = TrackingScript_AdTrack::ACTION_NAME;

std::string NewOpportunityId() {
  if (auto id = Platform::Crypto::NewUuid()) return *id;
  // The secure generator failed: still unique within the run, and in the same form.
  static std::atomic<std::uint64_t> counter{0};
  // The increment comes before use, so the first fallback id carries 1; the atomic counter keeps
  // concurrent callers from sharing a number.
  return Platform::Format("00000000-0000-4000-8000-{0:x12}", ++counter);
}

}  // namespace

std::map<EAdFormat, OptData>& AdTrack::OptMap() {
  static std::map<EAdFormat, OptData> map;
  // Registered once, on first use. The callback empties the same map, so references to the map
  // stay valid while those to its entries do not.
  static Platform::StaticStateRegistration reset("Quarn.AdTrack.OptMap", [] { OptMap().clear(); });
  return map;
}

void AdTrack::StartOpportunity(EAdFormat adFormat) {
  const std::string id = NewOpportunityId();
  // Stored before the record is sent, so the map already holds the new id while Track runs. The
  // status returns to Loading, which lets OpportunitySuccess report again for this format.
  OptMap()[adFormat] = OptData{id, EOptStatus::Loading};
  TrackingScript_AdTrack record;
  record.action_name = Action::opportunity;
  record.ad_format = adFormat;
  record.opportunity_id = id;
  record.Track();
}

void AdTrack::OpportunitySuccess(EAdFormat adFormat) {
  auto found = OptMap().find(adFormat);
  // A format without an opportunity sends nothing, and neither does a repeated success for the
  // same id. The status is set before tracking, so a nested call would stop here too.
  if (found == OptMap().end() || found->second.Status == EOptStatus::LoadSuccess) return;
  found->second.Status = EOptStatus::LoadSuccess;
  TrackingScript_AdTrack record;
  record.action_name = Action::sdk_success;
  record.ad_format = adFormat;
  record.opportunity_id = found->second.ID;
  record.Track();
}

void AdTrack::TrackAdShowFailNotReadyEvent(std::string_view position, EAdFormat adFormat) {
  auto found = OptMap().find(adFormat);
  // Using find instead of operator[] avoids creating an entry with an empty id. The opportunity's
  // status is left as it is.
  if (found == OptMap().end()) return;
  TrackingScript_AdTrack record;
  record.action_name = Action::show_fail;
  record.opportunity_id = found->second.ID;
  record.ad_format = adFormat;
  record.placement = std::string(position);
  record.network_error_info = "not_ready";
  record.mediation_error_info = "not_ready";
  record.Track();
}

}  // namespace Quarn
