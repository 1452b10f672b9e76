// Marks a test build: while one is registered and answers true, sent analytics events are echoed to the log.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/ServiceLocator/IGlobalService.h"

namespace Quarn {

// Nothing in the program implements it; a build that wants the echo registers one.
class ITestEnvironment : public IGlobalService<ITestEnvironment> {
 public:
  virtual bool IsTestEnvironment() const = 0;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::ITestEnvironment, "Quarn", "ITestEnvironment");
