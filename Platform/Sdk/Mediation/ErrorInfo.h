// Why the simulated mediation SDK could not load or display an ad.
#pragma once

#include <memory>
#include <string>

namespace Platform::Sdk::Mediation {

enum class EErrorCode : int {
  Unspecified = -1,
  NoFill = 204,
  NetworkError = -1000,
  NetworkTimeout = -1001,
  NotInitialized = -5001,
  AdNotReady = -24,
  AlreadyShowing = -23,
  DisplayFailed = -4205,
};

const char* ErrorCodeName(EErrorCode code);

struct ErrorInfo {
  EErrorCode code = EErrorCode::Unspecified;
  std::string message;
  int mediatedNetworkErrorCode = 0;
  std::string mediatedNetworkErrorMessage;
};

// Null means "no error info".
using ErrorInfoPtr = std::shared_ptr<const ErrorInfo>;

}  // namespace Platform::Sdk::Mediation
