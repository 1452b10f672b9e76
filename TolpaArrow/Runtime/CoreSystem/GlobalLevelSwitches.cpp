// The level database's switches from the globals and the tunable values.
#include "TolpaArrow/Runtime/CoreSystem/GlobalLevelSwitches.h"

#include <exception>

#include "Platform/Log.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigCollection.h"

namespace TolpaArrow {

bool GlobalLevelSwitches::UseLevelOverrides() const {
  // Never creates the globals: that would start the game's data from inside a level look-up.
  const Global* global = Global::Existing();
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
