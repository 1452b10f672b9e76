// The executable's command line: accepted forms and refusals.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineTest, AcceptsTheDocumentedFlags) {
  auto parsed = App::ParseCommandLine({"--headless", "--frames", "120", "--data-dir", "/tmp/x", "--dev",
                                       "--screenshot", "a@b.png@0.5", "--screenshot", "c.png@2", "--fixed-dt",
                                       "0.02", "--server", "http://127.0.0.1:8787", "--cloud-save"});
  // Stops the test on a refusal, because the next line dereferences the options.
  ASSERT_TRUE(parsed.options) << parsed.error;
  const auto& options = *parsed.options;
  EXPECT_TRUE(options.headless);
  EXPECT_TRUE(options.dev);
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.dataDir, "/tmp/x");
  ASSERT_EQ(options.screenshots.size(), 2u);
  EXPECT_EQ(options.screenshots[0].path, "a@b.png");
  EXPECT_DOUBLE_EQ(options.screenshots[0].seconds, 0.5);
  EXPECT_DOUBLE_EQ(options.fixedDt, 0.02);
  EXPECT_EQ(options.server, "http://127.0.0.1:8787");
  EXPECT_TRUE(options.cloudSave);
}

TEST(CommandLineTest, RefusesBadInput) {
  // Each inner list is one whole command line. 1x checks that characters after a number are not
  // ignored, @1 that a screenshot needs a path, and the --frames with --seconds entry that the two
  // exclude each other.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},          {"--frames", "-1"},    {"--frames", "1x"},       {"--seconds", "nan"},
      {"--fixed-dt", "0"},   {"--screenshot", "a"}, {"--screenshot", "@1"},   {"--screenshot", "a@-1"},
      {"--bogus"},           {"--data-dir", ""},    {"--frames", "1", "--seconds", "1"}, {"--server"},
      {"--server", "ftp://127.0.0.1"}};
  for (const auto& args : bad) {
    auto parsed = App::ParseCommandLine(args);
    // The label is just the first argument, so the four cases starting with --frames look alike
    // when one fails.
    EXPECT_FALSE(parsed.options) << args[0];
    EXPECT_FALSE(parsed.error.empty());
  }
}

}  // namespace
