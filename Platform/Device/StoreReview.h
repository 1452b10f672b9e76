// The store's in-app review flow: a request step and a launch step, each an operation that ends with an
// error code. The desktop has no store, so its client answers every step with NotSupported; tests script
// the steps through the fake.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

enum class EReviewErrorCode { NoError, NotSupported, StoreNotFound, RequestFailed, LaunchFailed, InvalidRequest };

// The code's name as written in logs ("NotSupported").
std::string_view ReviewErrorName(EReviewErrorCode code);

// What a granted request hands to the launch step.
struct ReviewInfo {
  std::string token;
};

// One step of the flow, polled on the frame thread until the store has answered.
class ReviewOperation {
 public:
  bool IsDone() const { return _done; }
  EReviewErrorCode Error() const { return _error; }
  const ReviewInfo& Info() const { return _info; }
  // The store's answer; a second answer is ignored.
  void Finish(EReviewErrorCode error, ReviewInfo info = {});

 private:
  bool _done = false;
  EReviewErrorCode _error = EReviewErrorCode::NoError;
  ReviewInfo _info;
};

class IStoreReviewClient {
 public:
  virtual ~IStoreReviewClient() = default;
  // The client's text form, for the log.
  virtual std::string ToString() const = 0;
  virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

// No store on a desktop: each step ends at once with NotSupported.
class DesktopStoreReview : public IStoreReviewClient {
 public:
  std::string ToString() const override { return "Platform.DesktopStoreReview (no store on this device)"; }
  std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;
};

// A scripted store for tests: each step ends with the error set for it, at once, or stays pending while
// `holdSteps` is on until the test finishes it. Counts the steps asked for.
class FakeStoreReview : public IStoreReviewClient {
 public:
  EReviewErrorCode requestError = EReviewErrorCode::NoError;
  EReviewErrorCode launchError = EReviewErrorCode::NoError;
  bool holdSteps = false;
  int clientsCreated = 0;
  int requests = 0;
  int launches = 0;
  std::string launchedToken;
  std::shared_ptr<ReviewOperation> lastStep;

  std::string ToString() const override { return "Platform.FakeStoreReview"; }
  std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

 private:
  std::shared_ptr<ReviewOperation> Step(EReviewErrorCode error, ReviewInfo info);
};

class StoreReview {
 public:
  // A client of the flow: the desktop stand-in unless a test installed another.
  static std::shared_ptr<IStoreReviewClient> CreateClient();
  // Every later client comes from the factory (null restores the desktop stand-in).
  static void SetFactory(std::function<std::shared_ptr<IStoreReviewClient>()> factory);
  // Installs one fake that every later client is; answers it.
  static FakeStoreReview& UseFake();
};

}  // namespace Platform
