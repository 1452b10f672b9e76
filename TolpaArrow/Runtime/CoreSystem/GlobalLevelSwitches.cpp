// The level database's switches from the globals and the tunable values.
#include "TolpaArrow/Runtime/CoreSystem/GlobalLevelSwitches.h"

#include <exception>

#include "Platform/Log.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigCollection.h"

namespace TolpaArrow {

bool GlobalLevelSwitches::UseLevelOverrides() const {
  const Global* global = Global::Instance();
  return global ? global->useLevelOverrides : true;
}

int GlobalLevelSwitches::HandcraftedLevelActive() const {
  try {
    return RemoteConfigCollection::Instance().handcraftedLevelActive.value;
  } catch (const std::exception& e) {
    Platform::Log::Exception(e.what());
    return 0;
  }
}

}  // namespace TolpaArrow
