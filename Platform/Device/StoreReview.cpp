// The review flow's operations, the desktop stand-in, the scripted fake and the client factory.
#include "Platform/Device/StoreReview.h"

#include <utility>

#include "Platform/StaticState.h"

namespace Platform {
namespace {

using Factory = std::function<std::shared_ptr<IStoreReviewClient>()>;

// The registered callback empties the slot through this same function, after which CreateClient
// falls back to the desktop client.
Factory& FactorySlot() {
  static Factory factory;
  static StaticStateRegistration registration("Platform.StoreReview", [] { FactorySlot() = nullptr; });
  return factory;
}

// The operation is already done when the caller gets it, so its first poll sees the answer.
std::shared_ptr<ReviewOperation> Finished(EReviewErrorCode error, ReviewInfo info = {}) {
  auto operation = std::make_shared<ReviewOperation>();
  operation->Finish(error, std::move(info));
  return operation;
}

}  // namespace

std::string_view ReviewErrorName(EReviewErrorCode code) {
  switch (code) {
    case EReviewErrorCode::NoError: return "NoError";
    case EReviewErrorCode::NotSupported: return "NotSupported";
    case EReviewErrorCode::StoreNotFound: return "StoreNotFound";
    case EReviewErrorCode::RequestFailed: return "RequestFailed";
    case EReviewErrorCode::LaunchFailed: return "LaunchFailed";
    case EReviewErrorCode::InvalidRequest: return "InvalidRequest";
  }
  return "Unknown";
}

void ReviewOperation::Finish(EReviewErrorCode error, ReviewInfo info) {
  // The first answer stands: NoError followed by LaunchFailed stays NoError, and the info is kept
  // too.
  if (_done) return;
  _done = true;
  _error = error;
  _info = std::move(info);
}

std::shared_ptr<ReviewOperation> DesktopStoreReview::RequestReviewFlow() {
  return Finished(EReviewErrorCode::NotSupported);
}

std::shared_ptr<ReviewOperation> DesktopStoreReview::LaunchReviewFlow(const ReviewInfo& /*info*/) {
  return Finished(EReviewErrorCode::NotSupported);
}

std::shared_ptr<ReviewOperation> FakeStoreReview::RequestReviewFlow() {
  // Counted before the token is built, so the first request carries "review-1". Failed and held
  // requests use up a number as well.
  ++requests;
  return Step(requestError, {"review-" + std::to_string(requests)});
}

std::shared_ptr<ReviewOperation> FakeStoreReview::LaunchReviewFlow(const ReviewInfo& info) {
  ++launches;
  launchedToken = info.token;
  return Step(launchError, {});
}

// The caller and lastStep share one operation, so a test can finish the very object being polled.
// A held step drops the error and info given here; the test supplies both through Finish. A failed
// step carries an empty info.
std::shared_ptr<ReviewOperation> FakeStoreReview::Step(EReviewErrorCode error, ReviewInfo info) {
  lastStep = std::make_shared<ReviewOperation>();
  if (!holdSteps) lastStep->Finish(error, error == EReviewErrorCode::NoError ? std::move(info) : ReviewInfo{});
  return lastStep;
}

std::shared_ptr<IStoreReviewClient> StoreReview::CreateClient() {
  if (const Factory& factory = FactorySlot()) {
    // A factory that returns null also leads to the desktop client.
    if (auto client = factory()) return client;
  }
  return std::make_shared<DesktopStoreReview>();
}

void StoreReview::SetFactory(Factory factory) { FactorySlot() = std::move(factory); }

FakeStoreReview& StoreReview::UseFake() {
  auto fake = std::make_shared<FakeStoreReview>();
  FakeStoreReview& ref = *fake;
  // The lambda shares ownership of the fake, which keeps the returned reference valid while this
  // factory stays installed.
  FactorySlot() = [fake] {
    ++fake->clientsCreated;
    return fake;
  };
  return ref;
}

}  // namespace Platform
