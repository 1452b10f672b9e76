// The store review stand-ins: the desktop answers every step with NotSupported, the fake is scripted,
// and the client factory goes back to the desktop with the static-state reset.
#include <memory>

#include <gtest/gtest.h>

#include "Platform/Device/StoreReview.h"
#include "Platform/StaticState.h"

namespace {

using Platform::EReviewErrorCode;

// The client factory is static state, so a fake or a custom factory would outlive its test.
// Resetting before and after lets each test start with the desktop client and leave nothing
// installed.
class StoreReviewTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::StaticState::ResetAll(); }
  void TearDown() override { Platform::StaticState::ResetAll(); }
};

TEST_F(StoreReviewTest, TheDesktopHasNoStoreAndSaysSoAtEachStep) {
  auto client = Platform::StoreReview::CreateClient();
  ASSERT_TRUE(client);
  EXPECT_NE(client->ToString().find("DesktopStoreReview"), std::string::npos);
  auto request = client->RequestReviewFlow();
  ASSERT_TRUE(request->IsDone()) << "answered at once";
  EXPECT_EQ(request->Error(), EReviewErrorCode::NotSupported);
  // The info of a refused request is passed on deliberately: the launch must answer NotSupported
  // too, and at once, even though nothing was granted.
  auto launch = client->LaunchReviewFlow(request->Info());
  EXPECT_TRUE(launch->IsDone());
  EXPECT_EQ(launch->Error(), EReviewErrorCode::NotSupported);
}

TEST_F(StoreReviewTest, EveryCodeHasItsName) {
  struct Case {
    EReviewErrorCode code;
    const char* name;
  };
  const Case cases[] = {{EReviewErrorCode::NoError, "NoError"},           {EReviewErrorCode::NotSupported, "NotSupported"},
                        {EReviewErrorCode::StoreNotFound, "StoreNotFound"}, {EReviewErrorCode::RequestFailed, "RequestFailed"},
                        {EReviewErrorCode::LaunchFailed, "LaunchFailed"},   {EReviewErrorCode::InvalidRequest, "InvalidRequest"}};
  for (const auto& c : cases) EXPECT_EQ(Platform::ReviewErrorName(c.code), c.name);
}

TEST_F(StoreReviewTest, TheFakeIsEveryClientAndPlaysItsScript) {
  Platform::FakeStoreReview& fake = Platform::StoreReview::UseFake();
  auto first = Platform::StoreReview::CreateClient();
  auto second = Platform::StoreReview::CreateClient();
  // The clients are the fake itself and not copies of it, so a script change made later on the
  // fake also reaches handles that were given out earlier, as with first below.
  EXPECT_EQ(first.get(), &fake);
  EXPECT_EQ(second.get(), &fake);
  EXPECT_EQ(fake.clientsCreated, 2);

  auto granted = first->RequestReviewFlow();
  EXPECT_TRUE(granted->IsDone());
  EXPECT_EQ(granted->Error(), EReviewErrorCode::NoError);
  EXPECT_EQ(granted->Info().token, "review-1");
  first->LaunchReviewFlow(granted->Info());
  EXPECT_EQ(fake.launchedToken, "review-1");

  // The scripted error applies to requests made from now on; the granted one above is already
  // finished.
  fake.requestError = EReviewErrorCode::StoreNotFound;
  auto refused = first->RequestReviewFlow();
  EXPECT_EQ(refused->Error(), EReviewErrorCode::StoreNotFound);
  EXPECT_TRUE(refused->Info().token.empty()) << "nothing granted with an error";

  // Held steps stay open until the test finishes them by hand, which stands for a store that takes
  // its time.
  fake.holdSteps = true;
  auto pending = first->RequestReviewFlow();
  EXPECT_FALSE(pending->IsDone());
  pending->Finish(EReviewErrorCode::RequestFailed);
  // A step takes one answer. This second one brings success and a token, yet it must not replace
  // the failure.
  pending->Finish(EReviewErrorCode::NoError, {"late"});
  EXPECT_EQ(pending->Error(), EReviewErrorCode::RequestFailed) << "the first answer stands";
  // Refused and held requests count as well: granted, refused and pending make three. Just the
  // granted one was launched.
  EXPECT_EQ(fake.requests, 3);
  EXPECT_EQ(fake.launches, 1);
}

TEST_F(StoreReviewTest, AResetOrAnEmptyFactoryBringsTheDesktopBack) {
  Platform::StoreReview::UseFake();
  Platform::StaticState::ResetAll();
  EXPECT_EQ(Platform::StoreReview::CreateClient()->RequestReviewFlow()->Error(), EReviewErrorCode::NotSupported);
  // This factory returns a null client. CreateClient must then fall back to the desktop one, or
  // the call chained onto it below would go through a null pointer.
  Platform::StoreReview::SetFactory([] { return std::shared_ptr<Platform::IStoreReviewClient>(); });
  EXPECT_EQ(Platform::StoreReview::CreateClient()->RequestReviewFlow()->Error(), EReviewErrorCode::NotSupported);
}

}  // namespace
