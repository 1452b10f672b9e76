// Standard error captured around a call into a chatty C library: what it printed is read back, and
// standard error is the process's own again afterwards, nested captures included.
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "Platform/StderrCapture.h"

namespace {

void PrintBothWays(const std::string& text) {
  std::fprintf(stderr, "%s", text.c_str());  // buffered C stream
  ASSERT_EQ(::write(STDERR_FILENO, text.data(), text.size()), static_cast<ssize_t>(text.size()));  // raw
}

TEST(StderrCaptureTest, WhatIsPrintedMeanwhileIsReadBackAndTheStreamRestored) {
  Platform::StderrCapture outer;
  {
    Platform::StderrCapture inner;
    PrintBothWays("ALSA lib: cannot find card '0'\n");
    EXPECT_EQ(inner.Release(), "ALSA lib: cannot find card '0'\nALSA lib: cannot find card '0'\n");
    EXPECT_EQ(inner.Release(), "") << "a second release has nothing more";
    PrintBothWays("after\n");
  }
  Platform::StderrCapture::Write("passed on\n");
  EXPECT_EQ(outer.Release(), "after\nafter\npassed on\n") << "the inner capture put the outer one back";
}

}  // namespace
