// The mediation module's "ad_track" records.
#include "Quarn/Advertisement/Mediation/AdTrackMediation.h"

#include "Quarn/Advertisement/AdStatic.h"
#include "Quarn/Tracking/AdTrack.h"
#include "Quarn/Tracking/TrackingScript_AdTrack.h"

namespace Quarn::Advertisement::Mediation {
namespace {

using Action = TrackingScript_AdTrack::ACTION_NAME;

// Builds and sends one tracking record per ad event. Each public method starts from Record, which
// sets action, format and platform and, on request, looks up the format's opportunity id. It then
// adds what the event carries, using AddInfo or AddError for the SDK objects, which may be null,
// and sends the result with Track. A null object or a format without an opportunity does not stop
// the record; the fields concerned just keep their initial values.
TrackingScript_AdTrack Record(Action action, EAdFormat format, bool withOpportunity) {
  TrackingScript_AdTrack record;
  record.action_name = action;
  record.ad_format = format;
  record.ad_platform = EAdPlatform::Mediation;
  if (withOpportunity) {
    const auto& opportunities = AdTrack::OptMap();
    if (auto found = opportunities.find(format); found != opportunities.end()) record.opportunity_id = found->second.ID;
  }
  return record;
}

void AddInfo(TrackingScript_AdTrack& record, const AdInfoPtr& info) {
  if (!info) return;
  record.ad_unit_id = info->adUnitIdentifier;
  record.ad_network = info->networkName;
  record.value = info->revenue;
  record.waterfall_name = info->waterfallInfo.name;
}

void AddError(TrackingScript_AdTrack& record, const ErrorInfoPtr& error) {
  if (!error) return;
  record.network_error_info = error->message;
  record.mediation_error_info = error->mediatedNetworkErrorMessage;
}

}  // namespace

void AdTrackMediation::TrackAdRequestEvent(EAdFormat adFormat, std::string_view adUnitId) {
  auto record = Record(Action::request, adFormat, true);
  // The request has no ad info to draw on, so the id comes from the caller.
  record.ad_unit_id = std::string(adUnitId);
  record.Track();
}

void AdTrackMediation::TrackAdLoadSuccessEvent(EAdFormat adFormat, const AdInfoPtr& adInfo, double bidPrice) {
  auto record = Record(Action::load_success, adFormat, true);
  AddInfo(record, adInfo);
  // The caller's bid price is stored beside the revenue that AddInfo puts in value.
  record.bid_price = bidPrice;
  record.Track();
}

void AdTrackMediation::TrackAdLoadFailEvent(EAdFormat adFormat, std::string_view adUnitId, const ErrorInfoPtr& errorInfo) {
  auto record = Record(Action::load_fail, adFormat, true);
  record.ad_unit_id = std::string(adUnitId);
  AddError(record, errorInfo);
  record.Track();
}

void AdTrackMediation::TrackAdShowEvent(EAdFormat format, const AdInfoPtr& adInfo) {
  auto record = Record(Action::show, format, true);
  // The placement is read when the record is built, so it must still be the one of this show.
  record.placement = AdStatic::GetAdsPosition();
  AddInfo(record, adInfo);
  record.Track();
}

void AdTrackMediation::TrackShowSuccessEvent(EAdFormat adFormat, const AdInfoPtr& adInfo) {
  auto record = Record(Action::show_success, adFormat, true);
  record.placement = AdStatic::GetAdsPosition();
  AddInfo(record, adInfo);
  record.Track();
}

void AdTrackMediation::TrackAdShowFailEvent(EAdFormat adFormat, const ErrorInfoPtr& errorInfo) {
  auto record = Record(Action::show_fail, adFormat, true);
  // This record gets no ad unit id or placement, as the method receives only the format and the
  // error.
  AddError(record, errorInfo);
  record.Track();
}

void AdTrackMediation::TrackAdClickEvent(EAdFormat adFormat, const AdInfoPtr& adInfo) {
  // The false skips the opportunity lookup, so clicks and show ends go out without an opportunity
  // id.
  auto record = Record(Action::click, adFormat, false);
  AddInfo(record, adInfo);
  record.Track();
}

void AdTrackMediation::TrackAdShowEndEvent(EAdFormat adFormat, const AdInfoPtr& adInfo) {
  auto record = Record(Action::show_end, adFormat, false);
  AddInfo(record, adInfo);
  record.Track();
}

}  // namespace Quarn::Advertisement::Mediation
