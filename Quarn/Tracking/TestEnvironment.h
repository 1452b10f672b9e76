// Whether this run counts as a test environment (a registered ITestEnvironment says so).
#pragma once

namespace Quarn {

class TestEnvironment {
 public:
  // The registered service's answer; false, without a log line, when none is registered.
  static bool IsTestEnvironment();
};

}  // namespace Quarn
