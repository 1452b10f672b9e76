// The shared level database, or none.
#include "TolpaArrow/Runtime/GameplaySystem/GameplayDatabase.h"

#include <exception>

#include "Platform/Log.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"

namespace TolpaArrow {

// Turns the exception thrown by Database::Instance into a null pointer, so callers test the result
// instead of catching.
Database* GameplayDatabase::Find(bool quiet) {
  try {
    return &Database::Instance();
  } catch (const std::exception& missing) {
    if (!quiet) Platform::Log::Error(missing.what());
    return nullptr;
  }
}

}  // namespace TolpaArrow
