// The SDK's type registration: each of its modules lists its reflected types in a function of its own.
#pragma once

namespace Quarn {

// Every module of the SDK, in the program's load order (which the console's discovery follows): the ad
// module, the game-server module, the SDK core, the attribution module, the analytics module.
void RegisterQuarnTypes();
// The SDK core's own types.
void RegisterQuarnCoreTypes();

}  // namespace Quarn
