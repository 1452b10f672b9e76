// Test entry point: log lines go to stderr only when TOLPA_TEST_LOG is set.
#include <cstdlib>

#include <gtest/gtest.h>

#include "Platform/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  Platform::Log::SetStderrEnabled(std::getenv("TOLPA_TEST_LOG") != nullptr);
  return RUN_ALL_TESTS();
}
